// vesk merge DIR... [--out DIR]: the output folders of the shards of one
// run (vesk run --shard I/N) joined into one output folder, as vesk run
// --jobs N would have written it. Folders that do not make one whole run
// are refused before anything is written.
#include <iostream>
#include <string>
#include <vector>

#include "cli/args.h"
#include "cli/report.h"
#include "cli/subcommands.h"
#include "workbench/merge.h"
#include "workbench/run_outputs.h"

namespace vesk::cli {

namespace {

constexpr const char* kHelp =
    "Usage: vesk merge DIR... [--out DIR]\n"
    "\n"
    "Joins the output folders of the shards of one run, each written by\n"
    "  vesk run SCRIPT --text CORPUS --shard I/N --out DIR\n"
    "into one output folder, in shard order, as vesk run --jobs N writes it:\n"
    "log.txt once, then print.txt and out of each shard, the group numbers in\n"
    "out running on from shard to shard. Only the part of each file that its\n"
    "shard wrote is taken (shard.txt records where it lies).\n"
    "\n"
    "Folders that do not belong together (another count of shards, script,\n"
    "options, data set, word lists, user dictionary or corpus), a missing or\n"
    "doubled shard, a shard that did not finish, a record that is not valid\n"
    "(or of an earlier version: run that shard again), and a shard whose files\n"
    "are no longer as its record says are refused with an error naming the\n"
    "shard and the field, and nothing is written.\n"
    "\n"
    "Options:\n"
    "  --out DIR      where the joined log.txt, print.txt and out go (default:\n"
    "                 here); they are appended to, as vesk run appends\n"
    "  --help         show this text\n"
    "\n"
    "Exit status: 0 joined, 64 wrong command line, 66 the folders cannot be\n"
    "joined, 74 an output file cannot be written.\n";

// Makes a folder ready to have a file name put straight after it: "a" becomes "a/", and "a/" stays
// as it is. An empty path stays empty and so means the current directory; a slash added to it
// would name the root of the file system.
std::string Folder(const std::string& path) { return path.empty() || path.back() == '/' ? path : path + '/'; }

}  // namespace

int CmdMerge(const Words& words) {
  Args args;
  std::string error;
  // The flag beside each name tells whether the option takes a value: --out does, --help does not.
  if (!args.Parse(words, {{"out", true}, {"help", false}}, error)) return UsageError("merge", error);
  // Help is answered before the folders are counted, so "vesk merge --help" works with no folder
  // given.
  if (args.Has("help")) {
    std::cout << kHelp << std::flush;
    return kExitOk;
  }
  if (args.positional().empty()) return UsageError("merge", "merge takes the folders of the shards");
  std::vector<std::string> folders;
  for (const std::string& folder : args.positional()) folders.push_back(Folder(folder));
  // Without --out the value is "", which Folder leaves alone, so the joined files land in the
  // current directory.
  const workbench::MergeResult result = workbench::MergeShards(folders, Folder(args.Get("out").value_or("")));
  // The outcome alone chooses the exit status, and the path and cause in the result fill the error
  // line. Only a refusal adds that nothing is written; an output error does not claim it, as
  // writing had been tried by then. A finished merge leaves the switch for the common return.
  switch (result.outcome) {
    case workbench::MergeResult::Outcome::kRefused:
      ReportError(result.path, result.cause + "; nothing is written");
      return kExitNoInput;
    case workbench::MergeResult::Outcome::kOutputError: ReportError(result.path, result.cause); return kExitIoError;
    case workbench::MergeResult::Outcome::kMerged: break;
  }
  return kExitOk;
}

}  // namespace vesk::cli
