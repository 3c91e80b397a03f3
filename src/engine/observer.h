// A watcher of a run: told before every statement the interpreter executes
// and after every builtin call, with what the call received and gave. A
// front end that traces or profiles a run sets CParser::m_Observer before
// Execute; without one the interpreter pays a single null test per statement.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/program.h"

namespace vesk {

class ExecutionObserver {
 public:
  virtual ~ExecutionObserver() = default;

  // The statement at `position` of the program is about to run. The
  // statement is the loaded one (its first token shows the loop marker).
  virtual void BeforeStatement(int position, const Statement& statement) {
    (void)position;
    (void)statement;
  }

  // A builtin has been called: its name, the argument values, its answer
  // (nonzero success) and its result text (empty after a failure).
  virtual void BuiltinCalled(std::string_view name, std::span<const std::string> args, int ok,
                             const std::string& result) {
    (void)name;
    (void)args;
    (void)ok;
    (void)result;
  }
};

}  // namespace vesk
