// `vesk run` with the analysis object: the syntax output file, the output
// encodings, --progress, missing data files; and the example script end to
// end over the real data set.

#include "analysis_fixture.h"
#include "cli/subcommands.h"
#include "support/files.h"
#include "morphology/type_table.h"

namespace vesk::testing {
namespace {

// The lines of a syntax output file without their group numbers, which rise
// from run to run.
std::string WithoutNumbers(const std::string& out) {
  std::string text;
  size_t pos = 0;
  while (pos < out.size()) {
    const size_t blank = out.find(' ', pos);
    const size_t end = out.find('\n', pos);
    if (blank == std::string::npos || end == std::string::npos) break;
    text.append(out, blank, end + 1 - blank);
    pos = end + 1;
  }
  return text;
}

struct RunResult {
  int status;
  std::string out;  // standard output
  std::string err;  // standard error
};

RunResult RunInProcess(const std::vector<std::string>& words) {
  ProcessTypeTable().UnloadTypes();  // the type table of the run's data directory
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  const int status = cli::CmdRun(words);
  RunResult result{status, ::testing::internal::GetCapturedStdout(), ""};
  result.err = ::testing::internal::GetCapturedStderr();
  return result;
}

class RunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(dir_ / "out");
    // A copy of the data directory: a run empties DATA/print.txt.
    fs::copy(FixtureData(), dir_ / "data", fs::copy_options::recursive);
  }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  std::string Data() const { return Path("data") + "/"; }
  TempFolder folder_;
  const fs::path& dir_ = folder_.path();
};

constexpr const char* kGroupsScript =
    "main()\n"
    "int g\n"
    "while(loadsent())\n"
    "g=creategroup('подлежащее')\n"
    "addtogroup(g,0)\n"
    "addtogroup(g,1)\n"
    "outveskax()\n"
    "endwhile()\n"
    "print(getword(0))\n";

TEST_F(RunTest, GroupsAreAppendedToOut) {
  WriteFile(Path("s.vsk"), kGroupsScript);
  WriteFile(Path("c.txt"), "Мама мыла раму. Папа спит.\n");
  const std::vector<std::string> words = {Path("s.vsk"), "--text", Path("c.txt"), "--data",
                                          Data(),        "--out",  Path("out")};
  const int first = CVeskax::s_GroupCounter;
  RunResult r = RunInProcess(words);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "Папа\n");
  EXPECT_EQ(r.err, "");     // every data file is there; no progress off a terminal
  r = RunInProcess(words);  // a second run appends, numbers go on rising
  ASSERT_EQ(r.status, 0);
  auto line = [](int g, const std::string& words) { return std::to_string(g) + " 1 " + words + "\r\n"; };
  EXPECT_EQ(ReadFile(dir_ / "out" / "out"), line(first, "Мама мыла ") + line(first + 1, "Папа спит ") +
                                                line(first + 2, "Мама мыла ") + line(first + 3, "Папа спит "));
}

TEST_F(RunTest, Cp1251CorpusGivesCp1251Out) {
  WriteFile(Path("s.vsk"), kGroupsScript);
  WriteFile(Path("c.txt"), Cp("Мама мыла раму."));
  const RunResult r =
      RunInProcess({Path("s.vsk"), "--text", Path("c.txt"), "--data", Data(), "--out", Path("out"), "--progress"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "Мама\n");  // the terminal always gets UTF-8
  const std::string out = ReadFile(dir_ / "out" / "out");
  EXPECT_NE(out.find(Cp(" 1 Мама мыла \r\n")), std::string::npos) << out;
  EXPECT_NE(r.err.find("sentences ["), std::string::npos);  // --progress
  EXPECT_NE(r.err.find("1/1 100.0%"), std::string::npos) << r.err;
}

TEST_F(RunTest, MissingDataFilesAreWarnedAbout) {
  WriteFile(Path("s.vsk"), "main()\nprint(loadsent(),getword(1))\n");
  WriteFile(Path("c.txt"), "Мама.");
  fs::create_directory(Path("nodata"));  // there, but empty
  const RunResult r =
      RunInProcess({Path("s.vsk"), "--text", Path("c.txt"), "--data", Path("nodata"), "--out", Path("out")});
  EXPECT_EQ(r.status, 2);  // Мама is unknown, the full stop is word 0
  for (const char* file : {"main.dic", "end.mdl", "types.chn", "types.par", "predl.ves"})
    EXPECT_NE(r.err.find(file), std::string::npos) << file;
  EXPECT_NE(r.err.find("vesk: warning: "), std::string::npos);
  EXPECT_NE(r.err.find("ошибка в строке 1\nпроход №2\n"), std::string::npos) << r.err;
}

// With the real data set: nouns of common gender agree with masculine and
// feminine words, and a verb of the user dictionary (one line) agrees as a
// verb of the dictionary does.
TEST_F(RunTest, CommonGenderAndAUserVerbAgree) {
  const std::string data = VESK_REAL_DATA;
  if (!fs::exists(fs::path(data) / "main.dic")) GTEST_SKIP() << "no real data set at " << data;
  WriteFile(Path("s.vsk"),
            "main()\nstring r\nwhile(loadsent())\nr=getsent()\nprint(r,sinhro(0,1),sinhro(1,2))\nendwhile()\n");
  WriteFile(Path("c.txt"), "Наша коллега пришла. Наш коллега пришел. Бедный сирота плакал. Коллега гуглила.");
  WriteFile(Path("user.dic"), "гуглить like рулить\n");
  const RunResult r = RunInProcess(
      {Path("s.vsk"), "--text", Path("c.txt"), "--data", data, "--out", Path("out"), "--user-dic", Path("user.dic")});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out,
            "Наша коллега пришла. #2#1\n"
            " Наш коллега пришел. #1#1\n"
            " Бедный сирота плакал. #1#1\n"
            " Коллега гуглила.#1#0\n");  // no line end after the last sentence
}

// The example over the sample with the real data set, from UTF-8 and from a
// code page 1251 copy.
TEST_F(RunTest, ExampleScriptOverTheSample) {
  const std::string data = VESK_REAL_DATA;
  if (!fs::exists(fs::path(data) / "main.dic")) GTEST_SKIP() << "no real data set at " << data;
  const std::string script = std::string(VESK_SOURCE_DIR) + "/examples/subject_predicate.vsk";
  const std::string sample = std::string(VESK_SOURCE_DIR) + "/examples/sample.txt";
  const RunResult utf8 = RunInProcess({script, "--text", sample, "--data", data, "--out", Path("out")});
  ASSERT_EQ(utf8.status, 0) << utf8.err;
  for (const char* expected :
       {"подлежащее: Собачка (ед. ч.), сказуемое: поджала", "подлежащее: Лев (ед. ч.), сказуемое: подошел",
        "подлежащее: Они (мн. ч.), сказуемое: лежали", "подлежащее: он (ед. ч.), сказуемое: удержался",
        // The nearest agreeing verb, not the first of
        // the sentence (Ноги не ходили, глаза не видели).
        "подлежащее: глаза (мн. ч.), сказуемое: видели", "подлежащее: уши (мн. ч.), сказуемое: слышали",
        "подлежащее: Вася (ед. ч.), сказуемое: принес"})
    EXPECT_NE(utf8.out.find(expected), std::string::npos) << expected;
  EXPECT_NE(utf8.out.find("Предложений: 78, пар подлежащее-сказуемое: "), std::string::npos);
  const std::string out = ReadFile(dir_ / "out" / "out");
  EXPECT_NE(out.find(" 1 Собачка \r\n"), std::string::npos);
  EXPECT_NE(out.find(" 2 не удержался \r\n"), std::string::npos);
  EXPECT_NE(out.find(" 2 пошли играть \r\n"), std::string::npos);

  fs::create_directories(dir_ / "out1251");
  WriteFile(Path("sample1251.txt"), Cp(ReadFile(sample)));
  const RunResult cp =
      RunInProcess({script, "--text", Path("sample1251.txt"), "--data", data, "--out", Path("out1251")});
  ASSERT_EQ(cp.status, 0) << cp.err;
  EXPECT_EQ(cp.out, utf8.out);
  EXPECT_EQ(WithoutNumbers(Utf(ReadFile(dir_ / "out1251" / "out"))), WithoutNumbers(out));
}

}  // namespace
}  // namespace vesk::testing
