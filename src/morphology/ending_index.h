// The first model entry of each distinct ending of every endings model, in
// one open-addressing table keyed by the model number and the ending, so
// that no search goes through a model's entries (a scan of a run of
// entries asks it for every entry).
// Its arrays are built from the models or read where a data image holds
// them.
// Internal to the morphology.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "morphology/endings_model.h"
#include "morphology/text_hash.h"

namespace vesk {

class EndingIndex {
 public:
  struct Key {
    int32_t model = 0, first = 0;
    uint32_t ending = 0, size = 0;  // the ending in the ending bytes
  };
  struct Arrays {
    std::span<const uint64_t> lengths;     // per model, the lengths of its endings (LengthBit)
    std::span<const uint64_t> hash_slots;  // hash (high half), key number + 1 (low half); 0 when empty
    std::span<const Key> keys;
    std::string_view endings;
  };

  EndingIndex() = default;
  EndingIndex(const EndingIndex&) = delete;
  EndingIndex& operator=(const EndingIndex&) = delete;

  void Build(const std::vector<EndingsModel>& models);
  // Reads arrays that Build made over the models where they lie (a mapped
  // image, which must outlive the index). model_starts: per model the
  // number of entries before it, then the number of all. False, and the
  // index left empty, when they do not hold together with the models: a
  // table that is no power of two or has no empty slot, a key outside its
  // arrays, a first entry outside its model.
  bool Use(const Arrays& arrays, std::span<const uint32_t> model_starts);
  const Arrays& GetArrays() const { return m_View; }

  // The index of the first entry of model `model` whose ending is `ending`;
  // -1 when none has it or there is no such model.
  int FirstEntry(int model, std::string_view ending) const;

 private:
  std::vector<uint64_t> m_Lengths;
  std::vector<uint64_t> m_Slots;
  std::vector<Key> m_Keys;
  std::string m_Endings;
  Arrays m_View;  // what the index reads: the arrays above or those of an image
};

inline int EndingIndex::FirstEntry(int model, std::string_view ending) const {
  if (model < 0 || static_cast<size_t>(model) >= m_View.lengths.size()) return -1;
  if (!(m_View.lengths[model] & LengthBit(ending.size()))) return -1;
  const uint64_t hash = HashText(static_cast<uint64_t>(model), ending);
  const size_t mask = m_View.hash_slots.size() - 1;
  for (size_t i = hash & mask;; i = (i + 1) & mask) {
    const uint64_t slot = m_View.hash_slots[i];
    if (slot == 0) return -1;
    if ((slot >> 32) != (hash >> 32)) continue;
    const Key& key = m_View.keys[(slot & 0xFFFFFFFFu) - 1];
    if (key.model == model && m_View.endings.substr(key.ending, key.size) == ending) return key.first;
  }
}

}  // namespace vesk
