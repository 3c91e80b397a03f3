// The output files of a command: whole lines appended, failures named with
// the system's reason, the piece of a line a short write leaves taken back,
// and the output folder checked (or made) before a run.
#include "workbench/output_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

#include "support/files.h"

namespace vesk::workbench {
namespace {

using vesk::testing::ReadFile;
using vesk::testing::TempFolder;
namespace fs = std::filesystem;

TEST(OutputFile, AppendsWholeLinesAcrossBlocks) {
  TempFolder dir;
  const std::string path = dir / "print.txt";
  // Lines shorter and longer than a block, and a last line without its end.
  const std::string short_lines(3000, 'a');
  std::string text;
  for (int i = 0; i < 40; ++i) text += short_lines + "\r\n";
  text += std::string(OutputFile::kBlock * 2, 'b') + "\n" + "tail";
  EXPECT_EQ(AppendLines(path, "old\r\n"), std::nullopt);
  EXPECT_EQ(AppendLines(path, text), std::nullopt);
  EXPECT_EQ(ReadFile(path), "old\r\n" + text);
}

// A file size limit stands in for a full disk: the write stops short, the
// error names the file and the reason, and the file ends with a whole line.
TEST(OutputFile, ShortWriteIsReportedAndLeavesWholeLines) {
  TempFolder dir;
  const std::string path = dir / "out";
  const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit old_limit{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old_limit), 0);
  rlimit limit = old_limit;
  limit.rlim_cur = 1000;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
  std::string text;
  for (int i = 0; i < 100; ++i) text += "line " + std::to_string(i) + " of the groups\r\n";
  const std::optional<OutputError> error = AppendLines(path, text);
  setrlimit(RLIMIT_FSIZE, &old_limit);
  std::signal(SIGXFSZ, old_handler);

  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->path, path);
  EXPECT_EQ(error->reason, "cannot write: File too large");
  const std::string written = ReadFile(path);
  EXPECT_GT(written.size(), 900u);
  EXPECT_LE(written.size(), 1000u);
  EXPECT_EQ(text.compare(0, written.size(), written), 0);
  EXPECT_EQ(written.substr(written.size() - 2), "\r\n");
}

TEST(OutputFile, OpenFailuresNameTheFile) {
  TempFolder dir;
  fs::create_directories(dir.path() / "a_folder");
  const std::optional<OutputError> folder = AppendLines(dir / "a_folder", "x\n");
  ASSERT_TRUE(folder.has_value());
  EXPECT_EQ(folder->reason, "cannot open: Is a directory");
  const std::optional<OutputError> missing = AppendLines(dir / "no/such/file", "x\n");
  ASSERT_TRUE(missing.has_value());
  EXPECT_EQ(missing->path, dir / "no/such/file");
  EXPECT_EQ(missing->reason, "cannot open: No such file or directory");
}

TEST(OutputFile, OutputFolderIsMadeOrRefusedBeforeTheRun) {
  TempFolder dir;
  vesk::testing::WriteFile(dir.path() / "plain", "x");
  fs::create_directories(dir.path() / "has_dirs/out");
  fs::create_directories(dir.path() / "has_fifo");
  ASSERT_EQ(mkfifo((dir.path() / "has_fifo/log.txt").c_str(), 0600), 0);
  fs::create_directories(dir.path() / "has_device");
  fs::create_symlink("/dev/full", dir.path() / "has_device/out");
  struct Case {
    std::string out_dir;
    std::optional<std::string> reason;  // nullopt: usable
  };
  const Case cases[] = {
      {dir / "new/", std::nullopt},  // made: its parent exists
      {dir / "missing/new/", "cannot create the output folder: No such file or directory"},
      {dir / "plain/", "the output folder is not a folder"},
      {dir / "has_dirs/", "cannot write: Is a directory"},  // its "out" is a folder
      {dir / "has_fifo/", "cannot write: not a regular file (a FIFO)"},
      {dir / "has_device/", "cannot write: not a regular file (a device)"},  // /dev/full
  };
  for (const Case& c : cases) {
    const std::optional<OutputError> error = PrepareOutputFolder(c.out_dir, {"log.txt", "out"});
    EXPECT_EQ(error ? std::optional<std::string>(error->reason) : std::nullopt, c.reason) << c.out_dir;
  }
  EXPECT_TRUE(fs::is_directory(dir.path() / "new"));
  EXPECT_FALSE(fs::exists(dir.path() / "missing"));
}

}  // namespace
}  // namespace vesk::workbench
