// Standard output of a subcommand: text in whole lines written straight to
// file descriptor 1, and a failure to write reported with the system's
// reason ("vesk: standard output: error: cannot write: ...", exit 74).
#pragma once

#include <string_view>

#include "workbench/output_file.h"

namespace vesk::cli {

class StandardOutput {
 public:
  StandardOutput();  // what the C and C++ streams hold goes out first
  StandardOutput(const StandardOutput&) = delete;
  StandardOutput& operator=(const StandardOutput&) = delete;

  // Adds whole lines (UTF-8, each ending in '\n'); false once writing failed.
  bool Add(std::string_view lines);
  // Writes what is left. On a failure writes the error line to standard
  // error and returns false.
  bool Finish();

 private:
  workbench::OutputFile file_;
  workbench::LineWriter writer_{file_};
};

}  // namespace vesk::cli
