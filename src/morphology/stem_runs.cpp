#include "morphology/stem_runs.h"

namespace vesk {

// The places of a table: at most a quarter taken, so that a look for an
// ending the run does not have mostly ends at its first place.
void StemRuns::AddTable(int table, const std::unordered_map<std::string, std::vector<Candidate>>& endings) {
  size_t size = 4;
  while (size < endings.size() * 4) size *= 2;
  Table& places = m_Tables.emplace_back();
  places.first = static_cast<uint32_t>(m_Slots.size());
  places.mask = static_cast<uint32_t>(size - 1);
  m_Slots.resize(m_Slots.size() + size, 0);
  for (const auto& [ending, list] : endings) {
    Key key;
    key.ending = static_cast<uint32_t>(m_Endings.size());
    key.size = static_cast<uint32_t>(ending.size());
    key.first = static_cast<uint32_t>(m_Candidates.size());
    key.count = static_cast<uint32_t>(list.size());
    m_Endings += ending;
    places.lengths |= LengthBit(ending.size());
    if (!ending.empty()) places.firsts |= FirstBit(ending[0]);
    m_Candidates.insert(m_Candidates.end(), list.begin(), list.end());
    const uint64_t hash = HashOf(table, ending);
    size_t i = hash & places.mask;
    while (m_Slots[places.first + i] != 0) i = (i + 1) & places.mask;
    m_Keys.push_back(key);
    m_Slots[places.first + i] = (hash >> 32) << 32 | m_Keys.size();
  }
}

}  // namespace vesk
