// The profile of a run: for each source line, how often it ran, the time
// its statements took, and for the builtin calls made on it how often each
// answer came ("#2", "#1", "#0", another result, a failure). Told of every
// statement before it runs and of every builtin call after it, as the trace
// is; one clock reading per statement.
#pragma once

#include <chrono>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/parser.h"

namespace vesk::workbench {

struct LineProfile {
  int line = 0;               // from 0
  long long runs = 0;         // times the line ran (its first statement, hoisted ones included)
  long long statements = 0;   // statements of the line executed
  long long nanoseconds = 0;  // time from each of its statements to the next
  long long calls = 0;        // builtin calls made on the line
  long long yes = 0;          // answers "#2"
  long long partly = 0;       // "#1"
  long long no = 0;           // "#0"
  long long other = 0;        // any other result (a number, a text, none)
  long long failed = 0;       // calls that failed
};

struct Profile {
  std::vector<LineProfile> lines;  // the lines that ran, the most time first
  long long nanoseconds = 0;       // of all statements
  long long statements = 0;
};

class ProfileRecorder {
 public:
  using Clock = std::chrono::steady_clock;

  explicit ProfileRecorder(const CParser& parser);

  void BeforeStatement(int position, const Statement& statement);
  void BuiltinCalled(std::string_view name, std::span<const std::string> args, int ok, const std::string& result);
  // The run has ended: the last statement's time is counted up to now.
  Profile Finish();

  // For tests: a clock that is read instead of the steady clock.
  void UseClock(long long (*now_ns)()) { now_ns_ = now_ns; }

 private:
  long long Now() const {
    if (now_ns_) return now_ns_();
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
  }

  std::vector<LineProfile> by_line_;  // indexed by line
  std::vector<char> first_of_line_;   // per statement: the first of its line
  LineProfile* current_ = nullptr;    // the line of the statement running
  long long started_ = 0;
  long long (*now_ns_)() = nullptr;
};

}  // namespace vesk::workbench
