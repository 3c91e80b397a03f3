// The faults of run-time errors, recorded where the interpreter finds them
// (run_faults.h): what went wrong and the details its wording needs, read
// from the run's state as it stands at the failure. Nothing here runs
// unless a statement fails.
#include "engine/interpreter.h"

namespace vesk::interp {

int Interpreter::Fault(int pos, FaultKind kind, const std::string& name) {
  return RecordFault(p_.m_RunFault, kind, name, pos);
}

std::string Interpreter::TokenName(int pos, int token) const {
  const std::vector<std::string>& tokens = p_.m_Statements[pos].m_Tokens;
  if (token < 0 || token >= static_cast<int>(tokens.size()) || tokens[token].empty()) return {};
  return tokens[token].substr(1);
}

// A builtin call failed: a keyword used as an operand, no analysis object,
// or the builtin rejected it (the analysis object may say why).
int Interpreter::BuiltinFault(int pos, int function) {
  const std::string& name = p_.m_Functions[function].m_Name;
  if (functions_[function].keyword >= 0) return Fault(pos, FaultKind::kKeywordInExpression, name);
  const CBuiltinHost* host = p_.m_Veskax.get();
  if (!host) return Fault(pos, FaultKind::kNoAnalysisObject, name);
  RunFault fault = MakeFault(FaultKind::kBuiltinFailed, name);
  const std::span<const std::string> args = Args();
  fault.args.assign(args.begin(), args.end());
  fault.reason = host->FailureCause();
  return RecordFault(p_.m_RunFault, std::move(fault), pos);
}

void Interpreter::IndexFault(const Variable& array, const std::string& index) {
  RunFault fault = MakeFault(FaultKind::kIndexOutside, array.m_Name, index);
  fault.count = array.m_Count;
  RecordFault(p_.m_RunFault, std::move(fault), 0);
}

// A call statement that cannot run: an argument that names no variable
// here, or (after the arguments it names) a function the table lacks.
int Interpreter::CallFault(int pos, const Body& body) {
  for (const Ref& r : body.refs)
    if (r.var < 0) return Fault(pos, FaultKind::kUnknownName, names_[r.name]);
  return Fault(pos, FaultKind::kUnknownFunction, TokenName(pos, body.missing_token));
}

// The parameter k of `function` did not receive its argument: the program
// ran into the definition from elsewhere, the call gave too few arguments,
// or the parameter is not a variable of the function.
int Interpreter::ParameterFault(int pos, int function, int k) {
  const Function& f = p_.m_Functions[function];
  if (scope_ != functions_[function].scope) return Fault(pos, FaultKind::kRunsIntoDefinition, f.m_Name);
  RunFault fault;
  fault.name = f.m_Name;
  const size_t given = Args().size(), wanted = f.m_ParamNames.size();
  if (given >= wanted) {
    fault.kind = FaultKind::kParameterNotVariable;
    fault.value = f.m_ParamNames[k];
    return RecordFault(p_.m_RunFault, std::move(fault), pos);
  }
  fault.kind = FaultKind::kTooFewArguments;
  fault.count = static_cast<long long>(wanted);
  fault.given = static_cast<long long>(given);
  if (!p_.m_CallStack.empty()) {
    // A call statement returns to the statement after it; a call inside an
    // expression to its own statement.
    const CallFrame& frame = p_.m_CallStack.back();
    const int call = frame.m_CallMode == 2 ? frame.m_ReturnIndex - 1 : frame.m_ReturnIndex;
    if (call >= 0 && call < static_cast<int>(stmts_.size())) fault.call = call;
  }
  return RecordFault(p_.m_RunFault, std::move(fault), pos);
}

// A one-name declaration whose target names no variable here (or that
// names no target at all).
int Interpreter::DeclarationFault(int pos, const Body& body) {
  for (auto d = body.decl.rbegin(); d != body.decl.rend(); ++d)
    if (d->op == DeclOp::kTarget) return Fault(pos, FaultKind::kUnknownName, names_[body.refs[d->a].name]);
  return Fault(pos, FaultKind::kStatementFailed);
}

// goto(m) with no label of m's name (label -1), or to a label outside the
// function.
int Interpreter::GotoFault(int pos, const Body& body, int label) {
  RunFault fault;
  fault.value = ArgValue(body, 0);
  if (label < 0) {
    fault.kind = FaultKind::kGotoUnknownLabel;
    fault.name = vars_[body.refs[body.args_begin].var].m_Name;
  } else {
    fault.kind = FaultKind::kGotoLeavesFunction;
    fault.count = p_.m_Labels[label].m_Line;
  }
  return RecordFault(p_.m_RunFault, std::move(fault), pos);
}

}  // namespace vesk::interp
