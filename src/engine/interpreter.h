// The interpreter: runs the loaded program through a compiled form of it.
//
// When Execute starts, every statement is translated once (compile.cpp):
// function names are resolved to their entries of the function table (a
// builtin to its system entry, a user function to its definition
// statement), literal and operator tokens to pre-classified constants,
// every variable name to a reference, and the tokens of an expression to a
// list of instructions that do what the interpreter does token by token.
//
// A variable reference names the variable by the table rule: the first
// entry with the name whose scope is the current function or "global". The
// tables do not change while the program runs, but the current function
// does, so a statement's references are bound for the function it last ran
// in and bound again when it runs in another one (falling into a function's
// statements from the main program, for instance). Only the first token of
// a statement changes at run time: the loop marker of a while statement
// ("@while" and "@while3"). A statement therefore has up to three compiled
// forms (bodies): for its loaded tokens, and with that token made "@while"
// or "@while3"; the marker selects the body, and the loaded program's token
// is rewritten along with it, as the listing and the debug tools show it.
//
// The loop executes the commonest statements itself (RunShort: the quick
// forms of assignment, the block keywords, builtin calls) and hands every
// other statement, and every unusual course of these, to RunStatement,
// which follows the tokens' instructions. What the evaluator, the calls and
// the loops do is the same either way; tests/engine/oracle holds the
// interpreter that walked the tokens, and the differential tests hold the
// two to the same results.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/evaluator.h"
#include "engine/parser.h"

namespace vesk::interp {

// The first token of a statement, as block skipping and loops see it.
enum class Head : std::uint8_t {
  kNoTokens,
  kOther,
  kMain,
  kIf1,
  kIf2,
  kEndif,
  kWhile,
  kWhile3,
  kEndwhile,
};

Head HeadOf(const Statement& statement);

// Whether a value is the bool3 text "#" followed by `digit`.
inline bool IsBool3(const std::string& value, char digit) {
  return value.size() == 2 && value[0] == '#' && value[1] == digit;
}
inline bool IsLoopHead(Head h) { return h == Head::kWhile || h == Head::kWhile3; }

// The body variants of a statement: its loaded first token, or the marker.
enum Variant : std::uint8_t { kLoaded = 0, kMarkerWhile = 1, kMarkerWhile3 = 2 };

// A variable named in a statement, bound for one function.
struct Ref {
  int name;  // index into Interpreter::names_
  int var;   // the variable in the bound function, or -1
};

// One token of an expression (kinds 0 and 1), as the interpreter handles it.
enum class Op : std::uint8_t {
  kNop,        // a token without effect
  kTarget,     // "%" as the first token: ref a; the target's bare name (const b)
  kPushVar,    // "$" without a pending call: ref a
  kPushNamed,  // "%" elsewhere: ref a; for an array, ref b of the next "$" token (-1: none)
  kPushConst,  // a literal or operator text: const a
  kStartCall,  // "@": function a (-1: not in the table)
  kArg,        // "$" while a call is pending: ref a
  kComplete,   // the pending call (function a) completes before this token; result slot b
  kEvaluate,   // the end of the statement
};

struct Instr {
  Op op;
  int a;
  int b;
  int token;  // the token it comes from (the number of tokens for kEvaluate)
};

// One token of a definition or one-name declaration.
enum class DeclOp : std::uint8_t { kTarget, kFunction, kParam };
struct DeclInstr {
  DeclOp op;
  int a;  // kTarget, kParam: ref (-1: no name); kFunction: function (-1: not in the table)
  int k;  // kParam: the parameter's position; kFunction: its token
};

// The statements that RunShort executes: a block keyword with its
// condition, when the first token names no user function; a builtin call,
// alone or assigned ("x=f(a,b)", "x=f(a,b) op y").
enum class Fast : std::uint8_t { kNone, kIf1, kIf2, kWhile3, kEndwhile, kEndif, kCall, kCallAssigned };

// What a call statement (kind 2) does once its tokens are read.
enum class CallOutcome : std::uint8_t { kNothing, kFail, kAct };
enum class Action : std::uint8_t { kKeyword, kBuiltin, kUser };

// A statement "target=x" or "target=x op y" (x, y variables or literals,
// no call): its value list is made directly, without the instructions.
struct QuickOperand {
  int ref = -1;         // a variable: its reference
  int var = -1;         // the variable it is bound to
  bool named = false;   // a "%" operand: an array's element goes the long way
  eval::Entry entry{};  // a literal or an operator
};

// What the commonest statements need (RunShort), with the binding of the
// references. A statement keeps a copy of its current body's, so that the
// loop reads the program's statements one after another in one array.
struct Hot {
  int bound = -1;          // the scope the references are bound for
  bool all_bound = false;  // every reference names a variable there
  Fast fast = Fast::kNone;
  std::uint8_t quick_count = 0;  // entries of a quick form's list (2 or 4), 0 for none
  int target_var = -1;           // the target of a quick form or kCallAssigned, bound
  int condition_var = -1;        // a fast keyword's condition, bound
  QuickOperand quick[3];         // kCallAssigned: [1] and [2] the operator and operand after the call
  eval::Entry target_entry{};
  int call_function = -1;  // kCall, kCallAssigned: the builtin
  int call_first_ref = 0;  // its arguments: refs[call_first_ref, + call_argc)
  int call_argc = 0;
  bool call_tail = false;              // an operator and an operand follow the call
  std::string* call_result = nullptr;  // where its result goes (a Body::results)
};

// Argument texts of builtin calls, with the literal each equals (or null).
struct ArgPool {
  std::vector<std::string> texts;
  std::vector<const std::string*> literals;
  std::vector<ArgFact> facts;  // what is known of each text (CBuiltinHost::DispatchKnown)
};

struct Body {
  Hot hot;
  std::vector<Ref> refs;
  std::vector<std::string> consts;
  std::vector<eval::Entry> const_entries;  // parallel to consts
  std::vector<std::string> results;        // builtin results of kComplete
  ArgPool args;                            // the arguments of its builtin calls

  // kinds 0 and 1
  std::vector<Instr> code;
  std::vector<int> resume;   // token -> first instruction of the token, -1 where no call returns
  bool materialize = false;  // a user function is called: values go through m_Values
  int target_ref = -1;       // the target (first token "%"), or -1: looked up by the first value
  size_t max_entries = 0;    // the most entries the value list can get

  // kind 3, and kind 0 with one token
  std::vector<DeclInstr> decl;

  // kind 2
  CallOutcome outcome = CallOutcome::kNothing;
  Action action = Action::kKeyword;
  int function = -1;          // the selected function
  int keyword = -1;           // its system entry when a keyword
  int args_begin = 0;         // refs[args_begin, ...) are the arguments; all must be bound
  bool condition_ok = false;  // a second token beginning with "$"
  int head_scope = -1;        // the user function the first token names (its scope), or -1
  int missing_token = -1;     // kFail: the token naming a function the table lacks
};

struct CompiledStatement {
  int kind = 0;
  int line = 0;
  int token_count = 0;
  Variant variant = kLoaded;
  Head head = Head::kNoTokens;
  Hot hot;              // now->hot, bound as now is
  Body* now = nullptr;  // body[variant]
  Body* body[3] = {nullptr, nullptr, nullptr};
  int loop_restart = -1;  // one before the first statement of its line
  int walk_stop = 0;      // where `end`'s walk back stops: the definition at or before it
  int skip_if = -2;       // cached block ends (-2: not known yet)
  int skip_loop = -2;
};

// How a function entry is called.
struct CompiledFunction {
  int keyword = -1;     // system entry of a keyword, else -1
  int entry = -1;       // system entry (or library entry, rule_entries.h) of a builtin, else -1
  bool user = false;    // a user function
  int definition = -1;  // its definition statement, or -1
  int scope = -1;       // the scope id of its name
};

class Interpreter {
 public:
  explicit Interpreter(CParser& parser);
  ~Interpreter();
  Interpreter(const Interpreter&) = delete;
  Interpreter& operator=(const Interpreter&) = delete;
  int Execute();
  // The function the run stands in (CParser::Scope asks it while running).
  const std::string& ScopeName() const { return scope_names_[scope_]; }

 private:
  // ---- compile.cpp ----
  void Compile();
  Body* CompileBody(int position, Variant variant);
  void CompileExpression(const std::vector<std::string>& tokens, size_t from, Body& body);
  Instr CompileToken(const std::vector<std::string>& tokens, size_t i, Body& body);
  void CompileDeclaration(const std::vector<std::string>& tokens, Body& body);
  void CompileCall(const std::vector<std::string>& tokens, Body& body);
  void FindQuickForm(Body& body);
  void FindCallForm(Body& body, int kind);
  int AddRef(Body& body, std::string_view name);
  int AddConst(Body& body, std::string text);
  int NameId(std::string_view name);
  int ScopeId(const std::string& name);
  void Bind(Body& body);
  std::vector<std::string> TokensOf(int position, Variant variant) const;

  // ---- interpreter.cpp ----
  int Run();
  int Loop(int& pos, int count);
  int RunShort(int& pos);
  int RunShortCall(const CompiledStatement& st);
  int RunStatement(int& pos, int& resume);
  bool BetweenStatements(bool hook_due, int pos);
  void ShowVariables(CParser::DebugReason why, int pos);
  void SetScope(int scope) { scope_ = scope; }
  void EndRun();
  Body& BodyOf(CompiledStatement& st);
  void BindStatement(CompiledStatement& st);
  bool RunQuick(const Hot& hot);
  bool RunCopy(const Hot& hot);
  int Line(int pos) const { return p_.m_Statements[pos].m_Line; }

  // ---- interp_expression.cpp ----
  template <bool kMaterialize>
  int RunExpression(int& pos, int resume, Body& body);
  int CallBuiltin(int function, std::string* result);
  int EnterFromExpression(int& pos, int function, int token);
  void EvaluateStatement(const Body& body, const eval::Entry* entries, size_t count);
  const std::string* NamedOperand(const Instr& in, const std::vector<Ref>& refs, bool& element);
  Body& StartOf(int pos, int resume, Body& body, size_t& ip);
  Body& ResumeBody(const Body* body, int position, int token);

  // The arguments of the call being made: args_, or, while args_pooled_,
  // the first arg_count_ texts of *pool_, whose storage serves call after
  // call (builtin calls made in one go: a statement's own pool, so that a
  // literal it passes stays in place from one run of it to the next). They
  // are read through Args() only; EndRun leaves them in CParser::m_Args.
  void StartArgs(ArgPool& pool) {
    args_pooled_ = true;
    pool_ = &pool;
    arg_count_ = 0;
  }
  void StartArgs() { StartArgs(shared_pool_); }
  // A variable's value as the next argument. A literal the pool already
  // holds there is not copied again.
  [[gnu::always_inline]] void AddArgOf(int var) {
    ArgPool& pool = *pool_;
    if (arg_count_ == pool.texts.size()) {
      pool.texts.emplace_back();
      pool.literals.emplace_back();
      pool.facts.emplace_back();
    }
    const size_t i = arg_count_++;
    const std::string*& held = pool.literals[i];
    const bool known = cells_[var].gen == gen_;
    const std::string* literal = known ? cells_[var].known.literal : nullptr;
    ArgFact& fact = pool.facts[i];
    fact.literal = literal;
    fact.has_number = known && cells_[var].known.number;
    fact.number = cells_[var].known.value;
    if (literal && literal == held) return;
    held = literal;
    pool.texts[i].assign(vars_[var].m_Value);
  }
  std::span<const ArgFact> ArgFacts() const { return {pool_->facts.data(), arg_count_}; }
  std::span<const std::string> Args() const {
    if (args_pooled_) return {pool_->texts.data(), arg_count_};
    return args_;
  }
  // Arguments built one by one (a user function's, or any call's in a
  // statement that resumes after one): into args_.
  void StartListedArgs() {
    args_.clear();
    args_pooled_ = false;
  }

  // What is known of each variable's text (eval::Known), valid while its
  // generation is gen_. A write the interpreter makes other than a quick
  // form's forgets the variable's; anything a front end's callback or an
  // observer may do forgets them all.
  struct Cell {
    std::uint32_t gen = 0;
    eval::Known known;
  };
  // (cells_ has a cell for every variable: it grows with vars_ where a
  // variable can be added, on binding and after a callback.)
  eval::Known* KnownOf(int var) {
    Cell& c = cells_[var];
    if (c.gen != gen_) c = {gen_, {}};
    return &c.known;
  }
  void Forget(int var) { cells_[var].gen = 0; }
  // A parameter's new text: known as a number when it is exactly the
  // decimal digits of one (read once, here, not at each use).
  void KnowDigits(int var) {
    const std::string& text = vars_[var].m_Value;
    Forget(var);
    if (text.empty() || text.size() > 18 || (text[0] == '0' && text.size() > 1)) return;
    long long n = 0;
    for (const char c : text) {
      if (c < '0' || c > '9') return;
      n = n * 10 + (c - '0');
    }
    *KnownOf(var) = {true, n, nullptr};
  }
  void ForgetAll() {
    if (cells_.size() < vars_.size()) cells_.resize(vars_.size());
    if (++gen_ != 0) return;
    cells_.assign(cells_.size(), Cell{});
    gen_ = 1;
  }
  // The entry of a builtin's result text: its number as the host knows it
  // (the text is then its decimal digits, unread).
  eval::Entry ResultEntry(const std::string& result) const {
    eval::Entry e = eval::EntryOf(result);
    if (result_is_number_) {
      e.has_number = e.canonical = true;
      e.number = result_number_;
    }
    return e;
  }
  eval::Entry EntryOfVar(int var) {
    eval::Entry e = eval::EntryOf(vars_[var].m_Value);
    if (cells_[var].gen == gen_) {
      const eval::Known& k = cells_[var].known;
      e.has_number = e.canonical = k.number;
      e.number = k.value;
      e.literal = k.literal;
    }
    return e;
  }

  // ---- interp_calls.cpp ----
  int RunCall(int& pos, Body& body);
  int RunKeyword(int& pos, Body& body);
  int RunDeclaration(int pos, Body& body);
  int EnterFromStatement(int& pos, int function);
  int ReturnFromCall(int& pos, int& resume);

  const std::string& ArgValue(const Body& body, int k) const {
    return vars_[body.refs[body.args_begin + k].var].m_Value;
  }
  int ArgCount(const Body& body) const { return static_cast<int>(body.refs.size()) - body.args_begin; }

  // ---- interp_faults.cpp: a run-time error's fault, recorded where it is
  // found (run_faults.h); each returns pos ----
  [[gnu::cold]] int Fault(int pos, FaultKind kind, const std::string& name = {});
  [[gnu::cold]] int BuiltinFault(int pos, int function);
  [[gnu::cold]] void IndexFault(const Variable& array, const std::string& index);
  [[gnu::cold]] int CallFault(int pos, const Body& body);
  [[gnu::cold]] int ParameterFault(int pos, int function, int k);
  [[gnu::cold]] int DeclarationFault(int pos, const Body& body);
  [[gnu::cold]] int GotoFault(int pos, const Body& body, int label);
  std::string TokenName(int pos, int token) const;  // the bare name of a statement's token

  // ---- interp_loops.cpp ----
  int DoWhile(int& pos, Body& body, bool first_entry);
  int DoGoto(int& pos, Body& body);
  int DoEnd(int pos, Body& body);
  void SetHead(int pos, Variant variant);
  int SkipBlock(int pos, bool loop);
  int LoopLeft(int entry, int from, int to) const;
  bool CrossesFunction(int from, int to) const;
  int FirstAtOrAfterLine(int line) const;

  CParser& p_;
  std::vector<Variable>& vars_;
  std::vector<CompiledStatement> stmts_;
  std::deque<Body> bodies_;  // a deque: bodies compiled while running leave the others in place
  std::map<std::pair<const Body*, int>, Body*> resume_bodies_;  // (body, token) -> body
  std::vector<CompiledFunction> functions_;
  std::vector<std::string> names_;
  std::unordered_map<std::string, int> name_ids_;
  std::vector<std::string> scope_names_;
  std::unordered_map<std::string, int> scope_ids_;
  std::vector<int> at_or_after_;        // line -> first statement at or after it
  std::vector<int> boundaries_before_;  // statements of kind 3 or "@main" before each position
  std::vector<int> loop_heads_;         // positions whose first token is a loop marker
  bool heads_stable_ = true;            // only loop markers have been rewritten, among themselves
  int scope_ = -1;
  int main_scope_ = -1;
  int global_scope_ = -1;
  int callee_scope_ = -1;
  ExecutionObserver* observer_ = nullptr;
  std::vector<eval::Entry> entries_;
  std::vector<Cell> cells_;
  std::uint32_t gen_ = 1;  // never 0, the generation of a forgotten cell
  ArgPool shared_pool_;
  ArgPool* pool_ = &shared_pool_;
  size_t arg_count_ = 0;
  bool args_pooled_ = false;
  std::vector<std::string> args_;
  bool result_is_number_ = false;  // the last builtin result's number, as its host told it
  long long result_number_ = 0;
  eval::Evaluator evaluator_;
};

}  // namespace vesk::interp
