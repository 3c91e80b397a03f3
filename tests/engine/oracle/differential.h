// The differential check of the interpreter: one script loaded twice, run
// once by the compiled interpreter (CParser::Execute) and once by the old
// one (OldInterpreter), each with its own copy of a deterministic analysis
// object that logs every builtin call. Everything a run leaves behind is
// recorded and compared: the result, the printed lines, every debug view,
// the variable table, the loaded program (loop markers), the loop and call
// stacks, the builtin calls with their arguments and results, and the fault
// of a run-time error with the cause it is worded as.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "engine/parser.h"

namespace vesk::oracle {

// How a run is driven. The hook runs every `hook_every` statements; it
// stops the run after `stop_after` calls and raises Break at the calls in
// `breaks`. It also stops a run whose texts grow past kTextLimit (a string
// joined to itself in a loop doubles at every turn): keep `hook_every`
// small for scripts that may do so.
constexpr size_t kTextLimit = 1 << 16;

struct RunOptions {
  bool host = true;            // with the logging analysis object
  bool show_variables = true;  // record the debug views
  int hook_every = 1;
  int stop_after = 4000;
  std::vector<int> breaks;
  // Raw statements appended to the loaded program (a damaged program).
  std::vector<Statement> extra;
  // Execute a second time on the same parser (markers, stacks and values
  // left by the first run stay).
  bool twice = false;
};

struct RunRecord {
  bool loaded = false;
  int load_result = -1;
  int result = -1;
  std::vector<std::string> printed;
  std::vector<std::string> views;  // "-- stop"/"-- break", then the lines
  std::vector<Variable> variables;
  std::vector<Statement> statements;
  std::string scope;
  std::string return_value;
  std::vector<std::string> args;
  std::deque<int> while_stack;
  std::deque<CallFrame> call_stack;
  std::deque<std::vector<std::string>> saved_values;
  std::deque<std::vector<std::string>> saved_args;
  bool while3_restart = false;
  bool break_flag = false;
  std::vector<std::string> host_log;
  long long hook_calls = 0;
  int failed_statement = -1;
  RunFault fault;
  Diagnostic cause;       // RunErrorCause
  int first_result = -1;  // of the first run, when there were two
  std::vector<std::string> first_printed;
};

enum class Engine { kCompiled, kOld };

RunRecord RunOnce(const std::string& script, Engine engine, const RunOptions& options);

// An empty text when the two records agree, else what differs first.
std::string Difference(const RunRecord& compiled, const RunRecord& old);

// Runs both and compares. An empty text when they agree.
std::string CheckScript(const std::string& script, const RunOptions& options);

// One input of the fuzz target fuzz_interpreter, decoded as it decodes it
// (the script and the way it is run) and checked; `script` receives the
// script. An empty text when the two agree.
std::string CheckFuzzInput(const std::uint8_t* data, std::size_t size, std::string* script = nullptr);

}  // namespace vesk::oracle
