// Assignments and initialised declarations (kinds 0 and 1): the compiled
// tokens build the value list (target, element index of an array target,
// operand values and operators), builtins and user functions met on the way
// are called, and the evaluator assigns the result.
//
// A statement that calls no user function is run in one go, and its value
// list points at the texts where they lie (variables, literals, builtin
// results) instead of copying them. A statement that calls a user function
// builds m_Values as texts, since the list is saved across the call and the
// callee may change the variables whose values were taken.
#include "engine/interpreter.h"

#include "engine/system_entries.h"

namespace vesk::interp {

namespace {

constexpr int kContinue = CParser::kContinue;
constexpr int kEntered = CParser::kEntered;

}  // namespace

// Calls the builtin `function` with Args(). Returns the dispatcher's answer
// (nonzero success); on success the result text goes to *result. Without an
// analysis object every call fails, and so does a statement keyword used as
// an operand; a failed call's fault is recorded (BuiltinFault).
int Interpreter::CallBuiltin(int function, std::string* result) {
  const CompiledFunction& cf = functions_[function];
  CBuiltinHost* host = p_.m_Veskax.get();
  if (!host || cf.keyword >= 0) return BuiltinFault(0, function);
  const std::span<const std::string> args = Args();
  int ok;
  result_is_number_ = false;
  if (cf.entry >= 0 && args_pooled_) {
    CBuiltinHost::KnownCall call{args, ArgFacts(), result};
    ok = host->DispatchKnown(cf.entry, call);
    result_is_number_ = ok && result && call.result_is_number;
    result_number_ = call.result_number;
  } else {
    ok = cf.entry >= 0
             ? host->DispatchEntry(cf.entry, args)
             : host->Dispatch(p_.m_Functions[function].m_Name, std::vector<std::string>(args.begin(), args.end()));
    if (ok && result) host->ReadResult(*result);
  }
  if (!ok) BuiltinFault(0, function);
  if (observer_) {
    observer_->BuiltinCalled(p_.m_Functions[function].m_Name, args, ok, ok && result ? *result : host->GetResult());
    ForgetAll();
  }
  return ok;
}

// Enters `function` from the expression at pos; the statement resumes at
// token `token` when the function returns.
int Interpreter::EnterFromExpression(int& pos, int function, int token) {
  if (p_.m_CallStack.size() >= CParser::kMaxCallDepth)  // runaway recursion
    return Fault(pos, FaultKind::kCallTooDeep, p_.m_Functions[function].m_Name);
  const CompiledFunction& cf = functions_[function];
  if (cf.definition < 0) return Fault(pos, FaultKind::kNoDefinition, p_.m_Functions[function].m_Name);
  p_.m_CallStack.push_back({pos, token, 1, ScopeName(), scope_});
  // The saved list gets room for the value the call returns (ReturnFromCall
  // appends it), so that it is not moved to a larger block then.
  std::vector<std::string>& saved = p_.m_SavedValues.emplace_back();
  saved.reserve(p_.m_Values.size() + 1);
  saved.assign(p_.m_Values.begin(), p_.m_Values.end());
  const std::span<const std::string> args = Args();
  p_.m_SavedArgs.emplace_back(args.begin(), args.end());
  pos = cf.definition;
  callee_scope_ = cf.scope;
  return kEntered;
}

// The target is the first token's variable, or else the variable the first
// value names.
void Interpreter::EvaluateStatement(const Body& body, const eval::Entry* entries, size_t count) {
  if (count == 0) return;
  const int target = body.target_ref >= 0 ? body.refs[body.target_ref].var
                                          : p_.FindVariableIn(*entries[0].text, ScopeName());
  if (target < 0) return;
  Variable& var = vars_[target];
  if (evaluator_.TryQuick(var, entries, count, KnownOf(target)) == eval::Evaluator::Quick::kNotQuick) {
    Forget(target);
    evaluator_.Machine(p_, var, entries, count);
  }
}

// The body that resumes a statement at `token` when its own compiled form
// does not: the statement's first token was rewritten while the function
// called in it ran.
Body& Interpreter::ResumeBody(const Body* body, int position, int token) {
  auto [it, added] = resume_bodies_.emplace(std::make_pair(body, token), nullptr);
  if (added) {
    const CompiledStatement& st = stmts_[position];
    Body& resumed = bodies_.emplace_back();
    it->second = &resumed;
    CompileExpression(TokensOf(position, st.variant), static_cast<size_t>(token), resumed);
    resumed.materialize = true;
    resumed.target_ref = -1;
    const std::vector<std::string>& tokens = p_.m_Statements[position].m_Tokens;
    if (!tokens.empty() && !tokens[0].empty() && tokens[0][0] == '%') {
      resumed.target_ref = AddRef(resumed, std::string_view(tokens[0]).substr(1));
    }
  }
  Body& resumed = *it->second;
  if (resumed.hot.bound != scope_) Bind(resumed);
  return resumed;
}

namespace {

// The value list of a statement: m_Values as texts (a statement that calls a
// user function), or entries pointing at the texts where they lie.
template <bool kMaterialize>
struct ValueList {
  std::vector<std::string>& values;
  eval::Entry* entries;
  size_t count = 0;

  void Push(const std::string& text) {
    if constexpr (kMaterialize) values.push_back(text);
    else entries[count++] = eval::EntryOf(text);
  }
  void PushConst(const Body& body, int k) {
    if constexpr (kMaterialize) values.push_back(body.consts[k]);
    else entries[count++] = body.const_entries[k];
  }
};

}  // namespace

// The value of a "%" operand: a scalar's value, or for an array the element
// that the next ("$") token's variable selects (`element` then tells that
// token is used up). Null for a run-time error, its fault recorded.
const std::string* Interpreter::NamedOperand(const Instr& in, const std::vector<Ref>& refs, bool& element) {
  element = false;
  const int v = refs[in.a].var;
  if (v < 0) return Fault(0, FaultKind::kUnknownOperand, names_[refs[in.a].name]), nullptr;
  const Variable& var = vars_[v];
  if (var.m_Count <= 0) return &var.m_Value;
  if (in.b < 0) return Fault(0, FaultKind::kArrayWithoutIndex, var.m_Name), nullptr;
  const int index_var = refs[in.b].var;
  if (index_var < 0) return Fault(0, FaultKind::kUnknownName, names_[refs[in.b].name]), nullptr;
  const long long index = CParser::NumberOf(vars_[index_var].m_Value);
  if (index < 0 || index >= var.m_Count || index >= static_cast<long long>(var.m_Elements.size()))
    return IndexFault(var, vars_[index_var].m_Value), nullptr;
  element = true;
  return &var.m_Elements[static_cast<size_t>(index)];
}

// The body and the first instruction to run: from the start, or where the
// statement resumes after a user function called in it has returned.
Body& Interpreter::StartOf(int pos, int resume, Body& body, size_t& ip) {
  ip = 0;
  if (resume == -1) return body;
  const int n = static_cast<int>(body.resume.size()) - 1;
  if (resume <= n && body.resume[resume] >= 0) {
    ip = static_cast<size_t>(body.resume[resume]);
    return body;
  }
  Body& resumed = ResumeBody(stmts_[pos].now, pos, resume);
  ip = static_cast<size_t>(resumed.resume[std::min(resume, static_cast<int>(resumed.resume.size()) - 1)]);
  return resumed;
}

template <bool kMaterialize>
int Interpreter::RunExpression(int& pos, int resume, Body& statement_body) {
  size_t ip;
  Body& body = StartOf(pos, resume, statement_body, ip);
  if (kMaterialize && resume == -1) p_.m_Values.clear();
  const std::vector<Ref>& refs = body.refs;
  if (entries_.size() < body.max_entries) entries_.resize(body.max_entries);
  ValueList<kMaterialize> list{p_.m_Values, entries_.data()};
  for (;; ++ip) {
    const Instr& in = body.code[ip];
    switch (in.op) {
      case Op::kNop: break;
      case Op::kTarget:
        if (refs[in.a].var < 0) return Fault(pos, FaultKind::kUnknownOperand, names_[refs[in.a].name]);
        list.PushConst(body, in.b);
        break;
      case Op::kPushVar:
        if (refs[in.a].var < 0) return Fault(pos, FaultKind::kUnknownName, names_[refs[in.a].name]);
        if constexpr (kMaterialize) list.Push(vars_[refs[in.a].var].m_Value);
        else list.entries[list.count++] = EntryOfVar(refs[in.a].var);
        break;
      case Op::kPushNamed: {
        bool element;
        const std::string* text = NamedOperand(in, refs, element);
        if (!text) return pos;
        list.Push(*text);
        ip += element;  // the index token is used up
        break;
      }
      case Op::kPushConst: list.PushConst(body, in.a); break;
      case Op::kStartCall:
        if constexpr (kMaterialize) StartListedArgs();
        else StartArgs(body.args);
        if (in.a < 0) return Fault(pos, FaultKind::kUnknownFunction, TokenName(pos, in.token));
        break;
      case Op::kArg:
        if (refs[in.a].var < 0) return Fault(pos, FaultKind::kUnknownName, names_[refs[in.a].name]);
        if constexpr (kMaterialize) args_.push_back(vars_[refs[in.a].var].m_Value);
        else AddArgOf(refs[in.a].var);
        break;
      case Op::kComplete: {
        if (kMaterialize && functions_[in.a].user) return EnterFromExpression(pos, in.a, in.token);
        std::string scratch;
        std::string& result = kMaterialize ? scratch : body.results[in.b];
        if (!CallBuiltin(in.a, &result)) return pos;
        if constexpr (kMaterialize) p_.m_Values.push_back(std::move(result));
        else list.entries[list.count++] = ResultEntry(result);
        break;
      }
      case Op::kEvaluate:
        if constexpr (kMaterialize) {
          entries_.clear();
          for (const std::string& v : p_.m_Values) entries_.push_back(eval::EntryOf(v));
          list.entries = entries_.data();
          list.count = entries_.size();
        }
        EvaluateStatement(body, list.entries, list.count);
        return kContinue;
    }
  }
}

template int Interpreter::RunExpression<true>(int&, int, Body&);
template int Interpreter::RunExpression<false>(int&, int, Body&);

}  // namespace vesk::interp
