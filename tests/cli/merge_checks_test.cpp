// vesk merge trusts no record: every number of a shard's record is checked
// against the files it describes, the records of all shards must show one
// run of the same inputs, and a record or a file changed at random is
// refused or joins to exactly what --jobs writes, never to anything else.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/process.h"
#include "workbench/shard_record.h"

namespace vesk::testing {
namespace {

constexpr const char* kCorpus =
    "Стол стоит. Столы стоят. Раз два. Три стола. Четыре раза. Пять раз. Шесть раз. Семь столов.\n";

constexpr const char* kScript =
    "main()\nint n\nint g\nwhile(loadsent())\nn=n+1\ng=creategroup('подлежащее')\naddtogroup(g,0)\n"
    "g=creategroup('сказуемое')\naddtogroup(g,1)\noutveskax()\nprint(n,':',getsent())\nendwhile()\n"
    "print('всего ',n)\n";

constexpr int kShards = 3;

class MergeChecks : public ::testing::Test {
 public:  // the cases of a table edit the shards through it
  void SetUp() override {
    fs::copy(VESK_SOURCE_DIR "/tests/morphology/fixtures/stol", dir_.path() / "data");
    corpus_ = dir_.Write("corpus.txt", kCorpus);
    script_ = dir_.Write("s.vsk", kScript);
    const ProcessResult jobs = Run("jobs", {"--jobs", std::to_string(kShards)});
    ASSERT_EQ(jobs.status, 0) << jobs.err;
    for (int i = 0; i < kShards; ++i) {
      const std::string folder = Folder(i);
      dir_.Write(folder + "/out", "7 1 from an earlier run \r\n");  // not the shard's part
      const ProcessResult r = Run(folder, {"--shard", std::to_string(i) + "/" + std::to_string(kShards)});
      ASSERT_EQ(r.status, 0) << r.err;
      for (const char* file : {"shard.txt", "log.txt", "print.txt", "out"})
        kept_[folder + "/" + file] = dir_.Read(folder + "/" + file);
    }
  }

  static std::string Folder(int i) { return "s" + std::to_string(i); }
  ProcessResult Run(const std::string& out, std::vector<std::string> args, const std::string& data = "data") {
    std::vector<std::string> all = {"run", script_, "--text", corpus_, "--data", dir_ / data, "--out", dir_ / out};
    all.insert(all.end(), args.begin(), args.end());
    return RunVesk(all);
  }
  ProcessResult Merge(const std::string& out) {
    std::vector<std::string> all = {"merge"};
    for (int i = 0; i < kShards; ++i) all.push_back(dir_ / Folder(i));
    all.insert(all.end(), {"--out", dir_ / out});
    return RunVesk(all);
  }
  std::string Outputs(const std::string& folder) {
    std::string all;
    for (const char* file : {"/log.txt", "/print.txt", "/out"})
      all += std::string(file) + ":\n" + (fs::exists(dir_.path() / (folder + file)) ? dir_.Read(folder + file) : "-");
    return all;
  }
  // The shards' files as they ran.
  void Restore() {
    for (const auto& [name, bytes] : kept_) dir_.Write(name, bytes);
  }
  // A merge that must be refused (66, naming `named` and saying `cause`,
  // nothing written) or, when `may_join`, may join to what --jobs wrote.
  void ExpectRefused(const std::string& named, const std::string& cause, const std::string& what) {
    const ProcessResult r = Merge("joined");
    EXPECT_EQ(r.status, 66) << what << '\n' << r.err;
    EXPECT_NE(r.commentary.find(named), std::string::npos) << what << '\n' << r.commentary;
    EXPECT_NE(r.commentary.find(cause), std::string::npos) << what << '\n' << r.commentary;
    EXPECT_NE(r.commentary.find("nothing is written"), std::string::npos) << what << '\n' << r.commentary;
    EXPECT_FALSE(fs::exists(dir_.path() / "joined")) << what;
    fs::remove_all(dir_.path() / "joined");
  }
  // The record of shard `i` with `from` replaced by `to`, its checksum made anew.
  void EditRecord(int i, const std::string& from, const std::string& to) {
    std::string text = kept_[Folder(i) + "/shard.txt"];
    text = text.substr(0, text.rfind("record "));
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from << " in\n" << text;
    text.replace(at, from.size(), to);
    dir_.Write(Folder(i) + "/shard.txt", text + "record " + workbench::Checksum(text) + '\n');
  }
  // The value of a field of shard i's record ("out" gives "FROM TO CHECKSUM").
  std::string Field(int i, const std::string& key) {
    const std::string& text = kept_[Folder(i) + "/shard.txt"];
    const size_t at = text.find('\n' + key + ' ') + key.size() + 2;
    return text.substr(at, text.find('\n', at) - at);
  }

  TempFolder dir_;
  std::string corpus_;
  std::string script_;
  std::map<std::string, std::string> kept_;
};

TEST_F(MergeChecks, ShardsAsTheyRanJoinAsJobsWrites) {
  const ProcessResult r = Merge("joined");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(Outputs("joined"), Outputs("jobs"));
}

TEST_F(MergeChecks, EveryNumberIsCheckedAgainstTheFiles) {
  const std::string out1 = Field(1, "out");  // "FROM TO CHECKSUM"
  const std::string from1 = out1.substr(0, out1.find(' '));
  const std::string to1 = out1.substr(from1.size() + 1, out1.rfind(' ') - from1.size() - 1);
  struct Case {
    std::string what;
    void (*edit)(MergeChecks& t, const Case& c);
    std::string a, b;   // what the edit uses
    std::string named;  // the file the error names
    std::string cause;
  };
  auto record = [](MergeChecks& t, const Case& c) { t.EditRecord(1, c.a, c.b); };
  const Case cases[] = {
      {"an out length that ends inside a line", record, "out " + out1,
       "out " + from1 + ' ' + std::to_string(std::stoll(to1) - 3) + out1.substr(out1.rfind(' ')), "s1/out",
       "does not lie between line ends"},
      {"an out part that starts inside a line", record, "out " + out1,
       "out " + std::to_string(std::stoll(from1) + 2) + out1.substr(from1.size()), "s1/out",
       "does not lie between line ends"},
      {"an out part past the file's end", record, "out " + out1,
       "out " + from1 + ' ' + std::to_string(std::stoll(to1) + 28) + out1.substr(out1.rfind(' ')), "s1/out",
       "is not there"},
      {"fewer groups than out holds", record, "groups " + Field(1, "groups"), "groups 1", "s1/out",
       "the field 'groups'"},
      {"groups past any shard", record, "groups " + Field(1, "groups"), "groups 9223372036854775807", "s1/shard.txt",
       "the field 'groups' takes"},
      {"a record of only its shard and end",
       [](MergeChecks& t, const Case&) { t.dir_.Write("s1/shard.txt", "shard 1/3\nfinished yes\n"); }, "", "",
       "s1/shard.txt", "the field 'script' is missing"},
      {"a record of an earlier version",
       [](MergeChecks& t, const Case&) {
         t.dir_.Write("s1/shard.txt", "shard 1/3\nrun script 0123456789abcdef max-sentence 10000\nfinished yes\n");
       },
       "", "", "s1/shard.txt", "run the shard again"},
      {"a changed byte of print.txt",
       [](MergeChecks& t, const Case&) {
         std::string printed = t.kept_["s1/print.txt"];
         printed[3] = printed[3] == '1' ? '2' : '1';
         t.dir_.Write("s1/print.txt", printed);
       },
       "", "", "s1/print.txt", "has changed since the shard wrote it"},
      {"a record changed without its checksum",
       [](MergeChecks& t, const Case&) {
         std::string text = t.kept_["s0/shard.txt"];
         text.replace(text.find("groups "), 8, "groups 0");
         t.dir_.Write("s0/shard.txt", text);
       },
       "", "", "s0/shard.txt", "the record was changed"},
      {"a line put before the part of print.txt",
       [](MergeChecks& t, const Case&) { t.dir_.Write("s0/print.txt", "одна строка\r\n" + t.kept_["s0/print.txt"]); },
       "", "", "s0/print.txt", "the field 'print.txt' of its record does not match the file"},
  };
  for (const Case& c : cases) {
    Restore();
    c.edit(*this, c);
    ExpectRefused(c.named, c.cause, c.what);
  }
  Restore();
  ASSERT_EQ(Merge("joined").status, 0);
  EXPECT_EQ(Outputs("joined"), Outputs("jobs"));
}

// A shard run over other inputs than the others is refused, naming the field.
TEST_F(MergeChecks, ShardsOfOtherInputsAreRefused) {
  fs::create_directories(dir_.path() / "empty");
  fs::copy(dir_.path() / "data", dir_.path() / "changed");
  dir_.Write("changed/main.dic", dir_.Read("data/main.dic") + "\n");
  dir_.Write("mylists/mine.ves", "один\n");
  struct Case {
    std::vector<std::string> args;
    std::string field;
    std::string data = "data";
  };
  const Case cases[] = {
      {{}, "the field 'data'", "empty"},
      {{}, "the field 'data'", "changed"},
      {{"--lists", dir_ / "mylists"}, "the field 'lists'"},
      {{"--user-dic", dir_.Write("user.dic", "стул like стол\n")}, "the field 'user-dic'"},
      {{"--encoding", "utf-8"}, "the field 'options'"},
      {{"--max-sentence", "3"}, "the field 'options'"},
      {{"--guess"}, "the field 'options'"},
  };
  for (const Case& c : cases) {
    Restore();
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--shard", "1/3"});
    fs::remove_all(dir_.path() / "s1");
    const ProcessResult r = Run("s1", args, c.data);
    ASSERT_EQ(r.status, 0) << r.err;
    ExpectRefused("s1/shard.txt: error: this shard is of another run than", c.field, c.field + ' ' + c.data);
  }
  // The corpus edited in place to the same size.
  fs::remove_all(dir_.path() / "s1");
  std::string edited = kCorpus;
  edited.replace(edited.find("Раз"), 3, "Ток");
  dir_.Write("corpus.txt", edited);
  fs::last_write_time(corpus_, fs::last_write_time(corpus_) + std::chrono::seconds(5));
  ASSERT_EQ(Run("s1", {"--shard", "1/3"}).status, 0);
  ExpectRefused("s1/shard.txt: error: this shard is of another run than", "the field 'corpus'", "corpus");
  // The same data set in another place is the same input.
  dir_.Write("corpus.txt", kCorpus);
  fs::copy(dir_.path() / "data", dir_.path() / "copy");
  for (int i = 0; i < kShards; ++i) {
    fs::remove_all(dir_.path() / Folder(i));
    ASSERT_EQ(Run(Folder(i), {"--shard", std::to_string(i) + "/3"}, i == 1 ? "copy" : "data").status, 0);
  }
  const ProcessResult r = Merge("joined");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(Outputs("joined"), Outputs("jobs"));
}

// Changes at random, seeded: bytes of a record changed, dropped or added,
// its lines dropped, doubled or swapped; bytes of the output files changed,
// files cut or appended to. Each merge is refused or joins exactly as
// --jobs wrote.
TEST_F(MergeChecks, RandomChangesAreRefusedOrHarmless) {
  std::mt19937 random(20270102);
  auto below = [&random](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); };
  const std::string jobs = Outputs("jobs");
  const char* const files[] = {"shard.txt", "shard.txt", "log.txt", "print.txt", "out"};
  const std::string alphabet = "0123456789abcdef /\n-x";
  int refused = 0;
  int joined = 0;
  for (int n = 0; n < 160; ++n) {
    Restore();
    const std::string name = Folder(static_cast<int>(below(kShards))) + "/" + files[below(std::size(files))];
    std::string bytes = kept_[name];
    const size_t at = below(bytes.size());
    const size_t before = at == 0 ? std::string::npos : bytes.rfind('\n', at - 1);
    const size_t start = before == std::string::npos ? 0 : before + 1;
    const std::string line = bytes.substr(start, bytes.find('\n', start) - start + 1);  // the line of `at`
    switch (below(7)) {
      case 0: bytes[at] = alphabet[below(alphabet.size())]; break;
      case 1: bytes.erase(at, 1); break;
      case 2: bytes.insert(at, 1, alphabet[below(alphabet.size())]); break;
      case 3: bytes.resize(at); break;
      case 4: bytes.insert(start, line); break;
      case 5: bytes.erase(start, line.size()); break;
      default:  // swapped with the next line
        bytes.erase(start, line.size());
        bytes.insert(std::min(bytes.size(), bytes.find('\n', start) + 1), line);
    }
    dir_.Write(name, bytes);
    fs::remove_all(dir_.path() / "joined");
    const ProcessResult r = Merge("joined");
    const std::string what = name + " changed to\n" + bytes;
    if (r.status == 0) {
      ++joined;
      EXPECT_EQ(Outputs("joined"), jobs) << what;
    } else {
      ++refused;
      EXPECT_EQ(r.status, 66) << what << r.err;
      EXPECT_FALSE(fs::exists(dir_.path() / "joined")) << what;
    }
    if (::testing::Test::HasFailure()) break;
  }
  EXPECT_GT(refused, 0);
  EXPECT_GT(joined, 0);  // changes outside the shards' parts
}

}  // namespace
}  // namespace vesk::testing
