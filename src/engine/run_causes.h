// The cause of a run-time error in words: the fault the interpreter
// recorded where it found the error (parser.m_RunFault, run_faults.h),
// worded in the script's own terms. The words read the fault, the loaded
// program around the failing statement and the function the run stopped
// in; nothing here runs unless a run fails.
#pragma once

#include "engine/diagnostics.h"
#include "engine/parser.h"

namespace vesk {

// The cause of the error that ended the last Execute of `parser` (it must
// have returned a line). The line is the failing statement's, or, for a
// user function called with too few arguments, the call's.
Diagnostic RunErrorCause(const CParser& parser);

}  // namespace vesk
