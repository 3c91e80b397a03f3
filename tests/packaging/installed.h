// What the tests of the installation share: programs found on PATH, the
// build installed into a folder with cmake --install, and the example run
// whose results an installed vesk must give again.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "support/process.h"

namespace vesk::testing {

namespace fs = std::filesystem;

// Options that run a program in the folder dir.
ProcessOptions InFolder(const fs::path& dir);

// The full path of a program on PATH; "" when it is not there.
std::string Which(const std::string& name);

// True when the data set that cmake --install and the package carry is built.
bool DataSetBuilt();

// cmake --install of the build into prefix.
ProcessResult InstallInto(const fs::path& prefix);

// argv run with VESK_DATA taken out of the environment, so that the program
// finds its data directory by itself.
std::vector<std::string> WithoutDataEnv(const std::vector<std::string>& argv);

// What a run of the example gives: its printed lines and the groups of out.
struct ExampleRun {
  ProcessResult process;
  std::string groups;  // OUT/out
};

// vesk (a path) runs EXAMPLES/subject_predicate.vsk over EXAMPLES/sample.txt
// with no --data and without VESK_DATA, from the folder work, into work/out
// (made), prefixed by `as` (such as a program that changes the user).
ExampleRun RunExample(const std::string& vesk, const fs::path& examples, const fs::path& work,
                      const std::vector<std::string>& as = {});

// The same run by the built vesk over the data set the build was given.
const ExampleRun& ExampleInBuildTree();

// `vesk analyse стол` by the built vesk over that data set.
const ProcessResult& AnalyseInBuildTree();

}  // namespace vesk::testing
