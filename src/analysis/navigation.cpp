// The current sentence and the moves through it: "loadsent", "getsent",
// "getword", "getnow", "place", "left", "right".
#include <climits>

#include "analysis/all_words.h"
#include "analysis/builtin_args.h"
#include "analysis/veskax.h"
#include "base/memory_budget.h"
#include "graphematics/memory.h"
#include "morphology/morfology.h"

namespace vesk {

namespace {

// Graphematic types of punctuation and sentence marks.
bool IsPunctuation(int token_type) { return token_type == 7 || token_type == 8; }

// Noun-like parts of speech (the set N of the subject and object roles).
bool NounLike(int p1) { return p1 == 1 || p1 == 2 || p1 == 3 || p1 == 4 || p1 == 8 || p1 == 11 || p1 == 23; }

// Sets the role flags one analysis allows (role 8 comes from the token type,
// role 12 is never set here).
void SetRoles(const CMorfologyWord& x, bool roles[13]) {
  const int p1 = x.m_Gram[0], p4 = x.m_Gram[3], p6 = x.m_Gram[5], p7 = x.m_Gram[6], p8 = x.m_Gram[7];
  const bool participle = p1 == 6 || p1 == 7;
  if (NounLike(p1) && (p4 == 0 || p4 == 1)) roles[1] = true;
  if (NounLike(p1) && p4 != 1) roles[2] = true;
  if ((p1 == 5 && p6 != 1) || (participle && p8 == 2 && p6 != 1) || p1 == 9 || p1 == 12) roles[3] = true;
  if (participle && p8 == 1 && p7 != 1) roles[4] = true;
  if (participle && p8 == 1 && p7 == 1) roles[5] = true;
  if ((p1 == 5 && p6 == 1) || (participle && p8 == 2 && p6 == 1)) roles[6] = true;
  if (p1 == 10 || p1 == 13 || p1 == 14 || p1 == 15 || p1 == 16 || p1 == 24 || (participle && p8 == 3)) roles[7] = true;
  if (p1 == 19) roles[9] = true;
  if (p1 == 22) roles[10] = true;
  if (p1 == 17) roles[11] = true;
}

// More readings than any form of the dictionary has.
constexpr size_t kReadingsOfAForm = 256;

}  // namespace

// Appends the readings of one token to the sentence's result list, as
// AnalyseWord does (token index t, graphematic type 2).
void CVeskax::AnalyseToken(const std::string& form, int t) {
  std::vector<CMorfologyWord>& results = m_MorfResults;
  if (m_FormCacheOwner != m_Morfology) {
    m_FormCache.Clear();
    m_FormCacheOwner = m_Morfology;
  }
  // The list doubles ahead of the readings of a form (a form has fewer
  // than this), so that its growth is charged before it is taken.
  RoomFor(results, kReadingsOfAForm);
  const size_t base = results.size();
  if (const auto hit = m_FormCache.Find(form)) {
    results.insert(results.end(), hit->begin(), hit->end());
    for (size_t i = base; i < results.size(); ++i) results[i].m_Index = t;
  } else {
    m_Morfology->AnalyseWord(form, t, 2, results);
    m_FormCache.Add(form, std::span<const CMorfologyWord>(results).subspan(base));
    // The entry: its readings, its form and its slot.
    memory_budget::Grow((results.size() - base) * sizeof(CMorfologyWord) + form.size() + 64);
  }
  memory_budget::Grow((results.size() - base) * sizeof(CMorfologyWord));
}

// Punctuation takes role 8 and no readings (should the dictionary give it
// some, the counter moves past them). Any other token takes its admitted
// readings from `counter` to `end`; it is kept when it has one.
bool CVeskax::DeriveRoles(int token_type, CVeskaxWord& word, int& counter, int end) {
  if (IsPunctuation(token_type)) {
    word.m_Roles[8] = true;
    counter = end;
    word.m_Index = counter;
    word.m_VariantCount = 0;
    return true;
  }
  const int start = counter;
  int variants = 0;
  bool used = false;
  for (; counter < end; ++counter) {
    const CMorfologyWord& record = m_MorfResults[counter];
    if (!record.m_Active) continue;
    SetRoles(record, word.m_Roles);
    variants = record.m_VariantCount;
    used = true;
  }
  word.m_Index = start;
  word.m_VariantCount = variants;
  return used;
}

void CVeskax::SetAllWords() {
  m_AllWords = true;
  all_words::AddValues(m_ParTypes);
  m_PatternCache.clear();
}

// A token without readings that holds letters or digits: with all words on
// (and a morphology), its reading of all words ends the result list; else
// it is noted among the tokens without a position.
bool CVeskax::PlaceWithoutReading(const CGrWord& token, const std::string& form, int t) {
  if (token.m_Type == 1) return false;  // spaces
  const int kind = all_words::KindOf(form);
  if (kind == 0) return false;
  if (!m_AllWords || !m_Morfology) {
    m_Unplaced.push_back({static_cast<int>(m_SentenceWords.size()), form});
    return false;
  }
  const std::string& lemma = m_KindLemmas.emplace_back(all_words::Lowered(form));
  m_MorfResults.push_back(all_words::ReadingOf(kind, TokenOfCorpus(t), lemma));
  m_MorfResults.back().m_Active = true;
  return true;
}

bool CVeskax::LoadSentence() {
  m_Current = 0;
  int counter = 0;  // the first reading of the next token
  int k = SentenceInBlock(m_NextSentence);
  while (k < 0 && m_NextSentence >= m_BlockFirstSentence && ReadNextBlock()) k = SentenceInBlock(m_NextSentence);
  if (k < 0) return false;
  m_Groups.clear();
  m_SentenceWords.clear();
  m_MorfResults.clear();
  m_Unplaced.clear();
  m_KindLemmas.clear();
  const CGrSentense& sentence = m_Sentences[k];
  std::string form;
  for (int t = sentence.m_FirstWord; t <= sentence.m_FirstWord + sentence.m_LastOffset; ++t) {
    const CGrWord& token = m_Words[t];
    // The form, the word and the copies its analysis makes of them.
    memory_budget::Grow(static_cast<uint64_t>(token.m_Length) * 4);
    form.assign(TextOf(token));
    CVeskaxWord word(form);
    int end = counter;
    if (m_Morfology) {
      AnalyseToken(form, TokenOfCorpus(t));
      end = static_cast<int>(m_MorfResults.size());
      for (int i = counter; i < end; ++i) m_MorfResults[i].m_Active = true;
    }
    if (!DeriveRoles(token.m_Type, word, counter, end)) {
      if (!PlaceWithoutReading(token, form, t)) continue;
      DeriveRoles(token.m_Type, word, counter, end + 1);
    }
    RoomFor(m_SentenceWords, 1);
    memory_budget::Grow(sizeof(CVeskaxWord));
    m_SentenceWords.push_back(std::move(word));
  }
  if (m_Morfology) {
    // The sentence's readings were charged as they were read; the list of
    // the sentence before keeps its room for the next sentence.
    m_Analyses.swap(m_MorfResults);  // the next sentence empties the list before it fills it
  } else {
    m_Analyses.clear();
  }
  return true;
}

std::string CVeskax::SentenceText() const { return std::string(SentenceSpan()); }

// The same where it lies in the block's text (counted against the memory
// budget as the copy and its quoted form that getsent makes).
std::string_view CVeskax::SentenceSpan() const {
  const int k = m_NextSentence > 0 ? SentenceInBlock(m_NextSentence - 1) : -1;
  if (k < 0) return {};
  const CGrSentense& sentence = m_Sentences[k];
  const CGrWord& first = m_Words[sentence.m_FirstWord];
  const CGrWord& last = m_Words[sentence.m_FirstWord + sentence.m_LastOffset];
  memory_budget::Grow(static_cast<uint64_t>(last.m_Text + last.m_Length - first.m_Text) * 2);  // and quoted
  return std::string_view(first.m_Text, static_cast<size_t>(last.m_Text + last.m_Length - first.m_Text));
}

bool CVeskax::MoveLeft(long long n) {
  if (m_Current == kNotFound) m_Current = WordCount();
  const long long q = static_cast<long long>(m_Current) - n;
  if (!NamesWord(q)) return false;
  m_Current = static_cast<int>(q);
  return true;
}

// loadsent(): the next sentence becomes the current one. "#2" when there was
// one, "#0" past the last (the previous sentence then stays).
int CVeskax::BuiltinLoadsent(const Args& a) {
  if (!a.empty()) return FailCount("loadsent", a.size(), "no arguments");
  LeaveSentence();
  const int sentence = m_NextSentence;
  const bool loaded = LoadSentence();
  if (loaded) m_LoadedSentence = sentence;
  if (m_NextSentence < INT_MAX) ++m_NextSentence;  // a script may call it forever
  if (m_Progress) m_Progress(m_NextSentence, SentencesForProgress());
  SetThreeResult(loaded ? 2 : 0);
  if (loaded && m_Watcher) m_Watcher->SentenceLoaded(*this, sentence);
  return 1;
}

// The total counted before the first block stays the total after the last
// one: a corpus that ended early (cut while it was read) never shows as
// all read.
int CVeskax::SentencesForProgress() const {
  return m_TotalSentences >= 0 ? m_TotalSentences : m_BlockFirstSentence + static_cast<int>(m_Sentences.size());
}

void CVeskax::LeaveSentence() {
  if (m_LoadedSentence < 0) return;
  const int sentence = m_LoadedSentence;
  m_LoadedSentence = -1;
  if (m_Watcher) m_Watcher->SentenceLeft(*this, sentence);
}

// getsent(): the text of the last loaded sentence, quoted; '' when there is
// none.
int CVeskax::BuiltinGetsent(const Args& a) {
  if (!a.empty()) return FailCount("getsent", a.size(), "no arguments");
  const std::string_view text = SentenceSpan();
  m_Result.reserve(text.size() + 2);  // (m_Result is empty here: RunBuiltin)
  m_Result += '\'';
  m_Result.append(text);
  m_Result += '\'';
  return 1;
}

// The word an optional position argument names: `arg`, or the current
// word without one. False, with the failure told, when the argument is no
// number or the position names no word of the sentence.
bool CVeskax::ReadWordPosition(const std::string* arg, int& w) {
  w = m_Current;
  if (arg) {
    const std::optional<int> p = NumberArg(*arg);
    if (!p) return FailNumber(*arg, "the word position");
    w = *p;
  }
  return NamesWord(w) || FailWord(w, arg != nullptr);
}

// getword() / getword(p): the text of word p (default the current word),
// quoted. Fails when the position names no word.
int CVeskax::BuiltinGetword(const Args& a) {
  if (!args::CountIn(a, 0, 1)) return FailCount("getword", a.size(), "no arguments or a word position");
  int w;
  if (!ReadWordPosition(a.size() == 1 ? &a[0] : nullptr, w)) return 0;
  m_Result = args::Quoted(m_SentenceWords[w].Form());
  return 1;
}

// getnow(): the current word position.
int CVeskax::BuiltinGetnow(const Args& a) {
  if (!a.empty()) return FailCount("getnow", a.size(), "no arguments");
  SetNumberResult(m_Current);
  return 1;
}

// place(p): "#2" and the current position becomes p when p names a word;
// "#0" otherwise.
int CVeskax::BuiltinPlace(const Args& a) {
  if (a.size() != 1) return FailCount("place", a.size(), "one word position");
  const std::optional<int> p = NumberArg(a[0]);
  if (!p) return FailNumber(a[0], "the word position");
  const bool moved = NamesWord(*p);
  if (moved) m_Current = *p;
  SetThreeResult(moved ? 2 : 0);
  return 1;
}

// right() / right(n): moves n (default 1) words toward the end; "#2" when
// that names a word, "#0" (no move) otherwise.
int CVeskax::BuiltinRight(const Args& a) {
  if (!args::CountIn(a, 0, 1)) return FailCount("right", a.size(), "no arguments or a number of words");
  long long n = 1;
  if (a.size() == 1) {
    const std::optional<int> value = NumberArg(a[0]);
    if (!value) return FailNumber(a[0], "the number of words");
    n = *value;
  }
  const long long q = static_cast<long long>(m_Current) + n;
  const bool moved = NamesWord(q);
  if (moved) m_Current = static_cast<int>(q);
  SetThreeResult(moved ? 2 : 0);
  return 1;
}

// left() / left(n): as right toward position 0; a current position of
// kNotFound (9999) is first taken as the number of words.
int CVeskax::BuiltinLeft(const Args& a) {
  if (!args::CountIn(a, 0, 1)) return FailCount("left", a.size(), "no arguments or a number of words");
  long long n = 1;
  if (a.size() == 1) {
    const std::optional<int> value = NumberArg(a[0]);
    if (!value) return FailNumber(a[0], "the number of words");
    n = *value;
  }
  SetThreeResult(MoveLeft(n) ? 2 : 0);
  return 1;
}

}  // namespace vesk
