/*
 * Joins the output folders of a sharded run in two stages. First it reads every shard's record,
 * puts the shards in index order and checks that their files are long enough; only then does it
 * prepare the output folder and append the parts. The first failed append stops all later ones,
 * and what was already appended stays. Text goes after whatever the output files already hold.
 */
#include "workbench/merge.h"

#include <filesystem>
#include <fstream>
#include <optional>

#include "workbench/files.h"
#include "workbench/output_file.h"
#include "workbench/run_outputs.h"
#include "workbench/shard_record.h"
#include "workbench/shards.h"

namespace vesk::workbench {

namespace {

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

// For messages only: the empty path, which means the current directory, would otherwise show as
// nothing.
std::string Name(const std::string& folder) { return folder.empty() ? "." : folder; }

// The bytes [part.from, part.to) of a shard's output file; nullopt when they
// are no longer all there.
std::optional<std::string> ReadPart(const std::string& path, const ShardRecord::Part& part) {
  // An empty part needs no file, so a shard that wrote nothing of this kind is accepted without
  // one.
  if (part.from == part.to) return std::string();
  std::ifstream file(path, std::ios::binary);
  std::string bytes(part.to - part.from, '\0');
  // A read that comes up short also fails the stream: a part from 100 to 250 must yield all 150
  // bytes.
  if (!file.seekg(static_cast<std::streamoff>(part.from)) ||
      !file.read(bytes.data(), static_cast<std::streamsize>(bytes.size())))
    return std::nullopt;
  return bytes;
}

// The records of the folders, in shard order; a refusal when they do not
// make one whole run.
std::optional<MergeResult> ReadRecords(const std::vector<std::string>& folders, std::vector<Folder>& shards) {
  std::vector<std::optional<Folder>> by_index;
  const Folder* first = nullptr;
  for (const std::string& folder : folders) {
    const std::string path = folder + kShardRecordFile;
    const std::optional<std::string> text = ReadFileBytes(path);
    std::optional<ShardRecord> record = text ? ParseShardRecord(*text) : std::nullopt;
    if (!record)
      return Refuse(path, text ? "this is no record of a shard"
                               : "there is no record of a shard here (vesk run --shard I/N writes one)");
    if (first && !first->record.SameRun(*record))
      return Refuse(path, "this shard is of another run than " + Name(first->path) +
                              " (another count of shards, script, corpus or options)");
    // Sized once, from the first record. It must not be resized later, because `first` points into
    // one of its slots.
    if (!first) by_index.resize(static_cast<size_t>(record->count));
    std::optional<Folder>& slot = by_index[static_cast<size_t>(record->index)];
    const std::string shard = "shard " + std::to_string(record->index);
    // Folders may be given in any order; the record's index picks the slot, so a filled slot means
    // the same shard was given twice.
    if (slot) return Refuse(path, shard + " is given twice (also " + Name(slot->path) + ")");
    if (!record->finished) return Refuse(path, shard + " did not finish");
    slot = Folder{folder, std::move(*record)};
    if (!first) first = &*slot;
  }
  // Copied because the loop moves the folders out of their slots. With shards 0 and 2 of 3, shard
  // 0 has been moved by the time shard 1 is found missing, and its path is still needed for the
  // message.
  const std::string first_path = first->path;
  for (size_t i = 0; i < by_index.size(); ++i) {
    if (!by_index[i])
      return Refuse(Name(first_path),
                    "shard " + std::to_string(i) + " of " + std::to_string(by_index.size()) + " is missing");
    shards.push_back(std::move(*by_index[i]));
  }
  return std::nullopt;
}

uint64_t SizeOf(const std::string& path) {
  std::error_code error;
  const uintmax_t size = std::filesystem::file_size(path, error);
  // A missing file counts as size 0, which is enough for a part that ends at 0.
  return error ? 0 : static_cast<uint64_t>(size);
}

// Whether the parts of a shard's output files are all still there.
bool PartsThere(const Folder& shard) {
  const ShardRecord& r = shard.record;
  // At least the part's end, not exactly: text appended by later runs lies behind the part and
  // does no harm.
  return SizeOf(shard.path + RunOutputs::kListing) >= r.listing.to &&
         SizeOf(shard.path + RunOutputs::kPrinted) >= r.printed.to &&
         SizeOf(shard.path + RunOutputs::kSyntax) >= r.syntax.to;
}

// Appends a part of a shard's file to the joined one (`raise`: its group numbers raised by it).
std::optional<OutputError> Join(const std::string& from, const ShardRecord::Part& part, const std::string& to,
                                std::optional<long long> raise = std::nullopt) {
  std::optional<std::string> bytes = ReadPart(from, part);
  if (!bytes) return OutputError{from, "it could not be read"};
  if (raise) *bytes = RaiseGroupNumbers(*bytes, *raise);
  // Returning here keeps an output file from being created when there is nothing to put in it.
  if (bytes->empty()) return std::nullopt;
  return AppendLines(to, *bytes);
}

}  // namespace

MergeResult MergeShards(const std::vector<std::string>& folders, const std::string& out_dir) {
  std::vector<Folder> shards;
  if (folders.empty()) return Refuse(".", "no shard folders are given");
  if (std::optional<MergeResult> refused = ReadRecords(folders, shards)) return *refused;
  // All shards are checked before the output folder is touched, so a refusal for the last one
  // leaves no half-joined output.
  for (const Folder& shard : shards)
    if (!PartsThere(shard))
      return Refuse(Name(shard.path), "the outputs of shard " + std::to_string(shard.record.index) +
                                          " are no longer as the shard left them");
  MergeResult result;
  result.shards = static_cast<int>(shards.size());
  std::optional<OutputError> error =
      PrepareOutputFolder(out_dir, {RunOutputs::kListing, RunOutputs::kPrinted, RunOutputs::kSyntax});
  const Folder& first = shards.front();
  // The listing comes from the first shard alone and takes no raise, as it is passed without an
  // offset.
  if (!error) error = Join(first.path + RunOutputs::kListing, first.record.listing, out_dir + RunOutputs::kListing);
  long long offset = 0;
  for (const Folder& shard : shards) {
    if (!error)
      error = Join(shard.path + RunOutputs::kSyntax, shard.record.syntax, out_dir + RunOutputs::kSyntax, offset);
    if (!error)
      error = Join(shard.path + RunOutputs::kPrinted, shard.record.printed, out_dir + RunOutputs::kPrinted);
    // Added after the shard's own groups are joined: shards with 5, 3 and 4 groups are raised by
    // 0, 5 and 8, which keeps the numbers running on across shards.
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
