/*
 * Fills the hash table that FirstEntry probes, or adopts one built earlier. Build copies the
 * endings into the index's own arrays and points m_View at them; Use drops those arrays and points
 * m_View at the caller's memory once its checks pass. FirstEntry reads through m_View alone, so
 * both ways serve the same lookup.
 */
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
      m_Keys.push_back(
          {static_cast<int>(m), first, static_cast<uint32_t>(m_Endings.size()), static_cast<uint32_t>(ending.size())});
      m_Endings += ending;
    }
  }
  // Doubling keeps the size a power of two, which the mask below needs: 5 keys ask for 20 places
  // and get 32.
  size_t size = 16;
  while (size < m_Keys.size() * 4) size *= 2;
  m_Slots.assign(size, 0);
  for (size_t k = 0; k < m_Keys.size(); ++k) {
    const Key& key = m_Keys[k];
    const uint64_t hash =
        HashText(static_cast<uint64_t>(key.model), std::string_view(m_Endings).substr(key.ending, key.size));
    size_t i = hash & (size - 1);
    while (m_Slots[i] != 0) i = (i + 1) & (size - 1);
    // The key number is stored plus one, so a taken slot is never 0, the mark of an empty one.
    m_Slots[i] = (hash >> 32) << 32 | (k + 1);
  }
  m_View = {m_Lengths, m_Slots, m_Keys, m_Endings};
}

bool EndingIndex::Use(const Arrays& arrays, std::span<const uint32_t> model_starts) {
  m_Lengths.clear();
  m_Slots.clear();
  m_Keys.clear();
  m_Endings.clear();
  m_View = {};
  const size_t size = arrays.hash_slots.size();
  const size_t models = model_starts.empty() ? 0 : model_starts.size() - 1;
  if (arrays.lengths.size() != models || size == 0 || (size & (size - 1)) != 0) return false;
  bool empty = false, bad = false;  // gathered without a branch, at the speed of memory
  for (uint64_t slot : arrays.hash_slots) {
    empty |= slot == 0;
    bad |= (slot & 0xFFFFFFFFu) > arrays.keys.size();
  }
  // Without an empty slot, a probe for an absent ending could go round forever.
  if (bad || !empty) return false;
  for (const Key& key : arrays.keys)
    if (key.model < 0 || static_cast<size_t>(key.model) >= models || key.first < 0 ||
        static_cast<uint32_t>(key.first) >= model_starts[key.model + 1] - model_starts[key.model] ||
        uint64_t{key.ending} + key.size > arrays.endings.size())
      return false;
  m_View = arrays;
  return true;
}

}  // namespace vesk
