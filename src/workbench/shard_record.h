// The record a run of one shard (`vesk run --shard I/N`) leaves in its
// output folder beside its outputs, so that `vesk merge` can join the
// folders of all shards and refuse folders that do not belong together: the
// shard and the count of shards, what was run (a checksum of the script,
// the corpus files with their sizes, the options that change the outputs),
// where this run's part of each output file lies, the groups it created,
// and whether it finished. Written as "finished no" when the shard starts
// and again when it has ended.
//
//   shard 2/4
//   script 9ae1f0c35b0d2e17
//   corpus 3504945 /data/fortunes.txt
//   files utf-8
//   log.txt 0 1204
//   print.txt 0 88123
//   out 0 20311
//   groups 714
//   finished yes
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
  std::string run;                  // "script CHECKSUM" and the options that change outputs
  std::vector<std::string> corpus;  // "SIZE PATH" for each corpus file
  bool cp1251 = false;              // the output files are code page 1251
  struct Part {
    uint64_t from = 0;  // the file's size when the shard started
    uint64_t to = 0;    // and when it ended
  };
  Part listing, printed, syntax;
  long long groups = 0;
  bool finished = false;

  // Whether two shards are of one run (everything but the shard, the
  // parts, the groups and the end agrees).
  bool SameRun(const ShardRecord& other) const {
    return count == other.count && run == other.run && corpus == other.corpus && cp1251 == other.cp1251;
  }
};

inline constexpr const char* kShardRecordFile = "shard.txt";

std::string FormatShardRecord(const ShardRecord& record);
// nullopt for a text that is no record.
std::optional<ShardRecord> ParseShardRecord(std::string_view text);
// A checksum of bytes (FNV-1a, 64 bits), as 16 hexadecimal digits.
std::string Checksum(std::string_view bytes);

}  // namespace vesk::workbench
