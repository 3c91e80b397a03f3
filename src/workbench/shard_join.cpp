#include "workbench/shard_join.h"

#include <utility>

#include "workbench/run_outputs.h"

namespace vesk::workbench {

namespace {

// Goes back to the first line of each worker's spools of one kind; false
// (the outputs failed) when one cannot.
bool Rewind(WorkerSpools& spools, PrintSpool Spools::*kind, RunOutputs& outputs) {
  for (auto& worker : spools) {
    PrintSpool& spool = *worker.*kind;
    if (spool.Lines() > 0 && !spool.Rewind()) outputs.Fail(*spool.Error());
  }
  return !outputs.Error();
}

}  // namespace

long long JoinSyntax(const ShardRuns& shards, WorkerSpools& spools, const RunResult& result, RunOutputs& outputs) {
  if (!Rewind(spools, &Spools::syntax, outputs)) return 0;
  long long offset = 0;
  std::string block;
  std::string chunk;
  for (size_t i = 0; i < shards.size() && !outputs.Error(); ++i) {
    ShardRun& run = *shards[i];
    const bool failed = static_cast<int>(i) == result.error_shard || run.result.outcome == RunOutcome::kStopped;
    if (run.result.outcome != RunOutcome::kFinished && !failed) break;
    for (uint64_t n = 0; n < run.syntax && !outputs.Error(); ++n) {
      if (!run.spools->syntax.Next(chunk)) {
        outputs.Fail(run.spools->syntax.Error().value_or(OutputError{"the spool of out", "it ended early"}));
        break;
      }
      if (offset == 0)
        block += chunk;
      else
        block += RaiseGroupNumbers(chunk, offset);
      if (block.size() >= kSyntaxBlock) outputs.AppendSyntaxConverted(std::exchange(block, {}));
    }
    offset += run.groups;
    if (failed) break;
  }
  if (!block.empty() && !outputs.Error()) outputs.AppendSyntaxConverted(block);
  return offset;
}

void JoinPrinted(const ShardRuns& shards, WorkerSpools& spools, const RunEvents& events, RunResult& result,
                 RunOutputs& outputs) {
  if (!Rewind(spools, &Spools::printed, outputs) || !Rewind(spools, &Spools::printed_file, outputs)) return;
  auto in_order = [&shards](PrintSpool Spools::*kind, uint64_t ShardRun::*count) {
    return [&shards, kind, count, shard = size_t{0}, taken = uint64_t{0}](std::string& text) mutable {
      for (; shard < shards.size(); ++shard, taken = 0) {
        ShardRun& run = *shards[shard];
        if (taken < run.*count) {
          ++taken;
          return ((*run.spools).*kind).Next(text);
        }
      }
      return false;
    };
  };
  auto deliver = [&events, &result](std::string_view line) {
    if (events.printed) return events.printed(line);
    result.printed.emplace_back(line);
    return true;
  };
  outputs.AppendPrintedBlocks(in_order(&Spools::printed_file, &ShardRun::printed_blocks));
  outputs.WritePrinted(in_order(&Spools::printed, &ShardRun::printed), deliver, false);
  for (const auto& worker : spools)
    for (const PrintSpool* spool : {&worker->printed, &worker->printed_file})
      if (spool->Error()) outputs.Fail(*spool->Error());
}

}  // namespace vesk::workbench
