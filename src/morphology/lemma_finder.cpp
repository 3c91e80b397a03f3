#include "morphology/lemma_finder.h"

#include <algorithm>

#include "morphology/morfology.h"

namespace vesk {

std::vector<int> LemmaFinder::Find(std::string_view lemma) {
  m_Steps.resize(StepsToKeep(lemma));
  m_Last.assign(lemma);
  std::vector<int> found;
  for (size_t depth = 0; depth <= lemma.size(); ++depth) {
    if (depth == m_Steps.size() && !NextStep(lemma)) break;
    FindInRun(m_Steps[depth].lo, m_Steps[depth].run, lemma.substr(depth), found);
  }
  return found;
}

// The step at depth d holds for every word whose first d bytes are those of
// the last word.
size_t LemmaFinder::StepsToKeep(std::string_view lemma) const {
  size_t d = 0;
  while (d < m_Steps.size() && d <= lemma.size() && (d == 0 || lemma[d - 1] == m_Last[d - 1])) ++d;
  return d;
}

// Narrows the last step by the word's next byte; false when no stem goes on
// with it.
bool LemmaFinder::NextStep(std::string_view lemma) {
  const std::vector<CDicWord>& dic = m_Morfology.Dic();
  const size_t depth = m_Steps.size();
  auto at = [&dic](int x) { return dic.begin() + x; };
  auto index = [&dic](std::vector<CDicWord>::const_iterator it) { return static_cast<int>(it - dic.begin()); };
  int lo = 0, hi = m_Morfology.m_DicCount;
  if (depth > 0) {
    const Step& last = m_Steps.back();
    const auto key = static_cast<unsigned char>(lemma[depth - 1]);
    auto byte = [depth](const CDicWord& e) { return static_cast<unsigned char>(e.m_Stem[depth - 1]); };
    lo = index(std::partition_point(at(last.run), at(last.hi), [&](const CDicWord& e) { return byte(e) < key; }));
    hi = index(std::partition_point(at(lo), at(last.hi), [&](const CDicWord& e) { return byte(e) <= key; }));
  }
  if (lo >= hi) return false;
  // The stems of exactly depth bytes stand first.
  const int run =
      index(std::partition_point(at(lo), at(hi), [depth](const CDicWord& e) { return e.m_Stem.size() == depth; }));
  m_Steps.push_back({lo, run, hi});
  return true;
}

// The entries of [first, end) (one stem) whose model's normal ending is
// normal, appended in dictionary order.
void LemmaFinder::FindInRun(int first, int end, std::string_view normal, std::vector<int>& found) {
  if (end - first < kLongRun) {
    for (int x = first; x < end; ++x)
      if (m_Morfology.ModelOf(m_Morfology.Dic()[x].m_Model).NormalEnding() == normal) found.push_back(x);
    return;
  }
  auto [it, added] = m_LongRuns.try_emplace(first);
  if (added)
    for (int x = first; x < end; ++x)
      it->second.emplace(m_Morfology.ModelOf(m_Morfology.Dic()[x].m_Model).NormalEnding(), x);
  const size_t before = found.size();
  const auto [from, to] = it->second.equal_range(normal);
  for (auto match = from; match != to; ++match) found.push_back(match->second);
  std::sort(found.begin() + static_cast<std::ptrdiff_t>(before), found.end());
}

}  // namespace vesk
