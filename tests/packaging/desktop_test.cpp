// The editor on the desktop: its desktop entry passes desktop-file-validate,
// the shared-mime-info entry gives *.vsk the type the entry opens, and the
// entry names the program and the icon that are installed.
#include <gtest/gtest.h>

#include "packaging/installed.h"
#include "support/files.h"

namespace vesk::testing {
namespace {

const fs::path kDir = VESK_PACKAGING_DIR;

TEST(Desktop, EntryValidates) {
  const std::string validate = Which("desktop-file-validate");
  if (validate.empty()) GTEST_SKIP() << "desktop-file-validate is not installed (Debian's desktop-file-utils)";
  const ProcessResult result = RunProcess({validate, (kDir / "vesk-gui.desktop").string()});
  EXPECT_EQ(result.status, 0);
  // Hints and warnings too: the entry is to have none.
  EXPECT_EQ(result.out + result.err, "");
}

TEST(Desktop, EntryOpensVskScriptsWithTheEditor) {
  const std::string entry = ReadFile(kDir / "vesk-gui.desktop");
  for (const char* line : {"\nExec=vesk-gui %f\n", "\nIcon=vesk\n", "\nMimeType=text/x-vesk;\n"})
    EXPECT_NE(entry.find(line), std::string::npos) << line;
  EXPECT_TRUE(fs::is_regular_file(kDir / "vesk.svg"));  // installed as icons/hicolor/scalable/apps/vesk.svg

  const std::string update = Which("update-mime-database");
  if (update.empty()) GTEST_SKIP() << "update-mime-database is not installed (shared-mime-info)";
  // A data folder of its own, as PREFIX/share is: DATA/mime/packages/vesk.xml.
  TempFolder data;
  const fs::path mime = data.path() / "mime";
  fs::create_directories(mime / "packages");
  fs::copy_file(kDir / "vesk-mime.xml", mime / "packages/vesk.xml");
  ProcessOptions options;
  options.env = {"XDG_DATA_HOME=" + data.path().string()};
  const ProcessResult result = RunProcess({update, mime.string()}, options);
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err, "");
  EXPECT_NE(ReadFile(mime / "globs").find("text/x-vesk:*.vsk\n"), std::string::npos);
  EXPECT_NE(ReadFile(mime / "subclasses").find("text/x-vesk text/plain\n"), std::string::npos);
}

}  // namespace
}  // namespace vesk::testing
