// The options of `vesk run` for corpora of any size: --jobs N, --shard I/N,
// --text given several times and --text-list FILE.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/args.h"
#include "workbench/run.h"

namespace vesk::cli {

struct ScaleOptions {
  int jobs = 1;
  std::vector<std::string> texts;   // the corpus files, in order (none: no corpus)
  std::optional<std::string> list;  // --text-list: the file that names them
  std::optional<workbench::RunRequest::ShardPick> shard;
  // Whether the run goes over shards (then --trace and --profile are refused).
  bool Sharded() const { return jobs > 1 || shard || texts.size() > 1; }
};

// Reads the options; a one-line message for a wrong command line. A list
// file that cannot be read sets `unreadable` to its path instead.
std::optional<std::string> ReadScaleOptions(const Args& args, ScaleOptions& options, std::string& unreadable);

// Puts the corpus files, the jobs and the shard into a request.
void ApplyScaleOptions(const ScaleOptions& options, workbench::RunRequest& request);

// The commentary line that says where the error of a run over shards was.
std::string ShardErrorLine(const workbench::RunResult& result);

}  // namespace vesk::cli
