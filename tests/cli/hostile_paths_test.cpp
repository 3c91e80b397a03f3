// Paths given as a hostile or careless user gives them: an output that is
// one of the inputs (refused before anything is opened for writing, exit
// 64, naming both, the input untouched), an input that is not there or not
// of its kind (exit 66, naming it, nothing written), and names holding line
// ends (never a forged report line).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/files.h"
#include "support/process.h"

namespace vesk::testing {
namespace {

constexpr const char* kCorpus = "Мама мыла раму. Папа читал.\n";
constexpr const char* kScript =
    "main()\nwhile(loadsent())\ncreategroup('подлежащее')\noutveskax()\nendwhile()\nprint(1)\n";

// A folder with a script, a corpus, a list, a data directory and an output folder.
class HostilePaths : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_.Write("g.vsk", kScript);
    dir_.Write("corpus.txt", kCorpus);
    dir_.Write("c.conllu", kCorpus);
    dir_.Write("list.txt", "corpus.txt\n");
    dir_.Write("out", kCorpus);  // a corpus named as the syntax output file
    dir_.Write("data/types.par", "");
    fs::create_directories(dir_.path() / "results");
  }
  // vesk ARGS in the test's folder (the default output folder).
  ProcessResult Vesk(const std::vector<std::string>& args) {
    ProcessOptions options;
    options.cwd = dir_.path().string();
    options.timeout = milliseconds(30000);  // a run that reads its own output would not end
    return RunVesk(args, options);
  }
  TempFolder dir_;
};

TEST_F(HostilePaths, AnOutputNamingAnInputIsRefusedBeforeAnythingIsWritten) {
  struct Case {
    std::vector<std::string> args;  // after "run g.vsk --data data"
    std::string output, input;      // the two files the message names
  };
  const Case cases[] = {
      {{"--text", "out"}, "out", "corpus 'out'"},  // the default --out is here: it would read what it appends
      {{"--text", "corpus.txt", "--trace", "corpus.txt"}, "corpus.txt", "corpus 'corpus.txt'"},
      {{"--text", "c.conllu", "--results", "c.conllu"}, "c.conllu", "corpus 'c.conllu'"},
      {{"--text", "corpus.txt", "--trace", "g.vsk"}, "g.vsk", "script 'g.vsk'"},
      {{"--text", "corpus.txt", "--text", "out"}, "out", "corpus file 'out'"},  // several files, each checked
      {{"--text", "out", "--jobs", "2"}, "out", "corpus 'out'"},
      {{"--text", "corpus.txt", "--trace", "./results/../data/types.par"}, "types.par", "data file"},
      {{"--text-list", "list.txt", "--trace", "list.txt"}, "list.txt", "list of corpus files"},
      {{"--text-list", "list.txt", "--out", ".", "--trace", "corpus.txt"}, "corpus.txt", "corpus 'corpus.txt'"},
      {{"--text", "corpus.txt", "--trace", "data/user.dic"}, "data/user.dic", "user dictionary"},
      {{"--text", "corpus.txt", "--user-dic", "results/log.txt", "--out", "results"}, "log.txt", "user dictionary"},
      {{"--text", "results/print.txt", "--out", "results"}, "print.txt", "corpus"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"run", "g.vsk", "--data", "data"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    if (c.args[1] == "results/print.txt") dir_.Write("results/print.txt", kCorpus);
    const std::string where = ::testing::PrintToString(c.args);
    const ProcessResult r = Vesk(args);
    EXPECT_FALSE(r.timed_out) << where;
    EXPECT_EQ(r.status, 64) << where << r.err;
    EXPECT_EQ(r.out, "") << where;
    EXPECT_NE(r.commentary.find(c.output), std::string::npos) << where << r.commentary;
    EXPECT_NE(r.commentary.find("is the same file as the " + c.input), std::string::npos) << where << r.commentary;
    EXPECT_EQ(dir_.Read("corpus.txt"), kCorpus) << where;
    EXPECT_EQ(dir_.Read("c.conllu"), kCorpus) << where;
    EXPECT_EQ(dir_.Read("out"), kCorpus) << where;
    EXPECT_EQ(dir_.Read("g.vsk"), kScript) << where;
    EXPECT_EQ(dir_.Read("list.txt"), "corpus.txt\n") << where;
    EXPECT_FALSE(fs::exists(dir_.path() / "log.txt")) << where;
    EXPECT_FALSE(fs::exists(dir_.path() / "data/user.dic")) << where;
    EXPECT_FALSE(fs::exists(dir_.path() / "results/log.txt")) << where;
  }
  // With the output folder elsewhere, the same corpus named out runs.
  const ProcessResult r = Vesk({"run", "g.vsk", "--data", "data", "--text", "out", "--out", "results"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "1\n");
}

TEST_F(HostilePaths, AnInputThatIsNotThereIsAnErrorNamingIt) {
  dir_.Write("gone.list", "corpus.txt\nnothing.txt\n");
  dir_.Write("only-gone.list", "nothing.txt\n");
  struct Case {
    std::vector<std::string> args;
    std::string named;  // what the error line names
  };
  const Case cases[] = {
      {{"run", "g.vsk", "--data", "data", "--text", "nothing.txt"}, "vesk: nothing.txt: error: the corpus file"},
      {{"run", "g.vsk", "--data", "data", "--text", "results"},
       "vesk: results: error: the corpus file cannot be read: it is a directory"},
      {{"run", "g.vsk", "--data", "data", "--text-list", "only-gone.list"}, "vesk: nothing.txt: error:"},
      {{"run", "g.vsk", "--data", "data", "--text-list", "gone.list", "--jobs", "2"}, "vesk: nothing.txt: error:"},
      {{"run", "g.vsk", "--data", "data", "--text-list", "results"}, "cannot read the list of corpus files 'results'"},
      {{"run", "g.vsk", "--data", "dta", "--text", "corpus.txt"},
       "vesk: dta: error: the data directory cannot be used"},
      {{"run", "g.vsk", "--data", "corpus.txt"},
       "vesk: corpus.txt: error: the data directory cannot be used: it is not a directory"},
      {{"readings", "--data", "data", "--text", "nothing.txt", "--sentence", "1"}, "vesk: nothing.txt: error:"},
      {{"readings", "g.vsk", "--data", "data", "--text", "nothing.txt", "--sentence", "1"},
       "vesk: nothing.txt: error:"},
      {{"readings", "--data", "dta", "--text", "corpus.txt", "--sentence", "1"}, "vesk: dta: error:"},
      {{"analyse", "--data", "dta", "стол"}, "vesk: dta: error: the data directory cannot be used"},
      {{"check", "g.vsk", "--data", "dta"}, "vesk: dta: error: the data directory cannot be used"},
      {{"patterns", "--data", "corpus.txt"}, "vesk: corpus.txt: error: the data directory cannot be used"},
      {{"add-word", "гугл", "--like", "стол", "--data", "dta"}, "vesk: dta: error: the data directory cannot be used"},
  };
  for (const Case& c : cases) {
    const ProcessResult r = Vesk(c.args);
    const std::string where = ::testing::PrintToString(c.args);
    EXPECT_EQ(r.status, 66) << where << r.err;
    EXPECT_EQ(r.out, "") << where;
    EXPECT_NE(r.commentary.find(c.named), std::string::npos) << where << r.commentary;
    EXPECT_FALSE(fs::exists(dir_.path() / "log.txt")) << where;
    EXPECT_FALSE(fs::exists(dir_.path() / "print.txt")) << where;
  }
  // VESK_DATA names a data directory as --data does.
  std::vector<std::string> argv = VeskArgv({"analyse", "стол"});
  argv.insert(argv.begin(), {"/usr/bin/env", "VESK_DATA=" + dir_ / "dta"});
  EXPECT_EQ(RunProcess(argv).status, 66);
  // An empty corpus on purpose stays one.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"run", "g.vsk", "--data", "data", "--text", "/dev/null"},
        {"run", "g.vsk", "--data", "data"}}) {
    const ProcessResult r = Vesk(args);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "1\n");
  }
}

// A corpus named with line ends that spell the report lines: its warnings
// and errors stay one line each, so nothing reads as a report.
TEST_F(HostilePaths, NamesWithLineEndsForgeNoReportLines) {
  const std::string name = "x\nошибка в строке 7\nпроход №2\ny";
  dir_.Write(name, "Мама \xFF мыла раму.\n");  // a stray byte: a warning naming the corpus
  struct Case {
    std::vector<std::string> args;
    int status;
  };
  const Case cases[] = {
      {{"run", "g.vsk", "--data", "data", "--text", name, "--out", "results"}, 0},
      {{"run", "g.vsk", "--data", "data", "--text", name + "-gone", "--out", "results"}, 66},
      {{"run", "g.vsk", "--data", "data", "--text", name, "--trace", name}, 64},
      {{"run", name + ".vsk", "--data", "data"}, 66},
      {{"check", "g.vsk", "--data", name}, 66},
      {{"readings", "--data", "data", "--text", name, "--sentence", "9"}, 65},
  };
  for (const Case& c : cases) {
    const ProcessResult r = Vesk(c.args);
    const std::string where = ::testing::PrintToString(c.args);
    EXPECT_EQ(r.status, c.status) << where << r.err;
    EXPECT_EQ(r.report, "") << where;
    EXPECT_EQ(r.err.find("\nошибка"), std::string::npos) << where << r.err;
    if (c.status != 65) {  // the name is told, escaped
      EXPECT_NE(r.err.find("x\\nошибка в строке 7\\nпроход №2\\ny"), std::string::npos) << where << r.err;
    }
  }
}

}  // namespace
}  // namespace vesk::testing
