/*
 * Joins shard output in two phases: everything is checked first, and only then is anything
 * written. ReadRecords parses the record in each folder and hands back the shards sorted by index,
 * and CheckParts compares the recorded byte ranges with the files on disk. MergeShards then
 * appends those ranges to the output folder. The checking helpers return nullopt for success and a
 * filled MergeResult for a refusal, which the caller passes on at once. Paths are built by plain
 * concatenation, so a folder must be empty or end in '/'.
 */
#include "workbench/merge.h"

#include <fstream>
#include <map>
#include <optional>
#include <string_view>
#include <utility>

#include "workbench/files.h"
#include "workbench/output_file.h"
#include "workbench/run_outputs.h"
#include "workbench/shard_files.h"
#include "workbench/shard_record.h"
#include "workbench/shards.h"

namespace vesk::workbench {

namespace {

// A shard folder as the caller gave it; `path` is used directly as a prefix for file names.
struct Folder {
  std::string path;
  ShardRecord record;
};

MergeResult Refuse(std::string path, std::string cause) {
  MergeResult result;
  result.outcome = MergeResult::Outcome::kRefused;
  result.path = std::move(path);
  result.cause = std::move(cause);
  return result;
}

// For messages only: the empty path of the current directory would leave a gap in the text.
std::string Name(const std::string& folder) { return folder.empty() ? "." : folder; }

// The bytes [part.from, part.to) of a shard's output file; nullopt when they
// are no longer all there.
std::optional<std::string> ReadPart(const std::string& path, const ShardRecord::Part& part) {
  // An empty part succeeds without opening the file, so it is told apart from nullopt, which means
  // failure.
  if (part.from == part.to) return std::string();
  std::ifstream file(path, std::ios::binary);
  std::string bytes(part.to - part.from, '\0');
  // A file that did not open fails here too, since the stream is already in a failed state. A
  // short read also counts as failure: a part from 100 to 250 needs all 150 bytes.
  if (!file.seekg(static_cast<std::streamoff>(part.from)) ||
      !file.read(bytes.data(), static_cast<std::streamsize>(bytes.size())))
    return std::nullopt;
  return bytes;
}

// The records of the folders, in shard order; a refusal when they do not
// make one whole run.
std::optional<MergeResult> ReadRecords(const std::vector<std::string>& folders, std::vector<Folder>& shards) {
  // Keyed by shard index, so the folders may be given in any order and a doubled index is noticed.
  std::map<int, Folder> by_index;
  std::optional<Folder> first;
  for (const std::string& folder : folders) {
    const std::string path = folder + kShardRecordFile;
    const std::optional<std::string> text = ReadFileBytes(path);
    if (!text) return Refuse(path, "there is no record of a shard here (vesk run --shard I/N writes one)");
    std::string problem;
    std::optional<ShardRecord> record = ParseShardRecord(*text, problem);
    if (!record) return Refuse(path, problem);
    // Each later record is compared with that of the first folder given, which need not be shard
    // 0.
    if (first)
      if (std::optional<std::string> difference = first->record.Difference(*record))
        return Refuse(path, "this shard is of another run than " + Name(first->path) + ": " + *difference);
    const std::string shard = "shard " + std::to_string(record->index);
    // This has to come before the emplace below, which would silently keep the earlier entry and
    // drop this one.
    if (const auto twice = by_index.find(record->index); twice != by_index.end())
      return Refuse(path, shard + " is given twice (also " + Name(twice->second.path) + ")");
    // The record is copied here before the next line moves it away.
    if (!first) first = Folder{folder, *record};
    by_index.emplace(record->index, Folder{folder, std::move(*record)});
  }
  // `first` is set here because MergeShards turns away an empty list. With a count of 3 and only
  // shards 1 and 0 given, the loop stops at index 2 and reports "shard 2 of 3 is missing".
  for (int i = 0; i < first->record.count; ++i) {
    const auto found = by_index.find(i);
    if (found == by_index.end())
      return Refuse(Name(first->path),
                    "shard " + std::to_string(i) + " of " + std::to_string(first->record.count) + " is missing");
    shards.push_back(std::move(found->second));
  }
  return std::nullopt;
}

// What is wrong with the part of one output file of a shard as it is now,
// or nullopt when it is as the shard left it.
std::optional<std::string> PartProblem(const Folder& shard, const char* name, const ShardRecord::Part& part) {
  // The string_view makes this a comparison of characters, not of pointers.
  const bool syntax = name == std::string_view(RunOutputs::kSyntax);
  const PartFacts facts = ReadPartFacts(shard.path + name, part, syntax);
  const std::string bytes = "bytes " + std::to_string(part.from) + " to " + std::to_string(part.to);
  if (!facts.there)
    return "its part (" + bytes + ") is not there: the file has " + std::to_string(facts.file_size) + " bytes";
  if (!facts.starts_line || !facts.ends_line) return "its part (" + bytes + ") does not lie between line ends";
  if (facts.checksum != part.checksum) return "its part (" + bytes + ") has changed since the shard wrote it";
  // Group numbers within a shard must lie below its group count: with 5 groups, 4 passes and 5 is
  // refused. Joining relies on this, because the next shard's numbers are raised by 5 and a group
  // 5 here would collide with its first.
  if (syntax && facts.top_group >= shard.record.groups)
    return "it holds group " + std::to_string(facts.top_group) + ", but the record says the shard created " +
           std::to_string(shard.record.groups) + " (the field 'groups')";
  return std::nullopt;
}

// Whether the parts of a shard's output files are all as the shard left them.
std::optional<MergeResult> CheckParts(const Folder& shard) {
  const ShardRecord& r = shard.record;
  const std::pair<const char*, const ShardRecord::Part*> parts[] = {
      {RunOutputs::kListing, &r.listing}, {RunOutputs::kPrinted, &r.printed}, {RunOutputs::kSyntax, &r.syntax}};
  for (const auto& [name, part] : parts)
    if (std::optional<std::string> problem = PartProblem(shard, name, *part))
      return Refuse(shard.path + name, "shard " + std::to_string(r.index) + ": the field '" + name +
                                           "' of its record does not match the file: " + *problem);
  return std::nullopt;
}

// Appends a part of a shard's file to the joined one (`raise`: its group numbers raised by it).
std::optional<OutputError> Join(const std::string& from, const ShardRecord::Part& part, const std::string& to,
                                std::optional<long long> raise = std::nullopt) {
  std::optional<std::string> bytes = ReadPart(from, part);
  if (!bytes) return OutputError{from, "it could not be read"};
  // Only syntax passes `raise`; the other outputs are copied byte for byte.
  if (raise) *bytes = RaiseGroupNumbers(*bytes, *raise);
  // Returning here keeps an empty part from creating the output file, as AppendLines opens it with
  // O_CREAT.
  if (bytes->empty()) return std::nullopt;
  return AppendLines(to, *bytes);
}

}  // namespace

MergeResult MergeShards(const std::vector<std::string>& folders, const std::string& out_dir) {
  std::vector<Folder> shards;
  if (folders.empty()) return Refuse(".", "no shard folders are given");
  if (std::optional<MergeResult> refused = ReadRecords(folders, shards)) return *refused;
  // All shards are checked before the output folder is prepared, so a refusal does not even create
  // it.
  for (const Folder& shard : shards)
    if (std::optional<MergeResult> refused = CheckParts(shard)) return *refused;
  MergeResult result;
  result.shards = static_cast<int>(shards.size());
  std::optional<OutputError> error =
      PrepareOutputFolder(out_dir, {RunOutputs::kListing, RunOutputs::kPrinted, RunOutputs::kSyntax});
  const Folder& first = shards.front();
  if (!error) error = Join(first.path + RunOutputs::kListing, first.record.listing, out_dir + RunOutputs::kListing);
  // The sum of the group counts of the shards already passed: counts of 3, 2 and 4 give offsets 0,
  // 3 and 5.
  long long offset = 0;
  for (const Folder& shard : shards) {
    // After the first error nothing more is appended, but what was already joined stays in the
    // output folder.
    if (!error)
      error = Join(shard.path + RunOutputs::kSyntax, shard.record.syntax, out_dir + RunOutputs::kSyntax, offset);
    if (!error) error = Join(shard.path + RunOutputs::kPrinted, shard.record.printed, out_dir + RunOutputs::kPrinted);
    offset += shard.record.groups;
  }
  if (error) {
    result.outcome = MergeResult::Outcome::kOutputError;
    result.path = error->path;
    result.cause = error->reason;
  }
  return result;
}

}  // namespace vesk::workbench
