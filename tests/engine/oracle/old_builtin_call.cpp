// The old interpreter, kept as the oracle of the differential tests (see
// old_interpreter.h). Its code is unchanged but for the class it belongs to
// and the faults it records where it finds a run-time error (old_faults.cpp).
// Builtin calls: the interpreter knows builtins only by name and hands each
// call to the analysis object's dispatcher with the argument values.
#include <string>
#include <vector>

#include "old_interpreter.h"

namespace vesk::oracle {

// Calls the builtin at `function` of m_Functions with the values in m_Args.
// Returns the dispatcher's result: nonzero success, 0 failure. Without an
// analysis object every call fails, as a name the dispatcher does not know
// does; so does a statement keyword used as an operand.
int OldInterpreter::CallBuiltin(int function) {
  if (function < 0 || function >= static_cast<int>(m_Functions.size())) return 0;
  if (!m_Veskax || KeywordOf(function) >= 0) return BuiltinFault(function);
  const Function& f = m_Functions[function];
  const int ok = m_Veskax->Dispatch(f.m_Name, std::vector<std::string>(m_Args));
  return ok ? ok : BuiltinFault(function);
}

}  // namespace vesk::oracle
