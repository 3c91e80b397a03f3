// The interpreter loop: runs the compiled program from the statement that
// calls "main", one statement at a time, by kind. Statement operations move
// the current position (a jump sets it one before its target, since the loop
// advances after every statement) and report control flow by small negative
// codes; a result of 0 or more is a run-time error.
#include "engine/interpreter.h"

#include <algorithm>
#include <new>

#include "base/memory_budget.h"
#include "engine/run_limits.h"

namespace vesk {

int CParser::Execute() {
  interp::Interpreter interpreter(*this);
  return interpreter.Execute();
}

namespace interp {

namespace {

constexpr int kContinue = CParser::kContinue;
constexpr int kEntered = CParser::kEntered;
constexpr int kEnded = CParser::kEnded;
constexpr int kFinished = CParser::kFinished;      // RunStatement: the program has ended
constexpr int kNotShort = CParser::kNotShort;      // RunShort: the statement goes the long way
constexpr int kShortError = CParser::kShortError;  // RunShort: a run-time error at the statement

}  // namespace

Interpreter::~Interpreter() {
  if (p_.m_Running == this) p_.m_Running = nullptr;
}

// The run's state that outlives it: the function it ended in and the
// arguments of its last call.
void Interpreter::EndRun() {
  if (p_.m_Running != this) return;
  p_.m_Running = nullptr;
  p_.m_Scope = ScopeName();
  const std::span<const std::string> args = Args();
  p_.m_Args.assign(args.begin(), args.end());
}

Body& Interpreter::BodyOf(CompiledStatement& st) {
  if (st.hot.bound != scope_) BindStatement(st);
  return *st.now;
}

void Interpreter::ShowVariables(CParser::DebugReason why, int pos) {
  if (!p_.m_ShowVariables) return;
  p_.m_DebugStatement = pos;
  p_.m_ShowVariables(why);
  ForgetAll();
}

// Between two statements (before the one at `pos`): the hook when it is
// due, then Stop and Break. Returns false when the run is to stop. The
// Break flag is cleared before the variables are shown, so that a Break
// asked for while they are shown (a step) shows them before the next one.
bool Interpreter::BetweenStatements(bool hook_due, int pos) {
  if (hook_due && p_.m_Hook) {
    p_.m_Hook();
    ForgetAll();
  }
  if (p_.m_Stop.load(std::memory_order_relaxed)) return false;
  if (p_.m_Break.load(std::memory_order_relaxed)) {
    p_.m_Break.store(false, std::memory_order_relaxed);
    ShowVariables(CParser::DebugReason::kBreak, pos);
  }
  return !p_.m_Stop.load(std::memory_order_relaxed);
}

// A statement of a quick form: false when it has to go the long way (a
// name without a variable, an array element), which then also reports the
// error.
bool Interpreter::RunQuick(const Hot& hot) {
  const int target = hot.target_var;
  if (target < 0) return false;
  eval::Entry entries[4];
  entries[0] = hot.target_entry;
  for (int k = 1; k < hot.quick_count; ++k) {
    const QuickOperand& q = hot.quick[k - 1];
    if (q.ref < 0) {
      entries[k] = q.entry;
      continue;
    }
    if (q.var < 0 || (q.named && vars_[q.var].m_Count > 0)) return false;
    entries[k] = EntryOfVar(q.var);
  }
  Variable& var = vars_[target];
  if (evaluator_.TryQuick(var, entries, hot.quick_count, KnownOf(target)) == eval::Evaluator::Quick::kNotQuick) {
    Forget(target);
    evaluator_.Machine(p_, var, entries, hot.quick_count);
  }
  return true;
}

// RunQuick of "target=x" (the argument statements of calls, mostly),
// without the list of four entries.
bool Interpreter::RunCopy(const Hot& hot) {
  const int target = hot.target_var;
  if (target < 0) return false;
  const QuickOperand& q = hot.quick[0];
  eval::Entry x;
  if (q.ref < 0) {
    x = q.entry;
  } else {
    if (q.var < 0 || (q.named && vars_[q.var].m_Count > 0)) return false;
    x = EntryOfVar(q.var);
  }
  Variable& var = vars_[target];
  if (evaluator_.TryCopy(var, x, KnownOf(target)) == eval::Evaluator::Quick::kNotQuick) {
    Forget(target);
    const eval::Entry entries[2] = {hot.target_entry, x};
    evaluator_.Machine(p_, var, entries, 2);
  }
  return true;
}

// The commonest statements, in their usual course: the quick forms of
// assignment, the block keywords, builtin calls. Returns kContinue when the
// statement is done, kShortError for a run-time error, or kNotShort for
// every other statement and course, which RunStatement then executes from
// the start (nothing here has changed anything before it says kNotShort).
int Interpreter::RunShort(int& pos) {
  CompiledStatement& st = stmts_[pos];
  if (st.hot.bound != scope_) BindStatement(st);
  const Hot& hot = st.hot;
  if (hot.quick_count == 2) return RunCopy(hot) ? kContinue : kNotShort;
  if (hot.quick_count) return RunQuick(hot) ? kContinue : kNotShort;
  if (hot.fast == Fast::kNone || !hot.all_bound || p_.m_While3Restart) return kNotShort;
  StartArgs();
  switch (hot.fast) {
    case Fast::kEndif: return kContinue;
    case Fast::kEndwhile:
      if (p_.m_WhileStack.empty()) return kNotShort;
      pos = p_.m_WhileStack.back();
      return kContinue;
    case Fast::kIf1:
    case Fast::kIf2: {
      const std::string& value = vars_[hot.condition_var].m_Value;
      if (!IsBool3(value, '2') && !(hot.fast == Fast::kIf2 && IsBool3(value, '1'))) pos = SkipBlock(pos, false);
      return kContinue;
    }
    case Fast::kWhile3:  // the loop ends the long way
      return IsBool3(vars_[hot.condition_var].m_Value, '0') ? kNotShort : kContinue;
    case Fast::kCall:
    case Fast::kCallAssigned: return RunShortCall(st);
    case Fast::kNone: break;
  }
  return kNotShort;
}

// A builtin call, alone or assigned; every name of the statement names a
// variable.
int Interpreter::RunShortCall(const CompiledStatement& st) {
  const Hot& hot = st.hot;
  const std::vector<Ref>& refs = st.now->refs;
  StartArgs(st.now->args);
  for (int k = 0; k < hot.call_argc; ++k) AddArgOf(refs[hot.call_first_ref + k].var);
  if (!CallBuiltin(hot.call_function, hot.call_result)) return kShortError;
  if (hot.fast == Fast::kCall) return kContinue;  // the result is not used
  eval::Entry entries[4];
  entries[0] = hot.target_entry;
  entries[1] = ResultEntry(*hot.call_result);
  size_t count = 2;
  if (hot.call_tail) {
    entries[2] = hot.quick[1].entry;
    const QuickOperand& y = hot.quick[2];
    entries[3] = y.ref < 0 ? y.entry : EntryOfVar(y.var);
    count = 4;
  }
  Variable& var = vars_[hot.target_var];
  if (evaluator_.TryQuick(var, entries, count, KnownOf(hot.target_var)) == eval::Evaluator::Quick::kNotQuick) {
    Forget(hot.target_var);
    evaluator_.Machine(p_, var, entries, count);
  }
  return kContinue;
}

// Executes the statement at pos. Returns kContinue (advance), kEntered (a
// user function was entered from an expression: do not advance), kFinished,
// or the line of the failing statement.
int Interpreter::RunStatement(int& pos, int& resume) {
  CompiledStatement& st = stmts_[pos];
  switch (st.kind) {
    case kKindDeclaration:
    case kKindAssignment: {
      Body& body = BodyOf(st);
      if (st.hot.quick_count && resume == -1 && RunQuick(st.hot)) return kContinue;
      int rc = body.materialize || resume != -1 ? RunExpression<true>(pos, resume, body)
                                                : RunExpression<false>(pos, resume, body);
      resume = -1;
      if (rc >= 0) return Line(pos);
      if (rc == kEntered) {
        SetScope(callee_scope_);
        return kEntered;
      }
      if (st.kind == kKindDeclaration && st.token_count == 1 && RunDeclaration(pos, body) != kContinue)
        return Line(pos);
      return kContinue;
    }
    case kKindDefinition: return RunDeclaration(pos, BodyOf(st)) == kContinue ? kContinue : Line(pos);
    case kKindCall: {
      Body& body = BodyOf(st);
      const int rc = RunCall(pos, body);
      if (p_.m_While3Restart) {  // a loop entered for the first time is running
        p_.m_While3Restart = false;
        if (pos >= 0 && pos < static_cast<int>(stmts_.size()) && stmts_[pos].token_count > 0)
          SetHead(pos, kMarkerWhile3);
      }
      // The function the statement's first token names, as it reads now.
      const int head_scope = st.now->head_scope;
      if (head_scope >= 0) SetScope(head_scope);
      if (rc >= 0) return Line(pos);
      if (rc == kEnded) {
        if (scope_ == main_scope_) return kFinished;
        if (ReturnFromCall(pos, resume) != kContinue) return Line(pos);
      }
      return kContinue;
    }
    default: return kContinue;
  }
}

// Runs the program. -1 at its normal end (the front end writes and shows
// m_PrintLines), the line of the failing statement on a run-time error, or
// kExecuteStopped when m_Stop ended the run.
int Interpreter::Execute() {
  const int rc = Run();
  EndRun();
  // Nothing of this run's Break and Stop reaches a later one.
  p_.m_Break.store(false);
  p_.m_Stop.store(false);
  return rc;
}

int Interpreter::Run() {
  p_.m_FailedStatement = -1;
  p_.m_RunFault = {};
  p_.m_PrintLines.clear();
  p_.m_While3Restart = false;
  p_.m_Scope = "main";
  const std::vector<Statement>& program = p_.m_Statements;
  const int count = static_cast<int>(program.size());
  int pos = 0;
  while (pos < count && !(program[pos].m_Kind == kKindCall && HeadOf(program[pos]) == Head::kMain)) ++pos;
  // m_Break is not cleared here: every earlier run cleared it as it ended,
  // and a Break requested while the corpus was still being read or the
  // program translated shows the variables at the first statement.
  Compile();
  if (p_.m_Veskax) p_.m_Veskax->ProgramCompiled();
  cells_.assign(vars_.size(), Cell{});
  scope_ = main_scope_;
  p_.m_Running = this;
  observer_ = p_.m_Observer;
  try {
    return Loop(pos, count);
  } catch (const MemoryBudgetExceeded& error) {
    return FailedForMemory(p_, pos, error);
  } catch (const std::bad_alloc& error) {
    return FailedForMemory(p_, pos, error);
  }
}

// The statements from `pos` on; `pos` is left at the one that threw.
int Interpreter::Loop(int& pos, int count) {
  int resume = -1;
  const int every = std::max(p_.m_HookEvery, 1);
  int countdown = every;
  while (pos >= 0 && pos < count) {
    // One countdown and two relaxed loads per statement; the rest only when due.
    if (--countdown <= 0 || p_.m_Stop.load(std::memory_order_relaxed) || p_.m_Break.load(std::memory_order_relaxed)) {
      const bool due = countdown <= 0;
      if (due) countdown = every;
      if (!BetweenStatements(due, pos)) return CParser::kExecuteStopped;
    }
    if (observer_) {
      observer_->BeforeStatement(pos, p_.m_Statements[pos]);
      ForgetAll();
    }
    int rc = resume == -1 ? RunShort(pos) : kNotShort;
    if (rc == kShortError) rc = Line(pos);  // a line may be any number in a damaged program
    else if (rc == kNotShort) rc = RunStatement(pos, resume);
    if (rc >= 0) {
      p_.m_FailedStatement = pos;  // its fault is recorded (run_faults.h)
      return rc;
    }
    if (rc == kFinished) break;
    if (rc == kEntered) continue;
    ++pos;
  }
  return -1;
}

}  // namespace interp

const std::string& CParser::Scope() const { return m_Running ? m_Running->ScopeName() : m_Scope; }

}  // namespace vesk
