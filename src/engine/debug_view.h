// What the debug view and the output view show, as plain lines, so that the
// editor and the command line show the same thing.
//
// The debug view lists the variables visible in the function being executed
// (owned by it or "global"), with their current values:
//   - scalars as name=value, the value exactly as stored (a string with its
//     quotes, a bool3 as "#" and a digit, nothing after "=" when unassigned):
//     ordinary names in one list, temporaries (names beginning with "_") in
//     another, each sorted byte by byte;
//   - array elements as name[i]=value, in table order and element order.
// The output view lists the printed lines in print order.
#pragma once

#include <string>
#include <vector>

#include "engine/program.h"

namespace vesk {

struct DebugView {
  std::vector<std::string> m_Named;        // scalars with ordinary names, sorted
  std::vector<std::string> m_Temporaries;  // scalars named "_...", sorted
  std::vector<std::string> m_Elements;     // array elements, table order
};

// The debug view of `variables` as seen from the function `scope`. With
// `as_printed` an unassigned scalar shows the value print gives it (an int
// 0, a bool3 #0) instead of nothing (the editor's view).
DebugView BuildDebugView(const std::vector<Variable>& variables, const std::string& scope, bool as_printed = false);

// All lines of the view in the order the command line writes them: the
// named scalars, the temporaries, then the array elements.
std::vector<std::string> DebugViewLines(const DebugView& view);

// The lines of the output view: the printed lines, in print order.
std::vector<std::string> OutputViewLines(const std::vector<std::string>& print_lines);

}  // namespace vesk
