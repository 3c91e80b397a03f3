// Reading an input whole, the one way every reader of the system does it
// (the corpus, scripts, data files): chunks of 64 KB, a read interrupted by
// a signal tried again, and growth past what the caller reserved counted
// against the memory budget. What may be read (a regular file only, a
// stream too) and how a failure is reported stay with each reader.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace vesk {

// Appends what the open descriptor `fd` gives, up to its end or until `out`
// holds `limit` bytes. Returns 0, or the errno of a read that failed (what
// was read before stays in `out`).
int ReadToEnd(int fd, std::string& out, size_t limit = SIZE_MAX);

}  // namespace vesk
