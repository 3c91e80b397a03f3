/*
 * Reads a user dictionary, whose lines add words either by the model of a known word or by an
 * explicit stem, model and type. ParseUserDictionary first parses all lines and looks up their
 * words in one batch, then resolves the lines in file order. UserEntryResolver keeps a table
 * sorted by normal form, holding the main dictionary's entries and those added so far. Each line's
 * entries must be remembered before the next line is resolved, so that later lines can build on
 * them and repeats are noticed. A line that fails gives a warning with its number and does not
 * stop the rest.
 */
#include "morphology/user_dictionary.h"

#include <algorithm>
#include <filesystem>

#include "base/code_page.h"
#include "base/numbers.h"
#include "morphology/data_file.h"
#include "morphology/dictionary.h"
#include "morphology/morfology.h"
#include "morphology/type_table.h"

namespace vesk {

namespace {

// A carriage return counts as blank, so it cannot stick to the last field of a line.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// The fields are views into the line and are valid only as long as its text.
std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  size_t pos = 0;
  while (pos < line.size()) {
    while (pos < line.size() && IsBlank(line[pos])) ++pos;
    size_t end = pos;
    while (end < line.size() && !IsBlank(line[end])) ++end;
    // Only non-empty fields are kept; ParseUserLine relies on this when it reads field[0].
    if (end > pos) fields.push_back(line.substr(pos, end - pos));
    pos = end;
  }
  return fields;
}

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// A word as the analysis sees it: ё made е, Cyrillic capitals lower-cased.
// False, with the reason, for a word the analysis could never look up.
bool TakeWord(std::string_view field, std::string& word, std::string& reason) {
  word.assign(field);
  for (char& c : word)
    if (c == '\xB8' || c == '\xA8') c = '\xE5';
  if (!LowerCaseForm(word)) {
    reason = Quoted(field) + " holds a lower-case Latin letter, which the analysis never looks up";
    return false;
  }
  // The decoder writes this byte for characters it cannot map, so they are caught here; a byte
  // 0x98 already in a code page 1251 file is refused too.
  if (word.find(kUnmappableByte) != std::string::npos) {
    reason = Quoted(field) + " holds a character that code page 1251 cannot hold";
    return false;
  }
  return true;
}

bool TakeModelNumber(std::string_view field, int& model) {
  // Nine digits give at most 999999999, which fits a 32-bit int.
  if (field.empty() || field.size() > 9) return false;
  for (char c : field)
    if (c < '0' || c > '9') return false;
  model = ReadLeadingInt(field);
  return true;
}

bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

}  // namespace

bool ParseUserLine(std::string_view line, UserLine& out, std::string& reason) {
  out = UserLine{};
  std::vector<std::string_view> f = Fields(line);
  // A field that starts with # starts a comment.
  f.erase(std::find_if(f.begin(), f.end(), [](std::string_view field) { return field[0] == '#'; }), f.end());
  // A blank or comment-only line succeeds with out as reset, and reason is left untouched.
  if (f.empty()) return true;
  if (f.size() == 3 && f[1] == "like") {
    out.kind = UserLine::Kind::kLike;
    return TakeWord(f[0], out.word, reason) && TakeWord(f[2], out.known, reason);
  }
  if (f.size() == 5 && f[1] == "=") {
    out.kind = UserLine::Kind::kEntry;
    std::string stem;
    int model = 0;
    if (!TakeWord(f[0], out.word, reason) || !TakeWord(f[2], stem, reason)) return false;
    if (!TakeModelNumber(f[3], model)) {
      reason = Quoted(f[3]) + " is not a model number";
      return false;
    }
    // The type name is taken as written, without the lower-casing of TakeWord; ResolveEntry checks
    // it against the type table.
    out.entry = CDicWord(std::move(stem), model, std::string(f[4]));
    return true;
  }
  reason = "expected 'WORD like KNOWN-WORD' or 'WORD = STEM MODEL TYPE'";
  return false;
}

// Finds the row of a normal form by binary search, or looks the word up and inserts it in sorted
// place. An insertion moves other rows, so a reference obtained earlier must not be used after a
// call that may insert.
UserEntryResolver::Lemma& UserEntryResolver::LemmaOf(std::string_view text) {
  auto it = std::lower_bound(m_Table.begin(), m_Table.end(), text,
                             [](const Lemma& lemma, std::string_view key) { return lemma.text < key; });
  if (it == m_Table.end() || it->text != text) it = m_Table.insert(it, {std::string(text), m_Lemmas.Find(text), {}});
  return *it;
}

// An entry's normal form is its stem and its model's normal ending, so an
// equal entry is among the entries of that normal form.
bool UserEntryResolver::AlreadyHeld(const CDicWord& entry, const Lemma& lemma) const {
  auto same = [&entry](const CDicWord& other) {
    return other.m_Stem == entry.m_Stem && other.m_Model == entry.m_Model && other.m_TypeName == entry.m_TypeName;
  };
  for (int x : lemma.main)
    if (same(m_Morfology.Dic()[x])) return true;
  return std::any_of(lemma.added.begin(), lemma.added.end(), same);
}

std::vector<CDicWord> UserEntryResolver::ResolveLike(const UserLine& line, std::string& reason) {
  LemmaOf(line.word);  // made first: looking one up may add it, which moves the others
  const Lemma& known = LemmaOf(line.known);
  const Lemma& word = LemmaOf(line.word);
  // Entries added by earlier lines count as known, so a word can follow one that the same file
  // defined above it, but not one defined below.
  if (known.main.empty() && known.added.empty()) {
    reason = Quoted(line.known) + " is not the normal form of a word of the dictionary";
    return {};
  }
  std::vector<CDicWord> entries;
  bool held = false;
  std::string_view normal;
  auto take = [&](const CDicWord& like) {
    normal = m_Morfology.ModelOf(like.m_Model).NormalEnding();
    // The word must end in the normal ending and have something left before it: a word of 7
    // letters with an ending of 2 gives a stem of 5, while a word equal to the ending is passed
    // over.
    if (!EndsWith(line.word, normal) || line.word.size() == normal.size()) return;
    CDicWord entry(line.word.substr(0, line.word.size() - normal.size()), like.m_Model, like.m_TypeName);
    // Equal entries of the known word lead to the same new entry, which is kept once.
    const bool repeated = std::any_of(entries.begin(), entries.end(), [&entry](const CDicWord& e) {
      return e.m_Stem == entry.m_Stem && e.m_Model == entry.m_Model && e.m_TypeName == entry.m_TypeName;
    });
    if (repeated) return;
    if (AlreadyHeld(entry, word)) held = true;
    else entries.push_back(std::move(entry));
  };
  for (int x : known.main) take(m_Morfology.Dic()[x]);
  for (const CDicWord& like : known.added) take(like);
  // A reason is set only when nothing is left to add. If some entries are already held and others
  // are new, the new ones are returned without a warning.
  if (entries.empty() && held)
    reason = "adds nothing: " + Quoted(line.word) + " is already in the dictionary as " + Quoted(line.known) +
             " inflects";
  else if (entries.empty())
    reason = Quoted(line.word) + " does not end in -" + std::string(normal) + " as " + Quoted(line.known) +
             " does (or nothing is left of its stem)";
  return entries;
}

bool UserEntryResolver::HasTypeName(const std::string& name) {
  // The names are copied from the process's type table at the first call that finds the set empty,
  // so types.chn has to be loaded before entries are resolved.
  if (m_TypeNames.empty())
    for (const TypeEntry& type : ProcessTypeTable().Entries()) m_TypeNames.insert(type.m_Name);
  return m_TypeNames.count(name) != 0;
}

std::vector<CDicWord> UserEntryResolver::ResolveEntry(const UserLine& line, std::string& reason) {
  const CDicWord& entry = line.entry;
  const EndingsModel& model = m_Morfology.ModelOf(entry.m_Model);
  if (model.m_Count == 0) {
    reason = "model " + std::to_string(entry.m_Model) + " does not exist";
    return {};
  }
  if (!HasTypeName(entry.m_TypeName)) {
    reason = "the type " + Quoted(entry.m_TypeName) + " is not in types.chn";
    return {};
  }
  // The word left of the equals sign serves as a check: stem and normal ending joined must give
  // exactly that word, which catches a wrong model number or a badly cut stem.
  const std::string lemma = entry.m_Stem + model.NormalEnding();
  if (lemma != line.word) {
    reason = "the normal form of " + entry.m_Stem + " with model " + std::to_string(entry.m_Model) + " is " +
             Quoted(lemma) + ", not " + Quoted(line.word);
    return {};
  }
  if (AlreadyHeld(entry, LemmaOf(lemma))) {
    reason = "adds nothing: the dictionary already holds this entry of " + Quoted(line.word);
    return {};
  }
  return {entry};
}

std::vector<CDicWord> UserEntryResolver::Resolve(const UserLine& line, std::string& reason) {
  switch (line.kind) {
    case UserLine::Kind::kLike: return ResolveLike(line, reason);
    case UserLine::Kind::kEntry: return ResolveEntry(line, reason);
    case UserLine::Kind::kNone: break;
  }
  return {};
}

// Files new entries under their normal forms, where AlreadyHeld and ResolveLike find them for
// later lines.
void UserEntryResolver::Remember(const std::vector<CDicWord>& entries) {
  for (const CDicWord& entry : entries)
    LemmaOf(entry.m_Stem + m_Morfology.ModelOf(entry.m_Model).NormalEnding()).added.push_back(entry);
}

// Rebuilds the table with the given words looked up in advance, so that LemmaOf need not insert
// them one by one into the middle of the vector.
void UserEntryResolver::LookUpWords(const std::vector<std::string_view>& words) {
  std::vector<Lemma> table;
  table.reserve(words.size() + m_Table.size());
  // Sorted order puts equal words side by side, so comparing with the last row is enough: b, a, b
  // is visited as a, b, b and the second b is skipped.
  for (int i : SortedOrder(words))
    if (table.empty() || table.back().text != words[i])
      table.push_back({std::string(words[i]), m_Lemmas.Find(words[i]), {}});
  // Rows from before are merged in. Where the word was looked up again, only its added entries are
  // carried over, since no lookup could bring them back.
  for (Lemma& lemma : m_Table) {
    auto at = std::lower_bound(table.begin(), table.end(), lemma.text,
                               [](const Lemma& l, const std::string& key) { return l.text < key; });
    if (at != table.end() && at->text == lemma.text) at->added = std::move(lemma.added);
    else table.insert(at, std::move(lemma));
  }
  m_Table = std::move(table);
}

UserDictionary ParseUserDictionary(std::string_view bytes, const std::string& path, const CMorfology& morfology) {
  struct Read {
    UserLine line;
    std::string reason;  // empty when the line was read
  };
  const std::string text = DecodeTextFile(bytes).cp1251;
  std::vector<Read> lines;  // room for every line: the views into them below stay valid
  // One more than the newlines, for a last line without one: 3 newlines reserve 4 places. Growing
  // the vector would move the strings that words points into.
  lines.reserve(std::count(text.begin(), text.end(), '\n') + 1);
  std::vector<std::string_view> words;  // every word of a line: known words and new ones
  ForEachLine(text, [&](std::string_view line) {
    Read& read = lines.emplace_back();
    // A line that failed or is blank keeps its place in lines, so index plus one remains its line
    // number.
    if (!ParseUserLine(line, read.line, read.reason) || read.line.kind == UserLine::Kind::kNone) return;
    words.push_back(read.line.word);
    if (read.line.kind == UserLine::Kind::kLike) words.push_back(read.line.known);
  });
  UserDictionary dic;
  dic.found = true;
  UserEntryResolver resolver(morfology);
  // Resolved entries have the line's own word as normal form, so the lookups of the loop below
  // find their rows already in the table.
  resolver.LookUpWords(words);
  for (size_t i = 0; i < lines.size(); ++i) {
    Read& read = lines[i];
    std::vector<CDicWord> entries;
    if (read.reason.empty() && read.line.kind != UserLine::Kind::kNone)
      entries = resolver.Resolve(read.line, read.reason);
    const int number = static_cast<int>(i) + 1;
    if (!read.reason.empty()) dic.warnings.push_back({path, number, read.reason});
    // This copies the entries and so must come before the loop that moves them out.
    resolver.Remember(entries);
    for (CDicWord& entry : entries) {
      dic.entries.push_back(std::move(entry));
      dic.lines.push_back(number);
    }
  }
  return dic;
}

UserDictionary ReadUserDictionary(const std::string& path, const CMorfology& morfology) {
  DataNotes notes;  // an empty file is no warning here: it adds nothing
  std::optional<std::string> bytes = ReadDataFile(path, &notes);
  // If the file could not be read, the result is a default UserDictionary, without the found mark
  // that ParseUserDictionary sets, and carries only the errors noted.
  UserDictionary dic = bytes ? ParseUserDictionary(*bytes, path, morfology) : UserDictionary{};
  dic.errors = std::move(notes.errors);
  return dic;
}

}  // namespace vesk
