// The state of a run over shards that its workers fill, and the join of
// their outputs in corpus order: out as the shards end, the printed lines
// once every shard has ended (sharded_run.h). Internal to the workbench.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "workbench/print_spool.h"
#include "workbench/run.h"
#include "workbench/shards.h"

namespace vesk::workbench {

class RunOutputs;

// What a worker's shards print and write to out, kept until the outputs
// are joined: a worker takes its shards in corpus order, so the lines of
// each shard follow those of the shard it ran before. The workers convert
// what goes to the files into the files' form, so that joining them only
// copies (and raises group numbers).
struct Spools {
  PrintSpool printed;       // the printed lines, for the front end
  PrintSpool printed_file;  // the same as print.txt takes them, in blocks of whole lines
  PrintSpool syntax;        // what the "outveskax" calls wrote, call by call, as out takes it
};

// One shard's run, and where its outputs are until they are joined.
struct ShardRun {
  Shard shard;                      // a part of the one corpus
  std::string file;                 // or a corpus file of its own
  size_t file_index = 0;            // the file's place in the list
  int corpus_sentences_before = 0;  // sentences of the whole corpus before it, for sentnum()
  bool first = false;               // the corpus's first shard (it runs even without text)
  RunControl control;
  Spools* spools = nullptr;     // its worker's
  uint64_t printed = 0;         // its lines in spools->printed
  uint64_t printed_blocks = 0;  // its blocks in spools->printed_file
  std::string printed_block;    // its printed lines for print.txt, not yet spooled
  uint64_t syntax = 0;          // its calls in spools->syntax
  uint64_t syntax_begin = 0;    // and where they are in it (PrintSpool::Mark)
  uint64_t syntax_end = 0;
  std::optional<OutputError> syntax_error;  // the spool's, when it failed
  int groups = 0;                           // its group counter
  RunResult result;                         // its outcome, and the warnings it told
  std::atomic<int> loaded{0};
  std::atomic<int> total{0};
  bool known = false;      // its sentences are counted in `total`
  bool ended = false;      // its worker is done with it (under the run's lock)
  bool published = false;  // its sentences are told to the tally (a range of the corpus file)
  int cuts = 0;            // its long sentences read in parts (a shard of one corpus)
};

// Syntax lines are appended to out in blocks of about this many bytes.
constexpr size_t kSyntaxBlock = size_t{1} << 16;

using ShardRuns = std::vector<std::unique_ptr<ShardRun>>;
using WorkerSpools = std::vector<std::unique_ptr<Spools>>;

// The syntax groups of the shards joined into out in corpus order, each
// shard's numbers raised by the groups of those before it, while the later
// shards still run: a shard is added once it and every shard before it have
// ended. The join goes up to the first shard that did not end normally, the
// groups that shard wrote before it failed or was stopped included (as one
// run over the shards one after the other would have left them: a stop
// keeps what was written, as it does in a run of one job).
class SyntaxJoin {
 public:
  explicit SyntaxJoin(RunOutputs& outputs) : outputs_(outputs) {}
  // Adds the shard after those added, which has ended; false once the join
  // is over (this shard did not end normally, or out failed).
  bool Add(const ShardRun& run);
  // Writes what is kept; the groups joined.
  long long Finish();

 private:
  RunOutputs& outputs_;
  long long offset_ = 0;
  std::string block_;
  bool over_ = false;
};

// The printed lines of the shards in order: their blocks copied to
// print.txt, then their lines to the front end (or into `result`).
void JoinPrinted(const ShardRuns& shards, WorkerSpools& spools, const RunEvents& events, RunResult& result,
                 RunOutputs& outputs);

}  // namespace vesk::workbench
