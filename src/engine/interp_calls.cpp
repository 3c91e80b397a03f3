// Call statements (kind 2), definitions and one-name declarations, and the
// calls of user functions and the return from them.
//
// A call statement's "@" token selects the function; the "$" tokens after
// it name the temporaries that hold the arguments. The statement keywords:
//   print(a, ...)  appends one line to m_PrintLines: the values joined with
//                  nothing between them, strings without their quotes.
//   stop()         shows the variables (the debug view); the run goes on.
//   end(x)         leaves the function (x, when given, is its value), or
//                  ends the program in "main".
//   if1(c)         runs the block up to the matching endif when c is "#2",
//                  else skips past it.
//   if2(c)         as if1, and also runs the block when c is "#1".
//   while(c)       repeats the statements up to the matching endwhile while
//                  c is not "#0"; c is computed again before each test.
//   endwhile()     goes back to the computation of its loop's condition.
//   goto(m)        goes on at the label m.
//   endif()        does nothing; ends an if1 or if2 block.
//   main()         does nothing; the program starts here.
//
// A user function call pushes a CallFrame (where to go back to, where the
// calling statement resumes, the caller's scope). A call inside an
// expression also saves the value list being built; on return the list is
// restored and the returned value appended, and the statement resumes after
// the call.
#include "base/memory_budget.h"
#include "engine/interpreter.h"
#include "engine/run_limits.h"
#include "engine/system_entries.h"

namespace vesk::interp {

namespace {

constexpr int kContinue = CParser::kContinue;

}  // namespace

// Runs one call statement. Returns kContinue, kEnded after `end`, or pos on
// a run-time error.
int Interpreter::RunCall(int& pos, Body& body) {
  StartArgs();  // no arguments yet
  if (body.outcome == CallOutcome::kFail || !body.hot.all_bound) return CallFault(pos, body);
  if (body.outcome == CallOutcome::kNothing) return kContinue;
  switch (body.action) {
    case Action::kKeyword: return RunKeyword(pos, body);
    case Action::kBuiltin:
      // The builtin's result text is not used by a call statement.
      StartArgs(body.args);
      for (int k = 0, n = ArgCount(body); k < n; ++k) AddArgOf(body.refs[body.args_begin + k].var);
      return CallBuiltin(body.function, nullptr) ? kContinue : pos;
    case Action::kUser: {
      StartListedArgs();
      const int rc = EnterFromStatement(pos, body.function);
      if (rc != kContinue) return rc;
      // The parameters receive the values.
      for (int k = 0, n = ArgCount(body); k < n; ++k) args_.push_back(ArgValue(body, k));
      return kContinue;
    }
  }
  return kContinue;
}

int Interpreter::RunKeyword(int& pos, Body& body) {
  switch (body.keyword) {
    case kEntryPrint: {
      std::string line;
      for (int k = 0, n = ArgCount(body); k < n; ++k) {
        const std::string& value = ArgValue(body, k);
        if (!value.empty() && value[0] == '\'') {
          if (value.size() > 2) line.append(value, 1, value.size() - 2);
        } else {
          line += value;
        }
      }
      KeepPrintedLine(p_, std::move(line));
      return kContinue;
    }
    case kEntryStop: ShowVariables(CParser::DebugReason::kStop, pos); return kContinue;
    case kEntryEnd: return DoEnd(pos, body);
    case kEntryIf1:
    case kEntryIf2: {
      // The condition is the temporary named by the second token.
      if (!body.condition_ok || ArgCount(body) == 0)
        return Fault(pos, FaultKind::kNoCondition, p_.m_Functions[body.function].m_Name);
      const std::string& value = ArgValue(body, 0);
      if (IsBool3(value, '2') || (body.keyword == kEntryIf2 && IsBool3(value, '1'))) return kContinue;
      pos = SkipBlock(pos, false);
      return kContinue;
    }
    case kEntryWhile:
    case kEntryWhile3: return DoWhile(pos, body, body.keyword == kEntryWhile);
    case kEntryEndwhile:
      if (p_.m_WhileStack.empty()) return Fault(pos, FaultKind::kEndwhileWithoutLoop);
      pos = p_.m_WhileStack.back();
      return kContinue;
    case kEntryGoto: return DoGoto(pos, body);
    default:  // endif
      return kContinue;
  }
}

// Enters `function` from the call statement at pos: the position moves to
// one before its definition statement; the caller goes on after the call.
int Interpreter::EnterFromStatement(int& pos, int function) {
  if (p_.m_CallStack.size() >= CParser::kMaxCallDepth)  // runaway recursion
    return Fault(pos, FaultKind::kCallTooDeep, p_.m_Functions[function].m_Name);
  const CompiledFunction& cf = functions_[function];
  if (cf.definition < 0) return Fault(pos, FaultKind::kNoDefinition, p_.m_Functions[function].m_Name);
  p_.m_CallStack.push_back({pos + 1, -1, 2, ScopeName(), scope_});
  p_.m_SavedArgs.push_back(args_);  // empty: the callee's are listed after this
  pos = cf.definition - 1;
  callee_scope_ = cf.scope;
  return kContinue;
}

// Back to the caller after an `end` outside "main". An empty call stack is a
// run-time error at the `end`.
int Interpreter::ReturnFromCall(int& pos, int& resume) {
  if (p_.m_CallStack.empty()) return Fault(pos, FaultKind::kEndWithoutCall);
  CallFrame frame = std::move(p_.m_CallStack.back());
  p_.m_CallStack.pop_back();
  const int id = frame.m_CallerScopeId;
  const bool known = id >= 0 && id < static_cast<int>(scope_names_.size()) && scope_names_[id] == frame.m_CallerScope;
  SetScope(known ? id : ScopeId(frame.m_CallerScope));
  if (!p_.m_SavedArgs.empty()) p_.m_SavedArgs.pop_back();
  if (frame.m_CallMode == 1 && !p_.m_SavedValues.empty()) {
    p_.m_Values = std::move(p_.m_SavedValues.back());
    p_.m_SavedValues.pop_back();
    p_.m_Values.push_back(p_.m_ReturnValue);
  }
  pos = frame.m_ReturnIndex - 1;
  resume = frame.m_ResumeToken;
  return kContinue;
}

// A function definition statement (the parameters receive Args()) or a
// one-name declaration (the variable is reset to its type's default).
int Interpreter::RunDeclaration(int pos, Body& body) {
  int target = -1;
  int function = -1;
  for (const DeclInstr& d : body.decl) {
    switch (d.op) {
      case DeclOp::kTarget: target = body.refs[d.a].var; break;
      case DeclOp::kFunction:
        function = d.a;
        if (d.a < 0) return Fault(pos, FaultKind::kUnknownFunction, TokenName(pos, d.k));
        break;
      case DeclOp::kParam: {
        const int v = d.a < 0 ? -1 : body.refs[d.a].var;
        const std::span<const std::string> args = Args();
        if (v < 0 || d.k >= static_cast<int>(args.size())) return ParameterFault(pos, function, d.k);
        memory_budget::Grow(args[d.k].size());  // a copy of the argument per call
        vars_[v].m_Value = args[d.k];
        KnowDigits(v);
        break;
      }
    }
  }
  if (function >= 0) return kContinue;
  if (target < 0) return DeclarationFault(pos, body);
  Variable& var = vars_[target];
  Forget(target);
  if (var.m_Type != kTypeLabel && var.m_Type != kTypeVoid) var.m_Value = CParser::DefaultValue(var.m_Type);
  return kContinue;
}

}  // namespace vesk::interp
