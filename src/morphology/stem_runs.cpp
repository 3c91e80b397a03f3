#include "morphology/stem_runs.h"

namespace vesk {

// A table of at least twice as many slots as keys, so that every probe
// ends at an empty slot soon.
void StemRuns::AddTable(const std::vector<std::string_view>& keys,
                        const std::vector<std::vector<std::pair<int, int>>>& lists) {
  uint32_t size = 2;
  while (size < 2 * keys.size()) size *= 2;
  const Table table{static_cast<uint32_t>(m_Parts.ending_slots.size()), size - 1};
  m_Parts.tables.push_back(table);
  m_Parts.ending_slots.resize(m_Parts.ending_slots.size() + size);
  for (size_t k = 0; k < keys.size(); ++k) {
    uint32_t i = KeyHash(keys[k]) & table.mask;
    while (m_Parts.ending_slots[table.first_slot + i].key_size != kNoKey) i = (i + 1) & table.mask;
    Slot& slot = m_Parts.ending_slots[table.first_slot + i];
    slot.key_begin = static_cast<uint32_t>(m_Parts.keys.size());
    slot.key_size = static_cast<uint32_t>(keys[k].size());
    slot.pairs_begin = static_cast<uint32_t>(m_Parts.pairs.size());
    slot.pairs_count = static_cast<uint32_t>(lists[k].size());
    m_Parts.keys += keys[k];
    m_Parts.pairs.insert(m_Parts.pairs.end(), lists[k].begin(), lists[k].end());
  }
}

namespace {

// Entry x starts a run when the one before ends at x, else it lies inside
// that run and has its end and no table; every run ends after its start.
// Checked entry by entry without a branch, so that the loop runs at the
// speed of memory.
bool RunsHold(std::span<const StemRuns::Run> runs, size_t tables, int count) {
  if (runs.size() != static_cast<size_t>(count)) return false;
  bool bad = false;
  for (int x = 0; x < count; ++x) {
    const StemRuns::Run run = runs[x];
    const int before = x > 0 ? runs[x - 1].end : 0;
    const bool inside = before > x, start = before <= x;
    bad |= (run.end <= x) | (run.end > count);
    bad |= inside & ((run.end != before) | (run.table != -1));
    bad |= start & ((run.table < -1) | (run.table >= static_cast<int64_t>(tables)));
  }
  return !bad;
}

// Each table's slots (those of no table are never read) in one pass.
bool SlotsHold(const StemRuns::Arrays& parts, int count) {
  const uint64_t keys = parts.keys.size(), pairs = parts.pairs.size();
  for (const StemRuns::Table& table : parts.tables) {
    const uint64_t size = uint64_t{table.mask} + 1;
    if ((size & table.mask) != 0 || table.first_slot + size > parts.ending_slots.size()) return false;
    bool empty = false, bad = false;
    for (const StemRuns::Slot& slot : parts.ending_slots.subspan(table.first_slot, size)) {
      const bool none = slot.key_size == StemRuns::kNoKey, some = slot.key_size != StemRuns::kNoKey;
      empty |= none;
      bad |= some & ((uint64_t{slot.key_begin} + slot.key_size > keys) |
                     (uint64_t{slot.pairs_begin} + slot.pairs_count > pairs));
    }
    if (bad || !empty) return false;
  }
  bool bad = false;
  for (const auto& [entry, first] : parts.pairs) bad |= (entry < 0) | (entry >= count) | (first < 0);
  return !bad;
}

}  // namespace

StemRuns::StemRuns(StemRuns&& other) noexcept { *this = std::move(other); }

// A short key string moves by copy: the view of built runs is made again.
StemRuns& StemRuns::operator=(StemRuns&& other) noexcept {
  const bool built = other.m_View.runs.data() == other.m_Parts.runs.data();
  m_Parts = std::move(other.m_Parts);
  m_View = built ? Arrays{m_Parts.runs, m_Parts.tables, m_Parts.ending_slots, m_Parts.pairs, m_Parts.keys}
                 : other.m_View;
  other.m_Parts = Parts{};
  other.m_View = {};
  return *this;
}

bool StemRuns::Use(const Arrays& arrays, int count) {
  m_Parts = Parts{};
  m_View = {};
  if (!RunsHold(arrays.runs, arrays.tables.size(), count) || !SlotsHold(arrays, count)) return false;
  m_View = arrays;
  return true;
}

}  // namespace vesk
