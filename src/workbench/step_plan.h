// Where a debugger stops next, by source line: at a breakpoint (a line, the
// first of its statements reached from another line), or after a step by
// line: over (the next line at the same call depth or above), into (the
// next line, at any depth), out (the first line back in the caller); or
// at the next statement. The statements a line is compiled into (its
// temporaries) are passed over as one, and so is a line a call returns
// into: it goes on, it is not reached anew.
//
//   StepPlan plan;
//   plan.SetBreakpoints({4, 9});
//   // before each statement while plan.Watching():
//   if (plan.StopsAt(line, depth)) { show; plan.Start(answer, line, depth); }
#pragma once

#include <cstddef>
#include <set>
#include <vector>

namespace vesk::workbench {

class StepPlan {
 public:
  enum class Mode { kRun, kStatement, kOver, kInto, kOut };

  void SetBreakpoints(std::set<int> lines) { breakpoints_ = std::move(lines); }
  const std::set<int>& Breakpoints() const { return breakpoints_; }
  // How the run goes on from where it stopped (its line, from 0, and call
  // depth); kRun: to the next breakpoint.
  void Start(Mode mode, int line, size_t depth);
  // Whether the run has to be looked at before each statement.
  bool Watching() const { return mode_ != Mode::kRun || !breakpoints_.empty(); }
  // Told before each statement while watching: whether to stop before it.
  bool StopsAt(int line, size_t depth);

 private:
  std::set<int> breakpoints_;
  Mode mode_ = Mode::kRun;
  int from_line_ = -1;  // where the step started
  size_t from_depth_ = 0;
  int last_line_ = -1;        // the line of the statement told last
  std::vector<int> callers_;  // by depth: the line each call was made from
};

}  // namespace vesk::workbench
