// vesk analyse, driven in-process over the small data set of the morphology
// tests (tests/morphology/fixtures/stol) and over data made here.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <unistd.h>

#include "cli/subcommands.h"
#include "morphology/type_table.h"

namespace vesk::cli {
namespace {

const std::string kStol = VESK_SOURCE_DIR "/tests/morphology/fixtures/stol";

struct Outcome {
  int status;
  std::string out, err;
};

Outcome Analyse(const Words& words) {
  ProcessTypeTable().UnloadTypes();  // each run reads its own data directory
  std::ostringstream out, err;
  std::streambuf* old_out = std::cout.rdbuf(out.rdbuf());
  std::streambuf* old_err = std::cerr.rdbuf(err.rdbuf());
  int status = CmdAnalyse(words);
  std::cout.rdbuf(old_out);
  std::cerr.rdbuf(old_err);
  ProcessTypeTable().UnloadTypes();
  return {status, out.str(), err.str()};
}

std::string TempPath(const std::string& name) {
  return (std::filesystem::temp_directory_path() /
          ("vesk_analyse_" + std::to_string(getpid()) + "_" + name)).string();
}

TEST(Analyse, OneLinePerReadingAndADashForNone) {
  Outcome o = Analyse({"--data", kStol, "Стола", "xyz", "\xF1\xF2\xEE\xEB"});  // the last: стол in 1251
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.err, "");
  EXPECT_EQ(o.out,
            "Стола\t0\t2\tстол\tстол\tрд\tмс\t1 1 1 2 0 0 0 0 0 0 0 0 0 0\n"
            "Стола\t1\t2\tстол\tстол\tмн\tмс\t1 1 2 1 0 0 0 0 0 0 0 0 0 0\n"
            "xyz\t-\n"
            "стол\t0\t1\tстол\tстол\tим\tмс\t1 1 1 1 0 0 0 0 0 0 0 0 0 0\n");
}

TEST(Analyse, YoBecomesYeBeforeTheAnalysis) {
  std::string dir = TempPath("yo");
  std::filesystem::create_directories(dir);
  std::ofstream(dir + "/main.dic", std::ios::binary) << "\xE5\xEB 0 \xE6\xF0\n";       // ел 0 жр
  std::ofstream(dir + "/end.mdl", std::ios::binary) << "\xEA\xE0 \xE8\xEC 0 \n";       // ка им 0
  std::ofstream(dir + "/types.chn", std::ios::binary) << "\xE8\xEC x010100000000000\n";
  Outcome o = Analyse({"--data", dir, "ёлка", "Ёлка"});
  std::filesystem::remove_all(dir);
  EXPECT_EQ(o.out,
            "ёлка\t0\t1\tелка\tел\tим\tжр\t1 0 1 0 0 0 0 0 0 0 0 0 0 0\n"
            "Ёлка\t0\t1\tелка\tел\tим\tжр\t1 0 1 0 0 0 0 0 0 0 0 0 0 0\n");
}

TEST(Analyse, MissingDataFilesWarnOncePerFile) {
  Outcome o = Analyse({"--data", TempPath("nothing_here"), "стол"});
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.out, "стол\t-\n");
  std::istringstream lines(o.err);
  int count = 0;
  for (std::string line; std::getline(lines, line); ++count)
    EXPECT_EQ(line.rfind("vesk: warning: ", 0), 0u) << line;
  EXPECT_EQ(count, 3);
}

TEST(Analyse, ReadsLinesOfStandardInputWithoutWords) {
  std::string path = TempPath("stdin");
  std::ofstream(path, std::ios::binary) << "стол\r\nСТОЛ\n\nстолы";
  ASSERT_NE(std::freopen(path.c_str(), "rb", stdin), nullptr);
  Outcome o = Analyse({"--data", kStol});
  std::filesystem::remove(path);
  EXPECT_EQ(o.out,
            "стол\t0\t1\tстол\tстол\tим\tмс\t1 1 1 1 0 0 0 0 0 0 0 0 0 0\n"
            "СТОЛ\t0\t1\tстол\tстол\tим\tмс\t1 1 1 1 0 0 0 0 0 0 0 0 0 0\n"
            "\t-\n"
            "столы\t-\n");
}

TEST(Analyse, WrongCommandLine) {
  EXPECT_EQ(Analyse({"--bogus"}).status, 64);
  EXPECT_EQ(Analyse({"--encoding", "latin1", "x"}).status, 64);
  Outcome help = Analyse({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("Usage: vesk analyse"), std::string::npos);
}

}  // namespace
}  // namespace vesk::cli
