/*
 * Compares the resident memory of the process with a limit, but only after enough growth has been
 * announced to make the look worthwhile. Pass moves a thread's held-back bytes into a counter
 * shared by the threads and goes on to Measure when a step is full or one request is as large as a
 * step. Measure starts the count again and throws if the request does not fit. Limit and step are
 * set together by SetLimit, which Limit calls with 0 on first use, so no set-up call is required.
 */
#include "base/memory_budget.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <new>
#include <sstream>
#include <vector>

namespace vesk {

// The whole text is built here, so what() only returns a pointer and can be noexcept.
MemoryBudgetExceeded::MemoryBudgetExceeded(uint64_t limit_bytes, uint64_t in_use_bytes, uint64_t asked_bytes)
    : limit(limit_bytes), in_use(in_use_bytes), asked(asked_bytes) {
  text_ = "the memory budget of " + memory_budget::FormatSize(limit) +
          " (--max-memory) is used up: " + memory_budget::FormatSize(in_use) + " in use";
  if (asked > 0) text_ += " and " + memory_budget::FormatSize(asked) + " more asked for";
}

namespace memory_budget {

namespace {

std::atomic<uint64_t> g_limit{0};  // 0: not worked out yet
// These 8 MiB hold until the first SetLimit, which the first Measure brings about through Limit if
// nobody called it before.
std::atomic<uint64_t> g_step{uint64_t{8} << 20};
// The growth passed on by all threads since the last measure, on a cache
// line of its own: it is written once a batch, the others are only read.
struct alignas(64) Passed {
  std::atomic<uint64_t> bytes{0};
};
Passed g_passed;

// A number in a file of the control groups ("max" and unreadable: none).
uint64_t LimitIn(const std::string& path) {
  std::ifstream in(path);
  std::string text;
  // Letting only digits through keeps std::stoull from meeting a text without a number. A file
  // that cannot be opened fails at the extraction and also gives 0.
  if (!(in >> text) || text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return 0;
  return std::stoull(text);
}

// The memory limits of the control groups the process is in (version 2
// and version 1), as far as they can be read.
std::vector<uint64_t> ControlGroupLimits() {
  // Unreadable entries stay in the list as 0, so a caller has to skip zeros, as DefaultLimit does.
  std::vector<uint64_t> limits = {LimitIn("/sys/fs/cgroup/memory.max"),
                                  LimitIn("/sys/fs/cgroup/memory/memory.limit_in_bytes")};
  std::ifstream in("/proc/self/cgroup");
  std::string line;
  while (std::getline(in, line)) {
    // A line has the form ID:CONTROLLERS:PATH. "0::/jobs" has an empty middle field and leads to
    // /sys/fs/cgroup/jobs/memory.max; "4:memory:/jobs" leads to
    // /sys/fs/cgroup/memory/jobs/memory.limit_in_bytes.
    const size_t first = line.find(':');
    const size_t second = first == std::string::npos ? first : line.find(':', first + 1);
    if (second == std::string::npos) continue;
    const std::string controllers = line.substr(first + 1, second - first - 1);
    const std::string path = line.substr(second + 1);
    if (controllers.empty()) limits.push_back(LimitIn("/sys/fs/cgroup" + path + "/memory.max"));
    if (controllers == "memory") limits.push_back(LimitIn("/sys/fs/cgroup/memory" + path + "/memory.limit_in_bytes"));
  }
  return limits;
}

// A limit of 512 MiB gives a step of 16 MiB; 4 GiB would give 128 MiB and is held to 64. The lower
// bound of 1 MiB keeps a step well above kBatch.
uint64_t StepFor(uint64_t limit) { return std::clamp<uint64_t>(limit / 32, uint64_t{1} << 20, uint64_t{64} << 20); }

}  // namespace

uint64_t DefaultLimit() {
  const long pages = ::sysconf(_SC_PHYS_PAGES);
  const long page = ::sysconf(_SC_PAGESIZE);
  // 4 GiB is assumed when the system does not tell its memory.
  uint64_t machine = pages > 0 && page > 0 ? static_cast<uint64_t>(pages) * static_cast<uint64_t>(page)
                                           : uint64_t{4} << 30;
  for (uint64_t limit : ControlGroupLimits())
    if (limit > 0) machine = std::min(machine, limit);
  return machine / 4 * 3;
}

// Clears the shared count and the pending bytes of the calling thread only; other threads keep
// theirs, each less than kBatch.
void SetLimit(uint64_t bytes) {
  const uint64_t limit = bytes > 0 ? bytes : DefaultLimit();
  g_limit.store(limit);
  g_step.store(StepFor(limit));
  g_passed.bytes.store(0);
  detail::t_pending = 0;
}

uint64_t Limit() {
  if (g_limit.load() == 0) SetLimit(0);
  return g_limit.load();
}

// The second field of statm is the resident size in pages; the first is read only to get past it.
// With the 0 of a failure, Measure can still refuse a request that is larger than the limit by
// itself.
uint64_t InUse() {
  std::FILE* file = std::fopen("/proc/self/statm", "r");
  if (file == nullptr) return 0;
  unsigned long long size = 0, resident = 0;
  const int read = std::fscanf(file, "%llu %llu", &size, &resident);
  std::fclose(file);
  const long page = ::sysconf(_SC_PAGESIZE);
  return read == 2 && page > 0 ? resident * static_cast<uint64_t>(page) : 0;
}

void detail::Pass(uint64_t bytes) {
  const uint64_t passed = t_pending + bytes;
  t_pending = 0;
  const uint64_t step = g_step.load(std::memory_order_relaxed);
  // fetch_add returns the count before the addition, hence the second `+ passed`. With a step of
  // 16 MiB, 60 KiB pending and 10 KiB asked, 70 KiB are added and the call returns unless the
  // count has reached 16 MiB. A request of a step or more skips the addition, since Measure sets
  // the count to 0 anyway.
  if (bytes < step && g_passed.bytes.fetch_add(passed, std::memory_order_relaxed) + passed < step) return;
  Measure(bytes);
}

void detail::Measure(uint64_t bytes) {
  // Reset before the test, so that a throw also leaves a fresh step behind.
  g_passed.bytes.store(0, std::memory_order_relaxed);
  const uint64_t limit = Limit();
  const uint64_t used = InUse();
  // The first test keeps `limit - bytes` from wrapping round. With a limit of 512 MiB, 500 in use
  // and 20 asked, 500 > 492 throws; reaching the limit exactly is allowed.
  if (bytes > limit || used > limit - bytes) throw MemoryBudgetExceeded(limit, used, bytes);
}

std::string FormatSize(uint64_t bytes) {
  static const char* const kUnits[] = {"bytes", "KiB", "MiB", "GiB", "TiB"};
  double value = static_cast<double>(bytes);
  int unit = 0;
  while (value >= 1024 && unit < 4) {
    value /= 1024;
    ++unit;
  }
  char text[32];
  // Whole values and those from 100 up are printed without a decimal: 1610612736 bytes become "1.5
  // GiB", 2147483648 become "2 GiB".
  if (unit == 0 || value >= 100 || value == static_cast<double>(static_cast<uint64_t>(value)))
    std::snprintf(text, sizeof text, "%llu %s", static_cast<unsigned long long>(value + 0.5), kUnits[unit]);
  else std::snprintf(text, sizeof text, "%.1f %s", value, kUnits[unit]);
  return text;
}

uint64_t ParseSize(const std::string& text) {
  std::istringstream in(text);
  double number = 0;
  if (!(in >> number) || number <= 0) return 0;
  std::string unit;
  in >> unit;
  // Anything after the unit makes the text invalid, even a blank; a blank between number and unit
  // is accepted.
  if (!in.eof() && in.peek() != EOF) return 0;
  for (char& c : unit) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // "GiB" arrives as "GIB" and shrinks to "GI", then "G". The size checks keep a lone "B", which
  // means bytes.
  if (unit.size() > 1 && unit.back() == 'B') unit.pop_back();
  if (unit.size() > 1 && unit.back() == 'I') unit.pop_back();
  static const std::string kUnits = "KMGT";
  double scale = 1;
  if (!unit.empty()) {
    const size_t at = unit.size() == 1 ? kUnits.find(unit[0]) : std::string::npos;
    if (unit != "B" && at == std::string::npos) return 0;
    // The place in kUnits gives the power: G is at 2, so three rounds make 1024^3 and "1.5G" gives
    // 1610612736.
    if (at != std::string::npos)
      for (size_t i = 0; i <= at; ++i) scale *= 1024;
  }
  const double bytes = number * scale;
  // The upper bound lies below 2^64, so the conversion from double stays in range.
  return bytes >= 1 && bytes < 1.8e19 ? static_cast<uint64_t>(bytes) : 0;
}

std::string FailureText(const std::exception& error) {
  if (dynamic_cast<const std::bad_alloc*>(&error) != nullptr) return "out of memory";
  return error.what();
}

}  // namespace memory_budget
}  // namespace vesk
