#include "analysis/form_cache.h"

#include <algorithm>

#include "morphology/text_hash.h"

namespace vesk {

// Slots double as forms come, from this many.
constexpr size_t kFirstSlots = 1024;
// Readings of a chunk (at least; a form of more takes a chunk of its own).
constexpr size_t kChunk = 4096;

// The slot of `form`: its own, or the free one where it would go.
size_t FormCache::SlotOf(uint64_t hash, std::string_view form) const {
  const size_t mask = m_Slots.size() - 1;
  for (size_t i = hash & mask;; i = (i + 1) & mask) {
    const Slot& slot = m_Slots[i];
    if (!slot.m_Used) return i;
    if (slot.m_Hash == hash && std::string_view(m_Forms).substr(slot.m_Form, slot.m_Length) == form) return i;
  }
}

std::optional<std::span<const CMorfologyWord>> FormCache::Find(std::string_view form) const {
  if (m_Slots.empty()) return std::nullopt;
  const Slot& slot = m_Slots[SlotOf(HashText(0, form), form)];
  if (!slot.m_Used) return std::nullopt;
  return std::span<const CMorfologyWord>(m_Readings[slot.m_Chunk]).subspan(slot.m_Readings, slot.m_Count);
}

void FormCache::Add(std::string_view form, std::span<const CMorfologyWord> readings) {
  // Emptied when full, or before the bytes of its forms would pass 32 bits.
  if (m_Count >= kLimit || m_Forms.size() + form.size() > UINT32_MAX) Clear();
  if (2 * (m_Count + 1) > m_Slots.size()) Grow();
  const uint64_t hash = HashText(0, form);
  Slot& slot = m_Slots[SlotOf(hash, form)];
  if (slot.m_Used) return;
  if (m_Readings.empty() || m_Readings.back().size() + readings.size() > m_Readings.back().capacity()) {
    m_Readings.emplace_back();
    m_Readings.back().reserve(std::max(kChunk, readings.size()));
  }
  std::vector<CMorfologyWord>& chunk = m_Readings.back();
  slot = Slot{hash,
              static_cast<uint32_t>(m_Forms.size()),
              static_cast<uint32_t>(form.size()),
              static_cast<uint32_t>(m_Readings.size() - 1),
              static_cast<uint32_t>(chunk.size()),
              static_cast<uint32_t>(readings.size()),
              true};
  m_Forms.append(form);
  chunk.insert(chunk.end(), readings.begin(), readings.end());
  ++m_Count;
}

// Twice the slots, each used one moved to its place in the new table.
void FormCache::Grow() {
  std::vector<Slot> old(std::max(kFirstSlots, 2 * m_Slots.size()));
  old.swap(m_Slots);
  for (const Slot& slot : old)
    if (slot.m_Used) {
      const size_t mask = m_Slots.size() - 1;
      size_t i = slot.m_Hash & mask;
      while (m_Slots[i].m_Used) i = (i + 1) & mask;
      m_Slots[i] = slot;
    }
}

void FormCache::Clear() {
  if (m_Count == 0) return;
  for (Slot& slot : m_Slots) slot.m_Used = false;
  m_Forms.clear();
  m_Readings.clear();
  m_Count = 0;
}

}  // namespace vesk
