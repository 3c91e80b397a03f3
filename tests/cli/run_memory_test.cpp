// vesk run within its memory budget (--max-memory): a script that makes
// memory grow past it fails at the line that asked (status 2, the cause on
// a commentary line), a corpus past it is refused (status 66), and printed
// lines, spooled to a file, cost no memory however many there are.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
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
    std::vector<std::string> args = {"run",       dir_.Write("s.vsk", script), "--data", dir_ / "data", "--out",
                                     dir_ / "out"};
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

// A data set that alone takes more than the budget is what the refusal
// names, not the corpus read before it.
TEST_F(RunMemory, DataSetPastTheBudgetIsRefusedByName) {
#if defined(__SANITIZE_ADDRESS__)
  // A process under AddressSanitizer is past so small a budget before it
  // loads anything.
  GTEST_SKIP() << "the process's size under AddressSanitizer does not show what is held";
#endif
  if (!fs::exists(VESK_REAL_DATA "/main.dic")) GTEST_SKIP() << "no data directory at " VESK_REAL_DATA;
  ProcessOptions options;
  options.env = {"ASAN_OPTIONS=quarantine_size_mb=0:detect_leaks=1"};
  const ProcessResult r =
      RunVesk({"run", dir_.Write("s.vsk", "main()\nprint(1)\n"), "--text", dir_.Write("c.txt", "Мама мыла раму."),
               "--data", VESK_REAL_DATA, "--out", dir_ / "out", "--max-memory", "24M"},
              options);
  EXPECT_EQ(r.status, 66);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.commentary.find("vesk: " VESK_REAL_DATA), std::string::npos) << r.commentary;
  EXPECT_NE(r.commentary.find("error: the memory budget of 24 MiB (--max-memory) is used up: "), std::string::npos)
      << r.commentary;
  EXPECT_EQ(r.commentary.find("c.txt"), std::string::npos) << r.commentary;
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
  const ProcessResult r =
      Run("main()\nstring s\nint i\ns='0123456789'\nwhile(i<11)\ns=s+s\ni=i+1\nendwhile()\n"
          "i=0\nwhile(i<" +
              std::to_string(kPrinted) + ")\nprint(s)\ni=i+1\nendwhile()\n",
          {"--max-memory", kBudget});
  EXPECT_EQ(r.status, 0) << r.err;
  const size_t line = 10 * 2048 + 1;
  EXPECT_EQ(r.out.size(), line * kPrinted);
  EXPECT_EQ(fs::file_size(dir_.path() / "out/print.txt"), (line + 1) * kPrinted);
  for (const fs::directory_entry& entry : fs::directory_iterator(dir_.path() / "out"))
    EXPECT_EQ(entry.path().filename().string().find(".vesk-print"), std::string::npos);
}

// The exit status and the peak resident memory in bytes (as the system
// counted it for the child) of a vesk command.
struct Measured {
  int status = -1;
  uint64_t peak = 0;
};

Measured RunMeasured(const std::vector<std::string>& args) {
  std::vector<std::string> argv = VeskArgv(args);
  std::vector<char*> pointers;
  for (std::string& arg : argv) pointers.push_back(arg.data());
  pointers.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    ::dup2(null, 2);
    ::execv(pointers[0], pointers.data());
    ::_exit(127);
  }
  Measured measured;
  int status = 0;
  struct rusage usage {};
  if (pid > 0 && ::wait4(pid, &status, 0, &usage) == pid) {
    measured.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    measured.peak = static_cast<uint64_t>(usage.ru_maxrss) * 1024;
  }
  return measured;
}

// The budget holds the process's peak memory, not only what it charges:
// one long sentence whose readings pass every budget (it is never cut
// here), and a text that doubles, each stop at the statement that would
// pass the budget, their peak within a tenth over it.
TEST(RunMemoryPeak, ThePeakStaysWithinTheBudget) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the process's size under AddressSanitizer does not show what is held";
#endif
  TempFolder dir;
  fs::copy(VESK_SOURCE_DIR "/tests/analysis/fixtures/data", dir.path() / "data", fs::copy_options::recursive);
  std::string sentence;
  for (int i = 0; i < 400'000; ++i) sentence += "мыла ";  // three readings a word
  const std::string corpus = dir.Write("long.txt", sentence + "\n");
  struct Case {
    const char* what;
    std::string script;
  };
  const Case cases[] = {
      {"one long sentence", dir.Write("load.vsk", "main()\nint n\nn=loadsent()\nprint(n)\n")},
      {"a text that doubles", dir.Write("grow.vsk", "main()\nstring s\ns='ab'\nwhile(1==1)\ns=s+s\nendwhile()\n")},
  };
  for (const Case& c : cases) {
    for (const uint64_t mib : {64, 128, 256}) {
      const Measured r = RunMeasured({"run", c.script, "--text", corpus, "--data", dir / "data", "--out", dir / "out",
                                      "--max-sentence", "100000000", "--max-memory", std::to_string(mib) + "M"});
      const uint64_t budget = mib << 20;
      EXPECT_EQ(r.status, 2) << c.what << ", " << mib << " MiB";
      EXPECT_LE(r.peak, budget + budget / 10) << c.what << ", " << mib << " MiB: peak " << (r.peak >> 20) << " MiB";
      EXPECT_GE(r.peak, budget / 3) << c.what << ", " << mib << " MiB: peak " << (r.peak >> 20) << " MiB";
    }
  }
}

}  // namespace
}  // namespace vesk::testing
