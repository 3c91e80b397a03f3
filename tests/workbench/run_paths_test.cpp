// The paths of a run checked before anything is written: inputs that are
// not there or not of their kind, and outputs that are one of the inputs,
// tried as a hostile or careless user would give them.
#include "workbench/run_paths.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/files.h"

namespace vesk::workbench {
namespace {

using vesk::testing::TempFolder;
using vesk::testing::WriteFile;
namespace fs = std::filesystem;

// A run's folder: a corpus, a script, a data directory with a word list,
// and an output folder.
class RunPaths : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_.Write("corpus.txt", "Мама мыла раму.");
    dir_.Write("s.vsk", "main()\n");
    dir_.Write("data/types.par", "");
    dir_.Write("data/lists/predl.ves", "");
    fs::create_directories(dir_.path() / "out");
    request_.corpus_path = dir_ / "corpus.txt";
    request_.data_dir = dir_ / "data/";
    request_.out_dir = dir_ / "out/";
  }
  // What checking the request with these further outputs finds.
  RunResult Check(const std::vector<RunFile>& outputs = {}) const {
    RunResult result;
    CheckRunPaths(request_, outputs, {{dir_ / "s.vsk", "the script"}}, result);
    return result;
  }

  TempFolder dir_;
  RunRequest request_;
};

TEST_F(RunPaths, AnOutputThatIsAnInputIsRefusedNamingBoth) {
  fs::create_hard_link(dir_.path() / "corpus.txt", dir_.path() / "hard.txt");
  fs::create_symlink(dir_.path() / "s.vsk", dir_.path() / "link.vsk");
  struct Case {
    const char* what;
    std::string output;  // a further output of the run (--trace, --results)
    std::string corpus;  // the corpus, when not corpus.txt
    std::string named;   // the input the message names
  };
  const Case cases[] = {
      {"the same path", dir_ / "corpus.txt", "", "corpus.txt"},
      {"a path through ..", dir_ / "out/../corpus.txt", "", "corpus.txt"},
      {"a hard link", dir_ / "hard.txt", "", "corpus.txt"},
      {"a symbolic link to the script", dir_ / "link.vsk", "", "s.vsk"},
      {"a data file", dir_ / "data/types.par", "", "types.par"},
      {"a word list", dir_ / "data/lists/predl.ves", "", "predl.ves"},
      {"the user dictionary, not there yet", dir_ / "data/user.dic", "", "user.dic"},
      {"the syntax output read as the corpus", "", dir_ / "out/out", "out"},
      {"the listing read as the corpus", "", dir_ / "out/log.txt", "log.txt"},
  };
  for (const Case& c : cases) {
    RunRequest saved = request_;
    if (!c.corpus.empty()) {
      WriteFile(c.corpus, "Раз. Два.");
      request_.corpus_path = c.corpus;
    }
    const RunResult r =
        Check(c.output.empty() ? std::vector<RunFile>{} : std::vector<RunFile>{{c.output, "the trace (--trace)"}});
    EXPECT_EQ(r.outcome, RunOutcome::kOutputOverInput) << c.what;
    EXPECT_NE(r.cause.find(c.named), std::string::npos) << c.what << ": " << r.cause;
    EXPECT_FALSE(r.failed_path.empty()) << c.what;
    request_ = saved;
  }
  EXPECT_EQ(vesk::testing::ReadFile(dir_.path() / "corpus.txt"), "Мама мыла раму.");  // nothing was opened
}

TEST_F(RunPaths, OutputsBesideTheInputsAreFine) {
  EXPECT_EQ(Check({{dir_ / "trace.jsonl", "the trace (--trace)"}}).outcome, RunOutcome::kFinished);
  // Devices are never the same as anything: a trace to /dev/null over the empty corpus /dev/null.
  request_.corpus_path = "/dev/null";
  EXPECT_EQ(Check({{"/dev/null", "the trace (--trace)"}}).outcome, RunOutcome::kFinished);
  // A run that writes no file (the readings view) compares nothing.
  request_.write_files = false;
  request_.corpus_path = dir_ / "out/out";
  WriteFile(dir_ / "out/out", "Раз.");
  EXPECT_EQ(Check().outcome, RunOutcome::kFinished);
}

TEST_F(RunPaths, ACorpusMustBeThereAndReadable) {
  ASSERT_EQ(::mkfifo((dir_ / "fifo").c_str(), 0600), 0);
  struct Case {
    std::string corpus;
    bool refused;
    const char* cause;
  };
  const Case cases[] = {
      {dir_ / "corpus.txt", false, ""},
      {"/dev/null", false, ""},    // an empty corpus on purpose
      {dir_ / "fifo", false, ""},  // a pipe is read as it comes (and not opened by the check)
      {dir_ / "nothing.txt", true, "No such file or directory"},
      {dir_ / "out", true, "it is a directory"},
      {dir_ / "corpus.txt/x", true, "Not a directory"},
  };
  for (const Case& c : cases) {
    const std::optional<PathProblem> problem = CheckCorpusPath(c.corpus);
    EXPECT_EQ(problem.has_value(), c.refused) << c.corpus;
    if (!problem) continue;
    EXPECT_EQ(problem->path, c.corpus);
    EXPECT_NE(problem->cause.find(c.cause), std::string::npos) << problem->cause;
  }
  // A list of corpora: the one missing file is named, wherever it stands.
  request_.corpus_files = {dir_ / "corpus.txt", dir_ / "gone.txt", dir_ / "corpus.txt"};
  RunResult r = Check();
  EXPECT_EQ(r.outcome, RunOutcome::kInputError);
  EXPECT_EQ(r.failed_path, dir_ / "gone.txt");
  // The editor's Open Text, cancelled, leaves "*.txt": an empty corpus there.
  request_.corpus_files.clear();
  request_.corpus_path = dir_ / "*.txt";
  EXPECT_EQ(Check().outcome, RunOutcome::kInputError);
  request_.missing_corpus_is_empty = true;
  EXPECT_EQ(Check().outcome, RunOutcome::kFinished);
}

TEST_F(RunPaths, ADataDirectoryMustBeADirectory) {
  EXPECT_EQ(CheckDataDir(dir_ / "data"), std::nullopt);
  EXPECT_EQ(CheckDataDir(dir_ / "data/"), std::nullopt);
  for (const std::string& wrong : {dir_ / "nowhere", dir_ / "corpus.txt", dir_ / "corpus.txt/"}) {
    const std::optional<PathProblem> problem = CheckDataDir(wrong);
    ASSERT_TRUE(problem) << wrong;
    EXPECT_NE(problem->cause.find("the data directory cannot be used"), std::string::npos) << problem->cause;
  }
}

}  // namespace
}  // namespace vesk::workbench
