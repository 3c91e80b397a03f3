// vesk run --jobs N: the corpus cut into shards run on threads, the outputs
// joined in corpus order; an error or Ctrl-C ends every worker.
#include <signal.h>

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/process.h"

namespace vesk::testing {
namespace {

// Nine sentences; the shards of two, three and four jobs cut between them.
constexpr const char* kCorpus =
    "Один раз. Два раза. Три раза. Четыре раза. Пять раз. Шесть раз. Семь раз. Восемь раз. Девять раз.\n";

// A group and a printed line per sentence, a total at the end; the sentence
// `failing` (the eighth unless told) fails at line 10 (from 1) when `fail`
// is set. The sentence `slow` (none unless told) takes a while, so that its
// shard ends after the others.
std::string Script(bool fail, const std::string& failing = " Восемь раз. ", const std::string& slow = "") {
  return std::string("main()\nint n\nint g\nint x\nstring s\nwhile(loadsent())\nn=n+1\ns=getsent()\n") +
         (fail ? "if1(s=='" + failing + "')\nx=print(1)\nendif()\n" : "") +
         (!slow.empty() ? "if1(s=='" + slow + "')\nwhile(x<500000)\nx=x+1\nendwhile()\nendif()\n" : "") +
         "g=creategroup('подлежащее')\naddtogroup(g,0)\noutveskax()\nprint(n,':',s)\nendwhile()\n"
         "print('всего ',n)\n";
}

class RunJobs : public ::testing::Test {
 protected:
  void SetUp() override {
    corpus_ = dir_.Write("corpus.txt", kCorpus);
    std::filesystem::create_directory(dir_ / "data");  // an empty data directory: empty tables
  }

  // vesk run SCRIPT --text CORPUS --data DIR/data --out DIR/NAME ARGS.
  ProcessResult Run(const std::string& script, const std::string& name, std::vector<std::string> args) {
    std::vector<std::string> all = {"run", script, "--text", corpus_, "--data", dir_ / "data", "--out", dir_ / name};
    all.insert(all.end(), args.begin(), args.end());
    return RunVesk(all);
  }
  std::string Read(const std::string& name) { return dir_.Read(name); }

  TempFolder dir_;
  std::string corpus_;
};

// The printed lines without the totals and the numbers that restart per shard.
std::string Sentences(const std::string& out, int& totals, int& sum) {
  std::string sentences;
  size_t at = 0;
  for (size_t end; (end = out.find('\n', at)) != std::string::npos; at = end + 1) {
    const std::string line = out.substr(at, end - at);
    if (line.rfind("всего ", 0) == 0) {
      ++totals;
      sum += std::stoi(line.substr(std::string("всего ").size()));
    } else {
      sentences += line.substr(line.find(':')) + '\n';
    }
  }
  return sentences;
}

TEST_F(RunJobs, ShardsAreJoinedInCorpusOrder) {
  const std::string script = dir_.Write("s.vsk", Script(false));
  const ProcessResult whole = Run(script, "whole", {});
  ASSERT_EQ(whole.status, 0) << whole.err;
  const ProcessResult one = Run(script, "one", {"--jobs", "1"});
  EXPECT_EQ(one.out, whole.out);
  for (const std::string file : {"/out", "/print.txt", "/log.txt"}) EXPECT_EQ(Read("one" + file), Read("whole" + file));
  int totals = 0, sum = 0;
  const std::string sentences = Sentences(whole.out, totals, sum);
  struct Case {
    const char* jobs;
    int shards;  // shards with text: one total each
  };
  for (const Case c : {Case{"2", 2}, Case{"3", 3}, Case{"4", 4}, Case{"12", 9}}) {
    const std::string name = std::string("jobs") + c.jobs;
    const ProcessResult r = Run(script, name, {"--jobs", c.jobs});
    ASSERT_EQ(r.status, 0) << r.err;
    totals = sum = 0;
    EXPECT_EQ(Sentences(r.out, totals, sum), sentences) << c.jobs;
    EXPECT_EQ(totals, c.shards) << c.jobs;
    EXPECT_EQ(sum, 9) << c.jobs;
    // Group numbers run on from shard to shard: out is the whole run's.
    EXPECT_EQ(Read(name + "/out"), Read("whole/out")) << c.jobs;
    EXPECT_EQ(Read(name + "/log.txt"), Read("whole/log.txt")) << c.jobs;
    std::string printed = r.out;
    for (size_t at = 0; (at = printed.find('\n', at)) != std::string::npos; at += 2) printed.insert(at, "\r");
    EXPECT_EQ(Read(name + "/print.txt"), printed) << c.jobs;
  }
}

// (The corpus read whole and cut, or, larger than a block, cut into byte
// ranges of the file.)
TEST_F(RunJobs, AnErrorEndsTheRunWithItsShardsReport) {
  const std::string script = dir_.Write("s.vsk", Script(true));
  const ProcessResult whole = Run(script, "whole", {});
  for (const char* block : {"0", "16"}) {
    const std::string name = std::string("jobs") + block;
    const ProcessResult r = Run(script, name, {"--jobs", "3", "--block-size", block});
    EXPECT_EQ(r.status, 2) << block;
    EXPECT_EQ(r.report, whole.report) << block;
    EXPECT_EQ(r.report, "ошибка в строке 9\nпроход №2\n") << block;
    EXPECT_NE(r.commentary.find("s.vsk:10: error: "), std::string::npos) << r.commentary;
    EXPECT_NE(r.commentary.find("vesk: the error is in shard 2, which begins with sentence 8 of the corpus"),
              std::string::npos)
        << r.commentary;
    EXPECT_EQ(r.out, "") << block;
    // The groups up to the error, as the whole run wrote them.
    EXPECT_EQ(Read(name + "/out"), Read("whole/out")) << block;
    EXPECT_FALSE(fs::exists(dir_.path() / (name + "/print.txt"))) << block;
  }
}

// out is joined while the workers run, each shard once the shards before it
// have ended: whether the first shard ends last or the last shard does,
// with or without an error in a middle shard, out is what the whole run
// writes.
TEST_F(RunJobs, OutIsJoinedInCorpusOrderWhateverOrderTheShardsEndIn) {
  struct Case {
    const char* what;
    bool fail;
    const char* failing;
    const char* slow;
  };
  const Case cases[] = {
      {"the first shard slow", false, "", "Один раз. "},
      {"the last shard slow", false, "", " Девять раз. "},
      {"the first shard slow, an error in a middle shard", true, " Пять раз. ", "Один раз. "},
      {"the last shard slow, an error in a middle shard", true, " Пять раз. ", " Девять раз. "},
  };
  for (const Case& c : cases) {
    const std::string script = dir_.Write("slow.vsk", Script(c.fail, c.failing, c.slow));
    const ProcessResult whole = Run(script, "slow-whole", {});
    ASSERT_EQ(whole.status, c.fail ? 2 : 0) << c.what << whole.err;
    for (const char* block : {"0", "16"}) {
      const std::string name = std::string("slow-jobs") + block;
      const ProcessResult r = Run(script, name, {"--jobs", "4", "--block-size", block});
      const std::string what = std::string(c.what) + ", blocks of " + block;
      EXPECT_EQ(r.status, whole.status) << what << r.err;
      EXPECT_EQ(r.report, whole.report) << what;
      EXPECT_EQ(Read(name + "/out"), Read("slow-whole/out")) << what;
      EXPECT_EQ(fs::exists(dir_.path() / (name + "/print.txt")), !c.fail) << what;
      if (c.fail) {
        EXPECT_NE(r.commentary.find("vesk: the error is in shard 1, which begins with sentence 4 of the corpus"),
                  std::string::npos)
            << what << r.commentary;
      }
    }
    fs::remove_all(dir_.path() / "slow-whole");
    for (const char* block : {"0", "16"}) fs::remove_all(dir_.path() / (std::string("slow-jobs") + block));
  }
}

TEST_F(RunJobs, CtrlCStopsEveryWorker) {
  const std::string script = dir_.Write("s.vsk", "main()\nint i\nloadsent()\nstop()\nwhile(#2==#2)\ni=1\nendwhile()\n");
  Child child(
      VeskArgv({"run", script, "--text", corpus_, "--data", dir_ / "data", "--out", dir_ / "out", "--jobs", "2"}));
  ASSERT_TRUE(child.Started());
  ASSERT_TRUE(child.WaitForStderr("-- stop\n"));
  child.Signal(SIGINT);
  const ProcessResult r = child.Finish();
  EXPECT_FALSE(r.timed_out);
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(r.out, "");
}

// What the shards wrote to out before Ctrl-C is kept as a run of one job
// keeps it: in corpus order, up to the first shard that was stopped, its
// own groups included (none after it, which would leave a gap).
TEST_F(RunJobs, CtrlCKeepsWhatTheShardsWroteUpToTheFirstStopped) {
  const std::string script =
      dir_.Write("s.vsk",
                 "main()\nint i\nint g\nstring s\nloadsent()\ns=getsent()\ng=creategroup('подлежащее')\n"
                 "addtogroup(g,0)\noutveskax()\nstop()\nwhile(#2==#2)\ni=1\nendwhile()\n");
  Child child(
      VeskArgv({"run", script, "--text", corpus_, "--data", dir_ / "data", "--out", dir_ / "out", "--jobs", "2"}));
  ASSERT_TRUE(child.Started());
  ASSERT_TRUE(child.WaitForStderr("Один раз."));  // shard 0 has written its group and stopped
  child.Signal(SIGINT);
  const ProcessResult r = child.Finish();
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(r.out, "");
  // What one run writes for the first sentence alone.
  const std::string first =
      dir_.Write("first.vsk", "main()\nint g\nloadsent()\ng=creategroup('подлежащее')\naddtogroup(g,0)\noutveskax()\n");
  ASSERT_EQ(Run(first, "first", {}).status, 0);
  EXPECT_EQ(Read("out/out"), Read("first/out"));
  EXPECT_FALSE(Read("out/out").empty());
}

TEST_F(RunJobs, ProgressCountsTheSentencesOfAllWorkers) {
  const std::string script = dir_.Write("s.vsk", Script(false));
  for (const char* block : {"1048576", "16"}) {
    const ProcessResult r =
        Run(script, std::string("out") + block, {"--jobs", "3", "--progress", "--block-size", block});
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.err.find(" 9/9 100.0%\n"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("/3 "), std::string::npos) << r.err;  // never one shard's count alone
  }
}

// Every sentence of a shard reads as in the whole corpus, on a text of
// marks, spaces, punctuation, abbreviations and numbers mixed at random.
TEST_F(RunJobs, ShardsKeepTheSentencesOfTheWholeCorpus) {
  const char* pieces[] = {"Аа", "бб", "Вв", " ",    "  ",   ". ",   "! ",   ". . ", "?! ", "(",
                          "«",  ")",  "1",  "3.14", "т.е.", "\r\n", "... ", "X",    "y"};
  unsigned seed = 7;
  std::string text;
  for (int i = 0; i < 3000; ++i) {
    seed = seed * 1103515245u + 12345u;
    text += pieces[(seed >> 16) % std::size(pieces)];
  }
  corpus_ = dir_.Write("mixed.txt", text);
  const std::string script = dir_.Write("s.vsk", "main()\nwhile(loadsent())\nprint('|',getsent(),'|')\nendwhile()\n");
  const ProcessResult whole = Run(script, "whole", {});
  ASSERT_EQ(whole.status, 0);
  for (const char* jobs : {"2", "5", "13"}) {
    EXPECT_EQ(Run(script, "jobs", {"--jobs", jobs}).out, whole.out) << jobs;
    EXPECT_EQ(Run(script, "ranges", {"--jobs", jobs, "--block-size", "64"}).out, whole.out) << jobs;
  }
}

// sentnum() counts the sentences of the whole corpus, whatever the shards:
// under --jobs and, joined, under --shard I/N.
TEST_F(RunJobs, SentnumCountsInTheWholeCorpus) {
  const std::string script = dir_.Write("n.vsk", "main()\nwhile(loadsent())\nprint(sentnum(),getsent())\nendwhile()\n");
  const ProcessResult whole = Run(script, "whole", {});
  ASSERT_EQ(whole.status, 0) << whole.err;
  EXPECT_EQ(whole.out.rfind("1Один раз. \n2 Два раза. \n", 0), 0u) << whole.out;
  EXPECT_NE(whole.out.find("\n9 Девять раз."), std::string::npos) << whole.out;
  for (const char* jobs : {"2", "3", "4"}) {
    EXPECT_EQ(Run(script, "jobs", {"--jobs", jobs}).out, whole.out) << jobs;
    EXPECT_EQ(Run(script, "ranges", {"--jobs", jobs, "--block-size", "16"}).out, whole.out) << jobs;
  }
  std::string joined;
  for (int i = 0; i < 4; ++i) {
    const std::string shard = std::to_string(i) + "/4";
    const ProcessResult r = Run(script, "shard" + std::to_string(i), {"--shard", shard});
    EXPECT_EQ(r.status, 0) << shard << r.err;
    joined += r.out;
  }
  EXPECT_EQ(joined, whole.out);
}

// Shards without text do not run, but a script over an empty corpus runs once.
TEST_F(RunJobs, AnEmptyCorpusRunsOnce) {
  const std::string script = dir_.Write("s.vsk", Script(false));
  corpus_ = dir_.Write("empty.txt", "");
  const ProcessResult r = Run(script, "out", {"--jobs", "3"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "всего 0\n");
}

TEST_F(RunJobs, WrongJobsAreUsageErrors) {
  const std::string script = dir_.Write("s.vsk", Script(false));
  for (std::vector<std::string> args : {std::vector<std::string>{"--jobs", "0"},
                                        {"--jobs", "x"},
                                        {"--jobs", "2000"},
                                        {"--jobs", "2", "--profile"},
                                        {"--jobs", "2", "--trace", "-"}}) {
    const ProcessResult r = Run(script, "out", args);
    EXPECT_EQ(r.status, 64) << args[1];
    EXPECT_NE(r.commentary.find("vesk: --"), std::string::npos) << r.commentary;
  }
}

}  // namespace
}  // namespace vesk::testing
