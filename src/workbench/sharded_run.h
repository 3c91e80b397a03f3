// A run over shards of the corpus (RunRequest::jobs > 1). The corpus is cut
// at sentence ends into `jobs` shards (shards.h): a corpus file larger than
// a block into byte ranges of the file, each read by its worker
// (shard_ranges.h), a smaller one after it is read whole. Worker threads,
// one per shard, run the script over each shard as if it were a corpus of its own,
// all sharing the one morphology, which they only read. The script is
// loaded and its listing appended to log.txt once, before the workers
// start. When every shard has ended, the outputs are written in corpus
// order: the syntax groups to out, with the group numbers of each shard
// raised by the groups the shards before it created (RaiseGroupNumbers),
// and at a normal end the printed lines to print.txt and the front end.
//
// Break and Stop end every worker (there is no debug view of a run on many
// threads; a `stop` statement still shows its shard's variables). An error
// in a shard stops the shards after it, while those before it run to their
// end: the run reports the first error in corpus order (naming the shard
// and its first sentence), and out holds what running the shards one after
// another would have written, up to that error.
#pragma once

#include <string>

#include "workbench/run.h"

namespace vesk::workbench {

class RunOutputs;

// The run from the checked output folder on, as RunScript makes it;
// `subject` names what is being read while it is read (for a failure to
// find memory for it).
void RunSharded(const RunRequest& request, CMorfology* morfology, RunControl& control, const RunEvents& events,
                RunOutputs& outputs, RunResult& result, std::string& subject);

}  // namespace vesk::workbench
