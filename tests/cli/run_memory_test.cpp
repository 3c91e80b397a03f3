// vesk run within its memory budget (--max-memory): a script that makes
// memory grow past it fails at the line that asked (status 2, the cause on
// a commentary line), a corpus past it is refused (status 66), and printed
// lines, spooled to a file, cost no memory however many there are.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/files.h"
#include "support/process.h"

namespace vesk::testing {
namespace {

class RunMemory : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directories(dir_.path() / "data/lists"); }
  ProcessResult Run(const std::string& script, std::vector<std::string> more = {}) {
    std::vector<std::string> args = {"run", dir_.Write("s.vsk", script), "--data", dir_ / "data",
                                     "--out", dir_ / "out"};
    args.insert(args.end(), more.begin(), more.end());
    // Under AddressSanitizer freed memory is held back in a quarantine that
    // the budget, measuring the process, would count as taken.
    ProcessOptions options;
    options.env = {"ASAN_OPTIONS=quarantine_size_mb=0:detect_leaks=1"};
    return RunVesk(args, options);
  }
  TempFolder dir_;
};

TEST_F(RunMemory, GrowingPastTheBudgetFailsAtTheLineThatAsks) {
  // A list of one megabyte for loadlist.
  std::string list = "60000 1\n-\n";
  for (int i = 0; i < 60000; ++i) list += "word" + std::to_string(i) + "\n";
  dir_.Write("data/lists/big.ves", list);
  struct Case {
    const char* script;
    int line;  // from 0
  };
  const Case cases[] = {
      {"main()\nstring s\ns='ab'\nwhile(1==1)\ns=s+s\nendwhile()\n", 4},
      {"main()\nint g\nwhile(1==1)\ng=creategroup('подлежащее')\nendwhile()\n", 3},
      {"main()\nint n\nwhile(1==1)\nn=loadlist('big.ves')\nendwhile()\n", 3},
  };
  for (const Case& c : cases) {
    const ProcessResult r = Run(c.script, {"--max-memory", "64M"});
    EXPECT_EQ(r.status, 2) << c.script;
    EXPECT_EQ(r.report, "ошибка в строке " + std::to_string(c.line) + "\nпроход №2\n") << c.script;
    EXPECT_NE(r.commentary.find("s.vsk:" + std::to_string(c.line + 1) +
                                ": error: the memory budget of 64 MiB (--max-memory) is used up"),
              std::string::npos)
        << r.commentary;
    EXPECT_EQ(r.out, "");
  }
}

TEST_F(RunMemory, CorpusPastTheBudgetIsRefused) {
  const ProcessResult r = Run("main()\nprint(1)\n", {"--text", "/dev/zero", "--max-memory", "64M"});
  EXPECT_EQ(r.status, 66);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.commentary.find("vesk: /dev/zero: error: the memory budget of 64 MiB"), std::string::npos)
      << r.commentary;
  EXPECT_EQ(Run("main()\n", {"--max-memory", "lots"}).status, 64);
}

// 30 MB of printed lines under a budget of 24 MB: they are spooled, then
// written to standard output and print.txt at the end.
constexpr int kPrinted = 1500;
constexpr const char* kBudget = "24M";

TEST_F(RunMemory, PrintedLinesAreSpooledNotKept) {
#if defined(__SANITIZE_ADDRESS__)
  // AddressSanitizer's allocator keeps what is freed in caches of its own,
  // so the process's size follows what was ever taken, not what is held.
  GTEST_SKIP() << "the process's size under AddressSanitizer does not show what is held";
#endif
  const ProcessResult r = Run(
      "main()\nstring s\nint i\ns='0123456789'\nwhile(i<11)\ns=s+s\ni=i+1\nendwhile()\n"
      "i=0\nwhile(i<" + std::to_string(kPrinted) + ")\nprint(s)\ni=i+1\nendwhile()\n",
      {"--max-memory", kBudget});
  EXPECT_EQ(r.status, 0) << r.err;
  const size_t line = 10 * 2048 + 1;
  EXPECT_EQ(r.out.size(), line * kPrinted);
  EXPECT_EQ(fs::file_size(dir_.path() / "out/print.txt"), (line + 1) * kPrinted);
  for (const fs::directory_entry& entry : fs::directory_iterator(dir_.path() / "out"))
    EXPECT_EQ(entry.path().filename().string().find(".vesk-print"), std::string::npos);
}

}  // namespace
}  // namespace vesk::testing
