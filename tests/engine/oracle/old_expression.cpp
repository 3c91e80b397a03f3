// The old interpreter, kept as the oracle of the differential tests (see
// old_interpreter.h). Its code is unchanged but for the class it belongs to
// and the faults it records where it finds a run-time error (old_faults.cpp).
// Assignments and initialised declarations: the statement's tokens become the
// flat value list m_Values (target name, element index of an array target,
// operand values and operators), builtins and user functions met on the way
// are called, and Evaluate assigns the result.
#include <string>

#include "old_interpreter.h"

namespace vesk::oracle {

namespace {

bool IsOperator(const std::string& t) {
  return t == "==" || t == "!=" || t == "<" || t == ">" || t == "<=" || t == ">=";
}

std::string_view Bare(const std::string& token) { return std::string_view(token).substr(1); }

}  // namespace

// Runs one kind 0 or kind 1 statement from token 0 (resume -1), or from the
// token `resume` after a user function called in it has returned (m_Values
// then holds the restored list and the returned value). Returns kContinue,
// kEntered (pos is the callee's definition statement), or pos on a run-time
// error.
int OldInterpreter::ExecuteExpression(int& pos, int resume, const Statement& statement) {
  const auto& tokens = statement.m_Tokens;
  size_t i = 0;
  if (resume == -1) m_Values.clear();
  else i = static_cast<size_t>(resume);
  int pending = -1;  // the function whose call is being assembled
  for (; i < tokens.size(); ++i) {
    const std::string& t = tokens[i];
    if (pending >= 0) {
      if (!t.empty() && t[0] == '$') {  // an argument of the pending call
        int v = LookupVariable(Bare(t));
        if (v < 0) return Fault(pos, FaultKind::kUnknownName, std::string(Bare(t)));
        m_Args.push_back(m_Variables[v].m_Value);
        continue;
      }
      int rc = CompleteCall(pos, pending, i);
      if (rc != kContinue) return rc;
      pending = -1;
    }
    int rc = ExpressionToken(pos, statement, i, pending);
    if (rc != kContinue) return rc;
  }
  if (pending >= 0) {
    int rc = CompleteCall(pos, pending, tokens.size());
    if (rc != kContinue) return rc;
  }
  Evaluate();
  return kContinue;
}

// Handles token i when no call is pending; may consume the index token after
// an array operand (i moves on) or start a call (pending is set).
int OldInterpreter::ExpressionToken(int pos, const Statement& statement, size_t& i, int& pending) {
  const auto& tokens = statement.m_Tokens;
  const std::string& t = tokens[i];
  if (t.empty()) return kContinue;
  if (IsOperator(t)) {  // before literals: "!=" is the operator
    m_Values.push_back(t);
    return kContinue;
  }
  switch (t[0]) {
    case '$': {
      int v = LookupVariable(Bare(t));
      if (v < 0) return Fault(pos, FaultKind::kUnknownName, std::string(Bare(t)));
      m_Values.push_back(m_Variables[v].m_Value);
      return kContinue;
    }
    case '!': m_Values.emplace_back(t, 1); return kContinue;
    case '@':
      m_Args.clear();
      pending = LookupFunction(Bare(t));
      return pending < 0 ? Fault(pos, FaultKind::kUnknownFunction, std::string(Bare(t))) : kContinue;
    case '+': m_Values.emplace_back("+"); return kContinue;
    case '-': m_Values.emplace_back("-"); return kContinue;
    case '%': break;
    default: return kContinue;
  }
  int v = LookupVariable(Bare(t));
  if (v < 0) return Fault(pos, FaultKind::kUnknownOperand, std::string(Bare(t)));
  const Variable& var = m_Variables[v];
  if (i == 0) {  // the target
    m_Values.emplace_back(t, 1);
    return kContinue;
  }
  if (var.m_Count <= 0) {
    m_Values.push_back(var.m_Value);
    return kContinue;
  }
  // An element: only its value joins the list; the index token is used up.
  if (i + 1 >= tokens.size() || tokens[i + 1].empty() || tokens[i + 1][0] != '$')
    return Fault(pos, FaultKind::kArrayWithoutIndex, var.m_Name);
  int index_var = LookupVariable(Bare(tokens[i + 1]));
  if (index_var < 0) return Fault(pos, FaultKind::kUnknownName, std::string(Bare(tokens[i + 1])));
  long long index = NumberOf(m_Variables[index_var].m_Value);
  if (index < 0 || index >= var.m_Count || index >= static_cast<long long>(var.m_Elements.size())) {
    RunFault fault = MakeFault(FaultKind::kIndexOutside, var.m_Name, m_Variables[index_var].m_Value);
    fault.count = var.m_Count;
    return RecordFault(m_RunFault, std::move(fault), pos);
  }
  m_Values.push_back(var.m_Elements[static_cast<size_t>(index)]);
  ++i;
  return kContinue;
}

// Completes the pending call before token `token` (the number of tokens at
// the statement's end). A builtin's result joins the list as one operand; a
// user function is entered and the statement resumes at `token` after it.
int OldInterpreter::CompleteCall(int& pos, int pending, size_t token) {
  if (m_Functions[pending].m_Builtin == 0) return EnterFromExpression(pos, pending, token);
  if (!CallBuiltin(pending)) return pos;
  m_Values.push_back(m_Veskax->GetResult());
  return kContinue;
}

}  // namespace vesk::oracle
