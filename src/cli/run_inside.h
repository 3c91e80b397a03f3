// What vesk run shows of the inside of a run: --trace FILE|- (with
// --trace-lines A-B and --trace-sentences A-B) and --profile.
#pragma once

#include <climits>
#include <cstdio>
#include <optional>
#include <string>

#include "cli/args.h"
#include "workbench/profile.h"
#include "workbench/trace.h"

namespace vesk::cli {

struct InsideOptions {
  std::optional<std::string> trace_path;  // "-": standard error
  int first_line = 1, last_line = INT_MAX;
  int first_sentence = 0, last_sentence = INT_MAX;
  bool profile = false;
};

// The options as Args holds them; an error message for a wrong one.
std::optional<std::string> ReadInsideOptions(const Args& args, InsideOptions& options);

// The trace's file (or standard error), open for the run.
class TraceFile {
 public:
  TraceFile() = default;
  ~TraceFile();
  TraceFile(const TraceFile&) = delete;
  TraceFile& operator=(const TraceFile&) = delete;

  // False, with the system's reason in `error`, when the file cannot be made.
  bool Open(const std::string& path, std::string& error);
  // The trace's settings writing to this file.
  workbench::TraceSettings Settings(const InsideOptions& options);
  // Closes the file; false, with the reason, when something could not be written.
  bool Close(std::string& error);

 private:
  std::FILE* file_ = nullptr;
  bool own_ = false;
  bool failed_ = false;
  int errno_ = 0;
};

// The profile as a table on standard error, the lines that took the most
// time first, each with its source text (the script in code page 1251).
void WriteProfile(const workbench::Profile& profile, const std::string& script);

}  // namespace vesk::cli
