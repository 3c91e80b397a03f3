// The syntax groups a run writes to out: kept and written in blocks of
// whole lines, yet out holds every group written so far whenever the script
// stops (a debug view), fails or ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/files.h"
#include "workbench/run.h"
#include "workbench/script_input.h"

namespace vesk::testing {
namespace {

size_t LinesOf(const std::string& text) { return static_cast<size_t>(std::count(text.begin(), text.end(), '\n')); }

struct Case {
  const char* script;
  workbench::RunOutcome outcome;
  std::vector<size_t> at_stops;  // the lines of out at each debug view
  size_t at_end;
};

TEST(RunOutputs, OutHoldsEveryGroupWrittenAtEachStopAndAtTheEnd) {
  const Case cases[] = {
      {"main()\nint g\ng=creategroup('подлежащее')\noutveskax()\nstop()\noutveskax()\noutveskax()\nstop()\n",
       workbench::RunOutcome::kFinished,
       {1, 3},
       3},
      // A run-time error (an element past the end of an array) after two calls.
      {"main()\nint g\nint t[2]\nint i\ng=creategroup('подлежащее')\noutveskax()\noutveskax()\ni=2\nprint(t[i])\n",
       workbench::RunOutcome::kPass2Error,
       {},
       2},
  };
  for (const Case& c : cases) {
    TempFolder dir;
    workbench::RunRequest request;
    request.script = workbench::PrepareScript(c.script, workbench::Encoding::kUtf8);
    // A copy of the small data set: a run empties DATA/print.txt.
    fs::copy(VESK_SOURCE_DIR "/tests/analysis/fixtures/data", dir.path() / "data", fs::copy_options::recursive);
    request.data_dir = dir / "data/";
    request.out_dir = dir / "out/";
    std::vector<size_t> at_stops;
    workbench::RunEvents events;
    events.show_variables = [&](const CParser&, CParser::DebugReason) {
      at_stops.push_back(LinesOf(dir.Read("out/out")));
    };
    workbench::RunControl control;
    const workbench::RunResult result = workbench::RunScript(request, nullptr, control, events);
    EXPECT_EQ(result.outcome, c.outcome) << c.script << result.cause;
    EXPECT_EQ(at_stops, c.at_stops) << c.script;
    EXPECT_EQ(LinesOf(dir.Read("out/out")), c.at_end) << c.script;
  }
}

}  // namespace
}  // namespace vesk::testing
