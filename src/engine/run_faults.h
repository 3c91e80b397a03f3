// The faults of a run: what ended Execute with a run-time error, recorded
// by the interpreter (or taken from the analysis object, for a builtin) at
// the point where the error is found, with the details its wording needs.
// The wording itself is run_causes.cpp's; nothing is worded while the
// program runs.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace vesk {

enum class FaultKind : std::uint8_t {
  kNone,
  kStatementFailed,       // nothing more to say than that the statement failed
  kUnknownFunction,       // name: a function the table lacks
  kUnknownName,           // name: a variable not visible here ("$" token, a declaration's target)
  kUnknownOperand,        // name: the same for a "%" operand (the label a `goto` is given, perhaps)
  kArrayWithoutIndex,     // name: the array
  kIndexOutside,          // name: the array, value: the index's text, count: its elements
  kKeywordInExpression,   // name: the keyword
  kNoAnalysisObject,      // name: the builtin
  kBuiltinFailed,         // name, args: the call; reason: the analysis object's sentence (may be empty)
  kCallTooDeep,           // name: the user function
  kNoDefinition,          // name: the user function
  kRunsIntoDefinition,    // name: the function whose definition the program ran into
  kTooFewArguments,       // name; count: its parameters, given: the arguments; call: the calling statement
  kParameterNotVariable,  // name: the function, value: the parameter as the table writes it
  kNoCondition,           // name: if1, if2, while or while3
  kGotoWithoutLabel,
  kGotoUnknownLabel,    // value: goto's argument, name: the variable holding it
  kGotoLeavesFunction,  // value: the label, count: its line
  kEndwhileWithoutLoop,
  kEndWithoutCall,
};

struct RunFault {
  FaultKind kind = FaultKind::kNone;
  std::string name;
  std::string value;
  std::vector<std::string> args;
  std::string reason;
  long long count = 0;
  long long given = 0;
  int call = -1;  // kTooFewArguments: the calling statement's position, -1 for none

  bool Empty() const { return kind == FaultKind::kNone; }
  bool operator==(const RunFault&) const = default;
};

inline RunFault MakeFault(FaultKind kind, std::string name = {}, std::string value = {}) {
  RunFault fault;
  fault.kind = kind;
  fault.name = std::move(name);
  fault.value = std::move(value);
  return fault;
}

// The fault of a run is the first one found: later ones (none should
// follow, as a fault ends the run) leave it. Returns `at`, the failing
// position that the caller returns.
inline int RecordFault(RunFault& slot, RunFault fault, int at) {
  if (slot.Empty()) slot = std::move(fault);
  return at;
}
inline int RecordFault(RunFault& slot, FaultKind kind, const std::string& name, int at) {
  if (slot.Empty()) slot = MakeFault(kind, name);
  return at;
}

}  // namespace vesk
