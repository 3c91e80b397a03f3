// Runs of dictionary entries with equal stems, worked out once at load so
// that the analysis need not compare neighbouring stems, and, for long runs
// (the empty stem, short stems of many lexemes), a table from an ending to
// the entries of the run whose model has it, with the model entry of its
// first match. The analysis gives the same readings in the same order as a
// scan of the run would.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "graphematics/word.h"
#include "morphology/endings_model.h"

namespace vesk {

class StemRuns {
 public:
  // (dictionary entry, first model entry of the ending), in dictionary order.
  using Candidates = std::vector<std::pair<int, int>>;

  // model_of(number) gives the model of a model number (empty when none).
  template <typename ModelOf>
  void Build(const std::vector<CDicWord>& dic, int count, ModelOf&& model_of);

  // One past the last entry of the run that entry x starts.
  int RunEnd(int x) const { return m_Runs[x].end; }

  // For a long run starting at x: its candidates for the ending (an empty
  // list when none has it). nullptr when x starts a short run.
  const Candidates* Find(int x, std::string_view ending) const;

 private:
  static constexpr int kLongRun = 4;
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using Table = std::unordered_map<std::string, Candidates, Hash, std::equal_to<>>;
  // Per dictionary entry, side by side so that one look serves both.
  struct Run {
    int end = 0;     // one past the last entry of its run
    int table = -1;  // for the first entry of a long run: its table in m_Long
    // For the first entry of a long run, the lengths of its table's endings,
    // so that most endings no entry has need no look into the table: bit n
    // set when an ending has n bytes (n < 63), bit 63 for all longer ones.
    uint64_t lengths = 0;
  };
  static uint64_t LengthBit(size_t size) { return uint64_t{1} << (size < 63 ? size : 63); }

  std::vector<Run> m_Runs;
  std::vector<Table> m_Long;
};

template <typename ModelOf>
void StemRuns::Build(const std::vector<CDicWord>& dic, int count, ModelOf&& model_of) {
  m_Runs.assign(count, Run{count, -1});
  m_Long.clear();
  for (int x = 0; x < count;) {
    int end = x + 1;
    while (end < count && dic[end].m_Stem == dic[x].m_Stem) ++end;
    for (int i = x; i < end; ++i) m_Runs[i].end = end;
    if (end - x >= kLongRun) {
      m_Runs[x].table = static_cast<int>(m_Long.size());
      Table& table = m_Long.emplace_back();
      for (int entry = x; entry < end; ++entry) {
        const EndingsModel& model = model_of(dic[entry].m_Model);
        for (int e = 0; e < model.m_Count; ++e) {
          Candidates& list = table[model.m_Entries[e].m_Ending];
          m_Runs[x].lengths |= LengthBit(model.m_Entries[e].m_Ending.size());
          if (list.empty() || list.back().first != entry) list.emplace_back(entry, e);
        }
      }
    }
    x = end;
  }
}

inline const StemRuns::Candidates* StemRuns::Find(int x, std::string_view ending) const {
  static const Candidates kNone;
  const int table = m_Runs[x].table;
  if (table < 0) return nullptr;
  if (!(m_Runs[x].lengths & LengthBit(ending.size()))) return &kNone;
  auto it = m_Long[table].find(ending);
  return it == m_Long[table].end() ? &kNone : &it->second;
}

}  // namespace vesk
