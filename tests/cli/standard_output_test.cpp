// Standard output that cannot be written, for every command: a full device,
// a closed descriptor, a reader that went away (a broken pipe). Each is an
// error naming standard output (exit 74), never a silent success or the
// end of the process by SIGPIPE; the files of a run are written whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/process.h"

namespace vesk::testing {
namespace {

class StandardOutputFailure : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::copy(VESK_SOURCE_DIR "/tests/morphology/fixtures/stol", dir_.path() / "data");
    script_ = dir_.Write("s.vsk", "main()\nint i\nwhile(i<20000)\nprint('строка номер ',i)\ni=i+1\nendwhile()\n");
    corpus_ = dir_.Write("c.txt", "Стол стоит. Столы стоят.\n");
  }

  // `words` of vesk as a shell command line.
  static std::string Line(const std::vector<std::string>& words) {
    std::string line;
    for (const std::string& word : VeskArgv(words)) line += " '" + word + "'";
    return line;
  }
  // vesk with its standard output redirected as given.
  ProcessResult Redirected(const std::vector<std::string>& words, const std::string& redirect) {
    return RunProcess({"/bin/sh", "-c", "exec" + Line(words) + " " + redirect});
  }
  // vesk writing into a pipe whose reader leaves after the first line; the
  // status is vesk's own.
  ProcessResult PipedToHead(const std::vector<std::string>& words, const std::string& input = "/dev/null") {
    const std::string status = dir_ / "status";
    ProcessResult r = RunProcess(
        {"/bin/sh", "-c", "{" + Line(words) + " <'" + input + "'; echo $? >'" + status + "'; } | head -n 1"});
    r.status = std::stoi(ReadFile(status));
    return r;
  }
  std::string Data() const { return dir_ / "data"; }

  TempFolder dir_;
  std::string script_;
  std::string corpus_;
};

bool NamesStandardOutput(const ProcessResult& r, const std::string& reason) {
  return r.commentary.find("vesk: standard output: error: cannot write: " + reason) != std::string::npos;
}

TEST_F(StandardOutputFailure, EveryCommandReportsIt) {
  const std::string trace = dir_ / "t.jsonl";
  ASSERT_EQ(
      RunVesk({"run", script_, "--data", Data(), "--out", dir_ / "traced", "--trace", trace, "--trace-lines", "4"})
          .status,
      0);
  const std::vector<std::vector<std::string>> commands = {
      {"--version"},
      {"--help"},
      {"run", "--help"},
      {"merge", "--help"},
      {"readings", "--text", corpus_, "--sentence", "1", "--data", Data()},
      {"trace", trace},
      {"add-word", "слон", "--like", "стол", "--data", Data()},
      {"run", script_, "--data", Data(), "--out", dir_ / "run"},
      {"tokens", corpus_},
      {"analyse", "--data", Data(), "стол"},
  };
  struct Redirect {
    const char* shell;
    const char* reason;
  };
  for (const Redirect& redirect :
       {Redirect{"> /dev/full", "No space left on device"}, Redirect{">&-", "Bad file descriptor"}}) {
    fs::remove(dir_.path() / "data/user.dic");
    for (const std::vector<std::string>& command : commands) {
      const ProcessResult r = Redirected(command, redirect.shell);
      EXPECT_EQ(r.status, 74) << command[0] << ' ' << redirect.shell << r.err;
      EXPECT_TRUE(NamesStandardOutput(r, redirect.reason)) << command[0] << ' ' << redirect.shell << r.err;
      EXPECT_EQ(r.commentary.find(": error: "), r.commentary.rfind(": error: ")) << "told once" << r.commentary;
    }
    EXPECT_EQ(dir_.Read("data/user.dic"), "слон like стол\n") << "the word is added all the same";
  }
}

// With standard output closed, no file the command opens takes its place:
// the printed lines never go into the file of --results.
TEST_F(StandardOutputFailure, ClosedStandardOutputLendsNoFile) {
  const std::string results = dir_ / "r.jsonl";
  const ProcessResult r = Redirected(
      {"run", script_, "--text", corpus_, "--data", Data(), "--out", dir_ / "o", "--results", results}, ">&-");
  EXPECT_EQ(r.status, 74) << r.err;
  EXPECT_EQ(ReadFile(results).find("строка номер"), std::string::npos);
  ASSERT_EQ(RunVesk({"run", script_, "--text", corpus_, "--data", Data(), "--out", dir_ / "o2", "--results",
                     dir_ / "r2.jsonl"})
                .status,
            0);
  EXPECT_EQ(ReadFile(results), dir_.Read("r2.jsonl"));
}

// A reader that leaves early: exit 74 naming standard output, and a run's
// print.txt holds every line.
TEST_F(StandardOutputFailure, BrokenPipeIsAnErrorNotASignal) {
  std::string words;
  for (int i = 0; i < 50000; ++i) words += "стол стоит\n";
  const std::string many = dir_.Write("many.txt", words);
  const std::string trace = dir_ / "t.jsonl";
  ASSERT_EQ(RunVesk({"run", script_, "--data", Data(), "--out", dir_ / "traced", "--trace", trace}).status, 0);
  struct Case {
    std::vector<std::string> command;
    std::string input;
  };
  const Case cases[] = {
      {{"run", script_, "--data", Data(), "--out", dir_ / "run"}, "/dev/null"},
      {{"tokens", many}, "/dev/null"},
      {{"trace", trace}, "/dev/null"},
      {{"analyse", "--data", Data()}, many},
      {{"readings", "--text", many, "--sentence", "1", "--data", Data()}, "/dev/null"},
  };
  for (const Case& c : cases) {
    const ProcessResult r = PipedToHead(c.command, c.input);
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << c.command[0];
    EXPECT_EQ(r.status, 74) << c.command[0] << r.err;
    EXPECT_TRUE(NamesStandardOutput(r, "Broken pipe")) << c.command[0] << r.err;
  }
  const std::string printed = dir_.Read("run/print.txt");
  EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 20000);
  const std::string last = "строка номер 19999\r\n";
  EXPECT_EQ(printed.substr(printed.size() - last.size()), last);
}

}  // namespace
}  // namespace vesk::testing
