// The old interpreter, kept as the oracle of the differential tests (see
// old_interpreter.h). Its code is unchanged but for the class it belongs to
// and the faults it records where it finds a run-time error (old_faults.cpp).
// Call statements (kind 2): statement keywords, builtin calls and user
// function calls. The "@" token selects the function; the "$" tokens after
// it name the temporaries that hold the arguments.
//
// The statement keywords, each a handler below:
//   print(a, ...)  appends one line to m_PrintLines: the values joined with
//                  nothing between them, strings without their quotes.
//   stop()         shows the variables (the debug view); the run goes on.
//   end(x)         leaves the function (x, when given, is its value), or
//                  ends the program in "main".
//   if1(c)         runs the block up to the matching endif when c is "#2",
//                  else skips past it.
//   if2(c)         as if1, and also runs the block when c is "#1".
//   while(c)       repeats the statements up to the matching endwhile while
//                  c is not "#0"; c is computed again before each test.
//   endwhile()     goes back to the computation of its loop's condition.
//   goto(m)        goes on at the label m.
//   endif()        does nothing; ends an if1 or if2 block.
//   main()         does nothing; the program starts here.
#include <string>

#include "old_interpreter.h"

namespace vesk::oracle {

namespace {

using Handler = int (OldInterpreter::*)(int&, const Statement&);

struct Keyword {
  const char* name;
  Handler run;  // null for "main", which ends the statement at once
};

constexpr Keyword kKeywords[] = {
    {"print", &OldInterpreter::DoPrint},       {"stop", &OldInterpreter::DoStop},
    {"end", &OldInterpreter::DoEnd},           {"if1", &OldInterpreter::DoIf1},
    {"if2", &OldInterpreter::DoIf2},           {"main", nullptr},
    {"while", &OldInterpreter::DoWhile},       {"while3", &OldInterpreter::DoWhile3},
    {"endwhile", &OldInterpreter::DoEndwhile}, {"goto", &OldInterpreter::DoGoto},
    {"endif", &OldInterpreter::DoEndif},
};
constexpr int kKeywordCount = static_cast<int>(std::size(kKeywords));

}  // namespace

// The keyword id of a keyword or builtin entry, -1 for every other entry.
int OldInterpreter::KeywordOf(int function) {
  if (m_KeywordOf.size() != m_Functions.size()) {
    m_KeywordOf.assign(m_Functions.size(), -1);
    for (size_t f = 0; f < m_Functions.size(); ++f) {
      if (m_Functions[f].m_Builtin == 0) continue;
      for (int k = 0; k < kKeywordCount; ++k)
        if (m_Functions[f].m_Name == kKeywords[k].name) m_KeywordOf[f] = static_cast<signed char>(k);
    }
  }
  return m_KeywordOf[function];
}

int OldInterpreter::RunKeyword(int keyword, int& pos, const Statement& statement) {
  Handler run = kKeywords[keyword].run;
  return run ? (this->*run)(pos, statement) : kContinue;
}

// Runs one call statement. Returns kContinue, kEnded after `end`, or pos on
// a run-time error.
int OldInterpreter::ExecuteCall(int& pos, const Statement& statement) {
  m_Args.clear();
  m_CallVars.clear();
  int selected = -1;
  int keyword = -1;
  for (const std::string& t : statement.m_Tokens) {
    if (t.empty()) continue;
    if (t[0] == '@') {
      m_Args.clear();
      m_CallVars.clear();
      selected = LookupFunction(std::string_view(t).substr(1));
      if (selected < 0) return Fault(pos, FaultKind::kUnknownFunction, t.substr(1));
      keyword = m_Functions[selected].m_Builtin != 0 ? KeywordOf(selected) : -1;
      if (keyword >= 0 && kKeywords[keyword].run == nullptr) return kContinue;  // main
    } else if (t[0] == '$' && selected >= 0) {
      int v = LookupVariable(std::string_view(t).substr(1));
      if (v < 0) return Fault(pos, FaultKind::kUnknownName, t.substr(1));
      m_CallVars.push_back(v);
    }
  }
  if (selected < 0) return kContinue;
  m_Selected = selected;
  if (keyword >= 0) return RunKeyword(keyword, pos, statement);
  if (m_Functions[selected].m_Builtin != 0) return DoBuiltin(pos, selected);
  int rc = EnterFromStatement(pos, selected);
  if (rc != kContinue) return rc;
  return DoUserCall(pos, statement);
}

int OldInterpreter::DoPrint(int&, const Statement&) {
  std::string line;
  for (int v : m_CallVars) {
    const std::string& value = m_Variables[v].m_Value;
    if (!value.empty() && value[0] == '\'') {
      if (value.size() > 2) line.append(value, 1, value.size() - 2);
    } else {
      line += value;
    }
  }
  m_PrintLines.push_back(std::move(line));
  return kContinue;
}

int OldInterpreter::DoStop(int&, const Statement&) {
  ShowVariables(DebugReason::kStop);
  return kContinue;
}

int OldInterpreter::DoEndif(int&, const Statement&) { return kContinue; }

// The builtin's result text is not used by a call statement.
int OldInterpreter::DoBuiltin(int pos, int function) {
  m_Args.clear();
  for (int v : m_CallVars) m_Args.push_back(m_Variables[v].m_Value);
  return CallBuiltin(function) ? kContinue : pos;
}

// The condition of if1, if2, while and while3: the value of the temporary
// named by the second token. Returns kContinue, or pos when the statement
// has no such argument.
int OldInterpreter::TestCondition(int pos, const Statement& statement, const std::string*& value) {
  const auto& tokens = statement.m_Tokens;
  if (tokens.size() < 2 || tokens[1].empty() || tokens[1][0] != '$' || m_CallVars.empty())
    return Fault(pos, FaultKind::kNoCondition, m_Functions[m_Selected].m_Name);
  value = &m_Variables[m_CallVars[0]].m_Value;
  return kContinue;
}

// Moves pos forward to the `close` statement matching the block it is in,
// counting nested blocks opened by `open1` or `open2`. Without a match the
// position rests on the last statement, so the program runs past its end.
void OldInterpreter::SkipBlock(int& pos, const char* open1, const char* open2, const char* close) {
  const int count = static_cast<int>(m_Statements.size());
  int depth = 0;
  while (true) {
    if (++pos >= count) {
      pos = count - 1;
      return;
    }
    const auto& tokens = m_Statements[pos].m_Tokens;
    if (tokens.empty()) continue;
    const std::string& head = tokens[0];
    if (head == open1 || head == open2) {
      ++depth;
    } else if (head == close) {
      if (depth == 0) return;
      --depth;
    }
  }
}

int OldInterpreter::DoIf(int& pos, const Statement& statement, bool undetermined_enters) {
  const std::string* value = nullptr;
  if (TestCondition(pos, statement, value) != kContinue) return pos;
  if (*value == "#2" || (undetermined_enters && *value == "#1")) return kContinue;
  SkipBlock(pos, "@if1", "@if2", "@endif");
  return kContinue;
}

int OldInterpreter::DoIf1(int& pos, const Statement& statement) { return DoIf(pos, statement, false); }

int OldInterpreter::DoIf2(int& pos, const Statement& statement) { return DoIf(pos, statement, true); }

}  // namespace vesk::oracle
