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

// Calls the builtin `function` with m_Args. Returns the dispatcher's answer
// (nonzero success); on success the result text goes to *result. Without an
// analysis object every call fails, and so does a statement keyword used as
// an operand.
int Interpreter::CallBuiltin(int function, std::string* result) {
  const CompiledFunction& cf = functions_[function];
  CBuiltinHost* host = p_.m_Veskax.get();
  if (!host || cf.keyword >= 0) return 0;
  const std::span<const std::string> args = Args();
  const int ok = cf.entry >= 0 ? host->DispatchEntry(cf.entry, args)
                               : host->Dispatch(p_.m_Functions[function].m_Name,
                                                std::vector<std::string>(args.begin(), args.end()));
  if (ok && result) host->ReadResult(*result);
  if (observer_)
    observer_->BuiltinCalled(p_.m_Functions[function].m_Name, args, ok,
                             ok && result ? *result : host->GetResult());
  return ok;
}

// Enters `function` from the expression at pos; the statement resumes at
// token `token` when the function returns.
int Interpreter::EnterFromExpression(int& pos, int function, int token) {
  if (p_.m_CallStack.size() >= CParser::kMaxCallDepth) return pos;  // runaway recursion
  const CompiledFunction& cf = functions_[function];
  if (cf.definition < 0) return pos;
  p_.m_CallStack.push_back({pos, token, 1, p_.m_Scope, scope_});
  SyncArgs();
  p_.m_SavedValues.push_back(p_.m_Values);
  p_.m_SavedArgs.push_back(p_.m_Args);
  pos = cf.definition;
  callee_scope_ = cf.scope;
  return kEntered;
}

// The target is the first token's variable, or else the variable the first
// value names.
void Interpreter::EvaluateStatement(Body& body, const eval::Entry* entries, size_t count) {
  if (count == 0) return;
  const int target = body.target_ref >= 0 ? body.refs[body.target_ref].var
                                          : p_.FindVariableIn(*entries[0].text, p_.m_Scope);
  if (target < 0) return;
  evaluator_.Run(p_, vars_[target], entries, count);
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

template <bool kMaterialize>
int Interpreter::RunExpression(int& pos, int resume, Body& body_in) {
  Body* body = &body_in;
  size_t ip = 0;
  if (resume == -1) {
    if (kMaterialize) p_.m_Values.clear();
  } else {
    const int n = static_cast<int>(body->resume.size()) - 1;
    if (resume <= n && body->resume[resume] >= 0) {
      ip = static_cast<size_t>(body->resume[resume]);
    } else {
      body = &ResumeBody(stmts_[pos].now, pos, resume);
      ip = static_cast<size_t>(body->resume[std::min(resume, static_cast<int>(body->resume.size()) - 1)]);
    }
  }
  const std::vector<Ref>& refs = body->refs;
  if (entries_.size() < body->max_entries) entries_.resize(body->max_entries);
  eval::Entry* const entries = entries_.data();  // the value list of a statement run in one go
  size_t count = 0;
  auto push = [&](const std::string& text) {
    if constexpr (kMaterialize) p_.m_Values.push_back(text);
    else entries[count++] = eval::EntryOf(text);
  };
  for (;; ++ip) {
    const Instr& in = body->code[ip];
    switch (in.op) {
      case Op::kNop:
        break;
      case Op::kTarget:
        if (refs[in.a].var < 0) return pos;
        if constexpr (kMaterialize) p_.m_Values.push_back(body->consts[in.b]);
        else entries[count++] = body->const_entries[in.b];
        break;
      case Op::kPushVar: {
        const int v = refs[in.a].var;
        if (v < 0) return pos;
        push(vars_[v].m_Value);
        break;
      }
      case Op::kPushNamed: {
        const int v = refs[in.a].var;
        if (v < 0) return pos;
        const Variable& var = vars_[v];
        if (var.m_Count <= 0) {
          push(var.m_Value);
          break;
        }
        // An element: only its value joins the list; the index token is used up.
        const int index_var = in.b < 0 ? -1 : refs[in.b].var;
        if (index_var < 0) return pos;
        const long long index = CParser::NumberOf(vars_[index_var].m_Value);
        if (index < 0 || index >= var.m_Count ||
            index >= static_cast<long long>(var.m_Elements.size()))
          return pos;
        push(var.m_Elements[static_cast<size_t>(index)]);
        ++ip;
        break;
      }
      case Op::kPushConst:
        if constexpr (kMaterialize) p_.m_Values.push_back(body->consts[in.a]);
        else entries[count++] = body->const_entries[in.a];
        break;
      case Op::kStartCall:
        if constexpr (kMaterialize) {
          p_.m_Args.clear();
          args_pooled_ = false;
        } else {
          StartArgs();
        }
        if (in.a < 0) return pos;
        break;
      case Op::kArg: {
        const int v = refs[in.a].var;
        if (v < 0) return pos;
        if constexpr (kMaterialize) p_.m_Args.push_back(vars_[v].m_Value);
        else AddArg(vars_[v].m_Value);
        break;
      }
      case Op::kComplete:
        if constexpr (kMaterialize) {
          if (functions_[in.a].user) return EnterFromExpression(pos, in.a, in.token);
          std::string result;
          if (!CallBuiltin(in.a, &result)) return pos;
          p_.m_Values.push_back(std::move(result));
        } else {
          std::string& result = body->results[in.b];
          if (!CallBuiltin(in.a, &result)) return pos;
          entries[count++] = eval::EntryOf(result);
        }
        break;
      case Op::kEvaluate:
        if constexpr (kMaterialize) {
          entries_.clear();
          for (const std::string& v : p_.m_Values) entries_.push_back(eval::EntryOf(v));
          EvaluateStatement(*body, entries_.data(), entries_.size());
        } else {
          EvaluateStatement(*body, entries, count);
        }
        return kContinue;
    }
  }
}

template int Interpreter::RunExpression<true>(int&, int, Body&);
template int Interpreter::RunExpression<false>(int&, int, Body&);

}  // namespace vesk::interp
