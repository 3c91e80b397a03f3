/*
 * Puts the spooled output of a run's shards together in shard order. SyntaxJoin::Add takes the
 * shards one after another, raising group numbers by the groups of those before, and Finish writes
 * what is still held. JoinPrinted then reads the printed lines and the blocks of print.txt from
 * the workers' spools, side by side where a thread can be had. Failures are gathered in
 * RunOutputs.
 */
#include "workbench/shard_join.h"

#include <exception>
#include <optional>
#include <system_error>
#include <thread>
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

bool SyntaxJoin::Add(const ShardRun& run) {
  if (over_) return false;
  if (run.syntax_error) outputs_.Fail(*run.syntax_error);
  SpoolSection section(run.spools->syntax, run.syntax_begin, run.syntax_end);
  std::string chunk;
  for (uint64_t n = 0; n < run.syntax && !outputs_.Error(); ++n) {
    if (!section.Next(chunk)) {
      outputs_.Fail(section.Error().value_or(OutputError{"the spool of out", "it ended early"}));
      break;
    }
    // With 3 groups in the first shard and 2 in the second, the offsets are 0, 3 and then 5; the
    // first shard's chunks need no change.
    if (offset_ == 0) block_ += chunk;
    else block_ += RaiseGroupNumbers(chunk, offset_);
    if (block_.size() >= kSyntaxBlock) outputs_.AppendSyntaxConverted(std::exchange(block_, {}));
  }
  offset_ += run.groups;
  // A shard that did not finish is still joined as far as it got; the ones after it are refused.
  over_ = run.result.outcome != RunOutcome::kFinished || outputs_.Error().has_value();
  return !over_;
}

long long SyntaxJoin::Finish() {
  if (!block_.empty() && !outputs_.Error()) outputs_.AppendSyntaxConverted(std::exchange(block_, {}));
  return offset_;
}

void JoinPrinted(const ShardRuns& shards, WorkerSpools& spools, const RunEvents& events, RunResult& result,
                 RunOutputs& outputs) {
  if (!Rewind(spools, &Spools::printed, outputs) || !Rewind(spools, &Spools::printed_file, outputs)) return;
  auto in_order = [&shards](PrintSpool Spools::*kind, uint64_t ShardRun::*count) {
    // A worker's spool is read on from where its previous shard ended. If one worker ran shards 0
    // and 2, shard 2's lines must follow shard 0's there, so each worker has to spool its shards
    // in rising order.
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
  // print.txt is copied on a thread of its own while the lines are handed over.
  std::optional<OutputError> file_error;
  // An exception that left the thread's function would end the program, so it is carried over and
  // thrown again after the join.
  std::exception_ptr file_failure;
  auto copy = [&outputs, &file_error, &file_failure,
               blocks = in_order(&Spools::printed_file, &ShardRun::printed_blocks)] {
    try {
      file_error = outputs.CopyPrintedBlocks(blocks);
    } catch (...) {  // memory: told on the run's thread
      file_failure = std::current_exception();
    }
  };
  std::thread file;
  try {
    file = std::thread(copy);
  } catch (const std::system_error&) {  // no thread to be had: one after the other
    copy();
  }
  {
    // Destroying a joinable std::thread ends the program. This scope also closes before
    // file_failure and file_error are read, so the thread no longer writes them.
    struct Joined {  // also when handing over the lines throws
      std::thread& thread;
      ~Joined() {
        if (thread.joinable()) thread.join();
      }
    } joined{file};
    outputs.WritePrinted(in_order(&Spools::printed, &ShardRun::printed), deliver, false);
  }
  if (file_failure) std::rethrow_exception(file_failure);
  if (file_error) outputs.Fail(*file_error);
  // The readers pass on a false from Next() without its cause, so a broken spool is found only by
  // asking each one here.
  for (const auto& worker : spools)
    for (const PrintSpool* spool : {&worker->printed, &worker->printed_file})
      if (spool->Error()) outputs.Fail(*spool->Error());
}

}  // namespace vesk::workbench
