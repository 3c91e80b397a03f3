// The data files of the morphology when they are not what they should be:
// not there, something else than a regular file in their place (never a
// wait or an endless read), empty, or with damaged lines (warnings naming
// file and line, the table loaded as the format reads it).
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "morphology/morfology.h"
#include "morphology/type_table.h"
#include "test_util.h"

namespace vesk {
namespace {

using testing::Cp;

// The warnings and errors of a CMorfology as "PATH-LESS NAME:LINE: TEXT".
std::vector<std::string> Listed(const std::vector<DataWarning>& notes) {
  std::vector<std::string> lines;
  for (const DataWarning& n : notes) {
    const std::string name = n.path.substr(n.path.rfind('/') + 1);
    lines.push_back(name + ":" + std::to_string(n.line) + ": " + n.text);
  }
  return lines;
}

class DataFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ProcessTypeTable().UnloadTypes();
    dir_.Write("types.chn", Cp("мс сущ x010000000000000\n"));
    dir_.Write("end.mdl", Cp(" мс 0 а мс 1 \n"));
    dir_.Write("main.dic", Cp("дом 0 мс\n"));
  }
  void TearDown() override { ProcessTypeTable().UnloadTypes(); }
  testing::TempDir dir_{"data_files"};
};

TEST_F(DataFileTest, SoundFilesGiveNoNote) {
  CMorfology m(dir_.Path());
  EXPECT_TRUE(m.Notes().missing.empty());
  EXPECT_TRUE(m.Notes().warnings.empty());
  EXPECT_TRUE(m.Notes().errors.empty());
  m.AnalyseWord(Cp("дома"), 0, 2);
  EXPECT_EQ(m.m_Results.size(), 1u);
}

TEST_F(DataFileTest, DamagedLinesAreWarningsNamingFileAndLine) {
  struct Case {
    const char* file;
    std::string text;
    std::vector<std::string> warnings;
  };
  const Case cases[] = {
      {"types.chn",
       "мс сущ x010000000000000\nбез кода\nмн x0102\n\n",
       {"types.chn:2: no 'x' before the code", "types.chn:3: the code after 'x' is not 15 digits"}},
      {"end.mdl",
       " мс 0 а мс 1 \nа мс x \nа  0 \nа мс 0 б\n",
       {"end.mdl:2: an entry's form number is not a number", "end.mdl:3: an entry has no type name",
        "end.mdl:4: the line ends in a piece of an entry"}},
      {"main.dic",
       "дом 0 мс\nстол x мс\nкот 1\n 0 мс\n",
       {"main.dic:2: the model number after the stem is not a number",
        "main.dic:3: the line has no type name after the model number"}},
      {"main.dic",
       "a\nb\nc\nd\ne\n",
       {"main.dic:1: the model number after the stem is not a number",
        "main.dic:2: the model number after the stem is not a number",
        "main.dic:3: the model number after the stem is not a number", "main.dic:0: 2 more damaged lines"}},
      {"end.mdl", "", {"end.mdl:0: the file is empty; its table is empty"}},
  };
  for (const Case& c : cases) {
    SetUp();
    dir_.Write(c.file, Cp(c.text));
    CMorfology m(dir_.Path());
    EXPECT_EQ(Listed(m.Notes().warnings), c.warnings) << c.file << ": " << c.text;
    EXPECT_TRUE(m.Notes().errors.empty());
  }
}

// A directory, a FIFO or a device in place of a data file is an error naming
// it; the FIFO is not waited for and the device is not read.
TEST_F(DataFileTest, OnlyRegularFilesAreRead) {
  struct Case {
    const char* file;
    const char* kind;
  };
  const Case cases[] = {{"main.dic", "a directory"}, {"end.mdl", "a FIFO"}, {"types.chn", "a device"}};
  for (const Case& c : cases) {
    SetUp();
    const std::string path = dir_.File(c.file);
    std::filesystem::remove(path);
    if (std::string(c.kind) == "a directory") std::filesystem::create_directory(path);
    if (std::string(c.kind) == "a FIFO") {
      ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    }
    if (std::string(c.kind) == "a device") std::filesystem::create_symlink("/dev/zero", path);
    CMorfology m(dir_.Path());
    EXPECT_EQ(Listed(m.Notes().errors),
              std::vector<std::string>{std::string(c.file) + ":0: not a regular file (" + c.kind + ")"});
    EXPECT_TRUE(m.Notes().missing.empty());
    std::filesystem::remove(path);
  }
}

}  // namespace
}  // namespace vesk
