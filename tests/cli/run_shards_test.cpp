// vesk run --shard I/N and vesk merge: the folders of the shards joined as
// --jobs N writes its outputs, and refused when they do not belong
// together; several corpus files, each a corpus of its own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/files.h"
#include "support/process.h"

namespace vesk::testing {
namespace {

// Drives the built vesk program and compares whole outputs instead of calling its code directly.
// The fixture prepares a corpus, a script and an empty data directory; Run and Merge turn folder
// names into paths under the temporary folder, so shard runs leave folders that Merge can then be
// given by the same names. Outputs flattens a folder into one string, which lets two ways of
// running be compared in a single check. Later tests swap in several corpus files, a file list or
// bad arguments, and check printed text, status and error lines.
constexpr const char* kCorpus =
    "Один раз. Два раза. Три раза. Четыре раза. Пять раз. Шесть раз. Семь раз. Восемь раз. Девять раз.\n";

// The count n makes sentence order visible in the output, and the last line prints the total, so
// lost, repeated or reordered sentences change the text being compared.
constexpr const char* kScript =
    "main()\nint n\nint g\nwhile(loadsent())\nn=n+1\ng=creategroup('подлежащее')\naddtogroup(g,0)\n"
    "outveskax()\nprint(n,':',getsent())\nendwhile()\nprint('всего ',n)\n";

class RunShards : public ::testing::Test {
 protected:
  void SetUp() override {
    corpus_ = dir_.Write("corpus.txt", kCorpus);
    script_ = dir_.Write("s.vsk", kScript);
    std::filesystem::create_directory(dir_ / "data");  // an empty data directory: empty tables
  }

  // An empty `script` selects the fixture's script_. `args` goes after the common options, and
  // `out` is a folder name relative to dir_, to be reused in Merge or Outputs.
  ProcessResult Run(const std::string& out, std::vector<std::string> args, const std::string& script = "") {
    std::vector<std::string> all = {"run", script.empty() ? script_ : script, "--data", dir_ / "data"};
    all.insert(all.end(), {"--out", dir_ / out});
    all.insert(all.end(), args.begin(), args.end());
    return RunVesk(all);
  }
  ProcessResult Merge(std::vector<std::string> folders, const std::string& out) {
    std::vector<std::string> all = {"merge"};
    for (const std::string& folder : folders) all.push_back(dir_ / folder);
    all.push_back("--out");
    all.push_back(dir_ / out);
    return RunVesk(all);
  }
  // The three output files of a folder, for comparing.
  std::string Outputs(const std::string& folder) {
    std::string all;
    // A missing file is entered as "-" under its name, so a file present in one folder and absent
    // from the other makes the strings differ.
    for (const char* file : {"/log.txt", "/print.txt", "/out"})
      all += std::string(file) + ":\n" + (fs::exists(dir_.path() / (folder + file)) ? dir_.Read(folder + file) : "-");
    return all;
  }

  TempFolder dir_;
  std::string corpus_;
  std::string script_;
};

TEST_F(RunShards, MergedShardsAreWhatJobsWrites) {
  for (const std::string n : {"2", "3"}) {
    const ProcessResult jobs = Run("jobs" + n, {"--text", corpus_, "--jobs", n});
    ASSERT_EQ(jobs.status, 0) << jobs.err;
    std::string printed;
    std::vector<std::string> folders;
    // For n = 3 the folders are listed as shard3-2, shard3-1, shard3-0, so merge has to put the
    // parts in order itself.
    for (int i = std::stoi(n) - 1; i >= 0; --i) {  // given in any order
      const std::string folder = "shard" + n + "-" + std::to_string(i);
      // The folder of --jobs has no such earlier line, so the comparison after the merge fails if
      // this one is carried along.
      dir_.Write(folder + "/out", "7 1 from an earlier run \r\n");  // not the shard's part
      const ProcessResult r = Run(folder, {"--text", corpus_, "--shard", std::to_string(i) + "/" + n});
      ASSERT_EQ(r.status, 0) << r.err;
      // Prepending undoes the descending loop: the text ends up in order from shard 0 upward, as
      // the --jobs run prints it.
      printed = r.out + printed;
      folders.push_back(folder);
    }
    EXPECT_EQ(printed, jobs.out) << n;
    const ProcessResult merged = Merge(folders, "merged" + n);
    EXPECT_EQ(merged.status, 0) << merged.err;
    EXPECT_EQ(Outputs("merged" + n), Outputs("jobs" + n)) << n;
  }
}

TEST_F(RunShards, MergeRefusesFoldersThatDoNotMakeOneRun) {
  // The folder is named after the digit before the slash, giving s0, s1 and s2.
  for (const std::string shard : {"0/3", "1/3", "2/3"})
    Run("s" + std::string(1, shard[0]), {"--text", corpus_, "--shard", shard});
  // Has a valid index, 1, but another shard count, while `other` below keeps 1/3 and differs in
  // its script.
  Run("two", {"--text", corpus_, "--shard", "1/2"});
  Run("other", {"--text", corpus_, "--shard", "1/3"}, dir_.Write("o.vsk", "main()\nprint(1)\n"));
  fs::copy(dir_.path() / "s2", dir_.path() / "unfinished");
  const std::string record = dir_.Read("unfinished/shard.txt");
  // Everything from "finished yes" on is replaced, so the copy differs from s2 in its finished
  // state and keeps the rest of the record before it.
  dir_.Write("unfinished/shard.txt", record.substr(0, record.find("finished yes")) + "finished no\n");
  fs::create_directories(dir_.path() / "plain");
  struct Case {
    std::vector<std::string> folders;
    std::string error;  // what the error line says
  };
  // Each set has one fault. The duplicate case also includes s2, so that no missing shard can be
  // reported in its place.
  const Case cases[] = {
      {{"s0", "s1"}, "shard 2 of 3 is missing"},
      {{"s0", "s1", "s1", "s2"}, "shard 1 is given twice"},
      {{"s0", "s1", "unfinished"}, "unfinished/shard.txt: error: shard 2 did not finish"},
      {{"s0", "two", "s2"}, "two/shard.txt: error: this shard is of another run"},
      {{"s0", "other", "s2"}, "other/shard.txt: error: this shard is of another run"},
      {{"s0", "plain", "s2"}, "plain/shard.txt: error: there is no record of a shard here"},
  };
  for (const Case& c : cases) {
    // The cases share one output folder, which must still be absent after each refusal.
    const ProcessResult r = Merge(c.folders, "joined");
    EXPECT_EQ(r.status, 66) << c.error;
    EXPECT_NE(r.commentary.find(c.error), std::string::npos) << r.commentary;
    EXPECT_NE(r.commentary.find("nothing is written"), std::string::npos) << r.commentary;
    EXPECT_FALSE(fs::exists(dir_.path() / "joined")) << c.error;
  }
}

// sentnum() counts the sentences of all corpus files, as one corpus, with
// the files on workers and with a shard of the files alone.
TEST_F(RunShards, SentnumCountsAcrossCorpusFiles) {
  const std::string a = dir_.Write("a.txt", "Первый файл. Тут всё.\n");
  const std::string b = dir_.Write("b.txt", "Второй файл. Ещё. И ещё.\n");
  const std::string script = dir_.Write("n.vsk", "main()\nwhile(loadsent())\nprint(sentnum())\nendwhile()\n");
  // Listing a.txt twice makes 2 + 3 + 2 = 7 sentences; a repeated file counts again.
  const std::vector<std::string> files = {"--text", a, "--text", b, "--text", a};
  const ProcessResult all = Run("all", files, script);
  ASSERT_EQ(all.status, 0) << all.err;
  EXPECT_EQ(all.out, "1\n2\n3\n4\n5\n6\n7\n");
  std::vector<std::string> jobs = files;
  jobs.insert(jobs.end(), {"--jobs", "3"});
  EXPECT_EQ(Run("jobs", jobs, script).out, all.out);
  std::vector<std::string> last = files;
  last.insert(last.end(), {"--shard", "2/3"});
  // The third of three shards gets the third file, and its numbering starts at 6 because the first
  // two files hold 2 + 3 = 5 sentences.
  EXPECT_EQ(Run("last", last, script).out, "6\n7\n");
}

TEST_F(RunShards, CorpusFilesAreCorporaOfTheirOwn) {
  const std::string a = dir_.Write("a.txt", "Первый файл. Тут всё.\n");
  const std::string b = dir_.Write("b.txt", "Второй файл. Ещё. И ещё.\n");
  // The blank line in the list must not count as a file, since the output has to equal that of the
  // three --text options.
  const std::string list = dir_.Write("list.txt", a + "\n" + b + "\n\n" + a + "\n");
  const ProcessResult texts = Run("texts", {"--text", a, "--text", b, "--text", a});
  ASSERT_EQ(texts.status, 0) << texts.err;
  // The script starts afresh for each file: n restarts at 1 and a total is printed per file. The
  // letter ё of the corpus comes out as е.
  EXPECT_EQ(texts.out,
            "1:Первый файл. \n2: Тут все. \nвсего 2\n1:Второй файл. \n2: Еще. \n3: И еще. \nвсего 3\n"
            "1:Первый файл. \n2: Тут все. \nвсего 2\n");
  // The argument count, 2 or 4, gives each variant its own output folder, list2 or list4.
  for (std::vector<std::string> args :
       {std::vector<std::string>{"--text-list", list}, {"--text-list", list, "--jobs", "2"}}) {
    const ProcessResult r = Run("list" + std::to_string(args.size()), args);
    EXPECT_EQ(r.out, texts.out) << args.size();
    EXPECT_EQ(Outputs("list" + std::to_string(args.size())), Outputs("texts"));
  }
  // The unreadable file stands between two good ones, so the empty output checked below shows that
  // not even the first file's lines are printed.
  const ProcessResult missing = Run("missing", {"--text", a, "--text", dir_ / "gone.txt", "--text", b});
  EXPECT_EQ(missing.status, 66);
  EXPECT_NE(missing.commentary.find("gone.txt: error: the corpus file cannot be read"), std::string::npos)
      << missing.commentary;
  EXPECT_EQ(missing.out, "");
  EXPECT_EQ(Run("x", {"--text-list", dir_ / "no-list.txt"}).status, 66);
}

// Hundreds of corpus files on a few file descriptors: the outputs of the
// files wait in one spool per worker, not one per file.
TEST_F(RunShards, ManyCorpusFilesNeedFewFiles) {
  std::string list;
  for (int i = 0; i < 300; ++i) list += dir_.Write("many/" + std::to_string(i) + ".txt", "Раз. Два.\n") + "\n";
  // The limit set in the shell carries over to vesk, and exec puts vesk in the shell's place, so
  // the status is its own.
  std::string line = "ulimit -n 64; exec";
  for (const std::string& word : VeskArgv({"run", script_, "--text-list", dir_.Write("many.list", list), "--jobs", "2",
                                           "--data", dir_ / "data", "--out", dir_ / "out"}))
    line += " '" + word + "'";
  const ProcessResult r = RunProcess({"/bin/sh", "-c", line});
  EXPECT_EQ(r.status, 0) << r.err;
  size_t totals = 0;
  // Stepping one past each match lets find move on to the next. Every file holds two sentences, so
  // "всего 2" is expected once per file, 300 times.
  for (size_t at = 0; (at = r.out.find("всего 2\n", at)) != std::string::npos; ++at) ++totals;
  EXPECT_EQ(totals, 300u);
}

TEST_F(RunShards, WrongShardsAreUsageErrors) {
  // The first element spells out its type because the type of the list cannot be deduced from
  // nested braces alone. Shard numbers start at 0, so 3/3 is already out of range.
  for (std::vector<std::string> args : {std::vector<std::string>{"--shard", "3/3"},
                                        {"--shard", "1/0"},
                                        {"--shard", "x"},
                                        {"--shard", "-1/2"},
                                        {"--shard", "0/2", "--jobs", "2"},
                                        {"--text", corpus_, "--text-list", corpus_},
                                        {"--shard", "0/2", "--profile"}}) {
    const ProcessResult r = Run("out", args);
    // The message reads args[1], so every case added here needs at least two arguments.
    EXPECT_EQ(r.status, 64) << args[0] << ' ' << args[1];
    EXPECT_FALSE(fs::exists(dir_.path() / "out/shard.txt"));
  }
}

}  // namespace
}  // namespace vesk::testing
