// CheckPass: the character loop of the scanner and the end-of-line steps
// that turn a line's tokens into statements. The per-state handlers are in
// scanner_states.cpp, hoisting and replay in hoisting.cpp.
#include "engine/scanner.h"

#include <algorithm>
#include <cstring>

namespace vesk {

namespace scan {

namespace {

constexpr int kGoOn = -2;  // the end of a line did not end the pass

// Generated text a pass may read: many times the script, so that ordinary
// nesting never comes near it, yet bounded, so that a line nested thousands
// of calls deep (whose generated lines repeat it at every level) cannot make
// loading quadratic in time and memory.
constexpr size_t kReplayPerScriptByte = 32;
constexpr size_t kReplayAllowance = size_t{8} << 20;

// A line that ends in one of these states ended where more was required.
bool RequiresMore(int state) {
  switch (state) {
    case kDeclaredNameExpected:
    case kOperandExpected:
    case kArgumentExpected:
    case kParameterExpected:
    case kParameterType:
    case kParameterName:
    case kParameterNameExpected: return true;
    default: return false;
  }
}

}  // namespace

ScanPass::ScanPass(CParser& parser) : m_Parser(parser) {
  const size_t length = static_cast<size_t>(std::max(parser.m_TextLength, 0));
  // The script is the text up to its first zero byte.
  m_Text = std::string_view(parser.m_Buffer, parser.m_Buffer ? strnlen(parser.m_Buffer, length) : 0);
  m_ReplayBudget = kReplayAllowance + kReplayPerScriptByte * m_Text.size();
  parser.m_Replaying = false;
  parser.m_Line = 0;
  ResetLine();
  m_LineStart = 0;
}

void ScanPass::ResetLine() {
  m_Parser.m_State = kLineStart;
  m_Parser.m_CurType = -1;
  m_Parser.m_CurKind = -1;
  m_Parser.m_Token.clear();
  m_Parser.m_LineTokens.clear();
  m_IgnoredArray.clear();
  m_Ignored.clear();
  // The next line starts after this line's LF (or at the start of a replay).
  m_LineStart = m_Parser.m_Replaying ? m_ReplayPos : m_TextPos + 1;
}

int ScanPass::Run() {
  CParser& p = m_Parser;
  for (;;) {
    // An error is reported before a used-up replay would store its parked
    // statement: the line is the source line of the generated one.
    if (p.m_State == kError) {
      NoteVariableLines();
      return p.m_Line;
    }
    if (p.m_Replaying && m_ReplayPos >= p.m_Replay.size()) {
      EndReplay();
      continue;
    }
    if (!p.m_Replaying && m_TextPos > m_Text.size()) return -1;  // the end was handled

    ScanChar ch = p.m_Replaying ? TakeFromReplay() : TakeFromText();
    if (ch.cls == CharClass::kTab) {
      ch.c = ' ';
      ch.cls = CharClass::kBlank;
    }
    if (ch.cls == CharClass::kSlash && ch.look == '/') SkipComment(ch);
    if (ch.cls == CharClass::kLineEnd) {
      const int result = LineEnd();
      if (result != kGoOn) return result;
    } else {
      const Handler handler = HandlerOf(p.m_State);
      p.m_State = handler ? handler(*this, ch) : kError;
    }
    if (ch.from_text) ++m_TextPos;
  }
}

ScanChar ScanPass::TakeFromText() {
  ScanChar ch;
  ch.from_text = true;
  if (m_TextPos < m_Text.size()) {
    ch.c = m_Text[m_TextPos];
    ch.look = m_TextPos + 1 < m_Text.size() ? m_Text[m_TextPos + 1] : '\0';
  }
  ch.cls = ClassOf(ch.c);
  return ch;
}

ScanChar ScanPass::TakeFromReplay() {
  const std::string& replay = m_Parser.m_Replay;
  ScanChar ch;
  ch.c = replay[m_ReplayPos++];
  ch.look = m_ReplayPos < replay.size() ? replay[m_ReplayPos] : '\0';
  ch.cls = ClassOf(ch.c);
  return ch;
}

// Two slashes: the source position moves to the CR that ends the line (or
// to the end), which becomes the character taken.
void ScanPass::SkipComment(ScanChar& ch) {
  if (ch.from_text) {
    const size_t cr = m_Text.find('\r', m_TextPos);
    m_TextPos = cr == std::string_view::npos ? m_Text.size() : cr;
    ch.c = cr == std::string_view::npos ? '\0' : '\r';
  } else {
    const std::string& replay = m_Parser.m_Replay;
    const size_t cr = replay.find('\r', m_ReplayPos);
    m_ReplayPos = cr == std::string::npos ? replay.size() : cr + 1;
    ch.c = cr == std::string::npos ? '\0' : '\r';
  }
  ch.look = '\0';
  ch.cls = CharClass::kLineEnd;
}

// The byte after a CR (its LF) belongs to the line end.
void ScanPass::SkipLineFeed() {
  if (m_Parser.m_Replaying) ++m_ReplayPos;
  else ++m_TextPos;
}

// The end-of-line steps. Returns kGoOn, or the pass's result.
int ScanPass::LineEnd() {
  CParser& p = m_Parser;
  SkipLineFeed();
  if (p.m_State == kLiteral) {
    Emit("!" + p.m_Token);
  } else if (p.m_State == kDeclaredName) {
    Declare();
    Emit("%" + p.m_Token);
  } else if (p.m_State == kNameOperand && !p.m_Token.empty() && !FinishOperand()) {
    p.m_State = FailAtLineEnd(Fault::kUnknownName);  // reported when the next character is due
    return kGoOn;
  }
  NoteVariableLines();
  NoteIgnoredText();
  const int stored = StoreStatement();
  if (stored != kGoOn) return stored;
  if (RequiresMore(p.m_State)) {
    FailAtLineEnd(Fault::kLineEnds);
    return p.m_Line;
  }
  if (!p.m_Replaying) ++p.m_Line;
  if (!p.m_Replaying && p.m_Sources.StartsFile(p.m_Line)) StartFile();
  ResetLine();
  return kGoOn;
}

// A file of its own begins (a shared file, or the script after them): as at
// the start of the text, nothing of the file before carries over.
void ScanPass::StartFile() {
  m_Parser.m_Scope = "global";
  m_Depth = 0;
  m_GotoFlag = false;
  m_ArgumentQuote = 0;
}

// A name operand at the end of a line. Outside the lines of a goto it must
// be visible, and it is entered in the current function (if that has none of
// the name). False for an error.
bool ScanPass::FinishOperand() {
  CParser& p = m_Parser;
  if (!m_GotoFlag) {
    if (!Visible(p.m_Token)) return false;
    Variable variable;
    variable.m_Name = p.m_Token;
    variable.m_Type = p.m_CurType;
    p.AddVariable(std::move(variable));
  }
  Emit("%" + p.m_Token);
  return true;
}

// Builds the line's statement and hoists its arguments: the statement is
// either parked while its generated lines are read, or stored now. Returns
// kGoOn, or the line of an error.
int ScanPass::StoreStatement() {
  CParser& p = m_Parser;
  Statement statement;
  statement.m_Tokens = std::move(p.m_LineTokens);
  statement.m_Kind = p.m_CurKind;
  p.m_LineTokens.clear();
  const auto& tokens = statement.m_Tokens;
  if (std::find(tokens.begin(), tokens.end(), "@goto") != tokens.end()) m_GotoFlag = true;

  std::string generated;
  if (!HoistArguments(p, statement.m_Tokens, generated)) {
    p.m_LineTokens = std::move(statement.m_Tokens);  // the cause names the call
    FailAtLineEnd(Fault::kNoTemporary);
    return p.m_Line;
  }
  const bool source_line = !p.m_Replaying;
  if (!generated.empty()) {
    if (StartReplay(std::move(generated), std::move(statement))) return kGoOn;
    FailAtLineEnd(Fault::kTooDeep);
    return p.m_Line;
  }
  if (p.m_State != kLineStart) {
    statement.m_Line = p.m_Line;
    p.m_Statements.push_back(std::move(statement));
  }
  // The goto flag covers only the lines generated from the goto's own line.
  if (source_line) m_GotoFlag = false;
  return kGoOn;
}

// The variables entered since the last call were entered on this line.
void ScanPass::NoteVariableLines() {
  std::vector<int>& lines = m_Parser.m_VariableLines;
  if (lines.size() < m_Parser.m_Variables.size()) lines.resize(m_Parser.m_Variables.size(), m_Parser.m_Line);
}

// Text after an array's "]" that is more than blanks: the user is told that
// the declaration ignores it.
void ScanPass::NoteIgnoredText() {
  if (m_IgnoredArray.empty() || m_Ignored.find_first_not_of(' ') == std::string::npos) return;
  const size_t first = m_Ignored.find_first_not_of(' ');
  const size_t last = m_Ignored.find_last_not_of(' ');
  m_Parser.m_IgnoredTexts.push_back({m_Parser.m_Line, m_IgnoredArray, m_Ignored.substr(first, last - first + 1)});
}

std::string_view ScanPass::RestOfLine() const {
  const std::string_view source = m_Parser.m_Replaying ? std::string_view(m_Parser.m_Replay) : m_Text;
  size_t at = m_Parser.m_Replaying ? (m_ReplayPos > 0 ? m_ReplayPos - 1 : 0) : m_TextPos;
  at = std::min(at, source.size());
  const size_t cr = source.find('\r', at);
  return source.substr(at, cr == std::string_view::npos ? std::string_view::npos : cr - at);
}

void ScanPass::EmitToken(char prefix) {
  std::string& token = m_Parser.m_Token;
  std::string emitted;
  emitted.reserve(token.size() + 1);
  emitted += prefix;
  emitted += token;
  Emit(std::move(emitted));
  token.clear();
}

bool ScanPass::Visible(const std::string& name) const { return !name.empty() && m_Parser.FindVariable(name) >= 0; }

void ScanPass::Declare() {
  Variable variable;
  variable.m_Name = m_Parser.m_Token;
  variable.m_Type = m_Parser.m_CurType;
  m_Parser.AddVariable(std::move(variable));
}

}  // namespace scan

int CParser::CheckPass() {
  scan::ScanPass pass(*this);
  m_LoadCause = {};
  m_IgnoredTexts.clear();
  m_VariableLines.assign(m_Variables.size(), -1);
  const int line = pass.Run();
  if (line >= 0) m_LoadCause = std::move(pass.m_Cause);
  return line;
}

}  // namespace vesk
