// Memory of the graphematic processor's large arrays. The token array is the
// bulk of the analysis's memory (a record of 40 bytes for every two or three
// bytes of text), and on a large text most of the analysis's time goes into
// mapping it in page by page. On Linux the large arrays and the text buffer
// are therefore backed by huge pages where the system allows; the advice
// changes nothing else.
#pragma once

#if defined(__linux__)
#include <sys/mman.h>
#endif

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/memory_budget.h"

namespace vesk {

inline void AdviseHugePages(const void* data, size_t bytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  constexpr uintptr_t kHuge = uintptr_t{2} << 20;
  const auto first = reinterpret_cast<uintptr_t>(data);
  const uintptr_t begin = (first + kHuge - 1) & ~(kHuge - 1);
  const uintptr_t end = (first + bytes) & ~(kHuge - 1);
  if (end > begin) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
  (void)data;
  (void)bytes;
#endif
}

// Makes room for `count` records. Room reserved but never written costs
// only address space.
template <class T>
void ReserveArray(std::vector<T>& array, size_t count) {
  if (count <= array.capacity()) return;
  array.reserve(count);
  AdviseHugePages(array.data(), array.capacity() * sizeof(T));
}

// Doubles the room of a full array. While it moves, the array is held
// twice: the copy is charged to the memory budget before it is made.
template <class T>
void GrowArray(std::vector<T>& array) {
  memory_budget::Grow(array.size() * sizeof(T));
  ReserveArray(array, array.capacity() < 16 ? 16 : array.capacity() * 2);
}

// Room for `more` records more, the array doubling as a vector does (no
// huge pages: for arrays that are emptied and filled again); the copy is
// charged to the memory budget before it is made.
template <class T>
void RoomFor(std::vector<T>& array, size_t more) {
  if (array.size() + more <= array.capacity()) return;
  memory_budget::Grow(array.size() * sizeof(T));
  array.reserve(std::max(array.capacity() * 2, array.size() + more));
}

}  // namespace vesk
