// The cause of a run-time error, found after Execute has returned the line
// of the failing statement: the statement at m_FailedStatement is examined
// against the state the run stopped in (the variables, the current function,
// the call and loop stacks, the analysis object's reason for a failing
// builtin), in the order the interpreter checks it. Nothing here runs unless
// a run fails.
#pragma once

#include "engine/diagnostics.h"
#include "engine/parser.h"

namespace vesk {

// The cause of the error that ended the last Execute of `parser` (it must
// have returned a line). The line is the failing statement's, or, for a
// user function called with too few arguments, the call's.
Diagnostic RunErrorCause(const CParser& parser);

}  // namespace vesk
