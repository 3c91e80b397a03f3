// A trace with a limit of events: past it the run stops tracing (it says so
// once) and the end of the run is still told.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/files.h"
#include "workbench/run.h"
#include "workbench/script_input.h"

namespace vesk::testing {
namespace {

struct Traced {
  std::vector<std::string> events;
  int limits = 0;  // times limit_reached was told
};

Traced TraceOf(const char* script, size_t max_events) {
  TempFolder dir;
  workbench::RunRequest request;
  request.script = workbench::PrepareScript(script, workbench::Encoding::kUtf8);
  // A copy of the small data set: a run empties DATA/print.txt.
  fs::copy(VESK_SOURCE_DIR "/tests/analysis/fixtures/data", dir.path() / "data", fs::copy_options::recursive);
  request.data_dir = dir / "data/";
  request.out_dir = dir / "out/";
  Traced traced;
  workbench::TraceSettings trace;
  trace.sink = [&traced](std::string_view line) { traced.events.emplace_back(line); };
  trace.max_events = max_events;
  trace.limit_reached = [&traced] { ++traced.limits; };
  request.trace = trace;
  workbench::RunControl control;
  const workbench::RunResult result = workbench::RunScript(request, nullptr, control, {});
  EXPECT_EQ(result.outcome, workbench::RunOutcome::kFinished) << result.cause;
  return traced;
}

TEST(TraceLimit, StopsAtTheLimitAndStillTellsTheEnd) {
  // main, int i, then 50 times the loop's three statements, then print.
  const char* script = "main()\nint i=0\nwhile(i<50)\ni=i+1\nendwhile()\nprint(i)\n";
  const Traced whole = TraceOf(script, 0);
  ASSERT_GT(whole.events.size(), size_t{100});
  EXPECT_EQ(whole.limits, 0);
  struct Case {
    size_t limit;
    size_t events;  // kept, the end's included
    int limits;
  };
  const Case cases[] = {{5, 6, 1}, {whole.events.size() - 1, whole.events.size(), 0}};
  for (const Case& c : cases) {
    const Traced cut = TraceOf(script, c.limit);
    ASSERT_EQ(cut.events.size(), c.events) << c.limit;
    EXPECT_EQ(cut.limits, c.limits) << c.limit;
    for (size_t i = 0; i + 1 < cut.events.size(); ++i) EXPECT_EQ(cut.events[i], whole.events[i]) << i;
    EXPECT_EQ(cut.events.back(), whole.events.back());  // {"event":"end",...}
  }
}

}  // namespace
}  // namespace vesk::testing
