// What the interpreter does at the limits of a run, in one place so that
// every form of the interpreter calls the same thing:
//   - a printed line goes to the parser's print sink when it has one (the
//     front end spools the lines to a file), else it is kept in
//     m_PrintLines within the memory budget;
//   - a statement that ran out of memory (the memory budget, or none left
//     at all) fails at its line, the cause kept in m_FailureCause.
// The memory budget itself: base/memory_budget.h.
#pragma once

#include <exception>
#include <string>

namespace vesk {

class CParser;

// Adds one line printed by `print`.
void KeepPrintedLine(CParser& parser, std::string line);

// The line of the statement at `pos` that failed with `error` (a
// MemoryBudgetExceeded or std::bad_alloc); notes the cause in the parser.
int FailedForMemory(CParser& parser, int pos, const std::exception& error);

}  // namespace vesk
