// The old interpreter, kept as the oracle of the differential tests (see
// old_interpreter.h). Its code is unchanged but for the class it belongs to
// and the faults it records where it finds a run-time error (old_faults.cpp).
// User functions at run time: entering them from a call statement or from an
// expression, their definition statements (which receive the arguments),
// one-name declarations, `end` and the return to the caller.
//
// A call pushes a CallFrame (where to go back to, where the calling
// statement resumes, the caller's scope). A call inside an expression also
// saves the value list being built; on return the list is restored and the
// returned value appended, and the statement resumes after the call.
#include <string>

#include "old_interpreter.h"

namespace vesk::oracle {

// Enters `function` from the expression at pos; the statement resumes at
// token `token` when the function returns.
int OldInterpreter::EnterFromExpression(int& pos, int function, size_t token) {
  const Function& f = m_Functions[function];
  if (m_CallStack.size() >= kMaxCallDepth) return Fault(pos, FaultKind::kCallTooDeep, f.m_Name);
  int target = FindStatementAtLine(f.m_Line);
  if (target < 0) return Fault(pos, FaultKind::kNoDefinition, f.m_Name);
  m_CallStack.push_back({pos, static_cast<int>(token), 1, m_Scope});
  m_SavedValues.push_back(m_Values);
  m_SavedArgs.push_back(m_Args);
  pos = target;
  m_Callee = f.m_Name;
  return kEntered;
}

// Enters `function` from the call statement at pos: the position moves to
// one before its definition statement; the caller goes on after the call.
int OldInterpreter::EnterFromStatement(int& pos, int function) {
  const Function& f = m_Functions[function];
  if (m_CallStack.size() >= kMaxCallDepth) return Fault(pos, FaultKind::kCallTooDeep, f.m_Name);
  int target = FindStatementAtLine(f.m_Line);
  if (target < 0) return Fault(pos, FaultKind::kNoDefinition, f.m_Name);
  m_CallStack.push_back({pos + 1, -1, 2, m_Scope});
  m_SavedArgs.push_back(m_Args);
  pos = target - 1;
  m_Callee = f.m_Name;
  return kContinue;
}

// The arguments of a user function called by a statement: their values.
int OldInterpreter::DoUserCall(int&, const Statement&) {
  m_Args.clear();
  for (int v : m_CallVars) m_Args.push_back(m_Variables[v].m_Value);
  return kContinue;
}

// end(x): leaves the function. Running loops of the function being left are
// marked as not running and their loop-stack entries dropped; the value of
// x, when given, becomes the returned value.
int OldInterpreter::DoEnd(int& pos, const Statement&) {
  if (m_Scope != "main") {
    for (int p = pos; p >= 0; --p) {
      Statement& s = m_Statements[p];
      if (!s.m_Tokens.empty() && s.m_Tokens[0] == "@while3") {
        if (!m_WhileStack.empty()) m_WhileStack.pop_back();
        s.m_Tokens[0] = "@while";
      }
      if (s.m_Kind == kKindDefinition) break;
    }
  }
  if (!m_CallVars.empty()) m_ReturnValue = m_Variables[m_CallVars[0]].m_Value;
  return kEnded;
}

// Back to the caller after an `end` outside "main". An empty call stack is a
// run-time error at the `end`.
int OldInterpreter::ReturnFromCall(int& pos, int& resume) {
  if (m_CallStack.empty()) return Fault(pos, FaultKind::kEndWithoutCall);
  CallFrame frame = std::move(m_CallStack.back());
  m_CallStack.pop_back();
  SetScope(frame.m_CallerScope);
  if (!m_SavedArgs.empty()) m_SavedArgs.pop_back();
  if (frame.m_CallMode == 1 && !m_SavedValues.empty()) {
    m_Values = std::move(m_SavedValues.back());
    m_SavedValues.pop_back();
    m_Values.push_back(m_ReturnValue);
  }
  pos = frame.m_ReturnIndex - 1;
  resume = frame.m_ResumeToken;
  return kContinue;
}

// A function definition statement (the parameters receive m_Args) or a
// one-name declaration (the variable is reset to its type's default).
int OldInterpreter::ExecuteDeclaration(int pos, const Statement& statement) {
  int target = -1;
  const std::string* target_name = nullptr;
  bool definition = false;
  for (const std::string& t : statement.m_Tokens) {
    if (t.empty()) continue;
    const std::string_view bare = std::string_view(t).substr(1);
    if (t[0] == '%') {
      target = LookupVariable(bare);
      target_name = &t;
    } else if (t[0] == '@') {
      definition = true;
      int f = LookupFunction(bare);
      if (f < 0) return Fault(pos, FaultKind::kUnknownFunction, std::string(bare));
      const auto& names = m_Functions[f].m_ParamNames;
      for (size_t k = 0; k < names.size(); ++k) {
        const std::string& name = names[k];
        int v = name.empty() ? -1 : LookupVariable(std::string_view(name).substr(1));
        if (v < 0 || k >= m_Args.size()) return ParameterFault(pos, m_Functions[f], k);
        m_Variables[v].m_Value = m_Args[k];
      }
    }
  }
  if (definition) return kContinue;
  if (target < 0)
    return target_name ? Fault(pos, FaultKind::kUnknownName, target_name->substr(1))
                       : Fault(pos, FaultKind::kStatementFailed);
  Variable& var = m_Variables[target];
  if (var.m_Type != kTypeLabel && var.m_Type != kTypeVoid) var.m_Value = DefaultValue(var.m_Type);
  return kContinue;
}

}  // namespace vesk::oracle
