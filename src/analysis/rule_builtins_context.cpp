// The rule builtins on the context of a word: "at" and "atall" ask about the
// word at an offset from it, "nearest" looks for the nearest word that
// answers a question, up to a barrier. A position past either end of the
// sentence is never an error: no word there answers.
#include "analysis/builtin_args.h"
#include "analysis/question.h"
#include "analysis/veskax.h"

namespace vesk {

namespace {

constexpr std::string_view kContextTakes =
    "an offset, a pattern, a role number or a set of forms, and a word position (it may be left out)";

}  // namespace

// at(OFFSET,Q[,w]): the answer of word w+OFFSET to Q ("#2", "#1", "#0"),
// "#0" when no word is there. atall: "#2" only for an answer of 2.
int CVeskax::RuleAt(const Args& a) {
  if (!args::CountIn(a, 2, 3)) return FailCount("at", a.size(), kContextTakes);
  int offset = 0, w = 0;
  Question q;
  if (!ReadOffset(a[0], false, offset) || !ReadContextQuestion(a[1], q)) return 0;
  if (!ReadWordPosition(a.size() == 3 ? &a[2] : nullptr, w)) return 0;
  const long long target = static_cast<long long>(w) + offset;
  args::SetThree(m_Result, NamesWord(target) ? AskContext(q, static_cast<int>(target)) : 0);
  return 1;
}

int CVeskax::RuleAtall(const Args& a) {
  if (!args::CountIn(a, 2, 3)) return FailCount("atall", a.size(), kContextTakes);
  int offset = 0, w = 0;
  Question q;
  if (!ReadOffset(a[0], false, offset) || !ReadContextQuestion(a[1], q)) return 0;
  if (!ReadWordPosition(a.size() == 3 ? &a[2] : nullptr, w)) return 0;
  const long long target = static_cast<long long>(w) + offset;
  args::SetThree(m_Result, NamesWord(target) && AskContext(q, static_cast<int>(target)) == 2 ? 2 : 0);
  return 1;
}

// nearest(OFFSET,Q[,BARRIER[,w]]): from w+OFFSET on, one word at a time in
// the direction of the offset's sign, the first position whose word
// answers Q with #1 or #2; the search ends without a find at a word that
// answers BARRIER so (a barrier "" is none). "9999" when none is found.
int CVeskax::RuleNearest(const Args& a) {
  if (!args::CountIn(a, 2, 4))
    return FailCount("nearest", a.size(),
                     "an offset, a pattern, a role number or a set of forms, a barrier (the same) and a word "
                     "position (the last two may be left out)");
  int offset = 0, w = 0;
  Question q, barrier;
  if (!ReadOffset(a[0], true, offset) || !ReadContextQuestion(a[1], q)) return 0;
  const bool barred = a.size() >= 3 && a[2] != "\"\"";
  const size_t parsed = m_PatternCache.size();
  if (barred && !ReadContextQuestion(a[2], barrier)) return 0;
  if (m_PatternCache.size() < parsed) ReadContextQuestion(a[1], q);  // the cache was emptied: q's pattern with it
  if (!ReadWordPosition(a.size() == 4 ? &a[3] : nullptr, w)) return 0;
  const int step = offset < 0 ? -1 : 1;
  long long found = kNotFound;
  for (long long p = static_cast<long long>(w) + offset; NamesWord(p); p += step) {
    const int at = static_cast<int>(p);
    if (AskContext(q, at) > 0) {
      found = p;
      break;
    }
    if (barred && AskContext(barrier, at) > 0) break;
  }
  SetNumberResult(found);
  return 1;
}

}  // namespace vesk
