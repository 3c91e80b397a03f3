// Runs of dictionary entries with equal stems, worked out once at load so
// that the analysis need not compare neighbouring stems, and, for long runs
// (the empty stem, short stems of many lexemes), a table from an ending to
// the entries of the run whose model has it, with the model entry of its
// first match. The analysis gives the same readings in the same order as a
// scan of the run would.
//
// The table of a long run is an open-addressing table of its own (a word
// looks into the tables at several depths, most of its endings are in none,
// and the tables of frequent stems stay in the cache).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "graphematics/word.h"
#include "morphology/endings_model.h"
#include "morphology/text_hash.h"

namespace vesk {

class StemRuns {
 public:
  // (dictionary entry, first model entry of the ending), in dictionary order.
  using Candidate = std::pair<int, int>;
  using Candidates = std::span<const Candidate>;

  // model_of(number) gives the model of a model number (empty when none).
  template <typename ModelOf>
  void Build(const std::vector<CDicWord>& dic, int count, ModelOf&& model_of);

  // One past the last entry of the run that entry x starts.
  int RunEnd(int x) const { return m_Runs[x].end; }
  // The model number of entry x (beside its run, so that a scan of a run
  // need not look into the dictionary).
  int EntryModel(int x) const { return m_Runs[x].model; }

  // For a long run starting at x: true, with its candidates for the ending
  // (none when no entry has it). False when x starts a short run.
  bool Find(int x, std::string_view ending, Candidates& candidates) const;

 private:
  static constexpr int kLongRun = 4;
  // Per dictionary entry, side by side so that one look serves both.
  struct Run {
    int end = 0;     // one past the last entry of its run
    int table = -1;  // for the first entry of a long run: its number among the long runs
    int model = 0;   // the entry's model number
  };
  // One ending of a long run: its text in m_Endings, its candidates in
  // m_Candidates.
  struct Key {
    uint32_t ending = 0, size = 0;
    uint32_t first = 0, count = 0;
  };
  // The places of the tables: the key's hash (high half) and its number + 1
  // (low half); 0 when empty. A table has m_Slots[first, first + mask] and,
  // so that most endings no entry has need no look into it, the lengths of
  // its endings (bit n: an ending of n bytes, n < 63; bit 63 for all longer
  // ones) and their first bytes (bit b % 64 for a first byte b).
  struct Table {
    uint32_t first = 0, mask = 0;
    uint64_t lengths = 0, firsts = 0;
  };
  std::vector<uint64_t> m_Slots;
  std::vector<Table> m_Tables;
  std::vector<Key> m_Keys;
  std::string m_Endings;
  std::vector<Candidate> m_Candidates;
  std::vector<Run> m_Runs;

  static uint64_t FirstBit(char c) { return uint64_t{1} << (static_cast<unsigned char>(c) % 64); }
  static uint64_t HashOf(int table, std::string_view ending) { return HashText(static_cast<uint64_t>(table), ending); }
  // Adds the endings of one long run, each with its candidates.
  void AddTable(int table, const std::unordered_map<std::string, std::vector<Candidate>>& endings);
};

template <typename ModelOf>
void StemRuns::Build(const std::vector<CDicWord>& dic, int count, ModelOf&& model_of) {
  m_Runs.assign(count, Run{count, -1, 0});
  for (int x = 0; x < count; ++x) m_Runs[x].model = dic[x].m_Model;
  m_Keys.clear();
  m_Slots.clear();
  m_Tables.clear();
  m_Endings.clear();
  m_Candidates.clear();
  int tables = 0;
  for (int x = 0; x < count;) {
    int end = x + 1;
    while (end < count && dic[end].m_Stem == dic[x].m_Stem) ++end;
    for (int i = x; i < end; ++i) m_Runs[i].end = end;
    if (end - x >= kLongRun) {
      m_Runs[x].table = tables;
      std::unordered_map<std::string, std::vector<Candidate>> table;
      for (int entry = x; entry < end; ++entry) {
        const EndingsModel& model = model_of(dic[entry].m_Model);
        for (int e = 0; e < model.m_Count; ++e) {
          std::vector<Candidate>& list = table[model.m_Entries[e].m_Ending];
          if (list.empty() || list.back().first != entry) list.emplace_back(entry, e);
        }
      }
      AddTable(tables++, table);
    }
    x = end;
  }
}

inline bool StemRuns::Find(int x, std::string_view ending, Candidates& candidates) const {
  const Run& run = m_Runs[x];
  if (run.table < 0) return false;
  candidates = {};
  const Table& table = m_Tables[run.table];
  if (!(table.lengths & LengthBit(ending.size()))) return true;
  if (!ending.empty() && !(table.firsts & FirstBit(ending[0]))) return true;
  const uint64_t hash = HashOf(run.table, ending);
  for (size_t i = hash & table.mask;; i = (i + 1) & table.mask) {
    const uint64_t slot = m_Slots[table.first + i];
    if (slot == 0) return true;
    if ((slot >> 32) != (hash >> 32)) continue;
    const Key& key = m_Keys[(slot & 0xFFFFFFFFu) - 1];
    if (std::string_view(m_Endings).substr(key.ending, key.size) == ending) {
      candidates = Candidates(m_Candidates.data() + key.first, key.count);
      return true;
    }
  }
}

}  // namespace vesk
