// The join of out over shards (SyntaxJoin): each shard's lines read from
// its worker's spool between its marks while the spool goes on growing, its
// group numbers raised by the groups of the shards before it, up to the
// first shard that did not end normally (its lines included).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/files.h"
#include "workbench/run_outputs.h"
#include "workbench/shard_join.h"

namespace vesk::workbench {
namespace {

using testing::TempFolder;

struct Case {
  const char* what;
  std::vector<RunOutcome> outcomes;  // of shards 0, 1, 2
  const char* out;                   // what out holds
  long long groups;                  // the groups joined
  size_t added;                      // the shards Add took before it said the join is over
};

// Shard i creates i + 1 groups and writes one line a group; shards 0 and 2
// run on worker 0, shard 1 on worker 1. Every shard is spooled before the
// first is joined, so shard 0's section is followed by shard 2's lines.
TEST(SyntaxJoin, OutGoesUpToTheFirstShardThatDidNotEndNormally) {
  const Case cases[] = {
      {"every shard finished",
       {RunOutcome::kFinished, RunOutcome::kFinished, RunOutcome::kFinished},
       "0 a\r\n1 b\r\n2 b\r\n3 c\r\n4 c\r\n5 c\r\n",
       6,
       3},
      {"an error in the middle shard",
       {RunOutcome::kFinished, RunOutcome::kPass2Error, RunOutcome::kFinished},
       "0 a\r\n1 b\r\n2 b\r\n",
       3,
       1},
      {"the first shard stopped", {RunOutcome::kStopped, RunOutcome::kStopped, RunOutcome::kStopped}, "0 a\r\n", 1, 0},
  };
  for (const Case& c : cases) {
    TempFolder dir;
    WorkerSpools spools;
    for (int worker = 0; worker < 2; ++worker) {
      spools.push_back(std::make_unique<Spools>());
      ASSERT_FALSE(spools.back()->syntax.Open(dir / "")) << c.what;
    }
    ShardRuns shards;
    for (size_t i = 0; i < 3; ++i) {
      shards.push_back(std::make_unique<ShardRun>());
      ShardRun& run = *shards.back();
      run.spools = spools[i % 2].get();
      run.syntax_begin = run.spools->syntax.Mark();
      for (int g = 0; g <= static_cast<int>(i); ++g)
        run.spools->syntax.Add(std::to_string(g) + " " + static_cast<char>('a' + i) + "\r\n");
      run.syntax = static_cast<uint64_t>(i) + 1;
      run.syntax_end = run.spools->syntax.Mark();
      run.groups = static_cast<int>(i) + 1;
      run.result.outcome = c.outcomes[i];
    }
    RunControl control;
    size_t added = 0;
    long long groups = 0;
    {
      RunOutputs outputs(dir / "", control);
      SyntaxJoin join(outputs);
      for (const auto& run : shards) {
        if (!join.Add(*run)) break;
        ++added;
      }
      if (added < shards.size()) {
        EXPECT_FALSE(join.Add(*shards.back())) << c.what;  // once over, it stays over (and adds nothing)
      }
      groups = join.Finish();
      EXPECT_TRUE(outputs.FinishSyntax()) << c.what;
    }
    EXPECT_EQ(dir.Read("out"), c.out) << c.what;
    EXPECT_EQ(groups, c.groups) << c.what;
    EXPECT_EQ(added, c.added) << c.what;
  }
}

}  // namespace
}  // namespace vesk::workbench
