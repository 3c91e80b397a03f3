// The readings of recent word forms, as the morphology gave them (the
// analysis of a form depends on nothing else), for the sentence loader: one
// open-addressing table of the forms' hashes, the forms' bytes in one
// buffer and their readings in chunks of one array, so that a look-up touches a slot
// and the bytes of one form, and costs no allocation.
//
//   FormCache cache;
//   if (auto hit = cache.Find(form)) use(*hit);
//   else cache.Add(form, readings);
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "graphematics/word.h"

namespace vesk {

class FormCache {
 public:
  // Forms kept at most; the cache is emptied when it holds that many (some
  // 30 megabytes: the forms of a large corpus mostly fit, so that the cache
  // is seldom emptied and filled again).
  static constexpr size_t kLimit = 65536;

  std::optional<std::span<const CMorfologyWord>> Find(std::string_view form) const;
  void Add(std::string_view form, std::span<const CMorfologyWord> readings);
  void Clear();
  size_t Size() const { return m_Count; }

 private:
  struct Slot {
    uint64_t m_Hash = 0;
    uint32_t m_Form = 0;  // where its bytes start in m_Forms
    uint32_t m_Length = 0;
    uint32_t m_Chunk = 0;     // its readings: in this chunk of m_Readings,
    uint32_t m_Readings = 0;  // from here,
    uint32_t m_Count = 0;     // this many
    bool m_Used = false;
  };
  size_t SlotOf(uint64_t hash, std::string_view form) const;
  void Grow();

  std::vector<Slot> m_Slots;  // none, or a power of two of which at most half are used
  std::string m_Forms;
  // Chunks of readings, each reserved once, so that the readings never
  // move and no more memory is asked for than they take.
  std::vector<std::vector<CMorfologyWord>> m_Readings;
  size_t m_Count = 0;
};

}  // namespace vesk
