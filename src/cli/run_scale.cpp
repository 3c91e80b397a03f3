/*
 * Turns the command line's options for large runs into a ScaleOptions, copies that into the run
 * request, and words the place of an error afterwards. ReadScaleOptions fills the options in a
 * fixed order, since the --shard check uses the job count and the --text-list check uses the texts
 * already stored. The first problem ends the reading, so the options may then be only partly
 * filled.
 */
#include "cli/run_scale.h"

#include <sstream>

#include "workbench/files.h"
#include "workbench/shown_name.h"

namespace vesk::cli {

namespace {

constexpr int kMaxJobs = 1024;
constexpr int kMaxShards = 1'000'000;

// A whole number from 0 up, digits only.
std::optional<int> Number(const std::string& text) {
  // Nine digits at most keep the value at 999,999,999 or less, which fits an int, so std::stoi
  // cannot throw here.
  if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  return std::stoi(text);
}

// "I/N" with 0 <= I < N.
std::optional<workbench::RunRequest::ShardPick> ReadShard(const std::string& text) {
  const size_t slash = text.find('/');
  if (slash == std::string::npos) return std::nullopt;
  const std::optional<int> index = Number(text.substr(0, slash));
  const std::optional<int> count = Number(text.substr(slash + 1));
  // "3/8" gives shard 3 of 8; "8/8" is refused, and so is "1/2/3", whose second part "2/3" is not
  // all digits.
  if (!index || !count || *count < 1 || *count > kMaxShards || *index >= *count) return std::nullopt;
  return workbench::RunRequest::ShardPick{*index, *count};
}

// The corpus files of a list: one path a line; blank lines are skipped.
// nullopt when the list is no file that can be read (a directory, say).
std::optional<std::vector<std::string>> ReadList(const std::string& path) {
  const std::optional<std::string> bytes = workbench::ReadFileBytes(path);
  if (!bytes) return std::nullopt;
  std::vector<std::string> files;
  std::istringstream text(*bytes);
  for (std::string line; std::getline(text, line);) {
    // std::getline cuts at the LF only, so a list with CR LF ends leaves a CR that would become
    // part of the path. Other blanks around a path are kept.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find_first_not_of(" \t") != std::string::npos) files.push_back(line);
  }
  return files;
}

}  // namespace

std::optional<std::string> ReadScaleOptions(const Args& args, ScaleOptions& options, std::string& unreadable) {
  if (auto value = args.Get("jobs")) {
    const std::optional<int> jobs = Number(*value);
    if (!jobs || *jobs < 1 || *jobs > kMaxJobs) return "--jobs takes a number of threads, 1 to 1024";
    options.jobs = *jobs;
  }
  if (auto value = args.Get("shard")) {
    options.shard = ReadShard(*value);
    if (!options.shard) return "--shard takes I/N: shard I (0 to N-1) of N shards, N 1 or more";
    if (options.jobs > 1) return "--shard runs one shard on one thread: it does not go with --jobs";
  }
  options.texts = args.GetAll("text");
  if (auto list = args.Get("text-list")) {
    if (!options.texts.empty()) return "give the corpus files with --text or with --text-list, not both";
    std::optional<std::vector<std::string>> files = ReadList(*list);
    if (!files) {
      // nullopt alone does not mean success: the caller has to look at `unreadable` too.
      unreadable = *list;
      return std::nullopt;
    }
    if (files->empty()) return "the list " + *list + " names no corpus file";
    options.texts = std::move(*files);
    options.list = *list;
  }
  return std::nullopt;
}

void ApplyScaleOptions(const ScaleOptions& options, workbench::RunRequest& request) {
  if (!options.texts.empty()) request.corpus_path = options.texts.front();
  // One file travels in corpus_path alone; with two or more, corpus_files holds the whole list,
  // the first file included.
  if (options.texts.size() > 1) request.corpus_files = options.texts;
  request.jobs = options.jobs;
  request.shard = options.shard;
}

std::string ShardErrorLine(const workbench::RunResult& result) {
  if (result.error_shard < 0) return {};
  if (!result.error_document.empty())
    return "vesk: the error is in the corpus file " + workbench::ShownName(result.error_document) + '\n';
  return "vesk: the error is in shard " + std::to_string(result.error_shard) + ", which begins with sentence " +
         std::to_string(result.error_shard_sentence) + " of the corpus\n";
}

}  // namespace vesk::cli
