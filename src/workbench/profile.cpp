/*
 * Charges time and builtin results to source lines. The constructor makes one entry per line;
 * BeforeStatement selects the current entry, BuiltinCalled counts against it, and Finish closes
 * the last interval and sorts the result.
 */
#include "workbench/profile.h"

#include <algorithm>

namespace vesk::workbench {

ProfileRecorder::ProfileRecorder(const CParser& parser) {
  const auto& statements = parser.m_Statements;
  int last = -1;
  for (const Statement& s : statements) last = std::max(last, s.m_Line);
  // A highest line of 7 needs 8 entries; with no statements, -1 gives none.
  by_line_.resize(static_cast<size_t>(last + 1));
  for (size_t i = 0; i < by_line_.size(); ++i) by_line_[i].line = static_cast<int>(i);
  first_of_line_.resize(statements.size());
  for (size_t q = 0; q < statements.size(); ++q)
    first_of_line_[q] = q == 0 || statements[q - 1].m_Line != statements[q].m_Line;
}

void ProfileRecorder::BeforeStatement(int position, const Statement& statement) {
  // One reading ends the previous interval and starts the next, leaving no gap between them.
  const long long now = Now();
  if (current_) current_->nanoseconds += now - started_;
  started_ = now;
  if (statement.m_Line < 0 || static_cast<size_t>(statement.m_Line) >= by_line_.size()) {
    // Time and calls up to the next statement are then charged to no line.
    current_ = nullptr;
    return;
  }
  current_ = &by_line_[static_cast<size_t>(statement.m_Line)];
  ++current_->statements;
  if (position >= 0 && static_cast<size_t>(position) < first_of_line_.size() && first_of_line_[position])
    ++current_->runs;
}

void ProfileRecorder::BuiltinCalled(std::string_view, std::span<const std::string>, int ok, const std::string& result) {
  if (!current_) return;
  ++current_->calls;
  if (!ok) ++current_->failed;
  else if (result == "#2") ++current_->yes;
  else if (result == "#1") ++current_->partly;
  else if (result == "#0") ++current_->no;
  else ++current_->other;
}

Profile ProfileRecorder::Finish() {
  if (current_) current_->nanoseconds += Now() - started_;
  current_ = nullptr;
  Profile profile;
  for (const LineProfile& line : by_line_) {
    if (line.statements == 0) continue;
    profile.lines.push_back(line);
    profile.nanoseconds += line.nanoseconds;
    profile.statements += line.statements;
  }
  // Stable, so lines with equal times stay in source order.
  std::stable_sort(profile.lines.begin(), profile.lines.end(),
                   [](const LineProfile& a, const LineProfile& b) { return a.nanoseconds > b.nanoseconds; });
  return profile;
}

}  // namespace vesk::workbench
