/*
 * Turns the fault a failed run left in the parser into one sentence and a line number.
 * RunErrorCause gathers the parser, the fault and the failing statement into a Words, then calls
 * the kWordings entry whose index is the fault's kind. Most wordings only quote the fault's
 * fields. A few also walk the statements around the failing one, because one script line can be
 * stored as several statements that share m_Line. The parser is only read, so its state must still
 * be the one the run ended with.
 */
#include "engine/run_causes.h"

#include <algorithm>
#include <string_view>

#include "engine/name_causes.h"
#include "engine/system_entries.h"

namespace vesk {

namespace {

// m_Builtin is nonzero for keywords and builtins alike, so the name has to tell them apart; a user
// function is never a keyword here.
bool IsKeyword(const Function& f) { return f.m_Builtin != 0 && IsStatementKeyword(f.m_Name); }

// Drops the one-character prefix, "%x" to "x". The token must not be empty: substr(1) throws on an
// empty string.
std::string Bare(const std::string& token) { return token.substr(1); }

// What a fault's words are made of: the fault, the loaded program, the
// failing statement (at pos) and the function the run stopped in.
struct Words {
  // These references are borrowed from the parser, so a Words may not outlive the RunErrorCause
  // call that builds it.
  const CParser& p;
  const RunFault& fault;
  int pos;
  const Statement& statement;

  const std::string& Name() const { return fault.name; }
  const std::string& Scope() const { return p.Scope(); }
};

using Wording = std::string (*)(const Words&);

// Whether the failing statement computes an argument of a `goto`.
bool FeedsGoto(const Words& w) {
  // The statements that compute a call's arguments are stored ahead of it with the same m_Line, so
  // looking forward until the line changes is enough.
  for (int q = w.pos + 1; q < static_cast<int>(w.p.m_Statements.size()); ++q) {
    const Statement& s = w.p.m_Statements[static_cast<size_t>(q)];
    if (s.m_Line != w.statement.m_Line) break;
    if (!s.m_Tokens.empty() && s.m_Tokens[0] == "@goto") return true;
  }
  return false;
}

std::string UnknownOperand(const Words& w) {
  const std::string& name = w.Name();
  // On the lines of a `goto` the scanner accepts a name operand without checking that it is
  // visible, so a misspelt label can first show up here, as an unknown operand.
  if (!FeedsGoto(w)) return UnknownNameCause(w.p, name);
  for (const Label& label : w.p.m_Labels)
    if (label.m_Name == name) return UnknownNameCause(w.p, name);  // a label of another function
  return "`goto` to " + Quote(name) + ": no line defines that label (a label is written `@" + name + ":`)";
}

std::string IndexOutside(const Words& w) {
  const RunFault& f = w.fault;
  // Indexes count from 0, so an array with a count of 5 is described as "0 to 4".
  return "the index " + (f.value.empty() ? std::string("(no value)") : f.value) + " is outside the array " +
         Quote(f.name) + ", which has " + std::to_string(f.count) + " elements (0 to " + std::to_string(f.count - 1) +
         ")";
}

// A builtin failed: the analysis object's reason, or the call as the
// statement names it.
std::string BuiltinFailed(const Words& w) {
  // The analysis object's own sentence is the most exact, so the call is pieced together from the
  // statement only when there is none.
  if (!w.fault.reason.empty()) return w.fault.reason;
  std::vector<std::string> names;
  for (const std::string& t : w.statement.m_Tokens) {
    const int f = t.size() > 1 && t[0] == '@' ? w.p.FindFunction(Bare(t)) : -1;
    // Keywords and user functions are left out: only a true builtin can be the call that failed.
    if (f >= 0 && w.p.m_Functions[f].m_Builtin != 0 && !IsKeyword(w.p.m_Functions[f])) names.push_back(Bare(t));
  }
  if (names.empty()) return "this statement failed";
  // With several builtins in one statement the text lists them all, in token order, instead of
  // blaming one; a name used twice appears twice.
  if (names.size() > 1) {
    std::string list;
    for (const std::string& name : names) list += (list.empty() ? "" : ", ") + Quote(name);
    return "one of the calls of " + list + " failed";
  }
  // The arguments come from the fault, not from the tokens: name "count" with args "a" and "2"
  // gives "count(a, 2) failed".
  std::string call = w.Name() + "(";
  for (size_t i = 0; i < w.fault.args.size(); ++i) call += (i ? ", " : "") + w.fault.args[i];
  return call + ") failed";
}

std::string TooFewArguments(const Words& w) {
  const RunFault& f = w.fault;
  std::string cause = Quote(f.name) + " takes " + std::to_string(f.count) + " parameters and was called with " +
                      std::to_string(f.given);
  // Without a calling statement (call is -1) the two counts are all that can be told; the index
  // below needs a real position.
  if (f.call < 0) return cause;
  return cause + " on line " + w.p.m_Sources.LineName(w.p.m_Statements[static_cast<size_t>(f.call)].m_Line) +
         " (the report lines name its definition, the statement that failed)";
}

std::string ParameterNotVariable(const Words& w) {
  const std::string& name = w.fault.value;
  // The table writes a parameter as "%x" and the user sees "x". A text shorter than two characters
  // is shown as it stands, which also keeps Bare from an empty string.
  return "the parameter " + Quote(name.size() < 2 ? name : Bare(name)) + " of " + Quote(w.Name()) +
         " is not one of its variables (a function defined twice?)";
}

// The label the argument of `goto` should have named: the operand of
// "%_k %name" earlier on the same line, when it does not start with `m`.
std::string GotoUnknownLabel(const Words& w) {
  const std::string assigned = "%" + w.Name();
  // Walks back over the statements generated from the same source line, nearest first. Those that
  // do not assign the variable given to `goto` are skipped, and the first that does settles the
  // matter.
  for (int q = w.pos - 1; q >= 0 && w.p.m_Statements[q].m_Line == w.statement.m_Line; --q) {
    const auto& tokens = w.p.m_Statements[q].m_Tokens;
    if (tokens.size() != 2 || tokens[0] != assigned || tokens[1].size() < 2) continue;
    const int v = w.p.FindVariable(Bare(tokens[1]));
    const Variable* operand = v < 0 ? nullptr : &w.p.m_Variables[static_cast<size_t>(v)];
    // Only a void operand whose name lacks the leading `m` gets the renaming advice: "next" is
    // answered with "mnext". Otherwise the general wordings below apply.
    if (operand && operand->m_Type == kTypeVoid && operand->m_Name[0] != 'm')
      return "the label " + Quote(operand->m_Name) +
             " does not start with `m`, so `goto` never receives its "
             "name (a label's name is a value only when it starts with `m`); rename it, for instance " +
             Quote("m" + operand->m_Name);
    break;
  }
  if (w.fault.value.empty()) return "`goto`'s argument holds no label name";
  return "`goto` to " + Quote(w.fault.value) + ": no label of that name is defined";
}

std::string GotoLeavesFunction(const Words& w) {
  // For this fault, count carries the label's line, not a quantity.
  return "`goto` to " + Quote(w.fault.value) + " (line " + w.p.m_Sources.LineName(static_cast<int>(w.fault.count)) +
         ") would leave " + ScopeName(w.Scope()) + ": a jump stays inside its function";
}

// The kind is stored beside its wording only so that the order can be checked at compile time; the
// lookup goes by position.
struct FaultWording {
  FaultKind kind;
  Wording words;
};

// The wording of every fault kind, in the order of FaultKind.
constexpr FaultWording kWordings[] = {
    {FaultKind::kNone, [](const Words&) { return std::string("this statement failed"); }},
    {FaultKind::kStatementFailed, [](const Words&) { return std::string("this statement failed"); }},
    {FaultKind::kUnknownFunction, [](const Words& w) { return "unknown function " + Quote(w.Name()); }},
    {FaultKind::kUnknownName, [](const Words& w) { return UnknownNameCause(w.p, w.Name()); }},
    {FaultKind::kUnknownOperand, UnknownOperand},
    {FaultKind::kArrayWithoutIndex,
     [](const Words& w) {
       return "the array " + Quote(w.Name()) + " is used without an index: write " + Quote(w.Name() + "[i]");
     }},
    {FaultKind::kIndexOutside, IndexOutside},
    {FaultKind::kKeywordInExpression,
     [](const Words& w) {
       return Quote(w.Name()) + " is a statement keyword, not a builtin: it cannot be called inside an expression";
     }},
    {FaultKind::kNoAnalysisObject,
     [](const Words& w) {
       return "the builtin " + Quote(w.Name()) + " needs the analysis object, and this run has none";
     }},
    {FaultKind::kBuiltinFailed, BuiltinFailed},
    {FaultKind::kCallTooDeep,
     [](const Words& w) {
       return "the call of " + Quote(w.Name()) + " would make more than " + std::to_string(CParser::kMaxCallDepth) +
              " calls of user functions active at once: a recursion that never ends?";
     }},
    {FaultKind::kNoDefinition,
     [](const Words& w) { return "the function " + Quote(w.Name()) + " has no definition to enter"; }},
    {FaultKind::kRunsIntoDefinition,
     [](const Words& w) {
       return "the program runs into the definition of " + Quote(w.Name()) +
              " without calling it: the main program `main()` comes after every function definition";
     }},
    {FaultKind::kTooFewArguments, TooFewArguments},
    {FaultKind::kParameterNotVariable, ParameterNotVariable},
    {FaultKind::kNoCondition,
     [](const Words& w) {
       return Quote(w.Name()) + " needs its condition as an argument, as in " + Quote(w.Name() + "(x>0)");
     }},
    {FaultKind::kGotoWithoutLabel,
     [](const Words&) { return std::string("`goto` needs a label as its argument, as in `goto(mnext)`"); }},
    {FaultKind::kGotoUnknownLabel, GotoUnknownLabel},
    {FaultKind::kGotoLeavesFunction, GotoLeavesFunction},
    {FaultKind::kEndwhileWithoutLoop,
     [](const Words&) {
       return std::string("`endwhile` with no running loop: no `while` of this function is running here");
     }},
    {FaultKind::kEndWithoutCall,
     [](const Words& w) { return "`end` in " + ScopeName(w.Scope()) + " with no call to return to"; }},
};

constexpr bool InStepWithFaultKinds() {
  for (size_t i = 0; i < std::size(kWordings); ++i)
    if (static_cast<size_t>(kWordings[i].kind) != i) return false;
  // This must name the last enumerator of FaultKind. A kind added after it has to take its place
  // here and get a table entry, or the size check no longer covers the whole enum.
  return static_cast<size_t>(FaultKind::kEndWithoutCall) + 1 == std::size(kWordings);
}
static_assert(InStepWithFaultKinds(), "one wording per fault kind, in order");

}  // namespace

Diagnostic RunErrorCause(const CParser& parser) {
  const int pos = parser.m_FailedStatement;
  // A position outside the program means there is no failing statement to describe, and the result
  // is an empty Diagnostic.
  if (pos < 0 || pos >= static_cast<int>(parser.m_Statements.size())) return {};
  const RunFault& fault = parser.m_RunFault;
  const Statement& statement = parser.m_Statements[static_cast<size_t>(pos)];
  const Words words{parser, fault, pos, statement};
  // A function given too few arguments: the cause points at the call (the
  // report lines keep the definition, the statement that failed).
  const int call_line = fault.kind == FaultKind::kTooFewArguments && fault.call >= 0
                            ? parser.m_Statements[static_cast<size_t>(fault.call)].m_Line
                            : -1;
  return {call_line >= 0 ? call_line : statement.m_Line, kWordings[static_cast<size_t>(fault.kind)].words(words)};
}

}  // namespace vesk
