// The check pass's scanner: one pass over the script, character by
// character, through a table of per-state handlers. The pass object holds
// what lives only during the pass (text and replay positions, the goto flag,
// the argument depth); everything it builds goes into the parser.
// Internal to the engine.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/diagnostics.h"
#include "engine/parser.h"
#include "engine/scanner_chars.h"

namespace vesk::scan {

// Scanner states (the values of CParser::m_State).
enum State : int {
  kLineStart = 1,
  kFirstWord = 2,
  kDeclaredNameExpected = 3,
  kOperandExpected = 4,
  kDeclaredName = 5,
  kLiteral = 7,
  kNameOperand = 8,
  kArgumentExpected = 9,
  kParameterExpected = 10,
  kParameterType = 11,
  kParameterName = 12,
  kParameterNameExpected = 13,
  kRestIgnored = 14,
  kArgumentText = 15,
  kLabelName = 16,
  kSecondOperatorChar = 17,
  kElementCount = 19,
  kIndexText = 20,
  kError = 65535,
};

// Why the pass stops: each rule of the scanner that ends the pass with an
// error names its fault, and scanner_causes.cpp words the cause from it and
// from what the scanner holds at that moment.
enum class Fault {
  kCannotStart,          // a character that starts nothing where a word was expected
  kNotTypeKeyword,       // a first word followed by a blank is no type keyword
  kUnknownFunction,      // a name followed by "(" is not in the function table
  kUnknownName,          // a name that is not a visible variable
  kAfterFirstWord,       // a character that cannot follow the first word
  kAfterDeclaredName,    // ... a declared name
  kAfterLiteral,         // ... a literal
  kSingleEquals,         // "=" inside an expression, not "=="
  kBangAlone,            // "!" not followed by "="
  kComparisonAfterCall,  // "<", ">" or "!" after a call or an index
  kAfterOperand,         // a character that cannot follow a name operand
  kParameterType,        // a parameter whose type is no type keyword
  kAfterParameterName,   // a character that cannot follow a parameter name
  kLabelTwice,           // a label defined twice
  kElementCount,         // an element count that is not a number, or negative
  kTooManyElements,      // the script's arrays would be too large
  kLineEnds,             // the line ends where more is required
  kNoTemporary,          // an argument or index finds no temporary
  kTooDeep,              // calls nested too deeply on one line
};

// One character as a handler gets it.
struct ScanChar {
  char c = 0;
  char look = 0;  // the character after it in the same source, or 0
  CharClass cls = CharClass::kLineEnd;
  bool from_text = false;  // read from the script (not from a replay)
};

class ScanPass {
 public:
  explicit ScanPass(CParser& parser);

  // Runs the pass: -1, or the line of the first error.
  int Run();

  // ---- primitives for the handlers ----
  void Append(char c) { m_Parser.m_Token += c; }
  void Emit(std::string token) { m_Parser.m_LineTokens.push_back(std::move(token)); }
  // Emits the prefix and the collected token, and empties the token.
  void EmitToken(char prefix);
  // A name is visible when FindVariable finds it (an empty name never is).
  bool Visible(const std::string& name) const;
  // Enters the collected name as a variable of the current type.
  void Declare();
  // Gives the last variable `count` elements; false when the script would
  // hold more array elements than a run can afford.
  bool MakeElements(long long count);

  CParser& m_Parser;
  int m_Depth = 0;           // open parentheses inside a call argument
  bool m_GotoFlag = false;   // the line being read holds "@goto"
  char m_ArgumentQuote = 0;  // the quote of the text a call argument is inside, or 0

  // The function a call names: the table's, or else the rule library's of
  // that name unless the script defines a function of that name below
  // (which the call may not use: an error). -1 for none.
  int CalledFunction(const std::string& name);

  // ---- causes (scanner_causes.cpp) ----
  // Words the cause of the error found at `ch` (the token in question is
  // `subject`, or the collected token when none is given) and returns the
  // error state.
  int Fail(Fault fault, const ScanChar& ch, const std::string* subject = nullptr);
  // The same for an error found at a line end, in the state that line ended in.
  int FailAtLineEnd(Fault fault, const std::string* subject = nullptr);
  // The text of the current source line from the character being scanned
  // on (the generated line while a replay is in progress).
  std::string_view RestOfLine() const;
  Diagnostic m_Cause;  // the cause of the first error
  // Text after an array's "]" that the declaration ignores: the array's
  // name, and what followed it on the line.
  std::string m_IgnoredArray;
  std::string m_Ignored;

  // ---- replay (hoisting.cpp) ----
  // Parks `pending` and starts reading `text`; false when the pass has
  // already replayed as much text as it may (the line is then an error).
  bool StartReplay(std::string text, Statement pending);
  // Stores the parked statement and goes back to the enclosing source.
  void EndReplay();

 private:
  ScanChar TakeFromText();
  ScanChar TakeFromReplay();
  void SkipComment(ScanChar& ch);
  void SkipLineFeed();
  int LineEnd();
  bool FinishOperand();
  int StoreStatement();
  void ResetLine();
  void StartFile();

  void NoteIgnoredText();
  void NoteVariableLines();
  std::string Word(Fault fault, const ScanChar* ch, const std::string& subject) const;
  std::string ReplayContext() const;
  std::string CannotStart(const ScanChar& ch) const;
  std::string NotTypeKeyword(const ScanChar& ch, const std::string& word) const;
  std::string UnknownFunction(const std::string& name) const;
  std::string AfterLiteral(const ScanChar& ch, const std::string& literal) const;
  std::string AfterOperand(const ScanChar& ch, const std::string& name) const;
  std::string LineEnds() const;
  std::string ElementCount(const std::string& count) const;
  std::string NoTemporary() const;

  std::string_view m_Text;  // the script up to its end (or its first zero)
  size_t m_TextPos = 0;
  size_t m_ReplayPos = 0;
  size_t m_Replayed = 0;  // bytes of generated text read so far
  size_t m_ReplayBudget = 0;
  size_t m_Elements = 0;   // array elements made so far
  size_t m_LineStart = 0;  // where the current line began in its source
};

using Handler = int (*)(ScanPass&, const ScanChar&);

// The handler of a state, or null for a number that is no state.
Handler HandlerOf(int state);

// Hoisting: rewrites every "$" token of a statement to the next temporary and
// appends one generated line per token ("_k=" text CR LF). False when no
// temporary is left.
bool HoistArguments(const CParser& parser, std::vector<std::string>& tokens, std::string& generated);

}  // namespace vesk::scan
