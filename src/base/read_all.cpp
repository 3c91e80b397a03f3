/*
 * Reads a descriptor chunk by chunk into a string, announcing growth to the memory budget before
 * the string has to reallocate.
 */
#include "base/read_all.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "base/memory_budget.h"

namespace vesk {

int ReadToEnd(int fd, std::string& out, size_t limit) {
  char chunk[1 << 16];
  while (out.size() < limit) {
    // Asking for no more than the room left keeps `out` from passing `limit`.
    const ssize_t n = ::read(fd, chunk, std::min(sizeof chunk, limit - out.size()));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return 0;
    if (out.size() + static_cast<size_t>(n) > out.capacity())
      memory_budget::Grow(std::max(out.capacity(), static_cast<size_t>(n)));  // the string doubles
    out.append(chunk, static_cast<size_t>(n));
  }
  return 0;
}

}  // namespace vesk
