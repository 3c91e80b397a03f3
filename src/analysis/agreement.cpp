// Agreement of two words ("sinhro") and withdrawal of readings ("del").
// Two readings agree when at each of positions 2, 3, 4, 5 and 9 (gender,
// number, case, animacy, person) their values are equal or one is 0.
#include <algorithm>

#include "analysis/builtin_args.h"
#include "analysis/veskax.h"

namespace vesk {

namespace {

constexpr int kAgreementPositions[] = {2, 3, 4, 5, 9};

bool AgreeOn(const CMorfologyWord& x, const CMorfologyWord& y) {
  for (int p : kAgreementPositions) {
    const int u = x.m_Gram[p - 1], v = y.m_Gram[p - 1];
    if (u != v && u != 0 && v != 0) return false;
  }
  return true;
}

}  // namespace

// Records every agreeing pair of readings of words a and b (withdrawn ones
// included) that pass the role conditions c and d (-1: none). Answer, over
// the readings of a that pass c: 2 when every one is in a pair, 1 when some
// are, 0 when none is or none passes.
int CVeskax::Agree(int a, int b, int c, int d) {
  m_Pairs.clear();
  const CVeskaxWord& first = m_SentenceWords[a];
  const CVeskaxWord& second = m_SentenceWords[b];
  if (c != -1 && CheckRole(a, c) == 0) return 0;
  const bool second_passes = d == -1 || CheckRole(b, d) > 0;
  int paired = 0;
  const int readings = first.m_VariantCount;
  for (int x = first.m_Index; x < first.m_Index + readings; ++x) {
    bool in_pair = false;
    for (int y = second.m_Index; second_passes && y < second.m_Index + second.m_VariantCount; ++y) {
      if (!AgreeOn(m_Analyses[x], m_Analyses[y])) continue;
      m_Pairs.push_back({x, y});
      in_pair = true;
    }
    if (in_pair) ++paired;
  }
  if (paired == 0) return 0;
  return paired == readings ? 2 : 1;
}

// Withdraws the readings of word w that fit the pattern (all of them for the
// empty pattern).
void CVeskax::DeleteByPattern(const Pattern& pattern, int w) {
  const CVeskaxWord& word = m_SentenceWords[w];
  for (int i = word.m_Index; i < word.m_Index + word.m_VariantCount; ++i)
    if (Fits(m_Analyses[i], pattern)) m_Analyses[i].m_Active = false;
}

// Withdraws the readings of a and b that take part in no recorded pair
// (those of a first, then those of b: a and b may be one word).
void CVeskax::DeleteByPairs(int a, int b) {
  const auto withdraw = [this](int w, int AnalysisPair::*side) {
    const CVeskaxWord& word = m_SentenceWords[w];
    for (int i = word.m_Index; i < word.m_Index + word.m_VariantCount; ++i) {
      const bool paired =
          std::any_of(m_Pairs.begin(), m_Pairs.end(), [&](const AnalysisPair& pair) { return pair.*side == i; });
      if (!paired) m_Analyses[i].m_Active = false;
    }
  };
  withdraw(a, &AnalysisPair::m_First);
  withdraw(b, &AnalysisPair::m_Second);
  m_Result = "#2";
}

// sinhro(a, b) / sinhro(a, b, c, d): the agreement of words a and b, with
// role conditions c and d (read without the validity test). Fails for a
// position that names no word.
int CVeskax::BuiltinSinhro(const Args& a) {
  if (a.size() != 2 && a.size() != 4)
    return FailCount("sinhro", a.size(), "two word positions, optionally followed by two role numbers");
  const std::optional<int> first = NumberArg(a[0]), second = NumberArg(a[1]);
  if (!first) return FailNumber(a[0], "the first word position");
  if (!second) return FailNumber(a[1], "the second word position");
  if (!NamesWord(*first)) return FailWord(*first, true);
  if (!NamesWord(*second)) return FailWord(*second, true);
  const int c = a.size() == 4 ? ReadNumberArg(a[2]) : -1;
  const int d = a.size() == 4 ? ReadNumberArg(a[3]) : -1;
  SetThreeResult(Agree(*first, *second, c, d));
  return 1;
}

// del(pattern, w): withdraws w's readings that fit the pattern.
// del(a, b): withdraws the readings of a and b outside the recorded pairs;
// result "#2". Fails for a position that names no word.
int CVeskax::BuiltinDel(const Args& a) {
  if (a.size() != 2) return FailCount("del", a.size(), "a pattern and a word position, or two word positions");
  const std::optional<int> second = NumberArg(a[1]);
  if (!second) return FailNumber(a[1], "the word position");
  if (!NamesWord(*second)) return FailWord(*second, true);
  if (args::IsPattern(a[0])) {
    const ParsedPattern& parsed = ParseArg(a[0]);
    if (parsed.second != -1) m_PatternRole = parsed.second;
    DeleteByPattern(parsed.first, *second);
    return 1;
  }
  const std::optional<int> first = NumberArg(a[0]);
  if (!first) return FailNumber(a[0], "the first word position (or a pattern)");
  if (!NamesWord(*first)) return FailWord(*first, true);
  DeleteByPairs(*first, *second);
  return 1;
}

}  // namespace vesk
