// The data directory loaded by one rule, whatever command loads it: the
// same warnings, and the same error for a file that cannot be used.
#include "workbench/data_load.h"

#include <gtest/gtest.h>

#include "analysis/veskax.h"
#include "morphology/morfology.h"
#include "support/files.h"

namespace vesk::workbench {
namespace {

using vesk::testing::ReadFile;
using vesk::testing::TempFolder;
using vesk::testing::WriteFile;
namespace fs = std::filesystem;

const std::string kFixture = VESK_SOURCE_DIR "/tests/analysis/fixtures/data";

// A copy of the fixture's data directory to spoil.
class DataLoadTest : public ::testing::Test {
 protected:
  void SetUp() override { fs::copy(kFixture, dir_.path() / "data", fs::copy_options::recursive); }
  std::string Data() const { return dir_ / "data/"; }
  TempFolder dir_;
};

TEST_F(DataLoadTest, ATypesParCutShortIsTheErrorOfEveryPartThatReadsIt) {
  // Four records, then one cut after its position: "род 2".
  const std::string par = ReadFile(dir_.path() / "data/types.par");
  size_t end = 0;
  for (int line = 0; line < 4; ++line) end = par.find('\n', end) + 1;
  WriteFile(dir_.path() / "data/types.par", par.substr(0, end) + "\xF0\xEE\xE4 2");
  for (DataPart part : {DataPart::kTables, DataPart::kBoth}) {
    const DataLoad load = LoadData(Data(), part);
    ASSERT_TRUE(load.error);
    EXPECT_EQ(load.error->path, Data() + "types.par:5");
    EXPECT_NE(load.error->cause.find("the table stops here"), std::string::npos) << load.error->cause;
  }
  // The morphology alone does not read it.
  EXPECT_FALSE(LoadData(Data(), DataPart::kMorphology).error);
}

TEST_F(DataLoadTest, MissingFilesAreWarningsAndLaterErrorsToo) {
  fs::remove(dir_.path() / "data/types.par");
  fs::remove(dir_.path() / "data/main.dic");
  fs::create_directory(dir_.path() / "data/main.dic");  // cannot be used at all
  fs::remove(dir_.path() / "data/end.mdl");
  const DataLoad load = LoadData(Data(), DataPart::kBoth);
  ASSERT_TRUE(load.error);
  EXPECT_EQ(load.error->path, Data() + "main.dic");
  auto warned = [&load](const std::string& text) {
    for (const std::string& w : load.warnings)
      if (w.find(text) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(warned("cannot read the data file '" + Data() + "end.mdl'; its table is empty"));
  EXPECT_TRUE(warned("cannot read the data file '" + Data() + "types.par'; its table is empty"));
  ASSERT_TRUE(load.morfology);
  ASSERT_TRUE(load.tables);
  EXPECT_TRUE(load.tables->m_ParTypes.empty());
}

TEST_F(DataLoadTest, TheSameNotesGiveTheSameFindings) {
  DataNotes notes;
  notes.missing = {"d/end.mdl"};
  notes.warnings = {{"d/main.dic", 3, "damaged"}};
  notes.errors = {{"d/types.par", 7, "cut"}, {"d/lists/x.ves", 0, "a directory"}};
  DataFindings findings;
  findings.Add(notes);
  EXPECT_EQ(findings.warnings, (std::vector<std::string>{"cannot read the data file 'd/end.mdl'; its table is empty",
                                                         "d/main.dic:3: damaged", "d/lists/x.ves: a directory"}));
  ASSERT_TRUE(findings.error);
  EXPECT_EQ(findings.error->path, "d/types.par:7");
  EXPECT_EQ(findings.error->cause, "cut");
}

// The editor keeps a built morphology and tells its warnings with each run:
// they are those of its load, less the files that cannot be used (the run
// that uses it tells those as its error), with a named user dictionary
// that cannot be read among them.
TEST_F(DataLoadTest, ABuiltMorphologyTellsTheWarningsOfItsLoad) {
  fs::remove(dir_.path() / "data/end.mdl");
  fs::remove(dir_.path() / "data/main.dic");
  fs::create_directory(dir_.path() / "data/main.dic");              // cannot be used at all
  WriteFile(dir_.path() / "data/user.dic", "\xEA\xE8\xF2 like\n");  // "кит like": no word to be like
  for (const std::optional<std::string>& named :
       {std::optional<std::string>(), std::optional<std::string>("none.dic")}) {
    const DataLoad load = LoadMorfology(Data(), named);
    ASSERT_TRUE(load.morfology);
    ASSERT_TRUE(load.error);
    EXPECT_EQ(load.error->path, Data() + "main.dic");
    const std::vector<std::string> told = MorfologyWarnings(*load.morfology, named.has_value());
    EXPECT_EQ(told, load.warnings);
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(told.front(), "cannot read the data file '" + Data() + "end.mdl'; its table is empty");
    EXPECT_NE(told.back().find(named ? "cannot read the user dictionary 'none.dic'" : "user.dic:1: "),
              std::string::npos)
        << told.back();
  }
}

}  // namespace
}  // namespace vesk::workbench
