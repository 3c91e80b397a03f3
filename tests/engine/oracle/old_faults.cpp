// The old interpreter's faults (see old_interpreter.h): recorded where it
// finds a run-time error, the same as the compiled interpreter records
// them, so that the differential tests hold the two to the same causes.
#include "old_interpreter.h"

namespace vesk::oracle {

int OldInterpreter::Fault(int pos, FaultKind kind, const std::string& name) {
  return RecordFault(m_RunFault, kind, name, pos);
}

// The parameter k of f did not receive its argument.
int OldInterpreter::ParameterFault(int pos, const Function& f, size_t k) {
  if (m_Scope != f.m_Name) return Fault(pos, FaultKind::kRunsIntoDefinition, f.m_Name);
  RunFault fault = MakeFault(FaultKind::kParameterNotVariable, f.m_Name, f.m_ParamNames[k]);
  const size_t wanted = f.m_ParamNames.size();
  if (m_Args.size() < wanted) {
    fault = MakeFault(FaultKind::kTooFewArguments, f.m_Name);
    fault.count = static_cast<long long>(wanted);
    fault.given = static_cast<long long>(m_Args.size());
    if (!m_CallStack.empty()) {
      const CallFrame& frame = m_CallStack.back();
      const int call = frame.m_CallMode == 2 ? frame.m_ReturnIndex - 1 : frame.m_ReturnIndex;
      if (call >= 0 && call < static_cast<int>(m_Statements.size())) fault.call = call;
    }
  }
  return RecordFault(m_RunFault, std::move(fault), pos);
}

int OldInterpreter::GotoFault(int pos, int label) {
  const Variable& argument = m_Variables[m_CallVars[0]];
  RunFault fault = MakeFault(FaultKind::kGotoUnknownLabel, argument.m_Name, argument.m_Value);
  if (label >= 0) {
    fault.kind = FaultKind::kGotoLeavesFunction;
    fault.name.clear();
    fault.count = m_Labels[label].m_Line;
  }
  return RecordFault(m_RunFault, std::move(fault), pos);
}

// A builtin call failed; returns 0, the call's answer.
int OldInterpreter::BuiltinFault(int function) {
  const Function& f = m_Functions[function];
  if (KeywordOf(function) >= 0) return Fault(0, FaultKind::kKeywordInExpression, f.m_Name);
  if (!m_Veskax) return Fault(0, FaultKind::kNoAnalysisObject, f.m_Name);
  RunFault fault = MakeFault(FaultKind::kBuiltinFailed, f.m_Name);
  fault.args = m_Args;
  fault.reason = m_Veskax->FailureCause();
  return RecordFault(m_RunFault, std::move(fault), 0);
}

}  // namespace vesk::oracle
