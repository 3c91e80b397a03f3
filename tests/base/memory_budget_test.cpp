// The memory budget: sizes as --max-memory takes them and as messages show
// them, and the check that refuses a request past the budget before it is
// allocated.
#include "base/memory_budget.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace vesk {
namespace {

TEST(MemoryBudget, SizesAreReadAndShown) {
  struct Case {
    const char* text;
    uint64_t bytes;
  };
  const Case cases[] = {
      {"1000000", 1000000},
      {"512M", uint64_t{512} << 20},
      {"2G", uint64_t{2} << 30},
      {"1.5G", uint64_t{3} << 29},
      {"64MiB", uint64_t{64} << 20},
      {"64 MB", uint64_t{64} << 20},
      {"10k", 10240},
      {"0", 0},
      {"-1G", 0},
      {"lots", 0},
      {"5X", 0},
      {"1G more", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(memory_budget::ParseSize(c.text), c.bytes) << c.text;
  EXPECT_EQ(memory_budget::FormatSize(512), "512 bytes");
  EXPECT_EQ(memory_budget::FormatSize(uint64_t{512} << 20), "512 MiB");
  EXPECT_EQ(memory_budget::FormatSize(uint64_t{3} << 29), "1.5 GiB");
}

TEST(MemoryBudget, RequestsPastTheBudgetAreRefusedBeforeTheyAreMade) {
  const uint64_t in_use = memory_budget::InUse();
  ASSERT_GT(in_use, 0u);
  memory_budget::SetLimit(in_use + (uint64_t{64} << 20));
  EXPECT_NO_THROW(memory_budget::Grow(100));
  EXPECT_NO_THROW(memory_budget::Grow(uint64_t{16} << 20));
  try {
    memory_budget::Grow(uint64_t{1} << 40);  // a terabyte: never allocated
    ADD_FAILURE() << "no exception";
  } catch (const MemoryBudgetExceeded& error) {
    EXPECT_EQ(error.asked, uint64_t{1} << 40);
    EXPECT_EQ(error.limit, memory_budget::Limit());
  }
  memory_budget::SetLimit(0);
  EXPECT_EQ(memory_budget::Limit(), memory_budget::DefaultLimit());
  EXPECT_GT(memory_budget::DefaultLimit(), uint64_t{64} << 20);
}

// Small growth is added up by each thread and passed on in batches: a
// process already past its budget is found by a thread growing alone
// within a step and a batch of its growth, and by each of several threads
// within a step for every thread (a measure that refuses one thread's
// request starts the count of all afresh) and a batch.
TEST(MemoryBudget, SmallGrowthOfEveryThreadIsMeasured) {
  constexpr uint64_t kStep = uint64_t{1} << 20;
  memory_budget::SetLimit(kStep);  // under what the process holds; a step of 1 MiB
  ASSERT_GT(memory_budget::InUse(), memory_budget::Limit());
  for (const uint64_t threads : {1, 4}) {
    const uint64_t within = threads * kStep + memory_budget::detail::kBatch;
    std::vector<uint64_t> charged(threads, 0);
    std::vector<std::thread> workers;
    for (uint64_t& bytes : charged)
      workers.emplace_back([&bytes, within] {
        try {
          for (; bytes <= 2 * within; bytes += 100) memory_budget::Grow(100);
        } catch (const MemoryBudgetExceeded&) {
        }
      });
    for (std::thread& worker : workers) worker.join();
    for (const uint64_t bytes : charged) EXPECT_LE(bytes, within) << threads << " threads";
  }
  memory_budget::SetLimit(0);
}

}  // namespace
}  // namespace vesk
