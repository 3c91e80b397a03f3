// build-data writes into a temporary folder beside the data directory and
// puts it in place only when every file is complete: a write that fails
// (here a file size limit, as a full disk would) leaves the old directory
// as it was and nothing beside it; what an old directory holds besides the
// data set's files is carried over.
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "dataset/dataset_plan.h"
#include "morphology/test_util.h"

namespace vesk::dataset {
namespace {

namespace fs = std::filesystem;

// One стол-like model and `stems` three-letter stems of it (9 bytes a line
// of main.dic).
DataSetPlan SmallPlan(int stems) {
  SourceDictionary source;
  source.suffixes = {"", testing::Cp("а")};
  source.prefixes = {""};
  source.tags = {"NOUN,inan,masc sing,nomn", "NOUN,inan,masc sing,gent"};
  source.paradigms = {{0, 1, 0, 1, 0, 0}};
  DataSetPlan plan;
  EXPECT_TRUE(PlanModels(source, plan));
  for (int i = 0; i < stems; ++i) {
    const std::string stem = {static_cast<char>(0xE0 + i / 1024 % 32), static_cast<char>(0xE0 + i / 32 % 32),
                              static_cast<char>(0xE0 + i % 32)};
    plan.lines.push_back({stem, 0, plan.dic_type_of[0]});
  }
  plan.lists[0] = {testing::Cp("в")};
  return plan;
}

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The names in a folder, sorted.
std::vector<std::string> Names(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A soft limit on the size of the files this process writes, lifted again
// at the end; writing past it fails (EFBIG) instead of raising SIGXFSZ.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    old_handler_ = signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    signal(SIGXFSZ, old_handler_);
  }

 private:
  rlimit saved_{};
  sighandler_t old_handler_ = SIG_DFL;
};

TEST(DataSetFolder, ANewDirectoryIsMadeWhole) {
  testing::TempDir dir("fresh");
  std::vector<std::string> problems;
  ASSERT_TRUE(WriteDataSet(SmallPlan(40), dir.File("parent/data"), problems)) << problems.front();
  EXPECT_EQ(Names(dir.File("parent")), std::vector<std::string>{"data"});  // nothing left beside it
  EXPECT_EQ(Names(dir.File("parent/data")),
            (std::vector<std::string>{"end.mdl", "lists", "main.dic", "morphology.img", "types.chn", "types.par"}));
  EXPECT_EQ(Names(dir.File("parent/data/lists")), (std::vector<std::string>{"predl.ves", "soyuz.ves", "vvodn.ves"}));
  EXPECT_EQ(Read(dir.File("parent/data/main.dic")).size(), 40u * 9);
}

TEST(DataSetFolder, AnOldDirectoryIsReplacedAndKeepsWhatElseItHolds) {
  testing::TempDir dir("replace");
  std::vector<std::string> problems;
  const fs::path data = dir.File("data");
  fs::create_directories(data / "lists");
  fs::create_directories(data / "notes");
  dir.Write("data/main.dic", "old");
  dir.Write("data/user.dic", "mine");
  dir.Write("data/notes/a.txt", "a");
  dir.Write("data/lists/mine.ves", "1 1\n-\nx");
  ASSERT_TRUE(WriteDataSet(SmallPlan(40), data.string() + "/", problems)) << problems.front();
  EXPECT_EQ(Read(data / "main.dic").size(), 40u * 9);
  EXPECT_EQ(Read(data / "user.dic"), "mine");
  EXPECT_EQ(Read(data / "notes/a.txt"), "a");
  EXPECT_EQ(Read(data / "lists/mine.ves"), "1 1\n-\nx");
  EXPECT_EQ(Read(data / "lists/predl.ves"), "1 1\n-\n" + testing::Cp("в"));
  EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"data"});
}

// A file that cannot be written whole, as on a full disk: the old directory
// stays as it was (an absent one is not made), nothing is left beside it.
TEST(DataSetFolder, AFailedWriteLeavesTheOldDirectoryAsItWas) {
  for (const bool existed : {true, false}) {
    testing::TempDir dir("full");
    const fs::path data = dir.File("data");
    if (existed) {
      fs::create_directories(data);
      dir.Write("data/main.dic", "old");
    }
    std::vector<std::string> problems;
    {
      FileSizeLimit limit(64 * 1024);
      EXPECT_FALSE(WriteDataSet(SmallPlan(20000), data.string(), problems));
    }
    ASSERT_EQ(problems.size(), 2u) << existed;
    EXPECT_EQ(problems[0].rfind("cannot write " + (data / "main.dic").string() + ": cannot write: ", 0), 0u)
        << problems[0];
    EXPECT_EQ(problems[1], data.string() + " is left as it was");
    EXPECT_EQ(Names(dir.Path()), existed ? std::vector<std::string>{"data"} : std::vector<std::string>{});
    if (existed) {
      EXPECT_EQ(Names(data), std::vector<std::string>{"main.dic"});
      EXPECT_EQ(Read(data / "main.dic"), "old");
    }
  }
}

// An old directory in a folder that cannot be written is built inside
// itself, its files then put in place one by one.
TEST(DataSetFolder, AnOldDirectoryInALockedFolderIsWrittenFromInside) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
  testing::TempDir dir("locked");
  const fs::path data = dir.File("locked/data");
  fs::create_directories(data);
  dir.Write("locked/data/user.dic", "mine");
  fs::permissions(dir.File("locked"), fs::perms::owner_read | fs::perms::owner_exec);
  std::vector<std::string> problems;
  const bool written = WriteDataSet(SmallPlan(40), data.string(), problems);
  fs::permissions(dir.File("locked"), fs::perms::owner_all);
  ASSERT_TRUE(written) << problems.front();
  EXPECT_EQ(Names(data), (std::vector<std::string>{"end.mdl", "lists", "main.dic", "morphology.img", "types.chn",
                                                   "types.par", "user.dic"}));
  EXPECT_EQ(Read(data / "user.dic"), "mine");
  EXPECT_EQ(Read(data / "main.dic").size(), 40u * 9);
}

TEST(DataSetFolder, ATargetThatIsNoDirectoryIsRefused) {
  testing::TempDir dir("file");
  std::vector<std::string> problems;
  const std::string file = dir.Write("data", "x");
  EXPECT_FALSE(WriteDataSet(SmallPlan(1), file, problems));
  EXPECT_EQ(problems, std::vector<std::string>{"cannot create " + file + ": not a directory"});
  EXPECT_EQ(Read(file), "x");
  EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"data"});
}

}  // namespace
}  // namespace vesk::dataset
