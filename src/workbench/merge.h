// `vesk merge`: the output folders of the shards of one run (each written
// by `vesk run --shard I/N`) joined into one output folder, as `--jobs N`
// would have written it: the listing once (shard 0's), then for each shard
// in order its printed lines and its syntax groups, their numbers raised by
// the groups of the shards before it. Only each shard's own part of its
// files is taken (the record says where it lies), so a folder that earlier
// runs appended to is joined alike.
//
// Folders that do not belong together (records of other inputs, see
// shard_record.h), a missing or doubled shard, a shard that did not finish,
// a record that is not valid, or a part of a file that is no longer as the
// shard left it (not there, not between line ends, another checksum, group
// numbers the shard did not create) are refused before anything is written.
//
//   MergeResult r = MergeShards({"s0/", "s1/"}, "joined/");
#pragma once

#include <string>
#include <vector>

namespace vesk::workbench {

struct MergeResult {
  enum class Outcome { kMerged, kRefused, kOutputError };
  Outcome outcome = Outcome::kMerged;
  std::string path;   // the folder or file refused, or the output that failed
  std::string cause;  // why (UTF-8)
  int shards = 0;     // shards joined
};

// `folders` and `out_dir` are "" (the current directory) or end in '/'.
MergeResult MergeShards(const std::vector<std::string>& folders, const std::string& out_dir);

}  // namespace vesk::workbench
