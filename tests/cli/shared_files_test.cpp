// Files of shared functions on the command line: vesk run, check, readings
// and a run over shards load a script's `#use` files from its folder; an
// error in one keeps the report lines at the script's `#use` line and puts
// the cause line at the shared file and its own line, as its path is
// reached from where vesk runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/files.h"
#include "support/process.h"

namespace vesk::testing {
namespace {

const std::string kSample = VESK_SOURCE_DIR "/examples/sample.txt";

class SharedFilesCli : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(VESK_REAL_DATA "/main.dic")) GTEST_SKIP() << "no real data set";
    // The third call of pick() reads past its array: an error in the shared file.
    dir_.Write("lib/pick.vsk",
               "// picks\n"
               "int pick(int i)\n"
               "int t[2]\n"
               "int r\n"
               "r=t[i]\n"
               "end(r)\n"
               "int spare(int i)\n"
               "int never\n"
               "end(i)\n");
    script_ = dir_.Write("lib/rule.vsk",
                         "// a rule\n"
                         "#use 'pick.vsk'\n"
                         "main()\n"
                         "int i,s\n"
                         "i=0\n"
                         "while(loadsent())\n"
                         "s=pick(i)\n"
                         "i=i+1\n"
                         "endwhile()\n"
                         "print(s)\n");
  }

  TempFolder dir_;
  std::string script_;
};

TEST_F(SharedFilesCli, AnErrorInASharedFileNamesItAtItsLine) {
  const std::string cause = "vesk: " + (dir_ / "lib/pick.vsk") + ":5: error: the index 2 is outside the array `t`";
  for (const std::vector<std::string>& extra : {std::vector<std::string>{}, {"--jobs", "2"}, {"--shard", "0/1"}}) {
    TempFolder out;
    std::vector<std::string> args = {"run", script_, "--text", kSample, "--out", out.path().string(), "--quiet"};
    args.insert(args.end(), extra.begin(), extra.end());
    const ProcessResult r = RunVesk(args);
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_EQ(r.report, "ошибка в строке 1\nпроход №2\n");
    EXPECT_EQ(r.commentary.rfind(cause, 0), 0u) << r.commentary;
    // The listing holds the shared functions first.
    EXPECT_EQ(out.Read("log.txt").rfind("3 @pick \r\n0 %t \r\n", 0), 0u);
  }
  const ProcessResult readings = RunVesk({"readings", script_, "--text", kSample, "--sentence", "4"});
  EXPECT_EQ(readings.status, 2) << readings.err;
  EXPECT_EQ(readings.report, "ошибка в строке 1\nпроход №2\n");
  EXPECT_EQ(readings.commentary.find(cause), 0u) << readings.commentary;
}

// vesk check: the listing, and the warnings about the shared file at its
// lines (its uncalled functions are offered, not warned about).
TEST_F(SharedFilesCli, CheckWarnsAtTheSharedFilesLines) {
  const ProcessResult r = RunVesk({"check", script_});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.rfind("3 @pick \r\n", 0), 0u) << r.out;
  EXPECT_EQ(r.commentary, "vesk: " + (dir_ / "lib/pick.vsk") + ":8: warning: `never` is declared but never used\n");
  const ProcessResult missing = RunVesk({"check", dir_.Write("lib/missing.vsk", "#use 'gone.vsk'\nmain()\n")});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.report, "ошибка в строке 0\nпроход №1\n");
  EXPECT_NE(missing.commentary.find("lib/missing.vsk:1: error: cannot find the file of shared functions 'gone.vsk'"),
            std::string::npos)
      << missing.commentary;
}

}  // namespace
}  // namespace vesk::testing
