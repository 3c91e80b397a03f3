// Hoisting of call arguments and index expressions into generated
// assignments to temporaries, and the replay of those generated lines
// through the scanner before the statement they were taken from is stored.
// Nested replays are kept on the parser's three stacks, never on the machine
// stack, so a line may nest calls to any depth.
#include "engine/scanner.h"

namespace vesk::scan {

bool HoistArguments(const CParser& parser, std::vector<std::string>& tokens, std::string& generated) {
  const std::vector<Variable>& variables = parser.m_Variables;
  // The first temporary visible in the current function, or, in a line that
  // is itself a generated assignment to a temporary, the entry after that
  // temporary, so that nested arguments never reuse it.
  int next = parser.FindVariable("_1");
  if (!tokens.empty() && tokens[0].compare(0, 2, "%_") == 0) next = parser.FindVariable(tokens[0].substr(1)) + 1;
  for (std::string& token : tokens) {
    if (token.empty() || token[0] != '$') continue;
    if (next < 0 || next >= static_cast<int>(variables.size()) || variables[next].m_Type != kTypeLabel)
      return false;  // no temporary left
    const std::string& temporary = variables[next].m_Name;
    generated.append(temporary);
    generated += '=';
    generated.append(token, 1, std::string::npos);
    generated += "\r\n";
    token.replace(1, std::string::npos, temporary);
    ++next;
  }
  return true;
}

bool ScanPass::StartReplay(std::string text, Statement pending) {
  CParser& p = m_Parser;
  m_Replayed += text.size();
  if (m_Replayed > m_ReplayBudget) return false;
  if (p.m_Replaying) {  // a generated line has arguments of its own
    p.m_SavedReplays.push_back(std::move(p.m_Replay));
    p.m_SavedReplayPos.push_back(static_cast<int>(m_ReplayPos));
    p.m_SavedPending.push_back(std::move(p.m_Pending));
  } else {
    // The line end's LF has been passed over: reading resumes after it.
    p.m_ReplayTextPos = static_cast<int>(m_TextPos + 1);
    p.m_Replaying = true;
  }
  p.m_Replay = std::move(text);
  m_ReplayPos = 0;
  m_LineStart = 0;
  p.m_Pending = std::move(pending);
  return true;
}

void ScanPass::EndReplay() {
  CParser& p = m_Parser;
  p.m_Pending.m_Line = p.m_Line;
  p.m_Statements.push_back(std::move(p.m_Pending));
  p.m_Pending.m_Tokens.clear();  // a moved-from vector, made empty
  m_GotoFlag = false;
  if (!p.m_SavedReplays.empty()) {  // back to the enclosing replay
    p.m_Replay = std::move(p.m_SavedReplays.back());
    p.m_SavedReplays.pop_back();
    m_ReplayPos = static_cast<size_t>(p.m_SavedReplayPos.back());
    p.m_SavedReplayPos.pop_back();
    p.m_Pending = std::move(p.m_SavedPending.back());
    p.m_SavedPending.pop_back();
    m_LineStart = m_ReplayPos;
    return;
  }
  p.m_Replaying = false;
  p.m_Replay.clear();
  ++p.m_Line;
  if (p.m_Sources.StartsFile(p.m_Line)) StartFile();
  m_TextPos = static_cast<size_t>(p.m_ReplayTextPos);
  m_LineStart = m_TextPos;
}

}  // namespace vesk::scan
