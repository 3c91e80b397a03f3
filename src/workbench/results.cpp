#include "workbench/results.h"

#include <map>
#include <vector>

#include "analysis/all_words.h"
#include "analysis/ud_map.h"
#include "workbench/encoding.h"
#include "workbench/json_line.h"

namespace vesk::workbench {

namespace {

constexpr int kNoHead = -2;  // not attached (yet)
constexpr int kRoot = -1;    // HEAD 0
constexpr int kPunctuationRole = 8;

// The relation of a group type: its name without the quotes (code page
// 1251), or "dep" for a group without a type.
std::string Relation(int type) {
  std::string name = CVeskax::GroupTypeNameOf(type);
  while (!name.empty() && name.back() == '\'') name.pop_back();
  if (!name.empty() && name.front() == '\'') name.erase(0, 1);
  return name.empty() ? "dep" : name;
}

// The heads, relations and other memberships of the words of a sentence.
struct Links {
  std::vector<int> head;                         // a word index, kRoot, or kNoHead
  std::vector<std::string> deprel;               // code page 1251
  std::vector<std::vector<std::string>> groups;  // "NUMBER:TYPE", code page 1251
};

// Whether following the heads from `from` reaches `target`.
bool Reaches(const std::vector<int>& head, int from, int target) {
  for (int w = from; w >= 0; w = head[static_cast<size_t>(w)])
    if (w == target) return true;
  return false;
}

bool IsPunctuation(const WordView& word) {
  for (int role : word.roles)
    if (role == kPunctuationRole) return true;
  return false;
}

const Group* FindGroup(const SentenceView& view, int id) {
  for (const Group& g : view.groups)
    if (g.m_Id == id) return &g;
  return nullptr;
}

// Gives word `w` the head `head` for group `g`, unless it has one already or
// the head would close a cycle.
void Attach(Links& links, std::vector<int>& attached_by, int w, int head, const Group& g) {
  const int n = static_cast<int>(links.head.size());
  if (w < 0 || w >= n || head < 0 || head >= n || w == head) return;
  if (links.head[static_cast<size_t>(w)] != kNoHead || Reaches(links.head, head, w)) return;
  links.head[static_cast<size_t>(w)] = head;
  links.deprel[static_cast<size_t>(w)] = Relation(g.m_Type);
  attached_by[static_cast<size_t>(w)] = g.m_Id;
}

// The first word without a head is the root; the others attach to it.
void Root(Links& links, const SentenceView& view) {
  int root = kNoHead;
  for (size_t w = 0; w < links.head.size(); ++w) {
    if (links.head[w] != kNoHead) continue;
    if (root == kNoHead) {
      root = static_cast<int>(w);
      links.head[w] = kRoot;
      links.deprel[w] = "root";
    } else {
      links.head[w] = root;
      links.deprel[w] = IsPunctuation(view.words[w]) ? "punct" : "dep";
    }
  }
}

Links Link(const SentenceView& view) {
  const size_t n = view.words.size();
  Links links{std::vector<int>(n, kNoHead), std::vector<std::string>(n), std::vector<std::vector<std::string>>(n)};
  std::vector<int> attached_by(n, -1);  // the group that gave the head
  // The members of a group attach to its main word...
  for (const Group& g : view.groups)
    if (g.m_Main != Group::kUnset)
      for (int m : g.m_Members) Attach(links, attached_by, m, g.m_Main, g);
  // ... and its main word to the main word of its parent group.
  for (const Group& g : view.groups)
    if (const Group* parent = FindGroup(view, g.m_Parent); parent && g.m_Main != Group::kUnset)
      Attach(links, attached_by, g.m_Main, parent->m_Main, g);
  // Every other membership of a word of the sentence is told in MISC.
  for (const Group& g : view.groups) {
    const std::string item = std::to_string(g.m_Id) + ':' + Relation(g.m_Type);
    for (int m : g.m_Members) {
      if (m < 0 || static_cast<size_t>(m) >= n || attached_by[static_cast<size_t>(m)] == g.m_Id) continue;
      std::vector<std::string>& groups = links.groups[static_cast<size_t>(m)];
      if (groups.empty() || groups.back() != item) groups.push_back(item);
    }
  }
  Root(links, view);
  return links;
}

const ReadingView* FirstAdmitted(const WordView& word) {
  for (const ReadingView& r : word.readings)
    if (r.active) return &r;
  return nullptr;
}

// The data set's part of speech of a reading (the value at position 1).
std::string OwnPartOfSpeech(const ReadingView& r) {
  return r.reading.m_Gram[0] != 0 && !r.characteristics.empty() ? r.characteristics.front().second : "_";
}

// A CoNLL-U field: never empty, no blank, tab or bar inside.
std::string Field(std::string text) {
  for (char& c : text)
    if (c == ' ' || c == '\t' || c == '|' || c == '\r' || c == '\n') c = '_';
  return text.empty() ? "_" : text;
}

// The text of a sentence on one line: blanks and line ends as one blank.
std::string OneLine(std::string_view text) {
  std::string line;
  for (char c : text) {
    const bool blank = c == ' ' || c == '\t' || c == '\r' || c == '\n';
    if (blank && (line.empty() || line.back() == ' ')) continue;
    line += blank ? ' ' : c;
  }
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

struct TokenFields {
  std::string lemma = "_", upos = "X", xpos = "_";
  std::map<std::string, std::string> feats;
};

TokenFields FieldsOf(const WordView& word) {
  TokenFields t;
  if (const ReadingView* r = FirstAdmitted(word)) {
    const ud::Reading u = ud::Of(r->reading);
    t.lemma = r->lemma;
    t.upos = u.upos;
    t.xpos = OwnPartOfSpeech(*r);
    t.feats = u.feats;
  } else if (word.readings.empty() && IsPunctuation(word)) {
    t.lemma = word.text;
    t.upos = "PUNCT";
  }
  return t;
}

// A token without a position: no lemma, X, and the features Universal
// Dependencies has for its kind (its kind itself goes to MISC).
TokenFields FieldsOf(const UnplacedView& token) {
  TokenFields t;
  CMorfologyWord kind;
  kind.m_Gram[0] = static_cast<int16_t>(all_words::KindOf(token.text));
  t.feats = ud::Of(kind).feats;
  return t;
}

// The tokens of a sentence in text order: its words, and before each the
// tokens without a position that precede it (the last ones after the last
// word), numbered from 1; each with the id of its head (0 for the root).
// The words keep the heads of their groups; a token without a position
// depends on the root word (the first of them is the root of a sentence
// without words).
struct Token {
  int word = -1;                           // the word's position, or -1
  const UnplacedView* unplaced = nullptr;  // the token without a position
  int head = 0;
};

struct Tokens {
  std::vector<Token> rows;
  std::vector<int> word_ids;  // by position
  // The id of the word at position `w` (a position outside the sentence
  // keeps its number + 1).
  int IdOf(int w) const {
    return w >= 0 && static_cast<size_t>(w) < word_ids.size() ? word_ids[static_cast<size_t>(w)] : w + 1;
  }
};

Tokens TokensOf(const SentenceView& view, const Links& links) {
  Tokens t;
  const size_t n = view.words.size();
  size_t u = 0;
  for (size_t w = 0; w <= n; ++w) {
    for (; u < view.unplaced.size() && (w == n || view.unplaced[u].before <= static_cast<int>(w)); ++u)
      t.rows.push_back({-1, &view.unplaced[u], 0});
    if (w == n) break;
    t.word_ids.push_back(static_cast<int>(t.rows.size()) + 1);
    t.rows.push_back({static_cast<int>(w), nullptr, 0});
  }
  int root = 0;  // the id of the root
  for (size_t w = 0; w < n; ++w)
    if (links.head[w] == kRoot) root = t.word_ids[w];
  for (Token& row : t.rows) {
    if (row.word >= 0) {
      const int head = links.head[static_cast<size_t>(row.word)];
      row.head = head == kRoot ? 0 : t.word_ids[static_cast<size_t>(head)];
    } else if (root == 0) {
      root = static_cast<int>(&row - t.rows.data()) + 1;  // the first token of a sentence without words
    } else {
      row.head = root;
    }
  }
  return t;
}

// MISC: the memberships and the admitted readings (code page 1251).
std::string Misc(const WordView& word, const std::vector<std::string>& groups) {
  std::vector<std::string> items;
  for (const std::string& g : groups) items.push_back("Group=" + g);
  std::string readings;
  for (const ReadingView& r : word.readings) {
    if (!r.active) continue;
    const ud::Reading u = ud::Of(r.reading);
    std::string feats = ud::FeatsText(u.feats);
    for (char& c : feats)
      if (c == '|') c = ',';
    readings += (readings.empty() ? "" : ";") + Field(r.lemma) + '/' + u.upos + '/' + feats;
  }
  if (!readings.empty()) items.push_back("Readings=" + readings);
  std::string misc;
  for (const std::string& item : items) misc += (misc.empty() ? "" : "|") + item;
  return misc.empty() ? "_" : misc;
}

std::string JsonFeats(const std::map<std::string, std::string>& feats) {
  JsonLine object;
  for (const auto& [name, value] : feats) object.Text(name, value);
  return object.Object();
}

std::string JsonReading(const ReadingView& r) {
  const ud::Reading u = ud::Of(r.reading);
  JsonLine characteristics;
  for (const auto& [name, value] : r.characteristics) characteristics.Text(name, value);
  return JsonLine()
      .Number("index", r.index)
      .Text("lemma", r.lemma)
      .Text("upos", u.upos)
      .Text("xpos", OwnPartOfSpeech(r))
      .Raw("feats", JsonFeats(u.feats))
      .Raw("characteristics", characteristics.Object())
      .Object();
}

}  // namespace

std::optional<ResultsFormat> ResultsFormatOf(std::string_view path) {
  if (path.ends_with(".conllu")) return ResultsFormat::kConllu;
  if (path.ends_with(".jsonl")) return ResultsFormat::kJsonLines;
  return std::nullopt;
}

std::string ConlluSentence(const SentenceView& view, int sent_id) {
  if (view.words.empty() && view.unplaced.empty()) return {};
  const Links links = Link(view);
  const Tokens tokens = TokensOf(view, links);
  std::string text = "# sent_id = " + std::to_string(sent_id) + "\n# text = " + OneLine(view.text) + '\n';
  for (size_t i = 0; i < tokens.rows.size(); ++i) {
    const Token& row = tokens.rows[i];
    std::string misc;
    TokenFields t;
    std::string form, deprel = "dep";
    if (row.word >= 0) {
      const WordView& word = view.words[static_cast<size_t>(row.word)];
      t = FieldsOf(word);
      form = word.text;
      deprel = links.deprel[static_cast<size_t>(row.word)];
      misc = Misc(word, links.groups[static_cast<size_t>(row.word)]);
    } else {
      t = FieldsOf(*row.unplaced);
      form = row.unplaced->text;
      misc = "NoPosition=Yes|PartOfSpeech=" + Field(row.unplaced->kind);
      if (row.head == 0) deprel = "root";
    }
    text += std::to_string(i + 1) + '\t' + Field(form) + '\t' + Field(t.lemma) + '\t' + t.upos + '\t' + Field(t.xpos) +
            '\t' + ud::FeatsText(t.feats) + '\t' + std::to_string(row.head) + '\t' + Field(deprel) + "\t_\t" + misc +
            '\n';
  }
  return Cp1251ToUtf8(text + '\n');
}

std::string JsonWord(const WordView& word) {
  std::vector<const ReadingView*> admitted;
  for (const ReadingView& r : word.readings)
    if (r.active) admitted.push_back(&r);
  return JsonLine()
      .Text("form", word.text)
      .Raw("readings", JsonArray(admitted, [](const ReadingView* r) { return JsonReading(*r); }))
      .Object();
}

namespace {

std::string JsonToken(const WordView& word, size_t w, const Links& links, const Token& row, int id) {
  const TokenFields t = FieldsOf(word);
  std::vector<const ReadingView*> admitted;
  for (const ReadingView& r : word.readings)
    if (r.active) admitted.push_back(&r);
  return JsonLine()
      .Number("id", id)
      .Text("form", word.text)
      .Text("lemma", t.lemma)
      .Text("upos", t.upos)
      .Text("xpos", t.xpos)
      .Raw("feats", JsonFeats(t.feats))
      .Number("head", row.head)
      .Text("deprel", links.deprel[w])
      .Raw("groups", JsonArray(links.groups[w], [](const std::string& g) { return JsonText(g); }))
      .Raw("readings", JsonArray(admitted, [](const ReadingView* r) { return JsonReading(*r); }))
      .Object();
}

// A token without a position: no readings, no groups.
std::string JsonUnplaced(const UnplacedView& token, const Token& row, int id) {
  const TokenFields t = FieldsOf(token);
  return JsonLine()
      .Number("id", id)
      .Text("form", token.text)
      .Text("lemma", t.lemma)
      .Text("upos", t.upos)
      .Text("xpos", t.xpos)
      .Raw("feats", JsonFeats(t.feats))
      .Number("head", row.head)
      .Text("deprel", row.head == 0 ? "root" : "dep")
      .Raw("groups", "[]")
      .Raw("readings", "[]")
      .Raw("no_position", "true")
      .Text("part_of_speech", token.kind)
      .Object();
}

// A group as the script built it; word positions as token ids.
std::string JsonGroup(const Group& g, const Tokens& tokens) {
  JsonLine object;
  object.Number("group", g.m_Id).Text("type", Relation(g.m_Type));
  object.Raw("members", JsonArray(g.m_Members, [&tokens](int m) { return std::to_string(tokens.IdOf(m)); }));
  object.Raw("main", g.m_Main == Group::kUnset ? "null" : std::to_string(tokens.IdOf(g.m_Main)));
  object.Raw("parent", g.m_Parent == Group::kUnset ? "null" : std::to_string(g.m_Parent));
  return object.Object();
}

}  // namespace

std::string JsonSentence(const SentenceView& view, int sent_id) {
  if (view.words.empty() && view.unplaced.empty()) return {};
  const Links links = Link(view);
  const Tokens rows = TokensOf(view, links);
  std::string tokens = "[";
  for (size_t i = 0; i < rows.rows.size(); ++i) {
    const Token& row = rows.rows[i];
    const int id = static_cast<int>(i) + 1;
    tokens += (i ? "," : "") + (row.word >= 0 ? JsonToken(view.words[static_cast<size_t>(row.word)],
                                                          static_cast<size_t>(row.word), links, row, id)
                                              : JsonUnplaced(*row.unplaced, row, id));
  }
  return JsonLine()
      .Number("sent_id", sent_id)
      .Text("text", OneLine(view.text))
      .Raw("tokens", tokens + "]")
      .Raw("groups", JsonArray(view.groups, [&rows](const Group& g) { return JsonGroup(g, rows); }))
      .Line();
}

WordView ViewWord(const CVeskax& names, const std::string& form, const std::vector<CMorfologyWord>& readings) {
  WordView word;
  word.text = form;
  for (size_t i = 0; i < readings.size(); ++i)
    word.readings.push_back({static_cast<int>(i), std::string(readings[i].Lemma()),
                             NamedCharacteristics(names, readings[i]), true, readings[i]});
  return word;
}

void ResultsWriter::SentenceLeft(const CVeskax& veskax, int sentence) {
  if (failed_) return;
  const SentenceView view = ViewSentence(veskax, sentence);
  const std::string text = format_ == ResultsFormat::kConllu ? ConlluSentence(view, sentence + 1)
                                                             : JsonSentence(view, sentence + 1);
  if (!text.empty() && !sink_(text)) failed_ = true;
}

}  // namespace vesk::workbench
