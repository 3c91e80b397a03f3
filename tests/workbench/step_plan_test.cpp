// Where a debugger stops by source line: the statements of a run as lines
// and call depths, the stops each way of going on makes.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "workbench/step_plan.h"

namespace vesk::workbench {
namespace {

using Mode = StepPlan::Mode;

// main: line 1 (two statements: a temporary and the call), the function
// f at depth 1 on lines 5, 6 (two statements), 7, then main's lines 2, 3.
// The call returns into line 1 (the rest of its expression).
const std::vector<std::pair<int, size_t>> kRun = {{1, 0}, {1, 0}, {5, 1}, {6, 1}, {6, 1},
                                                  {7, 1}, {1, 0}, {2, 0}, {3, 0}};

// The statements (their indices in kRun) the run stops before, when it
// starts watching with `first` and goes on with `then` after every stop.
std::vector<int> Stops(const std::set<int>& breakpoints, Mode first, Mode then) {
  StepPlan plan;
  plan.SetBreakpoints(breakpoints);
  plan.Start(first, -1, 0);
  std::vector<int> stops;
  for (int i = 0; i < static_cast<int>(kRun.size()); ++i) {
    if (!plan.Watching()) break;
    if (!plan.StopsAt(kRun[i].first, kRun[i].second)) continue;
    stops.push_back(i);
    plan.Start(then, kRun[i].first, kRun[i].second);
  }
  return stops;
}

TEST(StepPlan, StopsByLine) {
  struct Case {
    const char* what;
    std::set<int> breakpoints;
    Mode first, then;
    std::vector<int> stops;
  };
  const Case cases[] = {
      {"breakpoints: the first statement of each line, not the return into it", {1, 6}, Mode::kRun, Mode::kRun, {0, 3}},
      {"no breakpoints: nothing watched", {}, Mode::kRun, Mode::kRun, {}},
      {"statement by statement", {}, Mode::kStatement, Mode::kStatement, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
      {"into: every line, temporaries passed over", {}, Mode::kStatement, Mode::kInto, {0, 2, 3, 5, 6, 7, 8}},
      {"over: the function's lines passed over", {}, Mode::kStatement, Mode::kOver, {0, 7, 8}},
      {"over stops at a breakpoint inside", {6}, Mode::kStatement, Mode::kOver, {0, 3, 5, 6, 7, 8}},
      {"out: back in the caller", {5}, Mode::kRun, Mode::kOut, {2, 6}},
  };
  for (const Case& c : cases) EXPECT_EQ(Stops(c.breakpoints, c.first, c.then), c.stops) << c.what;
}

}  // namespace
}  // namespace vesk::workbench
