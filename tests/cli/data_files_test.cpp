// Data files that are not what they should be, as the commands meet them: a
// directory, a FIFO or a device in place of a file is an error naming it
// (status 66, never a wait or an endless read); a types.par cut short is an
// error at its own line, never at a line of the script; damaged lines are
// warnings and the run goes on; a stale data image is a warning.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/files.h"
#include "support/process.h"

namespace vesk::testing {
namespace {

class DataFiles : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directories(dir_.path() / "data/lists"); }
  std::string Data() const { return dir_ / "data"; }
  ProcessResult Run(const std::string& script) {
    ProcessOptions options;
    options.timeout = milliseconds(20000);  // a FIFO waited for would hang
    return RunVesk({"run", dir_.Write("s.vsk", script), "--data", Data(), "--out", dir_ / "out"}, options);
  }
  TempFolder dir_;
};

TEST_F(DataFiles, OnlyRegularFilesAreRead) {
  struct Case {
    const char* file;
    const char* kind;
  };
  const Case cases[] = {
      {"main.dic", "a directory"},        {"main.dic", "a FIFO"},      {"end.mdl", "a device"}, {"types.par", "a FIFO"},
      {"lists/predl.ves", "a directory"}, {"user.dic", "a directory"}, {"user.dic", "a FIFO"},
  };
  for (const Case& c : cases) {
    const std::string path = Data() + "/" + c.file;
    const std::string kind = c.kind;
    if (kind == "a directory") fs::create_directory(path);
    if (kind == "a FIFO") mkfifo(path.c_str(), 0600);
    if (kind == "a device") fs::create_symlink("/dev/zero", path);
    const ProcessResult r = Run("main()\nprint(1)\n");
    EXPECT_FALSE(r.timed_out) << c.file;
    EXPECT_EQ(r.status, 66) << c.file << " " << kind;
    EXPECT_EQ(r.out, "") << c.file;
    EXPECT_NE(r.commentary.find("vesk: " + path + ": error: not a regular file (" + kind + ")"), std::string::npos)
        << r.commentary;
    EXPECT_FALSE(fs::exists(dir_.path() / "out/log.txt")) << c.file;  // nothing ran
    fs::remove(path);
  }
  fs::create_directory(Data() + "/main.dic");
  const ProcessResult analyse = RunVesk({"analyse", "--data", Data(), "дом"});
  EXPECT_EQ(analyse.status, 66);
  EXPECT_NE(analyse.commentary.find("main.dic: error: not a regular file (a directory)"), std::string::npos);
  fs::remove(Data() + "/main.dic");
  // add-word never appends to (nor waits on) a user dictionary that is no file.
  const std::string fifo = Data() + "/user.dic";
  mkfifo(fifo.c_str(), 0600);
  ProcessOptions options;
  options.timeout = milliseconds(20000);
  const ProcessResult add = RunVesk({"add-word", "--data", Data(), "слон", "--like", "стол"}, options);
  EXPECT_FALSE(add.timed_out);
  EXPECT_EQ(add.status, 66);
  EXPECT_NE(add.commentary.find("vesk: " + fifo + ": error: not a regular file (a FIFO)"), std::string::npos)
      << add.commentary;
}

TEST_F(DataFiles, TypesParCutShortIsAnErrorAtItsOwnLine) {
  // The script would fail at its line 2 if the table were taken as it is.
  dir_.Write("data/types.par", "\xEF\xE0\xE4\xE5\xE6 4 \xE8\xEC 1\n\xEF\xE0\xE4\xE5\xE6 4\n");
  const ProcessResult r = Run("main()\nprint(check('морф падеж=им'))\n");
  EXPECT_EQ(r.status, 66);
  EXPECT_EQ(r.report, "");
  EXPECT_NE(r.commentary.find("vesk: " + Data() + "/types.par:2: error: the record is not"), std::string::npos)
      << r.commentary;
}

// Every command that reads types.par reads it by one rule: cut short, it is
// the same error with the same status, never a success nor the script's
// fault.
TEST_F(DataFiles, EveryCommandLoadsTheDataByOneRule) {
  dir_.Write("data/types.par", "\xEF\xE0\xE4\xE5\xE6 4 \xE8\xEC 1\n\xEF\xE0\xE4\xE5\xE6 4\n");
  const std::string script = dir_.Write("p.vsk", "main()\nloadsent()\nprint(check('морф падеж=им'))\n");
  const std::string corpus = dir_.Write("c.txt", "Мама мыла раму.");
  const std::vector<std::vector<std::string>> commands = {
      {"run", script, "--text", corpus, "--out", dir_ / "out"},
      {"patterns"},
      {"check", script},
      {"analyse", "--format", "json", "стол"},
      {"analyse", "--format", "conllu", "стол"},
      {"readings", "--text", corpus, "--sentence", "1"},
      {"readings", script, "--text", corpus, "--sentence", "1"},
  };
  for (std::vector<std::string> args : commands) {
    args.insert(args.end(), {"--data", Data()});
    const ProcessResult r = RunVesk(args);
    EXPECT_EQ(r.status, 66) << args[0] << " " << args[1];
    EXPECT_EQ(r.out, "") << args[0];
    EXPECT_EQ(r.report, "") << args[0];
    EXPECT_NE(r.commentary.find("vesk: " + Data() +
                                "/types.par:2: error: the record is not 'name position value "
                                "code'; the table stops here\n"),
              std::string::npos)
        << args[0] << ": " << r.commentary;
    EXPECT_EQ(r.commentary.find("p.vsk:"), std::string::npos) << "the script is not blamed: " << r.commentary;
  }
  // The readings in text name no characteristic: analyse does not read types.par for them.
  EXPECT_EQ(RunVesk({"analyse", "--data", Data(), "стол"}).status, 0);
}

TEST_F(DataFiles, DamagedLinesAreWarningsAndTheRunGoesOn) {
  dir_.Write("data/end.mdl", "\xE0 \xEC\xF1 0 \n\xE0 \xEC\xF1\n");
  dir_.Write("data/lists/vvodn.ves", "");
  const ProcessResult r = Run("main()\nprint(1)\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "1\n");
  EXPECT_NE(r.commentary.find("vesk: warning: " + Data() + "/end.mdl:2: an entry's form number is not a number"),
            std::string::npos)
      << r.commentary;
  EXPECT_NE(r.commentary.find("vesk: warning: " + Data() + "/lists/vvodn.ves: the file is empty"), std::string::npos)
      << r.commentary;
}

TEST_F(DataFiles, BuildDataNamesSourcesItCannotReadAndOutputsItCannotWrite) {
  fs::create_directories(dir_.path() / "from/words.dawg");
  ProcessResult r = RunVesk({"build-data", "--from", dir_ / "from", "--out", dir_ / "built"});
  EXPECT_EQ(r.status, 66);
  EXPECT_NE(r.commentary.find("words.dawg: not a regular file (a directory)"), std::string::npos) << r.commentary;
  // The output folder is made first, before the sources are read.
  r = RunVesk({"build-data", "--from", dir_ / "from", "--out", dir_.Write("a_file", "x")});
  EXPECT_EQ(r.status, 74) << r.err;
  EXPECT_NE(r.commentary.find("cannot create"), std::string::npos) << r.commentary;
  // With --image, a main.dic or end.mdl that is no regular file is one that
  // cannot be read: 66, naming it, and no image.
  const std::string fifo = Data() + "/main.dic";
  mkfifo(fifo.c_str(), 0600);
  dir_.Write("data/end.mdl", " \xEC\xF1 0 \n");
  ProcessOptions options;
  options.timeout = milliseconds(20000);
  r = RunVesk({"build-data", "--image", Data()}, options);
  EXPECT_FALSE(r.timed_out);
  EXPECT_EQ(r.status, 66);
  EXPECT_EQ(r.err, "vesk: build-data: no image of " + Data() + "/morphology.img: cannot read " + fifo +
                       ": not a regular file (a FIFO)\n");
  EXPECT_FALSE(fs::exists(Data() + "/morphology.img"));
}

// The data image that build-data --image writes: the readings are those of
// the text files; once a text file changes, the image is stale, which one
// warning says, and the readings are those of the changed files.
TEST_F(DataFiles, StaleImageIsAWarningAndTheTextFilesAreRead) {
  dir_.Write("data/types.chn", "\xEC\xF1 x010000000000000\n");
  dir_.Write("data/end.mdl", " \xEC\xF1 0 \xE0 \xEC\xF1 1 \n");
  dir_.Write("data/main.dic", "\xE4\xEE\xEC 0 \xEC\xF1\n");
  const ProcessResult plain = RunVesk({"analyse", "--data", Data(), "дом", "дома"});
  ASSERT_EQ(RunVesk({"build-data", "--image", Data()}).status, 0);
  const ProcessResult image = RunVesk({"analyse", "--data", Data(), "дом", "дома"});
  EXPECT_EQ(image.out, plain.out);
  EXPECT_EQ(image.err, "");
  dir_.Write("data/main.dic", "\xE4\xFB\xEC 0 \xEC\xF1\n");  // дым
  const ProcessResult stale = RunVesk({"analyse", "--data", Data(), "дом", "дыма"});
  EXPECT_EQ(stale.status, 0);
  EXPECT_EQ(stale.out, "дом\t-\nдыма\t0\t1\tдым\tдым\tмс\tмс\t1 0 0 0 0 0 0 0 0 0 0 0 0 0\n");
  EXPECT_EQ(stale.err, "vesk: warning: " + Data() +
                           "/morphology.img: the image was made from another main.dic; "
                           "the text files are read instead\n");
}

}  // namespace
}  // namespace vesk::testing
