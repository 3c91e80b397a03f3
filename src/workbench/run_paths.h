// The paths of a run checked before anything is written: every input must
// be there and of the right kind, and no output may be one of the inputs.
// A path the user typed never turns into a silent empty run, and a run never
// writes over what it reads (an output file read as the corpus would feed
// the run its own output without end; --trace naming the corpus would empty
// it before it is read).
//
//   std::vector<RunFile> outputs = RunOutputFiles(request);
//   outputs.push_back({trace_path, "the trace (--trace)"});
//   if (!CheckRunPaths(request, outputs, {{script_path, "the script"}}, result)) ...  // result says why
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "workbench/run.h"

namespace vesk::workbench {

// A path that cannot be used, and why (UTF-8, the path not repeated).
struct PathProblem {
  std::string path;
  std::string cause;
};

// Whether `path` names a corpus a run can read: a regular file that can be
// opened for reading, a pipe or a device (/dev/null is an empty corpus on
// purpose). A path that names nothing, a directory or a file that may not
// be read is a problem.
std::optional<PathProblem> CheckCorpusPath(const std::string& path);

// Whether `dir` is a directory whose files can be read (a data directory
// the user named: a mistyped one must not load as an empty data set).
std::optional<PathProblem> CheckDataDir(const std::string& dir);

// A file of a run and what it is to the run ("the corpus", "the trace
// (--trace)"), for messages.
struct RunFile {
  std::string path;
  std::string role;
};

// The files a run reads that its request names: the corpus files, the data
// files of the data directory (its word lists included), the user
// dictionary and the user's word lists.
std::vector<RunFile> RunInputs(const RunRequest& request);
// The files a run writes that its request names: log.txt, print.txt and
// out of the output folder, the shard's record, the data directory's
// print.txt. (The printed lines' spool has no name: nothing can open it.)
std::vector<RunFile> RunOutputFiles(const RunRequest& request);

// The first output that is one of the inputs, compared as files: the same
// device and inode when both are there, else the same path with every
// symbolic link and ".." resolved. Pipes and devices are never the same as
// anything (a trace to /dev/null over a corpus /dev/null is fine).
std::optional<PathProblem> FindOutputOverInput(const std::vector<RunFile>& outputs, const std::vector<RunFile>& inputs);

// The checks of a run before anything is written: unless the request takes
// a missing corpus as an empty one, every corpus path must name a corpus
// (kInputError); and when it writes files, no output of the request nor of
// `more_outputs` may be an input of the request or of `more_inputs`
// (kOutputOverInput). False, with `result` telling which path and why,
// when a check fails.
bool CheckRunPaths(const RunRequest& request, const std::vector<RunFile>& more_outputs,
                   const std::vector<RunFile>& more_inputs, RunResult& result);

}  // namespace vesk::workbench
