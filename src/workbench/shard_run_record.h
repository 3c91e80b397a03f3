// The record of a picked shard (shard_record.h) as its run writes it: made
// when the shard starts (what is run, and the sizes of the output files its
// parts will follow), written whole, and finished when the shard has ended
// (its parts, their checksums, its groups). Internal to sharded_run.cpp.
#pragma once

#include <optional>

#include "workbench/output_file.h"
#include "workbench/run.h"
#include "workbench/shard_record.h"

namespace vesk::workbench {

ShardRecord StartShardRecord(const RunRequest& request, bool cp1251);
// Writes the record whole (a new file renamed over the old one).
std::optional<OutputError> WriteShardRecord(const std::string& out_dir, const ShardRecord& record);
// The record as the shard ended, written; a failure to write it fails a
// run that finished.
void FinishShardRecord(const RunRequest& request, ShardRecord& record, long long groups, RunResult& result);

}  // namespace vesk::workbench
