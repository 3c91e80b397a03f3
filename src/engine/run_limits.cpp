/*
 * Passes on printed lines and turns memory failures into a source line.
 */
#include "engine/run_limits.h"

#include <algorithm>

#include "base/memory_budget.h"
#include "engine/parser.h"

namespace vesk {

void KeepPrintedLine(CParser& parser, std::string line) {
  // Counted before the line is handed on or stored.
  memory_budget::Grow(line.size() + sizeof(std::string));  // kept, or buffered by the sink
  if (parser.m_PrintSink) {
    parser.m_PrintSink(line);
    return;
  }
  parser.m_PrintLines.push_back(std::move(line));
}

int FailedForMemory(CParser& parser, int pos, const std::exception& error) {
  parser.m_FailureCause = memory_budget::FailureText(error);
  if (parser.m_Statements.empty()) return 0;
  // With 3 statements, a pos of 3 becomes 2, so the lookup stays in range.
  pos = std::clamp(pos, 0, static_cast<int>(parser.m_Statements.size()) - 1);
  return parser.m_Statements[pos].m_Line;
}

}  // namespace vesk
