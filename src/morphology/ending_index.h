// The first model entry of each distinct ending of every endings model, in
// one open-addressing table keyed by the model number and the ending:
// what EndingsModel::FirstEntryOf gives, without a search through the
// model's entries (a scan of a run of entries asks it for every entry).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "morphology/endings_model.h"
#include "morphology/text_hash.h"

namespace vesk {

class EndingIndex {
 public:
  void Build(const std::vector<EndingsModel>& models);

  // The index of the first entry of model `model` whose ending is `ending`;
  // -1 when none has it or there is no such model.
  int FirstEntry(int model, std::string_view ending) const;

 private:
  struct Key {
    int model = 0, first = 0;
    uint32_t ending = 0, size = 0;  // the ending in m_Endings
  };
  std::vector<uint64_t> m_Lengths;  // per model, the lengths of its endings (LengthBit)
  std::vector<uint64_t> m_Slots;    // hash (high half), key number + 1 (low half); 0 when empty
  std::vector<Key> m_Keys;
  std::string m_Endings;
};

inline int EndingIndex::FirstEntry(int model, std::string_view ending) const {
  if (model < 0 || static_cast<size_t>(model) >= m_Lengths.size()) return -1;
  if (!(m_Lengths[model] & LengthBit(ending.size()))) return -1;
  const uint64_t hash = HashText(static_cast<uint64_t>(model), ending);
  const size_t mask = m_Slots.size() - 1;
  for (size_t i = hash & mask;; i = (i + 1) & mask) {
    const uint64_t slot = m_Slots[i];
    if (slot == 0) return -1;
    if ((slot >> 32) != (hash >> 32)) continue;
    const Key& key = m_Keys[(slot & 0xFFFFFFFFu) - 1];
    if (key.model == model && std::string_view(m_Endings).substr(key.ending, key.size) == ending) return key.first;
  }
}

}  // namespace vesk
