// The files a shard record speaks of: checksums of a run's inputs (a
// folder of data files, a file), the stamp of a corpus file, and what the
// part of an output file that a shard wrote holds. Used by the run of a
// shard to write its record and by `vesk merge` to check it.
//
//   std::string data = FolderChecksum("/data/", {"print.txt"}, "lists");
//   PartFacts facts = ReadPartFacts("s0/out", record.syntax, true);
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "workbench/shard_record.h"

namespace vesk::workbench {

// A checksum of the regular files of a folder (names, sizes and bytes, in
// name order) and of those of its subfolder `sub` (when given), leaving out
// the files named in `skip`. A folder that is not there has no files.
std::string FolderChecksum(const std::string& folder, const std::vector<std::string>& skip,
                           const std::string& sub = {});
// A checksum of a file's bytes; "-" when it cannot be read.
std::string FileChecksum(const std::string& path);
// "SIZE MTIME PATH" of a corpus file, MTIME in seconds with nanoseconds
// ("0 0 PATH" for a file that is not there).
std::string CorpusStamp(const std::string& path);

// The part [from, to) of an output file, as it is now.
struct PartFacts {
  bool there = false;  // the file holds the whole part
  uint64_t file_size = 0;
  bool starts_line = false;  // `from` is 0 or follows a line end
  bool ends_line = false;    // the part is empty or ends in a line end
  std::string checksum;      // of its bytes
  // The largest number a line of it begins with (a group number in out,
  // followed by a blank); -1 for none.
  long long top_group = -1;
};
// Reads a part in blocks; `groups`: look for group numbers.
PartFacts ReadPartFacts(const std::string& path, const ShardRecord::Part& part, bool groups);

}  // namespace vesk::workbench
