// The Debian packages cpack -G DEB makes: vesk (depending on vesk-data and
// on run-time libraries only) and vesk-data, unpacked with dpkg -x into a
// scratch root (the system's own dpkg database is never touched), where
// vesk runs `analyse стол` and the example with no option.
#include <gtest/gtest.h>

#include <sstream>

#include "packaging/installed.h"
#include "support/files.h"

namespace vesk::testing {
namespace {

// The package file in folder whose name begins with prefix.
fs::path PackageFile(const fs::path& folder, const std::string& prefix) {
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().filename().string().rfind(prefix, 0) == 0 && entry.path().extension() == ".deb")
      return entry.path();
  return {};
}

std::string Field(const fs::path& package, const std::string& name) {
  std::string value = RunProcess({Which("dpkg-deb"), "-f", package.string(), name}).out;
  while (!value.empty() && value.back() == '\n') value.pop_back();
  return value;
}

// The packages a Depends field names, without their versions.
std::vector<std::string> DependedOn(const std::string& depends) {
  std::vector<std::string> names;
  std::istringstream items(depends);
  for (std::string item; std::getline(items, item, ',');) {
    item.erase(0, item.find_first_not_of(' '));
    names.push_back(item.substr(0, item.find(' ')));
  }
  return names;
}

bool RunTimeLibrary(const std::string& name) {
  // iconv is in the C library; PCRE2 reads the rule library's regular
  // expressions.
  for (const char* known : {"libc6", "libgcc-s1", "libstdc++6", "libpcre2-8-0"})
    if (name == known) return true;
  return name.rfind("libqt6", 0) == 0 && name.find("-dev") == std::string::npos;
}

TEST(Package, UnpackedIntoAScratchRootRunsTheExample) {
  if (!DataSetBuilt()) GTEST_SKIP() << "the data set " << VESK_INSTALL_DATA << " is not built";
  if (Which("dpkg-deb").empty() || Which("dpkg-shlibdeps").empty())
    GTEST_SKIP() << "dpkg-deb and dpkg-shlibdeps (dpkg-dev) are needed";
  TempFolder work;
  const fs::path packages = work.path() / "packages";
  const ProcessResult made = RunProcess({VESK_CPACK, "-G", "DEB", "--config",
                                         std::string(VESK_BUILD_DIR) + "/CPackConfig.cmake", "-B", packages.string()});
  ASSERT_EQ(made.status, 0) << made.out << made.err;
  const fs::path programs = PackageFile(packages, "vesk_");
  const fs::path data = PackageFile(packages, "vesk-data_");
  ASSERT_FALSE(programs.empty() || data.empty()) << made.out;

  EXPECT_EQ(Field(programs, "Package"), "vesk");
  EXPECT_EQ("vesk " + Field(programs, "Version") + "\n", RunVesk({"--version"}).out);
  EXPECT_EQ(Field(data, "Package"), "vesk-data");
  EXPECT_EQ(Field(data, "Architecture"), "all");
  const std::vector<std::string> depends = DependedOn(Field(programs, "Depends"));
  EXPECT_EQ(depends.at(0), "vesk-data");
  if (!VESK_SANITIZED) {  // a sanitized build needs the sanitizers' libraries too
    for (size_t i = 1; i < depends.size(); ++i) EXPECT_TRUE(RunTimeLibrary(depends[i])) << depends[i];
  }

  const fs::path root = work.path() / "root";
  for (const fs::path& package : {programs, data}) {
    const ProcessResult unpacked = RunProcess({Which("dpkg"), "-x", package.string(), root.string()});
    ASSERT_EQ(unpacked.status, 0) << unpacked.err;
  }
  for (const char* path : {"usr/share/man/man1/vesk.1", "usr/share/bash-completion/completions/vesk",
                           "usr/share/vesk/data/morphology.img"})
    EXPECT_TRUE(fs::is_regular_file(root / path)) << path;

  const std::string vesk = (root / "usr/bin/vesk").string();
  const ProcessResult analyse = RunProcess(WithoutDataEnv({vesk, "analyse", "стол"}), InFolder(work.path()));
  EXPECT_EQ(analyse.status, 0) << analyse.err;
  EXPECT_EQ(analyse.out, AnalyseInBuildTree().out);
  const ExampleRun run = RunExample(vesk, root / "usr/share/doc/vesk/examples", work.path());
  EXPECT_EQ(run.process.status, 0) << run.process.err;
  EXPECT_EQ(run.process.out, ExampleInBuildTree().process.out);
  EXPECT_EQ(run.groups, ExampleInBuildTree().groups);
}

}  // namespace
}  // namespace vesk::testing
