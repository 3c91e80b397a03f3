// The record a run of one shard (`vesk run --shard I/N`) leaves in its
// output folder beside its outputs, so that `vesk merge` can join the
// folders of all shards and refuse folders that do not belong together: the
// shard and the count of shards; what was run, as a fingerprint of its
// inputs (a checksum of the script, the options that change the outputs, a
// checksum of the data set, of the user's word lists and of the user
// dictionary, each corpus file with its size and modification time); where
// this run's part of each output file lies and a checksum of that part; the
// groups it created; whether it finished. The last line is a checksum of
// the lines above it. Written as "finished no" when the shard starts and
// again when it has ended.
//
//   shard 2/4
//   script 9ae1f0c35b0d2e17
//   options encoding auto max-sentence 10000
//   data 5d0c4b6a1e22f3b9 /data/
//   lists cbf29ce484222325 rules/lists
//   user-dic - /data/user.dic
//   corpus 3504945 1767315600.123456789 /data/fortunes.txt
//   files utf-8
//   log.txt 0 1204 0f5e31c9a2d47b18
//   print.txt 0 88123 77aa0e3c1d9b2f40
//   out 0 20311 e3b0c44298fc1c14
//   groups 714
//   finished yes
//   record 41c7a9d03e5b8f26
//
// A text is read strictly: every field but `corpus` exactly once, numbers
// in range, the record's own checksum right. A record of an earlier
// version (without the fingerprint) is refused, to be run again.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vesk::workbench {

struct ShardRecord {
  int index = 0;
  int count = 1;
  std::string script;   // the script's checksum
  std::string options;  // the options that change the outputs
  // A checksum of an input and where it was (the place is not compared:
  // the same files elsewhere give the same outputs).
  struct Input {
    std::string checksum;  // "-" for a file that is not there
    std::string place;
  };
  Input data, lists, user_dic;
  std::vector<std::string> corpus;  // "SIZE MTIME PATH" for each corpus file
  bool cp1251 = false;              // the output files are code page 1251
  struct Part {
    uint64_t from = 0;     // the file's size when the shard started
    uint64_t to = 0;       // and when it ended
    std::string checksum;  // of the bytes [from, to)
  };
  Part listing, printed, syntax;
  long long groups = 0;
  bool finished = false;

  // The first field in which two shards show they are not of one run
  // (everything but the shard, the parts, the groups and the end must
  // agree), as "FIELD (what differs)"; nullopt when they are of one run.
  std::optional<std::string> Difference(const ShardRecord& other) const;
};

inline constexpr const char* kShardRecordFile = "shard.txt";
// The most shards of a run (vesk run --shard takes no more).
inline constexpr int kMaxShardCount = 1'000'000;
// The most groups one shard can create (its counter is an int).
inline constexpr long long kMaxShardGroups = 2'147'483'647;

std::string FormatShardRecord(const ShardRecord& record);
// nullopt for a text that is no valid record, with `problem` saying why
// (UTF-8, "this is no valid record of a shard: ..."), or that the shard did
// not finish ("shard 2 did not finish", told first).
std::optional<ShardRecord> ParseShardRecord(std::string_view text, std::string& problem);

// A checksum of bytes (FNV-1a, 64 bits), as 16 hexadecimal digits; taken
// piece by piece with ChecksumBuilder.
std::string Checksum(std::string_view bytes);

class ChecksumBuilder {
 public:
  void Add(std::string_view bytes);
  std::string Text() const;

 private:
  uint64_t hash_ = 14695981039346656037ull;
};

}  // namespace vesk::workbench
