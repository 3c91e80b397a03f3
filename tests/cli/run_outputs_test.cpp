// vesk's outputs when they cannot be written: a missing or unusable output
// folder refused before the run, standard output that cannot be written, a
// full disk in the middle of a run (a file size limit stands in for it), and
// lines that never tear between runs sharing an output folder.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/process.h"

namespace vesk::testing {
namespace {

class RunOutputs : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directories(dir_.path() / "data"); }

  // vesk ARGS through a shell line that sets `limits` (for instance
  // "ulimit -f 20;") and redirects standard output as given.
  ProcessResult Shell(const std::vector<std::string>& args, const std::string& limits,
                      const std::string& redirect = "") {
    std::string line = limits + " exec";
    for (const std::string& word : VeskArgv(args)) line += " '" + word + "'";
    return RunProcess({"/bin/sh", "-c", line + " " + redirect});
  }
  ProcessResult Run(std::vector<std::string> args) {
    args.push_back("--data");
    args.push_back(dir_ / "data");
    return RunVesk(args);
  }

  TempFolder dir_;
};

// The commentary line of an error about `path`: "vesk: PATH: error: ...".
bool NamesError(const ProcessResult& r, const std::string& path, const std::string& reason) {
  return r.commentary.find("vesk: " + path + ": error: ") != std::string::npos &&
         r.commentary.find(reason) != std::string::npos;
}

TEST_F(RunOutputs, UnusableOutputFolderIsRefusedBeforeTheRun) {
  const std::string script = dir_.Write("s.vsk", "main()\nprint(1)\n");
  dir_.Write("plain", "x");
  fs::create_directories(dir_.path() / "taken/print.txt");  // a folder where the file goes
  fs::create_directories(dir_.path() / "piped");
  mkfifo((dir_.path() / "piped/print.txt").c_str(), 0600);  // would hold the run, or take its lines away
  fs::create_directories(dir_.path() / "full");
  fs::create_symlink("/dev/full", dir_.path() / "full/print.txt");
  struct Case {
    std::string out;
    std::string named;  // the path the error names
    std::string reason;
  };
  const Case cases[] = {
      {dir_ / "no/such", dir_ / "no/such", "No such file or directory"},
      {dir_ / "plain", dir_ / "plain", "is not a folder"},
      {dir_ / "taken", dir_ / "taken/print.txt", "Is a directory"},
      {dir_ / "piped", dir_ / "piped/print.txt", "not a regular file (a FIFO)"},
      {dir_ / "full", dir_ / "full/print.txt", "not a regular file (a device)"},
  };
  for (const Case& c : cases) {
    const ProcessResult r = Run({"run", script, "--out", c.out});
    EXPECT_EQ(r.status, 74) << c.out;
    EXPECT_EQ(r.out, "") << c.out;
    EXPECT_TRUE(NamesError(r, c.named, c.reason)) << r.commentary;
  }
  EXPECT_FALSE(fs::exists(dir_.path() / "no"));
  for (const char* folder : {"taken", "piped", "full"})
    EXPECT_FALSE(fs::exists(dir_.path() / folder / "log.txt")) << folder;  // nothing ran
  if (::geteuid() != 0) {                                                  // permissions do not bind the superuser
    fs::create_directories(dir_.path() / "locked");
    fs::permissions(dir_.path() / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    const ProcessResult r = Run({"run", script, "--out", dir_ / "locked"});
    EXPECT_EQ(r.status, 74);
    EXPECT_TRUE(NamesError(r, dir_ / "locked", "Permission denied")) << r.commentary;
  }
}

TEST_F(RunOutputs, MissingOutputFolderIsMadeWhenItsParentExists) {
  const std::string script = dir_.Write("s.vsk", "main()\nprint(1)\n");
  const ProcessResult r = Run({"run", script, "--out", dir_ / "fresh"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "1\n");
  EXPECT_EQ(dir_.Read("fresh/print.txt"), "1\r\n");
}

// Standard output that cannot be written is an error of every command; the
// run's files are written all the same.
TEST_F(RunOutputs, StandardOutputThatCannotBeWritten) {
  const std::string script = dir_.Write("s.vsk", "main()\nprint('мир')\n");
  const std::vector<std::vector<std::string>> commands = {
      {"run", script, "--out", dir_ / "out", "--data", dir_ / "data"},
      {"check", script},
      {"tokens", script},
      {"analyse", "мир"},
  };
  for (const std::vector<std::string>& command : commands) {
    const ProcessResult r = Shell(command, "", "> /dev/full");
    EXPECT_EQ(r.status, 74) << command[0];
    EXPECT_TRUE(NamesError(r, "standard output", "No space left on device")) << command[0] << r.err;
  }
  EXPECT_EQ(dir_.Read("out/print.txt"), "мир\r\n");
}

// A run that fills the disk stops there: status 74, the file named with the
// reason, and every file ends with a whole line. Filling print.txt at the end
// of a run does not keep the lines from standard output; filling the spool
// of the printed lines while the script runs stops the run.
TEST_F(RunOutputs, FullDiskStopsTheRunAndLeavesWholeLines) {
  const std::string long_line = "print('" + std::string(30 * 2, 'x') + "',i)";  // 30 Cyrillic letters below
  std::string cyrillic;
  for (int i = 0; i < 30; ++i) cyrillic += "ж";
  struct Case {
    std::string script;
    const char* file;   // the file that fills up
    const char* named;  // what the error names (the start of its path)
    const char* reason;
    size_t shown_lines;  // on standard output
  };
  const Case cases[] = {
      {"main()\nint i\nwhile(i<300)\nprint('" + cyrillic + "',i)\ni=i+1\nendwhile()\n", "print.txt", "print.txt",
       "cannot write: File too large", 300},
      {"main()\nint i\nwhile(i<3000)\nprint('строка номер ',i)\ni=i+1\nendwhile()\n", "print.txt", ".vesk-print-",
       "cannot write the print spool: File too large", 0},
      {"main()\nint i\nint g\nwhile(i<3000)\ng=creategroup('подлежащее')\naddtogroup(g,i)\n"
       "outveskax()\ndelgroup(g)\ni=i+1\nendwhile()\nprint(i)\n",
       "out", "out", "cannot write: File too large", 0},
  };
  int n = 0;
  for (const Case& c : cases) {
    const std::string out = dir_ / ("full" + std::to_string(n++));
    const std::string script = dir_.Write("full.vsk", c.script);
    const ProcessResult r = Shell({"run", script, "--out", out, "--data", dir_ / "data"}, "ulimit -f 30;");  // 15 KiB
    EXPECT_EQ(r.status, 74) << c.named << r.err;
    EXPECT_EQ(static_cast<size_t>(std::count(r.out.begin(), r.out.end(), '\n')), c.shown_lines) << c.named;
    const size_t named = r.commentary.find("vesk: " + out + "/" + c.named);
    EXPECT_NE(named, std::string::npos) << r.commentary;
    EXPECT_NE(r.commentary.find(std::string(": error: ") + c.reason, named), std::string::npos) << r.commentary;
    const std::string written = fs::exists(out + "/" + c.file) ? ReadFile(out + "/" + c.file) : "";
    if (c.shown_lines == 0 && std::string(c.file) == "print.txt") {
      EXPECT_EQ(written, "") << "nothing is printed after a failed run";
      continue;
    }
    ASSERT_GT(written.size(), 14000u) << c.named;
    EXPECT_EQ(written.substr(written.size() - 2), "\r\n") << c.named;
  }
  for (const fs::directory_entry& entry : fs::directory_iterator(dir_.path() / "full1"))
    EXPECT_EQ(entry.path().filename().string().find(".vesk-print"), std::string::npos);  // the spool is gone
}

// Runs that share an output folder append whole lines: none is torn by the
// lines of another. Each run writes 3 MB of printed lines at its end and
// 300 calls of five 1 KB groups while it runs.
TEST_F(RunOutputs, ConcurrentRunsNeverTearLines) {
  const std::string filler(1000, 'x');
  const std::string script =
      dir_.Write("many.vsk",
                 "main()\nint i\nint g\nint k\nwhile(i<5)\ng=creategroup('подлежащее')\nk=0\nwhile(k<1000)\n"
                 "addtogroup(g,k)\nk=k+1\nendwhile()\ni=i+1\nendwhile()\n"
                 "i=0\nwhile(i<3000)\nif1(i<300)\noutveskax()\nendif()\nprint('" +
                     filler + "',i)\ni=i+1\nendwhile()\n");
  const std::vector<std::string> args = VeskArgv({"run", script, "--out", dir_ / "shared", "--data", dir_ / "data"});
  constexpr size_t kRuns = 4;
  std::vector<std::unique_ptr<Child>> children;
  for (size_t i = 0; i < kRuns; ++i) children.push_back(std::make_unique<Child>(args));
  for (auto& child : children) {
    const ProcessResult result = child->Finish();
    EXPECT_EQ(result.status, 0) << result.err;
  }

  auto lines_of = [](const std::string& text) {
    std::vector<std::string> lines;
    for (size_t pos = 0, end; pos < text.size(); pos = end + 2) {
      end = text.find("\r\n", pos);
      if (end == std::string::npos) end = text.size();
      lines.push_back(text.substr(pos, end - pos));
    }
    return lines;
  };
  const std::vector<std::string> printed = lines_of(dir_.Read("shared/print.txt"));
  EXPECT_EQ(printed.size(), 3000 * kRuns);
  size_t torn = 0;
  for (const std::string& line : printed)
    torn += line.compare(0, filler.size(), filler) != 0 ||
            line.find_first_not_of("0123456789", filler.size()) != std::string::npos;
  EXPECT_EQ(torn, 0u);
  const std::vector<std::string> groups = lines_of(dir_.Read("shared/out"));
  EXPECT_EQ(groups.size(), 300 * 5 * kRuns);
  torn = 0;
  for (const std::string& line : groups) {
    const size_t blank = line.find(' ');
    torn += blank == std::string::npos || line.substr(blank) != " 1 " + std::string(1000, ' ');
  }
  EXPECT_EQ(torn, 0u);
}

}  // namespace
}  // namespace vesk::testing
