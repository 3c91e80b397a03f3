// The old interpreter, kept as the oracle of the differential tests (see
// old_interpreter.h). Its code is unchanged but for the class it belongs to
// and the faults it records where it finds a run-time error (old_faults.cpp).
// Loops and jumps: while / while3 / endwhile and goto.
//
// A `while (c)` source line is stored as the statements that compute c into
// a temporary, followed by the statement "@while $_k". Its first token is the
// loop's marker: "@while" while the loop is not running, "@while3" while it
// is. At the first entry the loop pushes onto m_WhileStack the position one
// before the first statement of its source line, so that `endwhile` goes
// back there and every statement computing the condition runs again, however
// deeply its calls nest. The entry is popped when the condition is found
// "#0", when `end` leaves the function, or when `goto` leaves the loop.
#include <algorithm>
#include <string>

#include "old_interpreter.h"

namespace vesk::oracle {

int OldInterpreter::DoWhile(int& pos, const Statement& statement) {
  int first = pos;
  while (first > 0 && m_Statements[first - 1].m_Line == statement.m_Line) --first;
  m_WhileStack.push_back(first - 1);
  m_While3Restart = true;  // Execute marks the loop as running
  return DoWhile3(pos, statement);
}

int OldInterpreter::DoWhile3(int& pos, const Statement& statement) {
  const std::string* value = nullptr;
  if (TestCondition(pos, statement, value) != kContinue) return pos;
  if (*value != "#0") return kContinue;
  m_While3Restart = false;
  m_Statements[pos].m_Tokens[0] = "@while";
  if (!m_WhileStack.empty()) m_WhileStack.pop_back();
  SkipBlock(pos, "@while", "@while3", "@endwhile");
  return kContinue;
}

int OldInterpreter::DoEndwhile(int& pos, const Statement&) {
  if (m_WhileStack.empty()) return Fault(pos, FaultKind::kEndwhileWithoutLoop);
  pos = m_WhileStack.back();
  return kContinue;
}

// The running loop whose loop-stack entry is `entry`: its while statement
// when the statements from it to its matching endwhile hold `from` but not
// `to`, else -1.
int OldInterpreter::LoopLeft(int entry, int from, int to) const {
  const int count = static_cast<int>(m_Statements.size());
  auto head = [&](int p) -> const std::string* {
    const auto& tokens = m_Statements[p].m_Tokens;
    return tokens.empty() ? nullptr : &tokens[0];
  };
  int w = std::max(entry + 1, 0);
  for (; w < count; ++w) {
    const std::string* h = head(w);
    if (h && (*h == "@while" || *h == "@while3")) break;
  }
  if (w >= count) return -1;
  int e = w + 1, depth = 0;
  for (; e < count; ++e) {
    const std::string* h = head(e);
    if (!h) continue;
    if (*h == "@while" || *h == "@while3") ++depth;
    else if (*h == "@endwhile" && depth-- == 0) break;
  }
  e = std::min(e, count - 1);
  const bool holds_from = from >= w && from <= e;
  const bool holds_to = to >= w && to <= e;
  return holds_from && !holds_to ? w : -1;
}

// Whether the statements after min(from, to) up to max(from, to) hold a
// function definition or the "main" statement: a jump between them would
// land in another function.
bool OldInterpreter::CrossesFunction(int from, int to) const {
  const int count = static_cast<int>(m_Statements.size());
  const int hi = std::min(std::max(from, to), count - 1);
  for (int p = std::min(from, to) + 1; p <= hi; ++p) {
    const Statement& s = m_Statements[p];
    if (s.m_Kind == kKindDefinition) return true;
    if (s.m_Kind == kKindCall && !s.m_Tokens.empty() && s.m_Tokens[0] == "@main") return true;
  }
  return false;
}

// goto(m): goes on at the first statement whose line is the label's line or
// later (with none, the program runs past its end). Running loops that the
// jump leaves are marked as not running and popped, innermost first. A jump
// into another function is a run-time error.
int OldInterpreter::DoGoto(int& pos, const Statement&) {
  if (m_CallVars.empty()) return Fault(pos, FaultKind::kGotoWithoutLabel);
  int label = FindLabel(m_Variables[m_CallVars[0]].m_Value);
  if (label < 0) return GotoFault(pos, label);
  const int target = FirstAtOrAfterLine(m_Labels[label].m_Line);
  if (CrossesFunction(pos, target)) return GotoFault(pos, label);
  while (!m_WhileStack.empty()) {
    int w = LoopLeft(m_WhileStack.back(), pos, target);
    if (w < 0) break;
    m_Statements[w].m_Tokens[0] = "@while";
    m_WhileStack.pop_back();
  }
  pos = target - 1;
  return kContinue;
}

}  // namespace vesk::oracle
