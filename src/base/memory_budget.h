// The memory budget of the process: a run may make its memory grow only up
// to a limit (by default a share of the machine's memory, a container's
// limit included). Every place where a script or a corpus makes memory grow
// calls Grow with about how many bytes it is going to take: texts of the
// corpus, the tokens of the graphematic analysis, data files, script
// strings and array elements, printed lines kept in memory, syntax groups,
// the readings of a sentence. Past the budget Grow throws
// MemoryBudgetExceeded, which the interpreter turns into a run-time error at
// the statement that asked for the memory; the front ends catch it (and
// std::bad_alloc) as a last resort, so memory exhaustion is never an abort.
//
// Grow is cheap: it adds up the growth and looks at the process's resident
// memory only after a step of growth (a few megabytes), or at once for a
// large request, which is measured before it is allocated. Each thread adds
// up its own growth and passes it on to the process's count only in
// batches (kBatch bytes), so that threads running at once do not write one
// counter on every call; what the threads hold back is at most kBatch bytes
// each, a small part of any step.
//
//   memory_budget::SetLimit(512 << 20);     // --max-memory 512M
//   memory_budget::Grow(left.size() + right.size());
//   std::string joined = left + right;
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

namespace vesk {

class MemoryBudgetExceeded : public std::exception {
 public:
  MemoryBudgetExceeded(uint64_t limit, uint64_t in_use, uint64_t asked);
  // "the memory budget of 512 MiB (--max-memory) is used up: 500 MiB in use
  // and 20 MiB more asked for" (without the part after "in use" when no
  // more was asked for).
  const char* what() const noexcept override { return text_.c_str(); }

  uint64_t limit;
  uint64_t in_use;
  uint64_t asked;

 private:
  std::string text_;
};

namespace memory_budget {

// The budget in bytes; 0 restores the default share of the machine.
void SetLimit(uint64_t bytes);
uint64_t Limit();
// Three quarters of the machine's memory, or of the process's control
// group limit when that is lower.
uint64_t DefaultLimit();
// The resident memory of the process now, in bytes (0 when unknown).
uint64_t InUse();

// "512 MiB", "1.5 GiB".
std::string FormatSize(uint64_t bytes);
// "512M", "2G", "1.5G", "1000000" (bytes; K, M, G, T are powers of 1024,
// an optional "B" or "iB" after them). 0 for a text that is no size.
uint64_t ParseSize(const std::string& text);

namespace detail {
// The growth a thread adds up before it passes it on (a step is at least a
// megabyte).
constexpr uint64_t kBatch = uint64_t{64} << 10;
// The growth of this thread not yet passed on.
inline thread_local uint64_t t_pending = 0;
// Passes on this thread's growth and `bytes`; measures the process after
// a step of growth of all threads, or for a request of a step or more.
void Pass(uint64_t bytes);
// Measures the process; throws when in_use + bytes passes the limit.
void Measure(uint64_t bytes);
}  // namespace detail

// Memory is about to grow by about `bytes`.
inline void Grow(uint64_t bytes) {
  const uint64_t pending = detail::t_pending + bytes;
  if (pending < detail::kBatch) {
    detail::t_pending = pending;
    return;
  }
  detail::Pass(bytes);
}

// Throws MemoryBudgetExceeded when the process is already past the budget
// (after a step that takes memory it does not charge, such as loading a
// data set).
inline void Check() { detail::Measure(0); }

// The cause of a failed allocation, for the report ("out of memory").
std::string FailureText(const std::exception& error);

}  // namespace memory_budget
}  // namespace vesk
