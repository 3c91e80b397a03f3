/*
 * Runs the built or installed program as child processes and gathers what it gives, so that tests
 * can compare the two. An installed run goes through env, which drops VESK_DATA, and starts in the
 * caller's folder. The build-tree runs name their data set with --data and are made once per
 * process, then shared by reference.
 */
#include "packaging/installed.h"

#include <cstdlib>
#include <sstream>
#include <unistd.h>

#include "support/files.h"

namespace vesk::testing {

std::string Which(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::istringstream dirs(path != nullptr ? path : "/usr/bin:/bin");
  for (std::string dir; std::getline(dirs, dir, ':');) {
    const fs::path candidate = fs::path(dir) / name;
    // An empty PATH element is skipped, so "/a::/b" tries /a, then /b, and not the current folder.
    if (!dir.empty() && ::access(candidate.c_str(), X_OK) == 0) return candidate.string();
  }
  return "";
}

ProcessOptions InFolder(const fs::path& dir) {
  ProcessOptions options;
  options.cwd = dir.string();
  return options;
}

// main.dic alone stands for the whole set; the other data files are not looked at.
bool DataSetBuilt() { return fs::exists(fs::path(VESK_INSTALL_DATA) / "main.dic"); }

ProcessResult InstallInto(const fs::path& prefix) {
  return RunProcess({VESK_CMAKE, "--install", VESK_BUILD_DIR, "--prefix", prefix.string()});
}

std::vector<std::string> WithoutDataEnv(const std::vector<std::string>& argv) {
  std::vector<std::string> all = {Which("env"), "-u", "VESK_DATA"};
  all.insert(all.end(), argv.begin(), argv.end());
  return all;
}

ExampleRun RunExample(const std::string& vesk, const fs::path& examples, const fs::path& work,
                      const std::vector<std::string>& as) {
  const fs::path out = work / "out";
  fs::create_directories(out);
  fs::permissions(out, fs::perms::all);  // another user may run it
  // The words of `as` come first, so env and vesk both run under the user it sets.
  std::vector<std::string> argv = as;
  for (const std::string& word : WithoutDataEnv({vesk, "run", (examples / "subject_predicate.vsk").string(), "--text",
                                                 (examples / "sample.txt").string(), "--out", out.string()}))
    argv.push_back(word);
  ExampleRun run;
  run.process = RunProcess(argv, InFolder(work));
  run.groups = ReadFile(out / "out");
  return run;
}

const ExampleRun& ExampleInBuildTree() {
  static const ExampleRun run = [] {
    TempFolder work;
    ExampleRun made;
    made.process = RunVesk({"run", std::string(VESK_SOURCE_DIR) + "/examples/subject_predicate.vsk", "--text",
                            std::string(VESK_SOURCE_DIR) + "/examples/sample.txt", "--data", VESK_INSTALL_DATA, "--out",
                            work.path().string()});
    // Here --out is work itself, so the groups are in work/out, not work/out/out; they are read
    // while work is still in scope.
    made.groups = work.Read("out");
    return made;
  }();
  return run;
}

const ProcessResult& AnalyseInBuildTree() {
  static const ProcessResult result = RunVesk({"analyse", "--data", VESK_INSTALL_DATA, "стол"});
  return result;
}

}  // namespace vesk::testing
