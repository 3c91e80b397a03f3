/*
 * Checks the paths of a run request before the run writes. CheckRunPaths leads: it first tests the
 * corpus paths, then gathers outputs and inputs as path and role pairs and has FindOutputOverInput
 * compare every pair until one matches. The comparison rests on IdOf, which records what a path
 * names on disk, and SameFile, which decides from two such records. The first problem found goes
 * into the result and ends the checks; nothing here changes a file.
 */
#include "workbench/run_paths.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "morphology/data_file.h"
#include "morphology/data_image.h"
#include "workbench/run_outputs.h"
#include "workbench/shard_record.h"
#include "workbench/user_words.h"

namespace vesk::workbench {

namespace {

// The data directory's files, as the morphology and the analysis object
// read them (their word lists are found in the lists folder).
constexpr const char* kDataFiles[] = {"main.dic", "end.mdl", "types.chn", "types.par", kDataImageName};

// The files a folder holds (its word lists), at most a few thousand.
void AddFolderFiles(const std::string& folder, const char* role, std::vector<RunFile>& files) {
  constexpr size_t kMostFiles = 4096;
  // An empty name or a folder that cannot be opened adds no files and is not reported.
  DIR* dir = folder.empty() ? nullptr : ::opendir(folder.c_str());
  if (!dir) return;
  size_t seen = 0;
  while (const dirent* entry = ::readdir(dir)) {
    // Names starting with '.' (also "." and "..") are skipped without being counted, since || then
    // leaves out ++seen. The 4096th other name is still added; the 4097th makes seen 4097 and is
    // passed over.
    if (entry->d_name[0] == '.' || ++seen > kMostFiles) continue;
    files.push_back({JoinDataPath(folder, entry->d_name), role});
  }
  ::closedir(dir);
}

// What the comparison knows of one path.
struct FileId {
  bool exists = false;
  bool regular = false;
  dev_t device = 0;
  ino_t inode = 0;
  std::string resolved;  // symbolic links and ".." resolved as far as the path exists
};

FileId IdOf(const std::string& path) {
  FileId id;
  struct stat st {};
  // stat follows symbolic links, so a link to the corpus gets the corpus's own device and inode.
  // When stat fails, `exists` stays false and only `resolved` can be compared.
  if (::stat(path.c_str(), &st) == 0) {
    id.exists = true;
    id.regular = S_ISREG(st.st_mode);
    id.device = st.st_dev;
    id.inode = st.st_ino;
  }
  std::error_code error;
  const std::filesystem::path resolved =
      std::filesystem::weakly_canonical(std::filesystem::absolute(path, error), error);
  // If the path cannot be resolved, it is compared as it was given.
  id.resolved = error ? path : resolved.string();
  return id;
}

// Whether writing `output` would write over `input`.
bool SameFile(const FileId& output, const FileId& input) {
  // With both there, the spelling of the paths does not matter, so hard links match too. The
  // device is needed because inode numbers repeat between file systems.
  if (output.exists && input.exists)
    return output.regular && input.regular && output.device == input.device && output.inode == input.inode;
  // Here at least one of the two is missing. If the other exists and is no regular file, they are
  // not the same.
  if (output.exists ? !output.regular : input.exists && !input.regular) return false;
  // Catches files not yet created: in the current directory /w, an output "log.txt" and an input
  // "/w/a/../log.txt" both resolve to "/w/log.txt" when "a" is no link.
  return output.resolved == input.resolved;
}

std::string Quoted(const std::string& path) { return "'" + path + "'"; }

}  // namespace

std::optional<PathProblem> CheckCorpusPath(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0)
    return PathProblem{path, std::string("the corpus file cannot be read: ") + std::strerror(errno)};
  if (S_ISDIR(st.st_mode)) return PathProblem{path, "the corpus file cannot be read: it is a directory"};
  if (S_ISFIFO(st.st_mode) || S_ISCHR(st.st_mode)) return std::nullopt;  // read as a stream (never opened here)
  if (!S_ISREG(st.st_mode)) return PathProblem{path, "the corpus file cannot be read: it is no file"};
  // Opening the file tests the real right to read it, which stat does not tell. O_NONBLOCK keeps
  // the open from waiting if the path has become a pipe since the stat.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return PathProblem{path, std::string("the corpus file cannot be read: ") + std::strerror(errno)};
  ::close(fd);
  return std::nullopt;
}

std::optional<PathProblem> CheckDataDir(const std::string& dir) {
  // An empty name means the current directory. The trimmed copy is used only for the checks; a
  // problem names the directory as it was given.
  std::string path = dir.empty() ? std::string(".") : dir;
  while (path.size() > 1 && path.back() == '/') path.pop_back();  // a file named as a folder is still a file
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0)
    return PathProblem{dir, std::string("the data directory cannot be used: ") + std::strerror(errno)};
  if (!S_ISDIR(st.st_mode)) return PathProblem{dir, "the data directory cannot be used: it is not a directory"};
  // Reading the folder lists its names; the search right (X_OK) is needed to reach the files in
  // it.
  if (::access(path.c_str(), R_OK | X_OK) != 0)
    return PathProblem{dir, std::string("the data directory cannot be used: ") + std::strerror(errno)};
  return std::nullopt;
}

// Paths are listed whether or not the files exist, as IdOf copes with missing ones. A new kind of
// input must be added here, or an output could overwrite it unnoticed.
std::vector<RunFile> RunInputs(const RunRequest& request) {
  std::vector<RunFile> inputs;
  if (request.corpus_path) inputs.push_back({*request.corpus_path, "the corpus"});
  for (const std::string& file : request.corpus_files) inputs.push_back({file, "the corpus file"});
  for (const char* name : kDataFiles) inputs.push_back({JoinDataPath(request.data_dir, name), "the data file"});
  inputs.push_back({UserDicPath(request.user_dic, request.data_dir), "the user dictionary"});
  AddFolderFiles(JoinDataPath(request.data_dir, "lists"), "the word list", inputs);
  AddFolderFiles(request.user_lists_dir, "the word list", inputs);
  return inputs;
}

std::vector<RunFile> RunOutputFiles(const RunRequest& request) {
  if (!request.write_files) return {};
  // The names are joined to out_dir without a separator: "res/" gives "res/log.txt", while "res"
  // would give "reslog.txt".
  std::vector<RunFile> outputs = {
      {request.out_dir + RunOutputs::kListing, "the listing (log.txt)"},
      {request.out_dir + RunOutputs::kPrinted, "the print file (print.txt)"},
      {request.out_dir + RunOutputs::kSyntax, "the syntax output (out)"},
      {JoinDataPath(request.data_dir, "print.txt"), "the data directory's print file"},
  };
  if (request.shard) outputs.push_back({request.out_dir + kShardRecordFile, "the record of the shard"});
  return outputs;
}

std::optional<PathProblem> FindOutputOverInput(const std::vector<RunFile>& outputs,
                                               const std::vector<RunFile>& inputs) {
  std::vector<FileId> input_ids;
  input_ids.reserve(inputs.size());
  // The inputs are looked up once, before the loop over the outputs, rather than again for each
  // output.
  for (const RunFile& input : inputs) input_ids.push_back(IdOf(input.path));
  for (const RunFile& output : outputs) {
    const FileId id = IdOf(output.path);
    for (size_t i = 0; i < inputs.size(); ++i) {
      if (!SameFile(id, input_ids[i])) continue;
      // For a corpus and an output folder that meet in log.txt, the cause begins "the listing
      // (log.txt) is the same file as the corpus 'log.txt'".
      return PathProblem{output.path, output.role + " is the same file as " + inputs[i].role + " " +
                                          Quoted(inputs[i].path) + ": a run never writes over what it reads"};
    }
  }
  return std::nullopt;
}

bool CheckRunPaths(const RunRequest& request, const std::vector<RunFile>& more_outputs,
                   const std::vector<RunFile>& more_inputs, RunResult& result) {
  // Fills the result and returns false, so that a failed check can end with `return fail(...)`.
  // When the checks pass, the result is left untouched.
  auto fail = [&result](RunOutcome outcome, PathProblem problem) {
    result.outcome = outcome;
    result.failed_path = std::move(problem.path);
    result.cause = std::move(problem.cause);
    return false;
  };
  if (!request.missing_corpus_is_empty) {
    std::vector<std::string> corpora = request.corpus_files;
    // corpus_files take precedence: corpus_path is checked only when that list is empty, though
    // RunInputs guards both against being overwritten.
    if (corpora.empty() && request.corpus_path) corpora.push_back(*request.corpus_path);
    for (const std::string& path : corpora)
      if (std::optional<PathProblem> problem = CheckCorpusPath(path)) return fail(RunOutcome::kInputError, *problem);
  }
  std::vector<RunFile> outputs = RunOutputFiles(request);
  outputs.insert(outputs.end(), more_outputs.begin(), more_outputs.end());
  // A run that writes nothing has nothing to overwrite, so the input folders are not even read.
  // With write_files off, outputs can still come from more_outputs.
  if (outputs.empty()) return true;
  std::vector<RunFile> inputs = RunInputs(request);
  inputs.insert(inputs.end(), more_inputs.begin(), more_inputs.end());
  if (std::optional<PathProblem> problem = FindOutputOverInput(outputs, inputs))
    return fail(RunOutcome::kOutputOverInput, *problem);
  return true;
}

}  // namespace vesk::workbench
