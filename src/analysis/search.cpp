// Questions about the words of the current sentence: "check" asks one of
// them about one word, "find" walks the sentence for the first word whose
// answer is good enough. Answers are three-valued: 2 yes, 1 partly, 0 no.
#include "analysis/builtin_args.h"
#include "analysis/question.h"
#include "analysis/veskax.h"

namespace vesk {

namespace {

// Fixed words, code page 1251, quotes included.
constexpr std::string_view kLemmaMode =
    "'\xED\xEE\xF0\xEC\xE0\xEB\xE8\xE7\xEE\xE2\xE0\xED\xED\xEE\xE5'";            // 'нормализованное'
constexpr std::string_view kSurfaceMode = "'\xE8\xF1\xF5\xEE\xE4\xED\xEE\xE5'";  // 'исходное'
constexpr std::string_view kLeft = "'\xEB\xE5\xE2\xEE'";                         // 'лево'
constexpr std::string_view kRight = "'\xEF\xF0\xE0\xE2\xEE'";                    // 'право'
constexpr std::string_view kExact = "'\xF2\xEE\xF7\xED\xEE'";                    // 'точно'
constexpr std::string_view kInexact = "'\xED\xE5\xF2\xEE\xF7\xED\xEE'";          // 'неточно'

// 2 when something matched and nothing else, 1 for both, 0 without a match.
int Answer(bool match, bool other) { return !match ? 0 : (other ? 1 : 2); }

}  // namespace

// Flags 1 and 2 both answer role 0; a word with either never answers 2 to
// role 1 or 2; flags 3..12 answer their own number.
int CVeskax::CheckRole(int w, int role) const {
  const CVeskaxWord& word = m_SentenceWords[Resolve(w)];
  bool match = false, other = false;
  for (int k = 1; k <= 12; ++k) {
    if (!word.m_Roles[k]) continue;
    if (k <= 2 && role == 0) {
      match = true;
    } else if (k == role) {
      match = true;
      if (k <= 2) other = true;
    } else {
      other = true;
    }
  }
  return Answer(match, other);
}

int CVeskax::CheckPattern(const Pattern& pattern, int w) const {
  const CVeskaxWord& word = m_SentenceWords[Resolve(w)];
  bool fit = false, unfit = false;
  for (int i = word.m_Index; i < word.m_Index + word.m_VariantCount; ++i) {
    if (!m_Analyses[i].m_Active) continue;
    (Fits(m_Analyses[i], pattern) ? fit : unfit) = true;
  }
  return Answer(fit, unfit);
}

int CVeskax::CheckText(std::string_view text, bool lemma, int w) const {
  const CVeskaxWord& word = m_SentenceWords[Resolve(w)];
  if (!lemma) return word.Form() == text ? 2 : 0;
  bool equal = false, differ = false;
  for (int i = word.m_Index; i < word.m_Index + word.m_VariantCount; ++i) {
    if (!m_Analyses[i].m_Active) continue;
    (m_Analyses[i].Lemma() == text ? equal : differ) = true;
  }
  return Answer(equal, differ);
}

int CVeskax::Ask(const Question& q, int w) const {
  // (Both sides lvalues: a temporary on one side would copy the pattern.)
  static const Pattern kEmptyPattern;
  switch (q.kind) {
    case Question::kRole: return CheckRole(w, q.role);
    case Question::kPattern: return CheckPattern(q.pattern ? *q.pattern : kEmptyPattern, w);
    case Question::kText: return CheckText(q.text, q.lemma, w);
  }
  return 0;
}

// The question of "check" and "find" from their first argument(s): a string
// and its mode, a pattern (a role question when it names a role; an empty
// pattern fails), or a role number (-1 standing for the empty pattern).
// `next` becomes the index of the first argument after the question.
bool CVeskax::ReadQuestion(const Args& a, size_t& next, Question& q) {
  if (args::IsString(a[0])) {
    if (a.size() < 2 || (a[1] != kLemmaMode && a[1] != kSurfaceMode)) {
      Fail(
          "after a text comes its mode, '\xED\xEE\xF0\xEC\xE0\xEB\xE8\xE7\xEE\xE2\xE0\xED\xED\xEE\xE5' (lemma) or "
          "'\xE8\xF1\xF5\xEE\xE4\xED\xEE\xE5' (written form)" +
          std::string(a.size() < 2 ? "" : ", not " + a[1]));
      return false;
    }
    q.kind = Question::kText;
    q.text = args::Inside(a[0]);
    q.lemma = a[1] == kLemmaMode;
    next = 2;
    return true;
  }
  next = 1;
  if (args::IsPattern(a[0])) {
    m_PatternRole = -1;
    const ParsedPattern& parsed = ParseArg(a[0]);
    if (parsed.second != -1) {
      m_PatternRole = parsed.second;
      q.kind = Question::kRole;
      q.role = m_PatternRole;
      return true;
    }
    q.kind = Question::kPattern;
    q.pattern = &parsed.first;
    if (parsed.first.Empty()) Fail(EmptyPatternCause(a[0]));
    return !parsed.first.Empty();
  }
  const std::optional<int> role = NumberArg(a[0]);
  if (!role) {
    FailNumber(a[0], "the role");
    return false;
  }
  q.kind = *role == -1 ? Question::kPattern : Question::kRole;
  q.role = *role;
  return true;
}

// The arguments of "check": its question and the word (default the current
// word, which must exist). False, with the failure told, for a bad count
// or argument.
bool CVeskax::ReadCheck(const Args& a, Question& q, int& w) {
  constexpr std::string_view kTakes =
      "a role number or a pattern, and a word position; or a text, its mode and a word position "
      "(the position may be left out)";
  if (a.empty()) return FailCount("check", 0, kTakes);
  const size_t most = args::IsString(a[0]) ? 3 : 2;
  if (a.size() > most || (args::IsString(a[0]) && a.size() < 2)) return FailCount("check", a.size(), kTakes);
  if (!ReadWordPosition(a.size() == most ? &a.back() : nullptr, w)) return false;
  size_t next = 0;
  return ReadQuestion(a, next, q);
}

// check(role [, w]) / check(pattern [, w]) / check(string, mode [, w]):
// the answer about word w (default the current word) as "#2", "#1", "#0".
// Fails for a bad count or argument, and for a word that does not exist.
int CVeskax::BuiltinCheck(const Args& a) {
  Question q;
  int w = 0;
  if (!ReadCheck(a, q, w)) return 0;
  SetThreeResult(Ask(q, w));
  return 1;
}

// The arguments of "find": its question and settings. False, with the
// failure told, for a bad count or argument.
bool CVeskax::ReadFind(const Args& a, FindRequest& f) {
  constexpr std::string_view kTakes =
      "a role number, a pattern, or a text and its mode, then up to four settings (start, direction, "
      "exactness, stop)";
  if (a.empty()) return FailCount("find", 0, kTakes);
  const size_t question_args = args::IsString(a[0]) ? 2 : 1;
  if (a.size() < question_args || a.size() > question_args + 4) return FailCount("find", a.size(), kTakes);
  f.start = 0;
  f.stop = WordCount();
  for (size_t i = question_args; i < a.size(); ++i) {
    const size_t setting = i - question_args;
    if (setting == 0 || setting == 3) {
      const std::optional<int> value = NumberArg(a[i]);
      if (!value) return FailNumber(a[i], setting == 0 ? "the start position" : "the stop position");
      (setting == 0 ? f.start : f.stop) = *value;
    } else if (setting == 1) {
      if (a[i] != kLeft && a[i] != kRight)
        return Fail("the direction is '\xEB\xE5\xE2\xEE' or '\xEF\xF0\xE0\xE2\xEE', not " + a[i]);
      f.leftward = a[i] == kLeft;
    } else {
      if (a[i] != kExact && a[i] != kInexact)
        return Fail("the exactness is '\xF2\xEE\xF7\xED\xEE' or '\xED\xE5\xF2\xEE\xF7\xED\xEE', not " + a[i]);
      f.exact = a[i] == kExact;
    }
  }
  size_t next = 0;
  return ReadQuestion(a, next, f.question);
}

// Whether position p answers the search well enough.
bool CVeskax::Found(const FindRequest& f, int answer) { return answer == 2 || (!f.exact && answer == 1); }

// find(question [, start [, direction [, exactness [, stop]]]]): the first
// position from start (default 0) toward 'лево' or 'право' (default) whose
// answer is 2 ('точно', default) or 1 or 2 ('неточно'), before stop (default
// the number of words); "9999" when there is none.
int CVeskax::BuiltinFind(const Args& a) {
  FindRequest f;
  if (!ReadFind(a, f)) return 0;
  if (f.question.kind == Question::kText && m_Current == kNotFound) m_Current = WordCount();
  long long found = -1;
  for (long long p = f.start; NamesWord(p) && p != f.stop; p += f.leftward ? -1 : 1) {
    if (Found(f, Ask(f.question, static_cast<int>(p)))) {
      found = p;
      break;
    }
  }
  SetNumberResult(found < 0 ? kNotFound : found);
  return 1;
}

}  // namespace vesk
