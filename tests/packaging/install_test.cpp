// cmake --install into an empty prefix: the files land where a Linux program
// keeps them, and the installed vesk runs the example from any folder with no
// option, finding its data in PREFIX/share/vesk/data, read-only or not.
#include <gtest/gtest.h>
#include <unistd.h>

#include "packaging/installed.h"
#include "support/files.h"

namespace vesk::testing {
namespace {

class Installed : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!DataSetBuilt()) GTEST_SKIP() << "the data set " << VESK_INSTALL_DATA << " is not built";
    const ProcessResult install = InstallInto(prefix_.path());
    ASSERT_EQ(install.status, 0) << install.out << install.err;
  }

  fs::path Path(const std::string& relative) const { return prefix_.path() / relative; }
  std::string Vesk() const { return Path("bin/vesk").string(); }
  fs::path Examples() const { return Path("share/doc/vesk/examples"); }
  fs::path Data() const { return Path("share/vesk/data"); }

  TempFolder prefix_;
  TempFolder work_;
};

TEST_F(Installed, LaysOutTheFiles) {
  std::vector<std::string> present = {"bin/vesk",
                                      "share/man/man1/vesk.1",
                                      "share/bash-completion/completions/vesk",
                                      "share/doc/vesk/README.md",
                                      "share/doc/vesk/docs/guide.md",
                                      "share/doc/vesk/docs/scaling.md",
                                      "share/doc/vesk/examples/subject_predicate.vsk",
                                      "share/doc/vesk/examples/lists/animals.ves",
                                      "share/vesk/data/main.dic",
                                      "share/vesk/data/end.mdl",
                                      "share/vesk/data/types.par",
                                      "share/vesk/data/types.chn",
                                      "share/vesk/data/morphology.img"};
  if (VESK_HAVE_GUI)
    for (const char* path : {"bin/vesk-gui", "share/man/man1/vesk-gui.1", "share/bash-completion/completions/vesk-gui",
                             "share/applications/vesk-gui.desktop", "share/mime/packages/vesk.xml",
                             "share/icons/hicolor/scalable/apps/vesk.svg"})
      present.push_back(path);
  for (const std::string& path : present) EXPECT_TRUE(fs::is_regular_file(Path(path))) << path;
  // What runs and the user leave in a data directory stays behind, and so
  // does the seal of its image (it would vouch for no copy).
  for (const char* left : {"print.txt", "user.dic", ".version", "morphology.img.seal"})
    EXPECT_FALSE(fs::exists(Data() / left)) << left;
  EXPECT_EQ(::access(Path("share/doc/vesk/examples/cluster/parallel.sh").c_str(), X_OK), 0);
}

TEST_F(Installed, RunsFromAnyFolderWithNoOption) {
  const ProcessResult analyse = RunProcess(WithoutDataEnv({Vesk(), "analyse", "стол"}), InFolder(work_.path()));
  EXPECT_EQ(analyse.status, 0) << analyse.err;
  EXPECT_EQ(analyse.err, "");
  EXPECT_EQ(analyse.out, AnalyseInBuildTree().out);
  ASSERT_NE(analyse.out.find("стол\t0\t"), std::string::npos);

  const ExampleRun run = RunExample(Vesk(), Examples(), work_.path());
  EXPECT_EQ(run.process.status, 0) << run.process.err;
  EXPECT_EQ(run.process.out, ExampleInBuildTree().process.out);
  EXPECT_EQ(run.groups, ExampleInBuildTree().groups);
  EXPECT_FALSE(run.groups.empty());
  // A data directory that can be written gets its print.txt emptied, as always.
  EXPECT_TRUE(fs::is_regular_file(Data() / "print.txt"));
  EXPECT_EQ(fs::file_size(Data() / "print.txt"), 0u);
}

// As on a shared machine: the data directory belongs to someone else (the
// files of a package are root's). The run writes nothing into it, says
// nothing about it, and gives what it always gives.
TEST_F(Installed, ReadOnlyDataDirectory) {
  std::vector<std::string> as;
  if (::geteuid() == 0) {
    const std::string setpriv = Which("setpriv");
    if (setpriv.empty()) GTEST_SKIP() << "root needs setpriv to run as another user";
    as = {setpriv, "--reuid=65534", "--regid=65534", "--clear-groups"};
  }
  const auto writable = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  for (const auto& entry : fs::recursive_directory_iterator(Data()))
    fs::permissions(entry.path(), writable, fs::perm_options::remove);
  fs::permissions(Data(), writable, fs::perm_options::remove);
  fs::permissions(work_.path(), fs::perms::all);

  const ExampleRun run = RunExample(Vesk(), Examples(), work_.path(), as);
  fs::permissions(Data(), fs::perms::owner_write, fs::perm_options::add);
  EXPECT_EQ(run.process.status, 0) << run.process.err;
  EXPECT_EQ(run.process.err, "");
  EXPECT_EQ(run.process.out, ExampleInBuildTree().process.out);
  EXPECT_EQ(run.groups, ExampleInBuildTree().groups);
  EXPECT_FALSE(fs::exists(Data() / "print.txt"));
}

}  // namespace
}  // namespace vesk::testing
