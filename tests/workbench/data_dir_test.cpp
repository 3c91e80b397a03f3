// Where the data directory is by default: data/ beside the program in the
// build tree, PREFIX/share/vesk/data for a program installed to PREFIX/bin.
#include "workbench/files.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "support/files.h"

namespace vesk::workbench {
namespace {

using vesk::testing::TempFolder;
namespace fs = std::filesystem;

struct Layout {
  const char* name;
  bool data_beside;      // PREFIX/bin/data/ is a folder
  bool data_shared;      // PREFIX/share/vesk/data/ is a folder
  bool beside_is_file;   // PREFIX/bin/data is a file, not a folder
  const char* expected;  // relative to PREFIX
};

void PrintTo(const Layout& layout, std::ostream* os) { *os << layout.name; }

class DefaultDataDirTest : public ::testing::TestWithParam<Layout> {};

TEST_P(DefaultDataDirTest, ChoosesTheFolderThatIsThere) {
  const Layout& layout = GetParam();
  TempFolder prefix;
  fs::create_directories(prefix.path() / "bin");
  if (layout.data_beside) fs::create_directories(prefix.path() / "bin/data");
  if (layout.beside_is_file) prefix.Write("bin/data", "not a folder");
  if (layout.data_shared) fs::create_directories(prefix.path() / "share/vesk/data");
  EXPECT_EQ(DefaultDataDir(prefix / "bin/"), prefix / layout.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, DefaultDataDirTest,
    ::testing::Values(Layout{"BuildTree", true, false, false, "bin/data/"},
                      Layout{"BesideWinsOverShared", true, true, false, "bin/data/"},
                      Layout{"Installed", false, true, false, "share/vesk/data/"},
                      Layout{"FileBesideIsNoFolder", false, true, true, "share/vesk/data/"},
                      // Neither: the folder beside is named, as a missing data directory always was.
                      Layout{"Neither", false, false, false, "bin/data/"}),
    [](const ::testing::TestParamInfo<Layout>& info) { return std::string(info.param.name); });

TEST(ResolveDataDir, OptionThenEnvironment) {
  const char* before = std::getenv("VESK_DATA");
  const std::string saved = before != nullptr ? before : "";
  ::setenv("VESK_DATA", "/from/env", 1);
  EXPECT_EQ(ResolveDataDir(std::string("/from/option")), "/from/option/");
  EXPECT_EQ(ResolveDataDir(std::nullopt), "/from/env/");
  ::unsetenv("VESK_DATA");
  EXPECT_EQ(ResolveDataDir(std::nullopt).back(), '/');
  if (before != nullptr) ::setenv("VESK_DATA", saved.c_str(), 1);
}

}  // namespace
}  // namespace vesk::workbench
