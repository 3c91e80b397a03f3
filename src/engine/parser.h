// CParser: the whole script engine. It holds the script text (in its base's
// buffer), the loaded program and its tables, the scanner's state while
// loading, the interpreter's state while running, and the analysis object on
// which builtins work.
#pragma once

#include <atomic>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/builtin_host.h"
#include "engine/program.h"
#include "engine/table_index.h"
#include "graphematics/graphematyk.h"

namespace vesk {

class CMorfology;

class CParser : public CGraphematyk {
 public:
  // Builds the parser over the script text (its first `length` bytes, code
  // page 1251, line ends CR LF) and, through `factory`, the analysis object
  // over the corpus. Without a factory there is no analysis object and every
  // builtin call fails.
  CParser(const std::string& script, int length, const std::string& corpus_path,
          CMorfology* morfology, const std::string& data_dir, HostFactory factory = {});
  ~CParser() override;

  // ---- data members, in this order ----
  std::atomic<bool> m_Break{false};          // "Break": show the variables, go on
  std::vector<std::string> m_PrintLines;     // lines collected by print
  bool m_While3Restart = false;
  int m_IndexReturnState = 0;
  std::deque<Statement> m_SavedPending;
  std::deque<int> m_SavedReplayPos;
  std::deque<std::string> m_SavedReplays;
  Statement m_Pending;
  bool m_Replaying = false;
  std::string m_Replay;
  int m_ReplayTextPos = 0;
  std::string m_Scope;
  std::unique_ptr<CBuiltinHost> m_Veskax;    // the analysis object, owned
  int m_CurType = 0;
  int m_CurKind = 0;
  int m_State = 0;
  int m_Line = 0;
  std::string m_ReturnValue;
  std::string m_Token;
  std::vector<std::string> m_Values;
  std::vector<std::string> m_Args;
  std::deque<CallFrame> m_CallStack;
  std::deque<std::vector<std::string>> m_SavedValues;
  std::deque<std::vector<std::string>> m_SavedArgs;
  std::deque<int> m_WhileStack;
  std::vector<Statement> m_Statements;
  std::vector<std::string> m_LineTokens;
  std::vector<std::string> m_TypeNames;
  std::vector<Variable> m_Variables;
  std::vector<Function> m_Functions;
  std::vector<Label> m_Labels;
  // Lookup cache over m_Variables, m_Functions and m_Labels, so that loading
  // and running stay linear in the size of the tables. Entries may be
  // appended to the tables directly; the cache catches up on the next lookup.
  mutable TableIndex m_Index;

  // ---- phases ----
  void InitTables();
  int CheckPass();                       // -1, or the line of the first error
  // The listing of the loaded program: one line per statement, code page
  // 1251, CR LF line ends. The caller appends it to the log file.
  std::string WriteListing() const;
  int Execute();                         // -1, or the line of the failing statement

  // ---- table operations ----
  void AddFunction(const Function& function);
  void AddVariable(Variable variable);
  int FindVariable(const std::string& name) const;
  int FindFunction(const std::string& name) const;
  int FindType(const std::string& name) const;
  int FindLabel(const std::string& name) const;

  // ---- loading (scanner, hoisting, replay) ----
  // The scanner's handlers, the hoisting and the replay live in
  // engine/scanner.h and engine/hoisting.h; they work on the members above.

  // ---- execution (interpreter, values, calls, debug view) ----
  // (declarations of the interpreter's own operations go here)
};

}  // namespace vesk
