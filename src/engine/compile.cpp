// The translation of the loaded program into the interpreter's compiled
// form (see interpreter.h). Every statement is translated once, when
// Execute starts; a loop marker's other bodies when the marker first
// changes. Nothing here runs a statement: what the tokens would do at run
// time is recorded in the order the interpreter would do it.
#include <algorithm>
#include <string_view>

#include "engine/interpreter.h"
#include "engine/rule_entries.h"
#include "engine/system_entries.h"

namespace vesk::interp {

namespace {

// CompileToken asks this before it looks at the first character; otherwise "!=" would become the
// literal "=".
bool IsOperatorToken(const std::string& t) {
  return t == "==" || t == "!=" || t == "<" || t == ">" || t == "<=" || t == ">=";
}

bool Begins(const std::string& t, char c) { return !t.empty() && t[0] == c; }

// The token must not be empty, since substr(1) would throw. The view points into t and is valid
// only as long as t is.
std::string_view Bare(const std::string& t) { return std::string_view(t).substr(1); }

}  // namespace

Head HeadOf(const Statement& statement) {
  if (statement.m_Tokens.empty()) return Head::kNoTokens;
  const std::string& t = statement.m_Tokens[0];
  if (t == "@main") return Head::kMain;
  if (t == "@if1") return Head::kIf1;
  if (t == "@if2") return Head::kIf2;
  if (t == "@endif") return Head::kEndif;
  if (t == "@while") return Head::kWhile;
  if (t == "@while3") return Head::kWhile3;
  if (t == "@endwhile") return Head::kEndwhile;
  return Head::kOther;
}

Interpreter::Interpreter(CParser& parser) : p_(parser), vars_(parser.m_Variables) {}

// Ids count up from 0 and double as indices into scope_names_, so a repeated name gets its first
// id back and Bind can turn an id into text again.
int Interpreter::ScopeId(const std::string& name) {
  auto [it, added] = scope_ids_.emplace(name, static_cast<int>(scope_names_.size()));
  if (added) scope_names_.push_back(name);
  return it->second;
}

int Interpreter::NameId(std::string_view name) {
  auto [it, added] = name_ids_.emplace(std::string(name), static_cast<int>(names_.size()));
  if (added) names_.emplace_back(name);
  return it->second;
}

// Adds a reference even when the name already has one in this body. Arguments thus get consecutive
// indices, and a first index with a count is enough to describe them. The -1 means no variable is
// bound yet.
int Interpreter::AddRef(Body& body, std::string_view name) {
  body.refs.push_back({NameId(name), -1});
  return static_cast<int>(body.refs.size()) - 1;
}

// Gives an index, not a pointer, because consts may still move while the body is being translated.
int Interpreter::AddConst(Body& body, std::string text) {
  body.consts.push_back(std::move(text));
  return static_cast<int>(body.consts.size()) - 1;
}

// The first statement whose line is `line` or later, as the statements are
// stored (in line order); the number of statements when there is none.
int Interpreter::FirstAtOrAfterLine(int line) const {
  if (line < 0) line = 0;
  if (line >= static_cast<int>(at_or_after_.size())) return static_cast<int>(stmts_.size());
  return at_or_after_[line];
}

// The order matters: the function table must be complete before the first body is compiled, since
// bodies read the user flag, scope and keyword of the functions they name, and each statement's
// kind must be set before its own body is compiled.
void Interpreter::Compile() {
  const std::vector<Statement>& program = p_.m_Statements;
  const int count = static_cast<int>(program.size());
  main_scope_ = ScopeId("main");
  global_scope_ = ScopeId("global");

  stmts_.resize(program.size());
  const int last = count == 0 ? -1 : std::max(program.back().m_Line, -1);
  at_or_after_.assign(static_cast<size_t>(last + 1), count);
  for (int p = 0, next = 0; p < count && next <= last; ++p)
    while (next <= program[p].m_Line && next <= last) at_or_after_[next++] = p;

  functions_.resize(p_.m_Functions.size());
  for (size_t f = 0; f < functions_.size(); ++f) {
    const Function& function = p_.m_Functions[f];
    CompiledFunction& cf = functions_[f];
    cf.user = function.m_Builtin == 0;
    if (cf.user) {
      const int at = FirstAtOrAfterLine(function.m_Line);
      // A user function whose line holds no statement gets -1 rather than the next statement's
      // position.
      cf.definition = at < count && program[at].m_Line == function.m_Line ? at : -1;
      cf.scope = ScopeId(function.m_Name);
      continue;
    }
    const int entry = SystemEntryIndex(function.m_Name);
    const int rule = entry < 0 ? RuleEntryIndex(function.m_Name) : -1;
    // System entries below kFirstBuiltin are keywords that the interpreter carries out itself. The
    // other names get a builtin entry number, which stays negative when neither table knows the
    // name.
    if (entry >= 0 && entry < kFirstBuiltin) cf.keyword = entry;
    else cf.entry = rule >= 0 ? kFirstRuleEntry + rule : entry;
  }

  // Running totals: element p counts the boundaries before statement p, so the difference of two
  // elements is the count between them. Definitions at 0 and 3 among four statements give 0, 1, 1,
  // 1, 2.
  boundaries_before_.assign(program.size() + 1, 0);
  int last_definition = -1;
  for (int p = 0; p < count; ++p) {
    const Statement& s = program[p];
    CompiledStatement& st = stmts_[p];
    st.kind = s.m_Kind;
    st.line = s.m_Line;
    st.token_count = static_cast<int>(s.m_Tokens.size());
    st.head = HeadOf(s);
    int first = p;
    while (first > 0 && program[first - 1].m_Line == s.m_Line) --first;
    // One before the first statement of this line, hence -1 on the program's first line; a single
    // step forward lands on the line's start.
    st.loop_restart = first - 1;
    if (s.m_Kind == kKindDefinition) last_definition = p;
    // A definition counts as its own stop; statements before any definition stop at 0.
    st.walk_stop = last_definition >= 0 ? last_definition : 0;
    if (IsLoopHead(st.head)) loop_heads_.push_back(p);
    const bool boundary = s.m_Kind == kKindDefinition || (s.m_Kind == kKindCall && st.head == Head::kMain);
    boundaries_before_[p + 1] = boundaries_before_[p] + (boundary ? 1 : 0);
    st.body[kLoaded] = CompileBody(p, kLoaded);
    st.now = st.body[kLoaded];
    // This is a copy, so later changes to the body's hot part reach the statement only through
    // BindStatement.
    st.hot = st.now->hot;
    // A loaded marker is its own body.
    if (st.head == Head::kWhile) st.body[kMarkerWhile] = st.body[kLoaded];
    if (st.head == Head::kWhile3) st.body[kMarkerWhile3] = st.body[kLoaded];
  }
}

std::vector<std::string> Interpreter::TokensOf(int position, Variant variant) const {
  std::vector<std::string> tokens = p_.m_Statements[position].m_Tokens;
  if (variant != kLoaded && !tokens.empty()) tokens[0] = variant == kMarkerWhile ? "@while" : "@while3";
  return tokens;
}

// The steps build on each other: the translation adds all the constants, then the entries are made
// from them, and the quick and call forms copy those entries. Statements keep the returned
// pointer, so bodies_ must not move its elements when it grows.
Body* Interpreter::CompileBody(int position, Variant variant) {
  const std::vector<std::string> tokens = TokensOf(position, variant);
  const int kind = stmts_[position].kind;
  Body& body = bodies_.emplace_back();
  if (kind == kKindDeclaration || kind == kKindAssignment) CompileExpression(tokens, 0, body);
  if (kind == kKindDefinition || (kind == kKindDeclaration && tokens.size() == 1)) CompileDeclaration(tokens, body);
  if (kind == kKindCall) CompileCall(tokens, body);
  if (!tokens.empty() && !tokens[0].empty()) {
    const int f = p_.FindFunction(std::string(Bare(tokens[0])));
    if (f >= 0 && functions_[f].user) body.head_scope = functions_[f].scope;
  }
  if (kind == kKindCall && body.outcome == CallOutcome::kAct && body.action == Action::kKeyword &&
      body.head_scope < 0) {
    // The condition must be the token right after the head and must also have been taken as an
    // argument. Without it the body keeps Fast::kNone.
    const bool condition = body.condition_ok && body.refs.size() > static_cast<size_t>(body.args_begin);
    switch (body.keyword) {
      case kEntryEndif: body.hot.fast = Fast::kEndif; break;
      case kEntryEndwhile: body.hot.fast = Fast::kEndwhile; break;
      case kEntryIf1: body.hot.fast = condition ? Fast::kIf1 : Fast::kNone; break;
      case kEntryIf2: body.hot.fast = condition ? Fast::kIf2 : Fast::kNone; break;
      case kEntryWhile3: body.hot.fast = condition ? Fast::kWhile3 : Fast::kNone; break;
      default: break;
    }
  }
  body.const_entries.reserve(body.consts.size());
  for (const std::string& c : body.consts) {
    eval::Entry e = eval::EntryOf(c);
    e.cls = eval::Classify(c);
    if (!c.empty() && c[0] >= '0' && c[0] <= '9') {
      e.has_number = true;
      e.number = CParser::NumberOf(c);
      // True only if writing the number back gives the same text, so "007" is not canonical.
      e.canonical = std::to_string(e.number) == c;
    }
    // Points into body.consts, so no constant may be added after this loop.
    e.literal = &c;
    body.const_entries.push_back(e);
  }
  if (kind == kKindDeclaration || kind == kKindAssignment) FindQuickForm(body);
  FindCallForm(body, kind);
  return &body;
}

// Kinds 0 and 1, from token `from` on (0, or where a statement resumes after
// a user function called in it has returned). A call is pending from its
// "@" token to the first token that is not one of its "$" arguments.
void Interpreter::CompileExpression(const std::vector<std::string>& tokens, size_t from, Body& body) {
  const size_t n = tokens.size();
  // Maps a token to the instruction where work can resume; call arguments keep -1. The tokens %x
  // @f $a $b compile to target, start, two arguments, complete and evaluate, with resume 0, 1, -1,
  // -1, 5.
  body.resume.assign(n + 1, -1);
  int pending = -1;
  auto complete = [&](size_t token) {
    const bool user = functions_[pending].user;
    int slot = -1;
    // A builtin's result gets a slot in the body. A call of a user function has none and marks the
    // body as materialize, which bars it from the short call form.
    if (!user) {
      body.results.emplace_back();
      slot = static_cast<int>(body.results.size()) - 1;
    }
    body.materialize = body.materialize || user;
    body.code.push_back({Op::kComplete, pending, slot, static_cast<int>(token)});
    pending = -1;
  };
  for (size_t i = from; i < n; ++i) {
    if (pending >= 0) {
      if (Begins(tokens[i], '$')) {  // an argument of the pending call
        body.code.push_back({Op::kArg, AddRef(body, Bare(tokens[i])), -1, static_cast<int>(i)});
        continue;
      }
      // The call is closed before resume[i] is set, so resuming at token i does not make the call
      // again.
      complete(i);
    }
    body.resume[i] = static_cast<int>(body.code.size());
    body.code.push_back(CompileToken(tokens, i, body));
    // A function that was not found leaves pending at -1, so "$" tokens after it compile as
    // ordinary operands.
    if (body.code.back().op == Op::kStartCall) pending = body.code.back().a;
  }
  if (pending >= 0) complete(n);
  body.resume[n] = static_cast<int>(body.code.size());
  body.code.push_back({Op::kEvaluate, -1, -1, static_cast<int>(n)});
  // An upper bound on the entries the code can push: a call counts once, at its completion, and
  // its arguments not at all.
  for (const Instr& in : body.code)
    body.max_entries += in.op == Op::kTarget || in.op == Op::kPushVar || in.op == Op::kPushNamed ||
                        in.op == Op::kPushConst || in.op == Op::kComplete;
}

// Token i of an expression when no call is pending.
Instr Interpreter::CompileToken(const std::vector<std::string>& tokens, size_t i, Body& body) {
  const std::string& t = tokens[i];
  const int token = static_cast<int>(i);
  if (t.empty()) return {Op::kNop, -1, -1, token};
  if (IsOperatorToken(t)) return {Op::kPushConst, AddConst(body, t), -1, token};  // "!=" too
  switch (t[0]) {
    case '$': return {Op::kPushVar, AddRef(body, Bare(t)), -1, token};
    case '!': return {Op::kPushConst, AddConst(body, std::string(Bare(t))), -1, token};
    case '@':  // a function not in the table fails when the token is reached
      return {Op::kStartCall, p_.FindFunction(std::string(Bare(t))), -1, token};
    case '+':
    case '-': return {Op::kPushConst, AddConst(body, std::string(1, t[0])), -1, token};
    case '%': break;
    default: return {Op::kNop, -1, -1, token};
  }
  const int ref = AddRef(body, Bare(t));
  if (i == 0) {  // the target
    body.target_ref = ref;
    // The target's name is also kept as a constant, from which the quick and call forms take
    // target_entry.
    return {Op::kTarget, ref, AddConst(body, std::string(Bare(t))), token};
  }
  // Looks ahead without consuming: the "$" token is also compiled on its own in the next round.
  const bool index_follows = i + 1 < tokens.size() && Begins(tokens[i + 1], '$');
  return {Op::kPushNamed, ref, index_follows ? AddRef(body, Bare(tokens[i + 1])) : -1, token};
}

// "target=x" or "target=x op y", with x and y variables or literals.
void Interpreter::FindQuickForm(Body& body) {
  const std::vector<Instr>& code = body.code;
  const size_t n = code.size();
  // The final kEvaluate counts too: 3 instructions are target, x, evaluate, and 5 are target, x,
  // op, y, evaluate.
  if ((n != 3 && n != 5) || code[0].op != Op::kTarget) return;
  auto operand = [&](const Instr& in, QuickOperand& q) {
    q = {};
    if (in.op == Op::kPushConst) q.entry = body.const_entries[in.a];
    else if (in.op == Op::kPushVar) q.ref = in.a;
    else if (in.op == Op::kPushNamed && in.b < 0) q.ref = in.a, q.named = true;
    else return false;
    return true;
  };
  if (!operand(code[1], body.hot.quick[0])) return;
  if (n == 5) {
    // A plain value in the operator's place rules the form out.
    if (code[2].op != Op::kPushConst || eval::Classify(body.consts[code[2].a]) == eval::kValue) return;
    operand(code[2], body.hot.quick[1]);
    if (!operand(code[3], body.hot.quick[2])) return;
  }
  body.hot.target_entry = body.const_entries[code[0].b];
  // Counts the entries including the target: 2 for "target=x", 4 for "target=x op y". It is set
  // last, and while it is 0 the operands filled in above do not count as a quick form.
  body.hot.quick_count = static_cast<std::uint8_t>(n - 1);
}

// A builtin call that RunShort makes: the statement "f(args)", or an
// expression "target=f(args)" or "target=f(args) op y" (y a variable or a
// literal).
void Interpreter::FindCallForm(Body& body, int kind) {
  Hot& hot = body.hot;
  if (kind == kKindCall) {
    // args_begin of 0 means no earlier selection left references behind, so all of body.refs are
    // the arguments.
    if (body.outcome != CallOutcome::kAct || body.action != Action::kBuiltin || body.head_scope >= 0 ||
        body.args_begin != 0)
      return;
    hot.fast = Fast::kCall;
    hot.call_function = body.function;
    hot.call_argc = static_cast<int>(body.refs.size());
    return;
  }
  if ((kind != kKindDeclaration && kind != kKindAssignment) || body.materialize) return;
  const std::vector<Instr>& code = body.code;
  // The shortest form has four instructions: target, start, complete, evaluate. A negative
  // function number is a name not in the table.
  if (code.size() < 4 || code[0].op != Op::kTarget || code[1].op != Op::kStartCall || code[1].a < 0) return;
  size_t i = 2;
  while (i < code.size() && code[i].op == Op::kArg) ++i;
  if (i >= code.size() || code[i].op != Op::kComplete) return;
  // For "target=f(a,b) == y" the scan stops at index 4, so argc is 2. Of the 8 instructions 3 then
  // remain, operator, y and evaluate, which makes it a tail.
  const int argc = static_cast<int>(i) - 2;
  const Instr& complete = code[i++];
  hot.call_tail = code.size() - i == 3;
  if (hot.call_tail) {
    if (code[i].op != Op::kPushConst || eval::Classify(body.consts[code[i].a]) == eval::kValue) return;
    hot.quick[1] = {};
    hot.quick[1].entry = body.const_entries[code[i].a];
    const Instr& y = code[i + 1];
    hot.quick[2] = {};
    if (y.op == Op::kPushConst) hot.quick[2].entry = body.const_entries[y.a];
    else if (y.op == Op::kPushVar) hot.quick[2].ref = y.a;
    else return;
    i += 2;
  }
  // Only the evaluation may be left; a longer expression, such as one with a second call, is not a
  // short form.
  if (i + 1 != code.size() || code[i].op != Op::kEvaluate) return;
  hot.fast = Fast::kCallAssigned;
  hot.call_function = complete.a;
  hot.call_first_ref = argc > 0 ? code[2].a : 0;
  hot.call_argc = argc;
  // A pointer into body.results, so no slot may be added once the form is found.
  hot.call_result = &body.results[complete.b];
  hot.target_entry = body.const_entries[code[0].b];
}

// Kind 3, and kind 0 with one token: the last "%" token names the target,
// an "@" token the function whose parameters receive the arguments.
void Interpreter::CompileDeclaration(const std::vector<std::string>& tokens, Body& body) {
  for (size_t i = 0; i < tokens.size(); ++i) {
    const std::string& t = tokens[i];
    if (t.empty()) continue;
    if (t[0] == '%') {
      // Every "%" token records a target in token order, so that the last one takes effect when
      // the steps are run in turn.
      body.decl.push_back({DeclOp::kTarget, AddRef(body, Bare(t)), 0});
    } else if (t[0] == '@') {
      const int f = p_.FindFunction(std::string(Bare(t)));
      body.decl.push_back({DeclOp::kFunction, f, static_cast<int>(i)});
      if (f < 0) continue;
      const auto& names = p_.m_Functions[f].m_ParamNames;
      for (size_t k = 0; k < names.size(); ++k) {
        // An unnamed parameter still gets a step with reference -1, which keeps k equal to the
        // parameter's position.
        const int ref = names[k].empty() ? -1 : AddRef(body, Bare(names[k]));
        body.decl.push_back({DeclOp::kParam, ref, static_cast<int>(k)});
      }
    }
  }
}

// Kind 2. Each "@" token selects a function and starts the arguments again;
// "$" tokens after a selection name arguments, and every one of them must
// name a variable. A function that is not in the table fails the statement;
// "main" ends it at once.
void Interpreter::CompileCall(const std::vector<std::string>& tokens, Body& body) {
  bool selected = false;
  body.condition_ok = tokens.size() >= 2 && Begins(tokens[1], '$');
  for (size_t i = 0; i < tokens.size(); ++i) {
    const std::string& t = tokens[i];
    if (Begins(t, '@')) {
      const int f = p_.FindFunction(std::string(Bare(t)));
      if (f < 0) {
        body.outcome = CallOutcome::kFail;
        body.missing_token = static_cast<int>(i);
        return;
      }
      selected = true;
      // Earlier references stay in the body and are still bound, but no longer count as arguments.
      // In "@f $a @g $b $c" the arguments of g begin at 1 and there are two.
      body.args_begin = static_cast<int>(body.refs.size());
      body.function = f;
      body.keyword = functions_[f].keyword;
      if (body.keyword == kEntryMain) {
        // The scan ends here, so a missing function named after "main" does not fail the
        // statement.
        body.outcome = CallOutcome::kNothing;
        return;
      }
    } else if (Begins(t, '$') && selected) {
      AddRef(body, Bare(t));
    }
  }
  if (!selected) return;  // kNothing
  body.outcome = CallOutcome::kAct;
  const CompiledFunction& cf = functions_[body.function];
  body.action = cf.keyword >= 0 ? Action::kKeyword : (cf.user ? Action::kUser : Action::kBuiltin);
}

// Looks names up again only when the body was last bound for another scope. The copy is always
// renewed, because st.now may have been switched to another body.
void Interpreter::BindStatement(CompiledStatement& st) {
  if (st.now->hot.bound != scope_) Bind(*st.now);
  st.hot = st.now->hot;
}

// Binds the body's references for the current function, by the table rule.
void Interpreter::Bind(Body& body) {
  // Grown before any index is handed out, so that each bound variable has a cell.
  if (cells_.size() < vars_.size()) cells_.resize(vars_.size());
  const std::string& scope = scope_names_[scope_];
  body.hot.all_bound = true;
  for (Ref& r : body.refs) {
    r.var = p_.FindVariableIn(names_[r.name], scope);
    // One name without a variable clears the flag for the whole body, even if it belongs to an
    // earlier selection in a call.
    if (r.var < 0) body.hot.all_bound = false;
  }
  // Both forms require a target as their first instruction, so target_ref is valid here. Constant
  // operands have no reference and are left alone.
  if (body.hot.quick_count || body.hot.fast == Fast::kCallAssigned) {
    body.hot.target_var = body.refs[body.target_ref].var;
    for (QuickOperand& q : body.hot.quick)
      if (q.ref >= 0) q.var = body.refs[q.ref].var;
  }
  // What remains are the keyword forms. The last test leaves out @endif and @endwhile without
  // arguments, which have no condition to bind.
  if (body.hot.fast != Fast::kNone && body.hot.fast != Fast::kCall && body.hot.fast != Fast::kCallAssigned &&
      body.args_begin < static_cast<int>(body.refs.size()))
    body.hot.condition_var = body.refs[body.args_begin].var;
  body.hot.bound = scope_;
}

}  // namespace vesk::interp
