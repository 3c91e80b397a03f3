// The old interpreter, kept as the oracle of the differential tests (see
// old_interpreter.h). Its code is unchanged but for the class it belongs to
// and the faults it records where it finds a run-time error (old_faults.cpp).
// The interpreter loop: runs the loaded program from the statement that
// calls "main", one statement at a time, by kind. Statement operations move
// the current position (a jump sets it one before its target, since the loop
// advances after every statement) and report control flow by small negative
// codes; a result of 0 or more is a run-time error.
#include <algorithm>
#include <string>

#include "old_interpreter.h"

namespace vesk::oracle {

int OldInterpreter::FindMainStatement() const {
  for (size_t i = 0; i < m_Statements.size(); ++i) {
    const Statement& s = m_Statements[i];
    if (s.m_Kind == kKindCall && !s.m_Tokens.empty() && s.m_Tokens[0] == "@main") return static_cast<int>(i);
  }
  return static_cast<int>(m_Statements.size());
}

int OldInterpreter::FirstAtOrAfterLine(int line) {
  const int count = static_cast<int>(m_Statements.size());
  if (m_AtOrAfterSize != m_Statements.size()) {
    int last = count == 0 ? -1 : std::max(m_Statements.back().m_Line, -1);
    m_AtOrAfterLine.assign(static_cast<size_t>(last + 1), count);
    int next = 0;  // the next line without an entry
    for (int p = 0; p < count && next <= last; ++p)
      while (next <= m_Statements[p].m_Line && next <= last) m_AtOrAfterLine[next++] = p;
    m_AtOrAfterSize = m_Statements.size();
  }
  if (line < 0) line = 0;
  if (line >= static_cast<int>(m_AtOrAfterLine.size())) return count;
  return m_AtOrAfterLine[line];
}

int OldInterpreter::FindStatementAtLine(int line) {
  int p = FirstAtOrAfterLine(line);
  if (p < static_cast<int>(m_Statements.size()) && m_Statements[p].m_Line == line) return p;
  return -1;
}

void OldInterpreter::ShowVariables(DebugReason why) {
  if (m_ShowVariables) m_ShowVariables(why);
}

// Executes the statement at pos. Returns kContinue (advance), kEntered (a
// user function was entered from an expression: do not advance), kFinished,
// or the line of the failing statement.
int OldInterpreter::RunStatement(int& pos, int& resume) {
  const Statement& statement = m_Statements[pos];  // never resized while running
  const int kind = statement.m_Kind;
  if (kind == kKindDeclaration || kind == kKindAssignment) {
    int rc = ExecuteExpression(pos, resume, statement);
    resume = -1;
    if (rc >= 0) return m_Statements[pos].m_Line;
    if (rc == kEntered) {
      SetScope(m_Callee);
      return kEntered;
    }
  }
  if (kind == kKindDefinition || (kind == kKindDeclaration && statement.m_Tokens.size() == 1)) {
    if (ExecuteDeclaration(pos, statement) != kContinue) return m_Statements[pos].m_Line;
  }
  if (kind != kKindCall) return kContinue;
  int rc = ExecuteCall(pos, statement);
  if (m_While3Restart) {
    m_While3Restart = false;
    if (!m_Statements[pos].m_Tokens.empty()) m_Statements[pos].m_Tokens[0] = "@while3";
  }
  if (!statement.m_Tokens.empty()) {
    const std::string& head = statement.m_Tokens[0];
    int f = head.empty() ? -1 : LookupFunction(std::string_view(head).substr(1));
    if (f >= 0 && m_Functions[f].m_Builtin == 0) SetScope(m_Functions[f].m_Name);
  }
  if (rc >= 0) return m_Statements[pos].m_Line;
  if (rc == kEnded) {
    if (m_Scope == "main") return kFinished;
    if (ReturnFromCall(pos, resume) != kContinue) return m_Statements[pos].m_Line;
  }
  return kContinue;
}

// Between two statements: the hook when it is due, then Stop and Break.
// Returns false when the run is to stop.
bool OldInterpreter::BetweenStatements(bool hook_due) {
  if (hook_due && m_Hook) m_Hook();
  if (m_Stop.load(std::memory_order_relaxed)) return false;
  if (m_Break.load(std::memory_order_relaxed)) {
    ShowVariables(DebugReason::kBreak);
    m_Break.store(false, std::memory_order_relaxed);
  }
  return !m_Stop.load(std::memory_order_relaxed);
}

// Runs the program. -1 at its normal end (the front end writes and shows
// m_PrintLines), the line of the failing statement on a run-time error, or
// kExecuteStopped when m_Stop ended the run.
int OldInterpreter::Execute() {
  const int rc = Run();
  // Nothing of this run's Break and Stop reaches a later one.
  m_Break.store(false);
  m_Stop.store(false);
  return rc;
}

int OldInterpreter::Run() {
  m_FailedStatement = -1;
  m_RunFault = {};
  m_PrintLines.clear();
  m_While3Restart = false;
  SetScope("main");
  int resume = -1;
  int pos = FindMainStatement();
  const int every = std::max(m_HookEvery, 1);
  int countdown = every;
  const int count = static_cast<int>(m_Statements.size());
  while (pos >= 0 && pos < count) {
    // One countdown and two relaxed loads per statement; the rest only when due.
    if (--countdown <= 0 || m_Stop.load(std::memory_order_relaxed) || m_Break.load(std::memory_order_relaxed)) {
      const bool due = countdown <= 0;
      if (due) countdown = every;
      if (!BetweenStatements(due)) return kExecuteStopped;
    }
    int rc = RunStatement(pos, resume);
    if (rc >= 0) {
      m_FailedStatement = pos;
      return rc;
    }
    if (rc == kFinished) break;
    if (rc == kEntered) continue;
    ++pos;
  }
  return -1;
}

}  // namespace vesk::oracle
