// Standard output of the process: one file over descriptor 1 that every
// writer shares (std::cout and the StandardOutput of a subcommand), so that
// a failure to write it is told once, with the system's reason
// ("vesk: standard output: error: cannot write: Broken pipe", exit 74).
//
//   int main(...) {
//     PrepareStandardStreams();
//     ...
//     return FinishStandardOutput(status);
//   }
#pragma once

#include <string_view>

#include "workbench/output_file.h"

namespace vesk::cli {

// At the start of the process: SIGPIPE is ignored, so that a reader that
// went away (`vesk run ... | head -1`) is a write error (EPIPE) instead of
// the end of the process; a standard descriptor (0, 1, 2) that is closed is
// held by /dev/null opened the other way, so that using it still fails and
// no file the command opens takes its number; std::cout writes through the
// shared file.
void PrepareStandardStreams();

// At the end of a command: writes what std::cout holds; a failure to write
// standard output that was not told yet is told, and status 0 becomes 74.
int FinishStandardOutput(int status);

// Text in whole lines for standard output, collected into large writes.
class StandardOutput {
 public:
  StandardOutput();  // what std::cout holds goes out first
  StandardOutput(const StandardOutput&) = delete;
  StandardOutput& operator=(const StandardOutput&) = delete;

  // Adds whole lines (UTF-8, each ending in '\n'); false once writing failed.
  bool Add(std::string_view lines);
  // Writes what is left. On a failure writes the error line to standard
  // error (once in the process) and returns false.
  bool Finish();

 private:
  workbench::LineWriter writer_;
};

}  // namespace vesk::cli
