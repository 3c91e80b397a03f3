/*
 * Decides before each statement whether a run stops, comparing its line and call depth with where
 * the step began and with the line told last.
 */
#include "workbench/step_plan.h"

namespace vesk::workbench {

void StepPlan::Start(Mode mode, int line, size_t depth) {
  mode_ = mode;
  from_line_ = line;
  from_depth_ = depth;
  last_line_ = line;
}

bool StepPlan::StopsAt(int line, size_t depth) {
  while (callers_.size() < depth) callers_.push_back(last_line_);
  int resumed = -1;  // the caller's line a return goes back to
  while (callers_.size() > depth) {
    resumed = callers_.back();
    callers_.pop_back();
  }
  const bool new_line = line != last_line_ && line != resumed;
  last_line_ = line;
  bool stops = false;
  switch (mode_) {
    case Mode::kRun: break;
    case Mode::kStatement: stops = true; break;
    case Mode::kOver: stops = depth < from_depth_ || (depth == from_depth_ && line != from_line_); break;
    case Mode::kInto: stops = depth != from_depth_ || line != from_line_; break;
    case Mode::kOut: stops = depth < from_depth_; break;
  }
  if (!stops && new_line && breakpoints_.count(line) != 0) stops = true;
  // Any stop ends the step, even one at a breakpoint.
  if (stops) mode_ = Mode::kRun;
  return stops;
}

}  // namespace vesk::workbench
