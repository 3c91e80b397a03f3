#include "engine/run_causes.h"

#include <algorithm>
#include <string_view>

#include "engine/name_causes.h"
#include "engine/system_entries.h"

namespace vesk {

namespace {

bool IsKeyword(const Function& f) { return f.m_Builtin != 0 && IsStatementKeyword(f.m_Name); }

std::string Bare(const std::string& token) { return token.substr(1); }

class Examiner {
 public:
  Examiner(const CParser& parser, int pos) : p_(parser), pos_(pos), s_(parser.m_Statements[pos]) {}

  std::string Cause() const {
    if (p_.m_Veskax) {
      std::string host = p_.m_Veskax->FailureCause();
      if (!host.empty()) return host;
    }
    std::string cause;
    if (s_.m_Kind == kKindDeclaration || s_.m_Kind == kKindAssignment) cause = Expression();
    if (cause.empty() && (s_.m_Kind == kKindDefinition || (s_.m_Kind == kKindDeclaration && s_.m_Tokens.size() == 1)))
      cause = Declaration();
    if (cause.empty() && s_.m_Kind == kKindCall) cause = Call();
    if (cause.empty()) cause = Builtins();
    return cause.empty() ? "this statement failed" : cause;
  }

 private:
  const Variable* Find(const std::string& name) const {
    const int v = p_.FindVariable(name);
    return v < 0 ? nullptr : &p_.m_Variables[static_cast<size_t>(v)];
  }

  std::string Expression() const;
  std::string ArrayOperand(size_t i) const;
  std::string Completion(int function) const;
  std::string Entry(const Function& f) const;
  std::string Declaration() const;
  std::string TooFewArguments(const Function& f, size_t given, size_t wanted) const;
  std::string Call() const;
  std::string Keyword(const std::string& name, const std::vector<const Variable*>& args) const;
  std::string Goto(const std::vector<const Variable*>& args) const;
  // Whether a function definition or the "main" statement stands after
  // min(from, to) up to max(from, to): a jump there leaves its function.
  bool Crosses(int from, int to) const {
    const int hi = std::min(std::max(from, to), static_cast<int>(p_.m_Statements.size()) - 1);
    for (int q = std::min(from, to) + 1; q <= hi; ++q) {
      const Statement& s = p_.m_Statements[static_cast<size_t>(q)];
      if (s.m_Kind == kKindDefinition) return true;
      if (s.m_Kind == kKindCall && !s.m_Tokens.empty() && s.m_Tokens[0] == "@main") return true;
    }
    return false;
  }
  // A builtin of the statement failed without a reason from the host.
  std::string Builtins() const {
    std::vector<std::string> names;
    for (const std::string& t : s_.m_Tokens) {
      const int f = t.size() > 1 && t[0] == '@' ? p_.FindFunction(Bare(t)) : -1;
      if (f >= 0 && p_.m_Functions[f].m_Builtin != 0 && !IsKeyword(p_.m_Functions[f])) names.push_back(Bare(t));
    }
    if (names.size() != 1) {
      std::string list;
      for (const std::string& name : names) list += (list.empty() ? "" : ", ") + Quote(name);
      return names.empty() ? std::string() : "one of the calls of " + list + " failed";
    }
    std::string call = names[0] + "(";
    for (size_t i = 0; i < p_.m_Args.size(); ++i) call += (i ? ", " : "") + p_.m_Args[i];
    return call + ") failed";
  }
  // Whether the failing statement computes an argument of a `goto`.
  bool GotoLine() const {
    for (int q = pos_ + 1; q < static_cast<int>(p_.m_Statements.size()); ++q) {
      const Statement& s = p_.m_Statements[static_cast<size_t>(q)];
      if (s.m_Line != s_.m_Line) break;
      if (!s.m_Tokens.empty() && s.m_Tokens[0] == "@goto") return true;
    }
    return false;
  }
  std::string NoLabel(const std::string& name) const {
    for (const Label& label : p_.m_Labels)
      if (label.m_Name == name) return UnknownNameCause(p_, name);  // a label of another function
    return "`goto` to " + Quote(name) + ": no line defines that label (a label is written `@" + name + ":`)";
  }

  const CParser& p_;
  int pos_;
  const Statement& s_;

 public:
  // The line the cause points at when it is not the failing statement's.
  mutable int line_ = -1;
};

// Kinds 0 and 1: the tokens as ExecuteExpression takes them.
std::string Examiner::Expression() const {
  const auto& tokens = s_.m_Tokens;
  int pending = -1;
  for (size_t i = 0; i < tokens.size(); ++i) {
    const std::string& t = tokens[i];
    if (t.empty()) continue;
    if (pending >= 0 && t[0] == '$') {
      if (!Find(Bare(t))) return UnknownNameCause(p_, Bare(t));
      continue;
    }
    if (pending >= 0) {
      std::string cause = Completion(pending);
      if (!cause.empty()) return cause;
      pending = -1;
    }
    if (t[0] == '@') {
      pending = p_.FindFunction(Bare(t));
      if (pending < 0) return "unknown function " + Quote(Bare(t));
    } else if (t[0] == '$' && !Find(Bare(t))) {
      return UnknownNameCause(p_, Bare(t));
    } else if (t[0] == '%' && t.size() > 1) {
      if (!Find(Bare(t))) return GotoLine() ? NoLabel(Bare(t)) : UnknownNameCause(p_, Bare(t));
      std::string cause = i == 0 ? std::string() : ArrayOperand(i);
      if (!cause.empty()) return cause;
    }
  }
  return pending >= 0 ? Completion(pending) : std::string();
}

// An array operand at token i: its index must name an element.
std::string Examiner::ArrayOperand(size_t i) const {
  const Variable& array = *Find(Bare(s_.m_Tokens[i]));
  if (array.m_Count <= 0) return {};
  const auto& tokens = s_.m_Tokens;
  if (i + 1 >= tokens.size() || tokens[i + 1].empty() || tokens[i + 1][0] != '$')
    return "the array " + Quote(array.m_Name) + " is used without an index: write " + Quote(array.m_Name + "[i]");
  const Variable* index = Find(Bare(tokens[i + 1]));
  if (!index) return UnknownNameCause(p_, Bare(tokens[i + 1]));
  const long long n = CParser::NumberOf(index->m_Value);
  if (n >= 0 && n < array.m_Count && n < static_cast<long long>(array.m_Elements.size())) return {};
  return "the index " + (index->m_Value.empty() ? std::string("(no value)") : index->m_Value) +
         " is outside the array " + Quote(array.m_Name) + ", which has " + std::to_string(array.m_Count) +
         " elements (0 to " + std::to_string(array.m_Count - 1) + ")";
}

// The call of `function` completed inside an expression.
std::string Examiner::Completion(int function) const {
  const Function& f = p_.m_Functions[static_cast<size_t>(function)];
  if (f.m_Builtin == 0) return Entry(f);
  if (IsKeyword(f))
    return Quote(f.m_Name) + " is a statement keyword, not a builtin: it cannot be called inside an expression";
  if (!p_.m_Veskax) return "the builtin " + Quote(f.m_Name) + " needs the analysis object, and this run has none";
  return {};  // it succeeded, or failed without a reason the host could give
}

// Entering a user function.
std::string Examiner::Entry(const Function& f) const {
  if (p_.m_CallStack.size() >= CParser::kMaxCallDepth)
    return "the call of " + Quote(f.m_Name) + " would make more than " + std::to_string(CParser::kMaxCallDepth) +
           " calls of user functions active at once: a recursion that never ends?";
  for (const Statement& s : p_.m_Statements)
    if (s.m_Line == f.m_Line) return {};
  return "the function " + Quote(f.m_Name) + " has no definition to enter";
}

// A function definition statement (it receives the arguments) or a bare
// one-name declaration.
std::string Examiner::Declaration() const {
  for (const std::string& t : s_.m_Tokens) {
    if (t.empty()) continue;
    if (t[0] == '%' && !Find(Bare(t))) return UnknownNameCause(p_, Bare(t));
    if (t[0] != '@') continue;
    const int function = p_.FindFunction(Bare(t));
    if (function < 0) return "unknown function " + Quote(Bare(t));
    const Function& f = p_.m_Functions[static_cast<size_t>(function)];
    if (p_.m_Scope != f.m_Name)
      return "the program runs into the definition of " + Quote(f.m_Name) + " without calling it: the main "
             "program `main()` comes after every function definition";
    const size_t given = p_.m_Args.size(), wanted = f.m_ParamNames.size();
    if (given < wanted) return TooFewArguments(f, given, wanted);
    for (const std::string& name : f.m_ParamNames)
      if (name.size() < 2 || !Find(Bare(name)))
        return "the parameter " + Quote(name.size() < 2 ? name : Bare(name)) + " of " + Quote(f.m_Name) +
               " is not one of its variables (a function defined twice?)";
  }
  return {};
}

// The definition statement receives too few arguments: the cause points at
// the call, the innermost frame's calling statement (the report lines keep
// the definition, the statement that failed).
std::string Examiner::TooFewArguments(const Function& f, size_t given, size_t wanted) const {
  std::string cause = Quote(f.m_Name) + " takes " + std::to_string(wanted) + " parameters and was called with " +
                      std::to_string(given);
  if (p_.m_CallStack.empty()) return cause;
  const CallFrame& frame = p_.m_CallStack.back();
  // A call statement returns to the statement after it; a call inside an
  // expression to its own statement.
  const int call = frame.m_CallMode == 2 ? frame.m_ReturnIndex - 1 : frame.m_ReturnIndex;
  if (call < 0 || call >= static_cast<int>(p_.m_Statements.size())) return cause;
  line_ = p_.m_Statements[static_cast<size_t>(call)].m_Line;
  return cause + " on line " + p_.m_Sources.LineName(line_) + " (the report lines name its definition, the statement "
                                                    "that failed)";
}

// A call statement (kind 2): a keyword, a builtin or a user function.
std::string Examiner::Call() const {
  int selected = -1;
  std::vector<const Variable*> args;
  for (const std::string& t : s_.m_Tokens) {
    if (t.empty()) continue;
    if (t[0] == '@') {
      selected = p_.FindFunction(Bare(t));
      if (selected < 0) return "unknown function " + Quote(Bare(t));
      args.clear();
    } else if (t[0] == '$' && selected >= 0) {
      const Variable* v = Find(Bare(t));
      if (!v) return UnknownNameCause(p_, Bare(t));
      args.push_back(v);
    }
  }
  if (selected < 0) return {};
  const Function& f = p_.m_Functions[static_cast<size_t>(selected)];
  if (f.m_Builtin == 0) return Entry(f);
  if (IsKeyword(f)) return Keyword(f.m_Name, args);
  if (!p_.m_Veskax) return "the builtin " + Quote(f.m_Name) + " needs the analysis object, and this run has none";
  return {};
}

std::string Examiner::Keyword(const std::string& name, const std::vector<const Variable*>& args) const {
  if (name == "if1" || name == "if2" || name == "while" || name == "while3") {
    const auto& tokens = s_.m_Tokens;
    if (tokens.size() < 2 || tokens[1].empty() || tokens[1][0] != '$' || args.empty())
      return Quote(name) + " needs its condition as an argument, as in " + Quote(name + "(x>0)");
    return {};
  }
  if (name == "goto") return Goto(args);
  if (name == "endwhile")
    return "`endwhile` with no running loop: no `while` of this function is running here";
  if (name == "end" && p_.m_Scope != "main" && p_.m_CallStack.empty())
    return "`end` in " + ScopeName(p_.m_Scope) + " with no call to return to";
  return {};
}

std::string Examiner::Goto(const std::vector<const Variable*>& args) const {
  if (args.empty()) return "`goto` needs a label as its argument, as in `goto(mnext)`";
  const std::string& value = args[0]->m_Value;
  const int label = p_.FindLabel(value);
  if (label < 0) {
    // The operand that fed the argument: "%_k %name" earlier on the same line.
    const std::string assigned = "%" + args[0]->m_Name;
    for (int q = pos_ - 1; q >= 0 && p_.m_Statements[q].m_Line == s_.m_Line; --q) {
      const auto& tokens = p_.m_Statements[q].m_Tokens;
      if (tokens.size() != 2 || tokens[0] != assigned || tokens[1].size() < 2) continue;
      const Variable* operand = Find(Bare(tokens[1]));
      if (operand && operand->m_Type == kTypeVoid && operand->m_Name[0] != 'm')
        return "the label " + Quote(operand->m_Name) + " does not start with `m`, so `goto` never receives its "
               "name (a label's name is a value only when it starts with `m`); rename it, for instance " +
               Quote("m" + operand->m_Name);
      break;
    }
    if (value.empty()) return "`goto`'s argument holds no label name";
    return "`goto` to " + Quote(value) + ": no label of that name is defined";
  }
  const int line = p_.m_Labels[static_cast<size_t>(label)].m_Line;
  int target = 0;
  const int count = static_cast<int>(p_.m_Statements.size());
  while (target < count && p_.m_Statements[static_cast<size_t>(target)].m_Line < line) ++target;
  if (Crosses(pos_, target))
    return "`goto` to " + Quote(value) + " (line " + p_.m_Sources.LineName(line) + ") would leave " +
           ScopeName(p_.m_Scope) + ": a jump stays inside its function";
  return {};
}

}  // namespace

Diagnostic RunErrorCause(const CParser& parser) {
  const int pos = parser.m_FailedStatement;
  if (pos < 0 || pos >= static_cast<int>(parser.m_Statements.size())) return {};
  const Examiner examiner(parser, pos);
  std::string cause = examiner.Cause();
  return {examiner.line_ >= 0 ? examiner.line_ : parser.m_Statements[static_cast<size_t>(pos)].m_Line,
          std::move(cause)};
}

}  // namespace vesk
