// Runs of dictionary entries with equal stems, worked out once at load so
// that the analysis need not compare neighbouring stems, and, for long runs
// (the empty stem, short stems of many lexemes), a table from an ending to
// the entries of the run whose model has it, with the model entry of its
// first match. The analysis gives the same readings in the same order as a
// scan of the run would.
//
// Everything is kept in a few flat arrays, which a data image stores as they
// are and the runs can read where they lie: each long run's table is an
// open-addressing hash table of slots, a slot naming its ending in the key
// bytes and its candidates in the pairs.
// Internal to the morphology.
#pragma once

#include <cstdint>
#include <cstring>
#include <span>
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
  using Candidates = std::span<const std::pair<int, int>>;

  struct Run {
    int32_t end = 0;     // one past the last entry of its run
    int32_t table = -1;  // for the first entry of a long run: its table
  };
  struct Table {
    uint32_t first_slot = 0;  // its slots are [first_slot, first_slot + mask]
    uint32_t mask = 0;        // slot count - 1 (a power of two less one)
  };
  struct Slot {
    uint32_t key_begin = 0;
    uint32_t key_size = kNoKey;  // kNoKey: an empty slot
    uint32_t pairs_begin = 0;
    uint32_t pairs_count = 0;
  };
  static constexpr uint32_t kNoKey = 0xFFFFFFFFu;

  // The arrays of the runs.
  struct Parts {
    std::vector<Run> runs;  // per dictionary entry
    std::vector<Table> tables;
    std::vector<Slot> ending_slots;
    std::vector<std::pair<int, int>> pairs;
    std::string keys;
  };
  struct Arrays {
    std::span<const Run> runs;
    std::span<const Table> tables;
    std::span<const Slot> ending_slots;
    std::span<const std::pair<int, int>> pairs;
    std::string_view keys;
  };

  StemRuns() = default;
  StemRuns(const StemRuns&) = delete;
  StemRuns& operator=(const StemRuns&) = delete;
  StemRuns(StemRuns&& other) noexcept;
  StemRuns& operator=(StemRuns&& other) noexcept;

  // model_of(number) gives the model of a model number (empty when none).
  template <typename ModelOf>
  void Build(const std::vector<CDicWord>& dic, int count, ModelOf&& model_of);

  // Reads arrays made by Build for `count` entries where they are (a
  // mapped image, which must outlive the runs). False, and the runs left
  // empty, when they do not hold together: runs that do not cover the
  // entries, a table or a slot outside its array, a table without an empty
  // slot, a candidate outside the dictionary.
  bool Use(const Arrays& arrays, int count);
  const Arrays& GetArrays() const { return m_View; }

  // One past the last entry of the run that entry x starts.
  int RunEnd(int x) const { return m_View.runs[x].end; }

  // For a long run starting at x: its candidates for the ending (an empty
  // list when none has it). nullptr when x starts a short run. The list
  // stays valid until the next Find of the same thread.
  const Candidates* Find(int x, std::string_view ending) const;

  // The hash of an ending that places it in a table (the same on every
  // machine, since images store the tables).
  static uint32_t KeyHash(std::string_view key) {
    uint32_t h = 2166136261u;
    for (unsigned char c : key) h = (h ^ c) * 16777619u;
    return h;
  }

 private:
  static constexpr int kLongRun = 4;

  Parts m_Parts;  // the arrays Build makes
  Arrays m_View;  // what the runs read: m_Parts or the arrays of an image

  // Adds the table of the long run [x, end).
  template <typename ModelOf>
  void AddTable(const std::vector<CDicWord>& dic, int x, int end, ModelOf& model_of);
  void AddTable(const std::vector<std::string_view>& keys, const std::vector<std::vector<std::pair<int, int>>>& lists);
};

template <typename ModelOf>
void StemRuns::Build(const std::vector<CDicWord>& dic, int count, ModelOf&& model_of) {
  m_Parts = Parts{};
  m_View = {};
  m_Parts.runs.assign(count, Run{count, -1});
  for (int x = 0; x < count;) {
    int end = x + 1;
    while (end < count && dic[end].m_Stem == dic[x].m_Stem) ++end;
    for (int i = x; i < end; ++i) m_Parts.runs[i].end = end;
    if (end - x >= kLongRun) {
      m_Parts.runs[x].table = static_cast<int>(m_Parts.tables.size());
      AddTable(dic, x, end, model_of);
    }
    x = end;
  }
  m_View = {m_Parts.runs, m_Parts.tables, m_Parts.ending_slots, m_Parts.pairs, m_Parts.keys};
}

template <typename ModelOf>
void StemRuns::AddTable(const std::vector<CDicWord>& dic, int x, int end, ModelOf& model_of) {
  std::unordered_map<std::string_view, int> numbers;  // ending -> its list
  std::vector<std::string_view> keys;
  std::vector<std::vector<std::pair<int, int>>> lists;
  for (int entry = x; entry < end; ++entry) {
    const EndingsModel& model = model_of(dic[entry].m_Model);
    for (int e = 0; e < model.m_Count; ++e) {
      const std::string& ending = model.m_Entries[e].m_Ending;
      auto [it, added] = numbers.try_emplace(ending, static_cast<int>(keys.size()));
      if (added) {
        keys.push_back(ending);
        lists.emplace_back();
      }
      std::vector<std::pair<int, int>>& list = lists[it->second];
      if (list.empty() || list.back().first != entry) list.emplace_back(entry, e);
    }
  }
  AddTable(keys, lists);
}

inline const StemRuns::Candidates* StemRuns::Find(int x, std::string_view ending) const {
  thread_local Candidates found;
  const int table = m_View.runs[x].table;
  if (table < 0) return nullptr;
  const Table& t = m_View.tables[table];
  for (uint32_t i = KeyHash(ending) & t.mask;; i = (i + 1) & t.mask) {
    const Slot& slot = m_View.ending_slots[t.first_slot + i];
    if (slot.key_size == kNoKey) {
      found = {};
      return &found;
    }
    if (slot.key_size == ending.size() &&
        std::memcmp(m_View.keys.data() + slot.key_begin, ending.data(), ending.size()) == 0) {
      found = m_View.pairs.subspan(slot.pairs_begin, slot.pairs_count);
      return &found;
    }
  }
}

}  // namespace vesk
