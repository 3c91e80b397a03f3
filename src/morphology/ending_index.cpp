#include "morphology/ending_index.h"

namespace vesk {

// At most a quarter of the places taken, so that a look for an ending no
// model has mostly ends at its first place.
void EndingIndex::Build(const std::vector<EndingsModel>& models) {
  m_Lengths.assign(models.size(), 0);
  m_Keys.clear();
  m_Endings.clear();
  for (size_t m = 0; m < models.size(); ++m) {
    for (int first : models[m].DistinctEndings()) {
      const std::string& ending = models[m].m_Entries[first].m_Ending;
      m_Lengths[m] |= LengthBit(ending.size());
      m_Keys.push_back({static_cast<int>(m), first, static_cast<uint32_t>(m_Endings.size()),
                        static_cast<uint32_t>(ending.size())});
      m_Endings += ending;
    }
  }
  size_t size = 16;
  while (size < m_Keys.size() * 4) size *= 2;
  m_Slots.assign(size, 0);
  for (size_t k = 0; k < m_Keys.size(); ++k) {
    const Key& key = m_Keys[k];
    const uint64_t hash = HashText(static_cast<uint64_t>(key.model), std::string_view(m_Endings).substr(key.ending, key.size));
    size_t i = hash & (size - 1);
    while (m_Slots[i] != 0) i = (i + 1) & (size - 1);
    m_Slots[i] = (hash >> 32) << 32 | (k + 1);
  }
}

}  // namespace vesk
