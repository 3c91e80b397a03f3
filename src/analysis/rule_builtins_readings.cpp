// The rule builtins on the readings of one word: "remove" and "select" (the
// safe withdrawals: a word never loses its last admitted reading), "count"
// and "lemma"; and the readings of arguments every rule builtin shares.
// Patterns are parsed once per distinct text (ParseCached).
#include "analysis/builtin_args.h"
#include "analysis/question.h"
#include "analysis/rule_cache.h"
#include "analysis/veskax.h"

namespace vesk {

RuleCache& CVeskax::Rules() {
  if (!m_RuleCache) m_RuleCache = std::make_unique<RuleCache>();
  return *m_RuleCache;
}

// A pattern argument that chooses readings: a pattern in double quotes
// whose elements the data set knows, naming no role. Null, with the
// failure told, for anything else.
const Pattern* CVeskax::ReadingPattern(std::string_view builtin, const std::string& arg) {
  if (!args::IsPattern(arg)) {
    Fail(std::string(builtin) + " chooses readings by a pattern in double quotes, not " + arg);
    return nullptr;
  }
  const ParsedPattern& parsed = ParseArg(arg);
  if (parsed.second != -1) {
    Fail("the pattern " + arg + " names a role, which belongs to the word, not to a reading; " + std::string(builtin) +
         " chooses readings by their characteristics");
    return nullptr;
  }
  if (parsed.first.Empty()) {
    Fail(EmptyPatternCause(arg));
    return nullptr;
  }
  return &parsed.first;
}

// An offset in words: a number (0 or more: to the right), or a text holding
// a signed whole number ('-1': one to the left), since the language writes
// no negative numbers. `nonzero`: 0 cannot mean anything here.
bool CVeskax::ReadOffset(const std::string& arg, bool nonzero, int& offset) {
  std::optional<int> value;
  if (args::IsString(arg)) {
    std::string_view inside = args::Inside(arg);
    const bool minus = !inside.empty() && inside[0] == '-';
    if (!inside.empty() && (inside[0] == '-' || inside[0] == '+')) inside.remove_prefix(1);
    value = inside.empty() || inside.size() > 6 || inside.find_first_not_of("0123456789") != std::string_view::npos
                ? std::nullopt
                : std::optional<int>(args::ReadNumber(inside) * (minus ? -1 : 1));
  } else {
    value = NumberArg(arg);
  }
  if (!value) return Fail("the offset " + arg + " is not a number of words (an offset to the left is a text: '-1')");
  if (nonzero && *value == 0)
    return Fail("the offset 0 names no direction: the search goes from w+OFFSET on, '-1' to the left, 1 to the right");
  offset = *value;
  return true;
}

// The question of a context: a pattern (a role question when it names a
// role) or a role number, as "check" reads its first argument, or a set of
// forms 'а|б|в' (as formin asks it; kept as a text question).
bool CVeskax::ReadContextQuestion(const std::string& arg, Question& q) {
  if (args::IsString(arg)) {
    if (Rules().Set(arg).empty_element)
      return Fail("the set " + arg + " has an empty element: its forms are written '\xE0|\xE1|\xE2'");
    q.kind = Question::kText;
    q.text = arg;
    return true;
  }
  size_t next = 0;
  return ReadQuestion(Args(&arg, 1), next, q);
}

// remove(PATTERN[,w][,IF]) and select(PATTERN[,w][,IF]): withdraws the
// admitted readings of w that fit (`fitting`) or that do not, when some
// admitted readings fit and some do not, and the condition IF (a truth
// value) is #2 or #1, as if2 runs its block; "#2" when it withdrew any,
// "#0" otherwise.
int CVeskax::Withdraw(const Args& a, std::string_view builtin, bool fitting) {
  constexpr std::string_view kTakes = "a pattern, a word position and a condition (the last two may be left out)";
  if (!args::CountIn(a, 1, 3)) return FailCount(builtin, a.size(), kTakes);
  const Pattern* pattern = ReadingPattern(builtin, a[0]);
  if (!pattern) return 0;
  const bool has_position = a.size() >= 2 && (a[1].empty() || a[1][0] != '#');
  const size_t condition = has_position ? 2 : 1;
  if (a.size() > condition + 1) return FailCount(builtin, a.size(), kTakes);
  int w;
  if (!ReadWordPosition(has_position ? &a[1] : nullptr, w)) return 0;
  if (condition < a.size()) {
    const std::string& c = a[condition];
    if (c != "#0" && c != "#1" && c != "#2") return Fail("the condition " + c + " is no truth value #0, #1 or #2");
    if (c == "#0") {
      args::SetThree(m_Result, 0);
      return 1;
    }
  }
  const CVeskaxWord& word = m_SentenceWords[w];
  const int first = word.m_Index, end = word.m_Index + word.m_VariantCount;
  int fit = 0, admitted = 0;
  for (int i = first; i < end; ++i) {
    if (!m_Analyses[i].m_Active) continue;
    ++admitted;
    if (Fits(m_Analyses[i], *pattern)) ++fit;
  }
  const bool change = fit > 0 && fit < admitted;
  if (change)
    for (int i = first; i < end; ++i)
      if (m_Analyses[i].m_Active && Fits(m_Analyses[i], *pattern) == fitting) m_Analyses[i].m_Active = false;
  args::SetThree(m_Result, change ? 2 : 0);
  return 1;
}

int CVeskax::RuleRemove(const Args& a) { return Withdraw(a, "remove", true); }
int CVeskax::RuleSelect(const Args& a) { return Withdraw(a, "select", false); }

// count(PATTERN[,w]): the number of admitted readings of w that fit; the
// empty pattern "" counts them all.
int CVeskax::RuleCount(const Args& a) {
  if (!args::CountIn(a, 1, 2))
    return FailCount("count", a.size(), "a pattern and a word position (it may be left out)");
  static const Pattern kEvery;
  const Pattern* pattern = a[0] == "\"\"" ? &kEvery : ReadingPattern("count", a[0]);
  if (!pattern) return 0;
  int w;
  if (!ReadWordPosition(a.size() == 2 ? &a[1] : nullptr, w)) return 0;
  const CVeskaxWord& word = m_SentenceWords[w];
  int fit = 0;
  for (int i = word.m_Index; i < word.m_Index + word.m_VariantCount; ++i)
    if (m_Analyses[i].m_Active && Fits(m_Analyses[i], *pattern)) ++fit;
  SetNumberResult(fit);
  return 1;
}

// lemma([w]): the lemma of the first admitted reading of w, quoted; ''
// when none is left.
int CVeskax::RuleLemma(const Args& a) {
  if (!args::CountIn(a, 0, 1)) return FailCount("lemma", a.size(), "no arguments or a word position");
  int w;
  if (!ReadWordPosition(a.size() == 1 ? &a[0] : nullptr, w)) return 0;
  const CVeskaxWord& word = m_SentenceWords[w];
  m_Result = "'";
  for (int i = word.m_Index; i < word.m_Index + word.m_VariantCount; ++i) {
    if (!m_Analyses[i].m_Active) continue;
    m_Result.append(m_Analyses[i].Lemma());
    break;
  }
  m_Result += '\'';
  return 1;
}

}  // namespace vesk
