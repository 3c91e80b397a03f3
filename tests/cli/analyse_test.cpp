// vesk analyse, driven in-process over the small data set of the morphology
// tests (tests/morphology/fixtures/stol) and over data made here.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/process.h"

namespace vesk::testing {
namespace {

const std::string kStol = VESK_SOURCE_DIR "/tests/morphology/fixtures/stol";

using Outcome = ProcessResult;

// The words come by value, so putting the subcommand in front leaves the caller's list alone.
Outcome Analyse(std::vector<std::string> words, const ProcessOptions& options = {}) {
  words.insert(words.begin(), "analyse");
  return RunVesk(words, options);
}

TEST(Analyse, OneLinePerReadingAndADashForNone) {
  // Arguments in UTF-8 and in raw 1251 bytes may be mixed, and both are shown as UTF-8. The second
  // and third columns number the reading and count them: Стола has readings 0 and 1 of 2. A word
  // without readings leaves the status at 0.
  Outcome o = Analyse({"--data", kStol, "Стола", "xyz", "\xF1\xF2\xEE\xEB"});  // the last: стол in 1251
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.err, "");
  EXPECT_EQ(o.out,
            "Стола\t0\t2\tстол\tстол\tрд\tмс\t1 1 1 2 0 0 0 0 0 0 0 0 0 0\n"
            "Стола\t1\t2\tстол\tстол\tмн\tмс\t1 1 2 1 0 0 0 0 0 0 0 0 0 0\n"
            "xyz\t-\n"
            "стол\t0\t1\tстол\tстол\tим\tмс\t1 1 1 1 0 0 0 0 0 0 0 0 0 0\n");
}

// Only the lookup replaces ё: ёлка is found as елка, stem ел plus ending ка. The first column
// keeps the word as typed, with its ё and capital, while the fourth shows елка.
TEST(Analyse, YoBecomesYeBeforeTheAnalysis) {
  TempFolder dir;
  dir.Write("main.dic", "\xE5\xEB 0 \xE6\xF0\n");  // ел 0 жр
  dir.Write("end.mdl", "\xEA\xE0 \xE8\xEC 0 \n");  // ка им 0
  dir.Write("types.chn", "\xE8\xEC x010100000000000\n");
  Outcome o = Analyse({"--data", dir.path().string(), "ёлка", "Ёлка"});
  EXPECT_EQ(o.out,
            "ёлка\t0\t1\tелка\tел\tим\tжр\t1 0 1 0 0 0 0 0 0 0 0 0 0 0\n"
            "Ёлка\t0\t1\tелка\tел\tим\tжр\t1 0 1 0 0 0 0 0 0 0 0 0 0 0\n");
}

TEST(Analyse, MissingDataFilesWarnOncePerFile) {
  TempFolder dir;
  // The folder itself exists, so what is missing is the files in it.
  std::filesystem::create_directory(dir / "nothing_here");  // there, but empty
  Outcome o = Analyse({"--data", dir / "nothing_here", "стол"});
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.out, "стол\t-\n");
  std::istringstream lines(o.err);
  int count = 0;
  // Searching backwards from position 0 can match only at the start, so this tests the prefix. The
  // loop header counts the lines.
  for (std::string line; std::getline(lines, line); ++count) EXPECT_EQ(line.rfind("vesk: warning: ", 0), 0u) << line;
  EXPECT_EQ(count, 3);
}

TEST(Analyse, ReadsLinesOfStandardInputWithoutWords) {
  ProcessOptions input;
  // The input has a CR LF end, an empty line, which gets a dash row of its own, and a last line
  // without a line end.
  input.stdin_text = "стол\r\nСТОЛ\n\nстолы";
  Outcome o = Analyse({"--data", kStol}, input);
  EXPECT_EQ(o.out,
            "стол\t0\t1\tстол\tстол\tим\tмс\t1 1 1 1 0 0 0 0 0 0 0 0 0 0\n"
            "СТОЛ\t0\t1\tстол\tстол\tим\tмс\t1 1 1 1 0 0 0 0 0 0 0 0 0 0\n"
            "\t-\n"
            "столы\t-\n");
}

// A copy of the stol data set in a folder of the test.
std::string StolCopy(const TempFolder& dir) {
  // The copy creates the data folder, so it must come before a test writes data/user.dic into it.
  fs::copy(kStol, dir.path() / "data");
  return dir / "data";
}

TEST(Analyse, UserDictionaryOfTheDataDirectoryOrNamed) {
  TempFolder dir;
  const std::string data = StolCopy(dir);
  dir.Write("data/user.dic", "слон like стол\n");
  const std::string named = dir.Write("mine.dic", "кит like стол\nкит стол\n");
  Outcome own = Analyse({"--data", data, "слону", "киту"});
  Outcome mine = Analyse({"--data", data, "--user-dic", named, "слону", "киту"});
  // A named file that is missing does not fall back to user.dic, which would have given слону a
  // reading.
  Outcome missing = Analyse({"--data", data, "--user-dic", dir / "none.dic", "слону"});
  EXPECT_EQ(own.err, "");
  EXPECT_EQ(own.out, "слону\t0\t1\tслон\tслон\tдт\tмс\t1 1 1 3 0 0 0 0 0 0 0 0 0 0\nкиту\t-\n");
  // --user-dic names the user dictionary in place of user.dic.
  EXPECT_EQ(mine.out, "слону\t-\nкиту\t0\t1\tкит\tкит\tдт\tмс\t1 1 1 3 0 0 0 0 0 0 0 0 0 0\n");
  EXPECT_EQ(mine.err, "vesk: warning: " + named +
                          ":2: expected 'WORD like KNOWN-WORD' or 'WORD = STEM MODEL TYPE'; the line is skipped\n");
  EXPECT_EQ(missing.out, "слону\t-\n");
  EXPECT_EQ(missing.err,
            "vesk: warning: cannot read the user dictionary '" + dir / "none.dic" + "'; no words of it are added\n");
}

// --explain tells where each reading came from; --guess gives readings to
// a word the dictionary lacks.
TEST(Analyse, ExplainNamesTheSourceOfEachReading) {
  const std::string guess = VESK_SOURCE_DIR "/tests/morphology/fixtures/guess";
  TempFolder dir;
  const std::string user = dir.Write("explain.dic", "кордон like балкон\n");
  Outcome o =
      Analyse({"--data", guess, "--user-dic", user, "--guess", "--explain", "слона", "Кордону", "фургона", "ЫЫ"});
  Outcome plain = Analyse({"--data", guess, "--user-dic", user, "фургона"});
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.err, "");
  EXPECT_EQ(o.out,
            "слона\t0\tслон\tstem=слон\tmodel=0\tending=а\tend-type=рд\tdic-type=мс\tmain\n"
            "Кордону\t0\tкордон\tstem=кордон\tmodel=0\tending=у\tend-type=дт\tdic-type=мс\tuser " +
                user +
                ":1\n"
                "фургона\t0\tфургон\tstem=фургон\tmodel=0\tending=а\tend-type=рд\tdic-type=ДГ\tguess like вагон (мс)\n"
                "ЫЫ\t-\n");
  EXPECT_EQ(plain.out, "фургона\t-\n");  // no guessing without --guess
}

TEST(Analyse, WrongCommandLine) {
  // An unknown option and a value that --encoding does not take both end with the usage status 64.
  EXPECT_EQ(Analyse({"--bogus"}).status, 64);
  EXPECT_EQ(Analyse({"--encoding", "latin1", "x"}).status, 64);
  Outcome help = Analyse({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("Usage: vesk analyse"), std::string::npos);
}

}  // namespace
}  // namespace vesk::testing
