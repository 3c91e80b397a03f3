/*
 * Builds a shard's record around its run. StartShardRecord takes checksums of the inputs and the
 * present sizes of the three output files; FinishShardRecord measures those files again, so the
 * bytes in between are what the run added. The start must therefore come before the run appends to
 * an output, and the same record must go on to the finish.
 */
#include "workbench/shard_run_record.h"

#include <filesystem>

#include "workbench/run_outputs.h"
#include "workbench/run_steps.h"
#include "workbench/shard_files.h"
#include "workbench/user_words.h"

namespace vesk::workbench {

namespace {

// A file whose size cannot be had, such as an output not yet created, counts as 0 bytes, so its
// part starts at 0.
uint64_t SizeOf(const std::string& path) {
  std::error_code error;
  const uintmax_t size = std::filesystem::file_size(path, error);
  return error ? 0 : static_cast<uint64_t>(size);
}

const char* EncodingName(Encoding encoding) {
  switch (encoding) {
    case Encoding::kUtf8: return "utf-8";
    case Encoding::kCp1251: return "cp1251";
    case Encoding::kAuto: break;
  }
  return "auto";
}

// The files of a folder that are no input of a run: what runs write there.
const std::vector<std::string>& Outputs() {
  // Left out of the folder checksums, or a run writing into its own data folder would change them.
  // The ".new" name must match the one WriteShardRecord uses.
  static const std::vector<std::string> names = {RunOutputs::kListing, RunOutputs::kPrinted, RunOutputs::kSyntax,
                                                 kShardRecordFile, std::string(kShardRecordFile) + ".new"};
  return names;
}

// The part of an output file as the shard left it.
void EndPart(const std::string& path, ShardRecord::Part& part) {
  part.to = SizeOf(path);  // less than `from` (the file was cut meanwhile): a record merge refuses
  part.checksum = ReadPartFacts(path, part, false).checksum;
  if (part.checksum.empty()) part.checksum = Checksum("");
}

}  // namespace

// `request.shard` must be set: it is dereferenced unchecked.
ShardRecord StartShardRecord(const RunRequest& request, bool cp1251) {
  ShardRecord record;
  record.index = request.shard->index;
  record.count = request.shard->count;
  record.script = Checksum(request.script.cp1251);
  record.options = std::string("encoding ") + EncodingName(request.encoding) + " max-sentence " +
                   std::to_string(request.max_sentence_tokens) + (request.guess ? " guess" : "") +
                   (request.all_words ? " all-words" : "");
  record.data = {FolderChecksum(request.data_dir, Outputs(), "lists"), request.data_dir};
  const std::string& lists = request.user_lists_dir;  // "": no user's lists
  record.lists = {lists.empty() ? Checksum("") : FolderChecksum(lists, Outputs()), lists};
  const std::string user_dic = UserDicPath(request.user_dic, request.data_dir);
  record.user_dic = {FileChecksum(user_dic), user_dic};
  std::vector<std::string> files = request.corpus_files;
  // The single corpus path replaces a list of at most one file; a longer list wins over it.
  if (files.size() <= 1 && request.corpus_path) files = {*request.corpus_path};
  for (const std::string& file : files) record.corpus.push_back(CorpusStamp(file));
  record.cp1251 = cp1251;
  record.listing.from = SizeOf(request.out_dir + RunOutputs::kListing);
  record.printed.from = SizeOf(request.out_dir + RunOutputs::kPrinted);
  record.syntax.from = SizeOf(request.out_dir + RunOutputs::kSyntax);
  // Each part is empty until EndPart moves `to`, so a record written at the start claims no
  // output.
  record.listing.to = record.listing.from;
  record.printed.to = record.printed.from;
  record.syntax.to = record.syntax.from;
  return record;
}

std::optional<OutputError> WriteShardRecord(const std::string& out_dir, const ShardRecord& record) {
  const std::string path = out_dir + kShardRecordFile;
  const std::string fresh = path + ".new";
  std::error_code ignored;
  // AppendLines adds to what is there, so a leftover from an interrupted write would end up in
  // front of the new record.
  std::filesystem::remove(fresh, ignored);
  // Returning before the rename leaves the previous record untouched.
  if (std::optional<OutputError> error = AppendLines(fresh, FormatShardRecord(record))) return error;
  std::error_code error;
  std::filesystem::rename(fresh, path, error);
  if (error) return OutputError{path, error.message()};
  return std::nullopt;
}

void FinishShardRecord(const RunRequest& request, ShardRecord& record, long long groups, RunResult& result) {
  EndPart(request.out_dir + RunOutputs::kListing, record.listing);
  EndPart(request.out_dir + RunOutputs::kPrinted, record.printed);
  EndPart(request.out_dir + RunOutputs::kSyntax, record.syntax);
  record.groups = groups;
  // A run that failed or was stopped still gets its parts and groups recorded, only not as
  // finished.
  record.finished = result.outcome == RunOutcome::kFinished;
  if (std::optional<OutputError> error = WriteShardRecord(request.out_dir, record))
    if (result.outcome == RunOutcome::kFinished) steps::OutputFailed(*error, result);
}

}  // namespace vesk::workbench
