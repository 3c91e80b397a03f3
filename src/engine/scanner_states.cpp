// The scanner's per-state handlers. Each takes one character (never a line
// end: those go to the end-of-line steps) and returns the next state.
#include <array>
#include <climits>

#include "engine/name_causes.h"
#include "engine/scanner.h"

namespace vesk::scan {

namespace {

using C = CharClass;

// ---- word starts: states 1, 3, 4, 9, 10 and 13 ----

// The state a name's first character leads to from a word-start state.
int NameStateAfter(int state) {
  switch (state) {
    case kLineStart: return kFirstWord;
    case kDeclaredNameExpected: return kDeclaredName;
    case kOperandExpected: return kNameOperand;
    case kArgumentExpected: return kArgumentText;
    case kParameterExpected: return kParameterType;
    case kParameterNameExpected: return kParameterName;
    default: return kError;
  }
}

bool StartsLiteral(C cls) { return cls == C::kDigit || cls == C::kHash || cls == C::kQuote || cls == C::kDoubleQuote; }

int WordStart(ScanPass& s, const ScanChar& ch) {
  const int state = s.m_Parser.m_State;
  if (ch.cls == C::kAt) {  // a label definition starts
    s.m_Parser.m_Token.clear();
    return kLabelName;
  }
  if (ch.cls == C::kBlank) return state;
  if (ch.cls == C::kCloseParen && state == kArgumentExpected) return kNameOperand;
  if (ch.cls == C::kCloseParen && state == kParameterExpected) return kRestIgnored;
  if (ch.cls == C::kLetter || ch.cls == C::kUnderscore) {
    s.Append(ch.c);
    return NameStateAfter(state);
  }
  if (state == kOperandExpected && StartsLiteral(ch.cls)) {
    s.Append(ch.c);
    return kLiteral;
  }
  if (state == kArgumentExpected) {  // any other character starts an argument
    s.Append(ch.c);
    return kArgumentText;
  }
  return s.Fail(Fault::kCannotStart, ch);
}

// ---- comparisons (states 7 and 8) ----

// "==" and "!=" need their second character; "<" and ">" may take one.
int Comparison(ScanPass& s, const ScanChar& ch) {
  const bool equals_follows = ch.look == '=';
  switch (ch.cls) {
    case C::kEquals:
      if (!equals_follows) return s.Fail(Fault::kSingleEquals, ch);
      s.Emit("==");
      return kSecondOperatorChar;
    case C::kBang:
      if (!equals_follows) return s.Fail(Fault::kBangAlone, ch);
      s.Emit("!=");
      return kSecondOperatorChar;
    case C::kLess:
    case C::kGreater: {
      std::string op(1, ch.c);
      if (!equals_follows) {
        s.Emit(std::move(op));
        return kOperandExpected;
      }
      s.Emit(op + "=");
      return kSecondOperatorChar;
    }
    default: return s.Fail(Fault::kAfterOperand, ch);
  }
}

}  // namespace

int ScanPass::CalledFunction(const std::string& name) {
  const int known = m_Parser.FindFunction(name);
  if (known >= 0 || DefinitionLineBelow(m_Text, m_TextPos, name) >= 0) return known;
  return m_Parser.FindCalled(name);
}

namespace {

// ---- state 2: the first word of a line ----

int StartDeclaration(ScanPass& s, const ScanChar& ch) {
  CParser& p = s.m_Parser;
  const int type = p.FindType(p.m_Token);
  if (type < 0) return s.Fail(Fault::kNotTypeKeyword, ch);
  p.m_CurType = type;
  p.m_CurKind = kKindDeclaration;
  p.m_Token.clear();
  return kDeclaredNameExpected;
}

int StartCallStatement(ScanPass& s, const ScanChar& ch) {
  CParser& p = s.m_Parser;
  if (s.CalledFunction(p.m_Token) < 0) return s.Fail(Fault::kUnknownFunction, ch);
  if (p.m_Token == "main") p.m_Scope = "main";
  s.EmitToken('@');
  p.m_CurKind = kKindCall;
  return kArgumentExpected;
}

// Makes the collected name the target of an assignment.
void TakeTarget(ScanPass& s) {
  CParser& p = s.m_Parser;
  p.m_CurType = p.m_Variables[p.FindVariable(p.m_Token)].m_Type;
  p.m_CurKind = kKindAssignment;
  s.EmitToken('%');
}

int FirstWord(ScanPass& s, const ScanChar& ch) {
  CParser& p = s.m_Parser;
  if (IsNameChar(ch.cls)) {
    s.Append(ch.c);
    return kFirstWord;
  }
  switch (ch.cls) {
    case C::kBlank: return StartDeclaration(s, ch);
    case C::kOpenParen: return StartCallStatement(s, ch);
    case C::kEquals:
      if (s.Visible(p.m_Token)) {
        TakeTarget(s);
        return kOperandExpected;
      }
      if (p.m_Token.empty()) return kOperandExpected;  // after an index
      return s.Fail(Fault::kUnknownName, ch);
    case C::kOpenBracket:
      if (!s.Visible(p.m_Token)) return s.Fail(Fault::kUnknownName, ch);
      TakeTarget(s);
      p.m_IndexReturnState = kFirstWord;
      return kIndexText;
    default: return s.Fail(Fault::kAfterFirstWord, ch);
  }
}

// ---- state 5: a declared name ----

int DefineFunction(ScanPass& s) {
  CParser& p = s.m_Parser;
  Function function;
  function.m_Name = p.m_Token;
  function.m_ResultType = p.m_CurType;
  function.m_Builtin = 0;
  function.m_Line = p.m_Line;
  p.m_Scope = p.m_Token;
  p.AddFunction(function);
  for (int i = 1; i <= 10; ++i) {
    Variable temporary;
    temporary.m_Name = "_" + std::to_string(i);
    temporary.m_Type = kTypeLabel;
    temporary.m_Scope = p.m_Scope;
    p.AddVariable(std::move(temporary));
  }
  s.EmitToken('@');
  p.m_CurKind = kKindDefinition;
  return kParameterExpected;
}

int DeclaredName(ScanPass& s, const ScanChar& ch) {
  if (IsNameChar(ch.cls)) {
    s.Append(ch.c);
    return kDeclaredName;
  }
  int next;
  switch (ch.cls) {
    case C::kEquals: next = kOperandExpected; break;
    case C::kComma: next = kDeclaredNameExpected; break;
    case C::kOpenBracket: next = kElementCount; break;
    case C::kOpenParen: return DefineFunction(s);
    default: return s.Fail(Fault::kAfterDeclaredName, ch);
  }
  s.Declare();
  s.EmitToken('%');
  return next;
}

// ---- state 7: a literal ----

// The literal's type from its first character, or -1.
int LiteralType(const std::string& token) {
  if (token.empty()) return -1;
  switch (ClassOf(token[0])) {
    case C::kDigit: return kTypeInt;
    case C::kHash: return kTypeBool3;
    case C::kQuote: return kTypeString;
    case C::kDoubleQuote: return kTypeLing;
    default: return -1;
  }
}

bool LiteralTakes(int type, const std::string& token, const ScanChar& ch) {
  switch (type) {
    case kTypeInt: return ch.cls == C::kDigit;
    case kTypeBool3: return token == "#" && ch.c >= '0' && ch.c <= '2';
    default: {  // a quoted text takes everything until it is closed
      const bool closed = token.size() >= 2 && token.back() == token.front();
      return !closed;
    }
  }
}

int Literal(ScanPass& s, const ScanChar& ch) {
  CParser& p = s.m_Parser;
  const int type = LiteralType(p.m_Token);
  if (type < 0) return s.Fail(Fault::kAfterLiteral, ch);
  p.m_CurType = type;
  if (LiteralTakes(type, p.m_Token, ch)) {
    s.Append(ch.c);
    return kLiteral;
  }
  switch (ch.cls) {  // the literal ends before this character
    case C::kPlus:
    case C::kMinus:
      s.EmitToken('!');
      s.Emit(std::string(1, ch.c));
      return kOperandExpected;
    case C::kEquals:
    case C::kBang:
    case C::kLess:
    case C::kGreater: s.EmitToken('!'); return Comparison(s, ch);
    case C::kComma: s.EmitToken('$'); return kArgumentExpected;
    case C::kCloseParen: s.EmitToken('$'); return kNameOperand;
    default: return s.Fail(Fault::kAfterLiteral, ch);
  }
}

// ---- state 8: a name operand, or the end of a call or index ----

// Emits the collected operand name, which must be visible; an empty one (a
// call or an index before the operator) is allowed only where `empty_ok`
// says so. Returns kGoOnOperand, or the error state.
constexpr int kGoOnOperand = 0;
int EmitOperand(ScanPass& s, const ScanChar& ch, bool empty_ok) {
  CParser& p = s.m_Parser;
  if (p.m_Token.empty()) return empty_ok ? kGoOnOperand : s.Fail(Fault::kComparisonAfterCall, ch);
  if (!s.Visible(p.m_Token)) return s.Fail(Fault::kUnknownName, ch);
  s.EmitToken('%');
  return kGoOnOperand;
}

int NameOperand(ScanPass& s, const ScanChar& ch) {
  CParser& p = s.m_Parser;
  if (IsNameChar(ch.cls)) {
    s.Append(ch.c);
    return kNameOperand;
  }
  switch (ch.cls) {
    case C::kBlank: return kNameOperand;
    case C::kOpenParen:  // a call inside an expression
      if (s.CalledFunction(p.m_Token) < 0) return s.Fail(Fault::kUnknownFunction, ch);
      s.EmitToken('@');
      return kArgumentExpected;
    case C::kOpenBracket:
      if (!s.Visible(p.m_Token)) return s.Fail(Fault::kUnknownName, ch);
      s.EmitToken('%');
      p.m_IndexReturnState = kNameOperand;
      return kIndexText;
    case C::kPlus:
    case C::kMinus:
      if (EmitOperand(s, ch, true) != kGoOnOperand) return kError;
      s.Emit(std::string(1, ch.c));
      return kOperandExpected;
    case C::kEquals:  // after a call or an index too
      if (EmitOperand(s, ch, true) != kGoOnOperand) return kError;
      return Comparison(s, ch);
    case C::kLess:
    case C::kGreater:
    case C::kBang:  // never after a call or an index
      if (EmitOperand(s, ch, false) != kGoOnOperand) return kError;
      return Comparison(s, ch);
    default: return s.Fail(Fault::kAfterOperand, ch);
  }
}

// ---- states 11 and 12: parameters of a function definition ----

int ParameterType(ScanPass& s, const ScanChar& ch) {
  CParser& p = s.m_Parser;
  if (ch.cls == C::kLetter || ch.cls == C::kDigit) {
    s.Append(ch.c);
    return kParameterType;
  }
  if (ch.cls != C::kBlank) return s.Fail(Fault::kParameterType, ch);
  const int type = p.FindType(p.m_Token);
  if (type < 0 || p.m_Functions.empty()) return s.Fail(Fault::kParameterType, ch);
  // The last function entry takes the parameter (it is not the function
  // being defined when that one's name was already known).
  p.m_Functions.back().m_ParamTypes.push_back(type);
  p.m_Token.clear();
  return kParameterNameExpected;
}

int ParameterName(ScanPass& s, const ScanChar& ch) {
  CParser& p = s.m_Parser;
  if (IsNameChar(ch.cls)) {
    s.Append(ch.c);
    return kParameterName;
  }
  if (ch.cls != C::kComma && ch.cls != C::kCloseParen) return s.Fail(Fault::kAfterParameterName, ch);
  if (p.m_Functions.empty() || p.m_Functions.back().m_ParamTypes.empty()) return s.Fail(Fault::kAfterParameterName, ch);
  Variable parameter;
  parameter.m_Name = p.m_Token;
  parameter.m_Type = p.m_Functions.back().m_ParamTypes.back();
  p.AddVariable(std::move(parameter));
  p.m_Functions.back().m_ParamNames.push_back("%" + p.m_Token);
  p.m_Token.clear();
  return ch.cls == C::kComma ? kParameterExpected : kNameOperand;
}

// ---- the states that collect text ----

// What follows an array's "]" is kept aside only to tell the user that the
// declaration ignores it.
int RestIgnored(ScanPass& s, const ScanChar& ch) {
  if (!s.m_IgnoredArray.empty()) s.m_Ignored += ch.c;
  return kRestIgnored;
}

// Whether the argument collected so far ends inside a single-quoted text,
// whose commas and parentheses are its own. An argument that opens with a
// quote takes everything until a character of it closes one; elsewhere a
// quote opens a text up to the next quote, and a quote inside a
// double-quoted text (a pattern) opens nothing.
bool InsideQuotedText(ScanPass& s) {
  const std::string& token = s.m_Parser.m_Token;
  if (token.size() <= 1) s.m_ArgumentQuote = token.empty() || ClassOf(token[0]) != C::kDoubleQuote ? '\0' : '"';
  if (!token.empty() && token[0] == '\'') return token.size() == 1 || token.back() != '\'';
  return s.m_ArgumentQuote == '\'';
}

// Follows the quoted texts of an argument that does not open with a quote.
void FollowQuotes(ScanPass& s, const ScanChar& ch) {
  if (ch.cls != C::kQuote && ch.cls != C::kDoubleQuote) return;
  if (s.m_ArgumentQuote == '\0') s.m_ArgumentQuote = ch.c;
  else if (s.m_ArgumentQuote == ch.c) s.m_ArgumentQuote = '\0';
}

int ArgumentText(ScanPass& s, const ScanChar& ch) {
  if (!InsideQuotedText(s)) {
    if (ch.cls == C::kOpenParen) {
      ++s.m_Depth;
    } else if (ch.cls == C::kComma && s.m_Depth == 0) {
      s.EmitToken('$');
      return kArgumentExpected;
    } else if (ch.cls == C::kCloseParen) {
      if (s.m_Depth == 0) {
        s.EmitToken('$');
        return kNameOperand;
      }
      --s.m_Depth;
    }
  }
  FollowQuotes(s, ch);
  s.Append(ch.c);
  return kArgumentText;
}

int LabelName(ScanPass& s, const ScanChar& ch) {
  CParser& p = s.m_Parser;
  if (ch.cls != C::kColon) {
    s.Append(ch.c);
    return kLabelName;
  }
  if (p.FindLabel(p.m_Token) >= 0) return s.Fail(Fault::kLabelTwice, ch);
  p.m_Labels.push_back(Label{p.m_Line, p.m_Token});
  Variable label;
  label.m_Name = p.m_Token;
  label.m_Type = kTypeVoid;
  label.m_Value = p.m_Token;
  p.AddVariable(std::move(label));
  p.m_Token.clear();
  return kLineStart;
}

int SecondOperatorChar(ScanPass&, const ScanChar&) { return kOperandExpected; }

// The number an element count reads as: leading blanks (a tab was read as
// one), an optional sign, the digits up to the first other character (0
// without digits). Other control bytes are no blanks. Saturates instead of
// overflowing.
long long ReadCount(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  long long value = 0;
  for (; i < text.size() && ClassOf(text[i]) == C::kDigit; ++i)
    value = value > LLONG_MAX / 20 ? LLONG_MAX / 20 : value * 10 + (text[i] - '0');
  return negative ? -value : value;
}

int ElementCount(ScanPass& s, const ScanChar& ch) {
  CParser& p = s.m_Parser;
  if (ch.cls != C::kCloseBracket) {
    s.Append(ch.c);
    return kElementCount;
  }
  const long long count = ReadCount(p.m_Token);
  // A count that reads as 0 must be written "0"; a negative one is an error.
  if ((count == 0 && p.m_Token != "0") || count < 0) return s.Fail(Fault::kElementCount, ch);
  if (!s.MakeElements(count)) return s.Fail(Fault::kTooManyElements, ch);
  p.m_Token.clear();
  if (!p.m_Variables.empty()) s.m_IgnoredArray = p.m_Variables.back().m_Name;
  return kRestIgnored;
}

int IndexText(ScanPass& s, const ScanChar& ch) {
  if (ch.cls != C::kCloseBracket) {
    s.Append(ch.c);
    return kIndexText;
  }
  s.EmitToken('$');
  return s.m_Parser.m_IndexReturnState;
}

constexpr int kStates = kIndexText + 1;

constexpr std::array<Handler, kStates> MakeHandlers() {
  std::array<Handler, kStates> table{};  // null: no such state
  table[kLineStart] = WordStart;
  table[kFirstWord] = FirstWord;
  table[kDeclaredNameExpected] = WordStart;
  table[kOperandExpected] = WordStart;
  table[kDeclaredName] = DeclaredName;
  table[kLiteral] = Literal;
  table[kNameOperand] = NameOperand;
  table[kArgumentExpected] = WordStart;
  table[kParameterExpected] = WordStart;
  table[kParameterType] = ParameterType;
  table[kParameterName] = ParameterName;
  table[kParameterNameExpected] = WordStart;
  table[kRestIgnored] = RestIgnored;
  table[kArgumentText] = ArgumentText;
  table[kLabelName] = LabelName;
  table[kSecondOperatorChar] = SecondOperatorChar;
  table[kElementCount] = ElementCount;
  table[kIndexText] = IndexText;
  return table;
}

constexpr std::array<Handler, kStates> kHandlers = MakeHandlers();

}  // namespace

Handler HandlerOf(int state) {
  if (state < 0 || state >= kStates) return nullptr;
  return kHandlers[state];
}

// The initial value of an array element of each type; labels and label
// names get no elements.
bool ScanPass::MakeElements(long long count) {
  // Array elements a script may declare in all: enough for any analysis,
  // and a bound on the memory a script can ask for.
  constexpr long long kMaxElements = 4'000'000;
  static const char* const kInitial[] = {"0", "#0", "''", "\"\""};
  if (m_Parser.m_Variables.empty()) return true;
  if (count > kMaxElements - static_cast<long long>(m_Elements)) return false;
  Variable& last = m_Parser.m_Variables.back();
  last.m_Count = static_cast<int>(count);
  m_Elements += static_cast<size_t>(count);
  if (last.m_Type >= kTypeInt && last.m_Type <= kTypeLing)
    last.m_Elements.assign(static_cast<size_t>(count), kInitial[last.m_Type]);
  return true;
}

}  // namespace vesk::scan
