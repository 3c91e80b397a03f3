// The causes of the check pass's errors: each rule that ends the pass names
// its fault, and the words below say, in the script's own terms, what was
// found and what was expected there. Composed only when the pass fails.
#include <algorithm>

#include "engine/name_causes.h"
#include "engine/scanner.h"

namespace vesk::scan {

namespace {

// A character as a cause quotes it.
std::string CharText(char c) {
  // Spelled out because a quoted blank would be hard to see in a message. A tab reaches this point
  // as a blank too.
  if (c == ' ') return "a blank";
  return Quote(std::string(1, c));
}

// A byte that a reader takes for a letter but that cannot stand in a name:
// an upper-case Latin letter or any byte above 0x7F (Cyrillic letters).
bool LooksLikeLetter(char c) { return (c >= 'A' && c <= 'Z') || static_cast<unsigned char>(c) >= 0x80; }

// Begins with a blank so that it can be appended straight to a finished phrase.
constexpr const char* kNameRule = " (names are lower-case Latin letters, digits and `_`)";

// Gives an empty string when the hint does not apply, so callers append it without a test: `B`
// yields the rule, `;` yields nothing.
std::string NameHint(char c) { return LooksLikeLetter(c) ? kNameRule : ""; }

// The result is a view into the caller's text and must not outlive it. Text of nothing but blanks
// gives an empty view; `npos` has to be caught first because `substr` throws on a start past the
// end.
std::string_view SkipBlanks(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t");
  return first == std::string_view::npos ? std::string_view() : text.substr(first);
}

}  // namespace

// The first cause wins: once m_Cause is filled, later calls leave it alone and just hand back the
// error state, which a handler can return as its next state. Without a subject the collected token
// is quoted, so a handler must call this before it emits or clears that token.
int ScanPass::Fail(Fault fault, const ScanChar& ch, const std::string* subject) {
  if (m_Cause.Empty()) {
    m_Cause.line = m_Parser.m_Line;
    m_Cause.text = ReplayContext() + Word(fault, &ch, subject ? *subject : m_Parser.m_Token);
  }
  return kError;
}

// There is no offending character here, so Word gets a null pointer. The faults passed in must
// therefore be ones whose wording does not dereference it; kCannotStart, kNotTypeKeyword,
// kAfterLiteral and kAfterOperand do.
int ScanPass::FailAtLineEnd(Fault fault, const std::string* subject) {
  if (m_Cause.Empty()) {
    m_Cause.line = m_Parser.m_Line;
    m_Cause.text = ReplayContext() + Word(fault, nullptr, subject ? *subject : m_Parser.m_Token);
  }
  return kError;
}

// While a generated line is read: which argument or index of the source
// line it computes, as the start of the cause.
std::string ScanPass::ReplayContext() const {
  // Works back from the generated line to the parked statement. For `_2=x+1` it looks for the
  // token `$_2` among the pending tokens; if the token before it is `%a`, the text `x+1` was an
  // index of `a`, otherwise it was an argument. Outside a replay the context is empty and the
  // cause stands alone.
  const CParser& p = m_Parser;
  if (!p.m_Replaying) return {};
  const std::string_view replay = p.m_Replay;
  // Clamped because `substr` throws when the start lies beyond the text.
  const size_t start = std::min(m_LineStart, replay.size());
  const size_t cr = replay.find('\r', start);
  const std::string_view line =
      replay.substr(start, cr == std::string_view::npos ? std::string_view::npos : cr - start);
  // The first `=` ends the temporary's name; later ones belong to the text, so `_1=a==b` splits
  // into `_1` and `a==b`.
  const size_t eq = line.find('=');
  if (eq == std::string_view::npos) return {};
  const std::string temporary = "$" + std::string(line.substr(0, eq));
  const auto& tokens = p.m_Pending.m_Tokens;
  const auto it = std::find(tokens.begin(), tokens.end(), temporary);
  // An index token directly follows the `%` token of its array, while an argument follows a `@`
  // token or another argument. The two iterator tests must come before `it - 1` is read; a
  // temporary that is not found is worded as an argument.
  const bool index = it != tokens.begin() && it != tokens.end() && !(it - 1)->empty() && (it - 1)->front() == '%';
  return std::string(index ? "in the index " : "in the argument ") + Quote(std::string(line.substr(eq + 1))) + ": ";
}

std::string ScanPass::Word(Fault fault, const ScanChar* ch, const std::string& subject) const {
  const CParser& p = m_Parser;
  // At a line end `c` is zero, so the cases that compare it with a particular character fall
  // through to their general wording.
  const char c = ch ? ch->c : '\0';
  switch (fault) {
    case Fault::kCannotStart: return CannotStart(*ch);
    case Fault::kNotTypeKeyword: return NotTypeKeyword(*ch, subject);
    case Fault::kUnknownFunction: return UnknownFunction(subject);
    case Fault::kUnknownName: return UnknownNameCause(p, subject);
    case Fault::kAfterFirstWord:
      // Tested before the general wording because a letter of the wrong kind, as in `naMe=1`,
      // calls for the naming rule rather than a list of expected signs.
      if (LooksLikeLetter(c)) return CharText(c) + " cannot stand in a name" + kNameRule;
      // For `loop:` the cause proposes `@loop:`, since the scanner enters a label name at `@`.
      if (c == ':') return "a label definition starts with `@`: write " + Quote("@" + subject + ":");
      return CharText(c) + " cannot follow " + Quote(subject) +
             " at the start of a line: expected `=`, `[` or `(` after a name, or a blank after a type keyword";
    case Fault::kAfterDeclaredName:
      if (c == ' ')
        return "no blank may follow the declared name " + Quote(subject) + " (write `int a,b` or `int a=1`)";
      return CharText(c) + " cannot follow the declared name " + Quote(subject) + ": expected `,`, `=`, `[` or `(`" +
             NameHint(c);
    case Fault::kAfterLiteral: return AfterLiteral(*ch, subject);
    case Fault::kSingleEquals:
      return "`=` inside an expression must be written `==` (a single `=` assigns, right after the target's name)";
    case Fault::kBangAlone: return "`!` must be followed by `=` (`!=`): there is no negation";
    case Fault::kComparisonAfterCall:
      return CharText(c) +
             " cannot follow a call or an index: only `==`, `+` and `-` may; "
             "put the value in a variable first and compare the variable";
    case Fault::kAfterOperand: return AfterOperand(*ch, subject);
    case Fault::kParameterType:
      // ParameterType reports two mistakes with this fault. With a character other than a blank,
      // as in `int,`, the character is at fault; with a blank, as in `foo a`, the word is complete
      // and is itself the problem.
      if (c != ' ')
        return CharText(c) + " in a parameter list: a parameter is a type keyword, a blank and a name (`int a`)";
      return Quote(subject) + " is not a type keyword: a parameter is a type keyword, a blank and a name (`int a`)";
    case Fault::kAfterParameterName:
      if (c == ' ') return "no blank may follow the parameter name " + Quote(subject) + " (write `int a,int b`)";
      return CharText(c) + " cannot follow the parameter name " + Quote(subject) + ": expected `,` or `)`" +
             NameHint(c);
    case Fault::kLabelTwice: {
      // LabelName fails before it stores the second definition, so the entry found here is the
      // earlier one. The fallback to the current line keeps a result of -1 from being used as an
      // index.
      const int first = p.FindLabel(subject);
      return "the label " + Quote(subject) + " is defined twice: it is already defined on line " +
             p.m_Sources.LineName(first >= 0 ? p.m_Labels[first].m_Line : p.m_Line);
    }
    case Fault::kElementCount: return ElementCount(subject);
    case Fault::kTooManyElements: return "the arrays of the script would hold more than 4000000 elements in all";
    case Fault::kLineEnds: return LineEnds();
    case Fault::kNoTemporary: return NoTemporary();
    case Fault::kTooDeep:
      return "the calls on this line nest too deeply; compute the inner calls on lines of their own";
  }
  return "this line cannot be read";
}

// An element count that is no number, or a negative one.
std::string ScanPass::ElementCount(const std::string& count) const {
  // DeclaredName declares the name before it moves on to the element count, so the last variable
  // is the array whose count is being read.
  const std::string array = m_Parser.m_Variables.empty() ? std::string() : m_Parser.m_Variables.back().m_Name;
  // ReadCount skips leading blanks as well, so `a[ -3]` is reported as negative and not as
  // something that is no number.
  const std::string_view digits = SkipBlanks(count);
  if (!digits.empty() && digits[0] == '-')
    return "the element count " + Quote(count) + " of the array " + Quote(array) + " is negative";
  return "the element count " + Quote(count) + " of the array " + Quote(array) +
         " is not a number: write it in digits, as in `" + array + "[10]` (a count cannot be a variable)";
}

// A character that starts nothing where a word was expected (states 1, 3,
// 4, 10 and 13).
std::string ScanPass::CannotStart(const ScanChar& ch) const {
  const char c = ch.c;
  const std::string what = CharText(c);
  // Relies on m_State still being the state in which the character was read. kArgumentExpected has
  // no case because WordStart lets any character it does not handle otherwise start an argument
  // there.
  switch (m_Parser.m_State) {
    case kLineStart:
      return "a line cannot start with " + what + ": it starts with a type keyword, a name, or a label `@name:`" +
             NameHint(c);
    case kDeclaredNameExpected:
      return what +
             " cannot start a declared name: a declaration is a type keyword, a blank and names "
             "separated by `,`" +
             NameHint(c);
    case kOperandExpected:
      // The signs a user is likely to try come before the general wording: `x=-1` and `x=(a+b)`
      // each get an explanation of what the language lacks.
      if (c == '-') return "`-` cannot start an operand: there is no unary minus, and no value is negative";
      if (c == '(')
        return "`(` cannot start an operand: there are no parentheses for grouping; compute a part into "
               "a variable first";
      if (c == ')') return "`)` where an operand was expected";
      return what +
             " cannot start an operand: an operand is a name, a call, a number, `#0`, `#1` or `#2`, "
             "a text in single quotes or a pattern in double quotes" +
             NameHint(c);
    case kParameterExpected:
      return what + " cannot start a parameter: a parameter is a type keyword, a blank and a name (`int a`)" +
             NameHint(c);
    default:  // a parameter name is expected
      return what + " cannot start a parameter name" + NameHint(c);
  }
}

// A first word and a blank that make no declaration.
std::string ScanPass::NotTypeKeyword(const ScanChar& ch, const std::string& word) const {
  // The rest of the line starts at the character being scanned, so the blank after the word is
  // dropped before looking at what follows. In `x = 5` the next sign is `=`, and the blank is
  // blamed; in `foo bar` it is `b`, and the word is blamed.
  std::string_view rest = RestOfLine();
  if (!rest.empty() && ch.c == ' ') rest.remove_prefix(1);
  const std::string_view next = SkipBlanks(rest);
  const char after = next.empty() ? '\0' : next[0];
  // `(` counts only after a known function, because removing the blank would not make an unknown
  // word callable.
  if (after == '=' || after == '[' || (after == '(' && m_Parser.FindFunction(word) >= 0))
    return "no blank may stand between " + Quote(word) + " and " + Quote(std::string(1, after)) +
           " (a word followed by a blank starts a declaration, and " + Quote(word) + " is no type keyword)";
  return Quote(word) +
         " is not a type keyword (int, bool3, string, ling, label, void): a line that starts "
         "with a word and a blank is a declaration";
}

std::string ScanPass::UnknownFunction(const std::string& name) const {
  const CParser& p = m_Parser;
  // The more specific explanations come first: a variable of that name, then a definition further
  // down, and last a plain unknown name with a possible suggestion.
  if (p.FindVariable(name) >= 0) return Quote(name) + " is a variable, not a function";
  // The same search that makes CalledFunction refuse a name defined below. It runs over the script
  // text from m_TextPos, even while a generated line is being read.
  const int later = DefinitionLineBelow(m_Text, m_TextPos, name);
  if (later >= 0)
    return "the function " + Quote(name) + " is defined below, on line " + p.m_Sources.LineName(later) +
           ": a function must be defined above its first call";
  std::string cause = "unknown function " + Quote(name) +
                      ": no keyword, builtin or function defined above this line has that name";
  const std::string near = NearestFunction(p, name);
  if (!near.empty()) cause += " (did you mean " + Quote(near) + "?)";
  return cause;
}

std::string ScanPass::AfterLiteral(const ScanChar& ch, const std::string& literal) const {
  const char c = ch.c;
  // `literal` does not yet hold the refused character, so it is added for the quote: `#` followed
  // by `3` is shown as `#3`.
  if (!literal.empty() && literal[0] == '#')
    return "a bool3 literal is `#0`, `#1` or `#2`; " + Quote(literal + c) + " is none";
  if (c == ' ') return "no blank may follow the literal " + Quote(literal) + " (write `5+y`, not `5 +y`)";
  // Catches `5x`, where the user may have meant a name. An upper-case letter goes on to the last
  // wording, which adds the naming rule.
  if (!literal.empty() && literal[0] >= '0' && literal[0] <= '9' && ((c >= 'a' && c <= 'z') || c == '_'))
    return Quote(literal + c) + " is neither a number nor a name: a name starts with a letter or `_`";
  return CharText(c) + " cannot follow the literal " + Quote(literal) +
         ": expected an operator, or `,` or `)` after an argument" + NameHint(c);
}

std::string ScanPass::AfterOperand(const ScanChar& ch, const std::string& name) const {
  const char c = ch.c;
  // The name is empty when the operand was a call or an index, whose tokens were emitted earlier.
  // In `x=f(1))` the second `)` arrives here with nothing collected.
  if (name.empty()) {
    if (c == ')') return "`)` has no matching `(`";
    return CharText(c) + " cannot follow a closing `)` or `]`: expected an operator or the end of the line";
  }
  if (LooksLikeLetter(c)) return CharText(c) + " cannot stand in a name" + kNameRule;
  if (c == ',') return "`,` after " + Quote(name) + " outside a call's arguments";
  return CharText(c) + " cannot follow the name " + Quote(name) + ": expected an operator, `(` or `[`";
}

// The line ended in a state that required more (3, 4, 9 to 13).
std::string ScanPass::LineEnds() const {
  // The state tells what was missing: `x=1+` ends in kOperandExpected, `f(1,` in
  // kArgumentExpected. The default covers the parameter states 10 to 13.
  switch (m_Parser.m_State) {
    case kDeclaredNameExpected: return "the line ends where a name was expected, after the type keyword or `,`";
    case kOperandExpected: return "the line ends where an operand was expected, after `=` or an operator";
    case kArgumentExpected:
      return "the line ends where an argument was expected: a call's `)` is missing, or an argument after `,`";
    default: return "the line ends inside a parameter list: a `)` is missing, or a parameter is incomplete (`int a`)";
  }
}

// Hoisting found no temporary for the argument or index (the statement's
// tokens are in m_LineTokens, those already hoisted rewritten).
std::string ScanPass::NoTemporary() const {
  const CParser& p = m_Parser;
  // DefineFunction creates `_1` to `_10` together in the new function's scope, so if `_1` is not
  // found there are no temporaries at all here, and the limit per line is not the cause.
  const int first = p.FindVariable("_1");
  if (first < 0)
    return "a call or an index before the first function definition or `main()`: arguments and indexes are "
           "computed in temporaries, which exist only inside a function; declare the variable without a "
           "value and assign it inside `main()`";
  const auto& tokens = p.m_LineTokens;
  int next = first;
  // A generated line assigns to a temporary itself, so counting starts behind its target: with
  // `%_3` as the first token, the first candidate is `_4`.
  if (!tokens.empty() && tokens[0].compare(0, 2, "%_") == 0) next = p.FindVariable(tokens[0].substr(1)) + 1;
  std::string callee, previous;
  bool index = false;
  // Repeats the hoisting count to find the token that failed. Tokens already rewritten still begin
  // with `$`, so counting from the start reaches the same place.
  for (const std::string& t : tokens) {
    if (!t.empty() && t[0] == '@') callee = t.substr(1);
    if (!t.empty() && t[0] == '$') {
      // The range test must come before the access. The type test notices the end of the run of
      // temporaries, which are entered with the label type.
      const bool ok = next >= 0 && next < static_cast<int>(p.m_Variables.size()) &&
                      p.m_Variables[next].m_Type == kTypeLabel;
      if (!ok) {
        // `previous` is still the token before the failing one, as it is updated at the end of the
        // round. Leaving the loop here keeps `next` at the slot that could not be used.
        index = !previous.empty() && previous[0] == '%';
        break;
      }
      ++next;
    }
    previous = t;
  }
  // With `_1` at position 20 and ten temporaries used, `next` is 30 and the ordinal is that of 11.
  const std::string ordinal = Ordinal(next - first + 1);
  const std::string rule =
      ": one line holds at most 10 arguments and indexes in all, nested calls included; "
      "split the line";
  // Tested before the callee, which may be left over from an earlier call on the line: in
  // `f(1)+a[2]` the failing token can be the index although `f` was noted.
  if (index) return "an index needs the " + ordinal + " temporary of this line" + rule;
  if (!callee.empty()) return Quote(callee) + " gets the " + ordinal + " argument of this line" + rule;
  return "the " + ordinal + " argument of this line finds no temporary" + rule;
}

}  // namespace vesk::scan
