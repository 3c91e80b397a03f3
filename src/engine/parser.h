// CParser: the whole script engine. It holds the script text (in its base's
// buffer), the loaded program and its tables, the scanner's state while
// loading, the interpreter's state while running, and the analysis object on
// which builtins work.
#pragma once

#include <atomic>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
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
  // The scanner's pass, its per-state handlers, the hoisting and the replay
  // are declared in engine/scanner.h; they work on the members above.

  // ---- execution (interpreter, values, calls, debug view) ----
  //
  // How a front end drives a run:
  //   parser.m_ShowVariables = [&](CParser::DebugReason why) { ... };
  //   parser.m_Hook = [&] { /* let the window breathe */ };
  //   int rc = parser.Execute();
  // rc -1: the program ended; the front end appends m_PrintLines to the
  // print file and shows them (Execute writes no file). rc >= 0: the line of
  // the statement that failed ("проход №2"); m_PrintLines is to be dropped.
  // rc kExecuteStopped: the run was stopped; nothing is printed or shown.
  //
  // Between statements Execute reads m_Stop and m_Break (two relaxed atomic
  // loads: set them from any thread or from a signal handler) and, once
  // every m_HookEvery statements, calls m_Hook. At m_Stop the run ends
  // before the next statement. At m_Break the variables are shown through
  // m_ShowVariables (debug_view.h builds the lines from m_Variables and
  // m_Scope, which do not change during the call), the flag is cleared and
  // the run goes on. A `stop` statement shows them the same way.

  // Statement operations' control-flow codes (a result >= 0 is an error).
  static constexpr int kContinue = -1;   // go on with the next statement
  static constexpr int kEntered = -2;    // a user function was entered
  static constexpr int kEnded = -3;      // an `end` was executed
  static constexpr int kExecuteStopped = -4;  // Execute: stopped by m_Stop
  // A call that would make the call stack deeper than this is an error.
  static constexpr size_t kMaxCallDepth = 100000;

  enum class DebugReason { kStop, kBreak };

  std::atomic<bool> m_Stop{false};            // "Stop": end the run (not cleared by Execute)
  // When set, receives each printed line instead of m_PrintLines keeping
  // it (run_limits.h); the front end then writes and shows the lines.
  std::function<void(std::string_view line)> m_PrintSink;
  // Why the statement Execute reported failed, when there is more to say
  // than its line (out of memory); empty otherwise.
  std::string m_FailureCause;
  std::function<void()> m_Hook;               // called every m_HookEvery statements
  int m_HookEvery = 1024;
  std::function<void(DebugReason)> m_ShowVariables;  // the debug view (stop, Break)

  int ExecuteExpression(int& pos, int resume, const Statement& statement);
  int ExecuteCall(int& pos, const Statement& statement);
  int ExecuteDeclaration(int pos, const Statement& statement);
  int CallBuiltin(int function);
  std::string Evaluate();
  int Compare(const std::string& op, const std::string& left, const std::string& right);
  std::string JoinLing(const std::string& left, const std::string& right);
  int FindStatementAtLine(int line);
  // The first statement whose line is `line` or later (statements are in
  // line order); the number of statements when there is none.
  int FirstAtOrAfterLine(int line);

  // The number of a text: leading white space, an optional sign, the digits
  // up to the first other character; 0 without digits. Saturates far beyond
  // any count a script can reach instead of overflowing.
  static long long NumberOf(std::string_view text);
  // The value a bare declaration gives a variable of the type ("" for 4, 5).
  static std::string DefaultValue(int type);

  // FindVariable and FindFunction with the same first match, through caches
  // that are rebuilt when the tables or the current scope change.
  int LookupVariable(std::string_view name);
  int LookupFunction(std::string_view name);

  // ---- execution internals ----
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using NameIndex = std::unordered_map<std::string, int, NameHash, std::equal_to<>>;
  struct ScopeCache {
    std::string m_Scope;
    size_t m_TableSize = 0;
    NameIndex m_Index;
  };
  std::deque<ScopeCache> m_ScopeCaches;
  ScopeCache* m_CurrentCache = nullptr;
  NameIndex m_FunctionIndex;
  size_t m_FunctionIndexSize = 0;
  std::vector<signed char> m_KeywordOf;       // per function entry: keyword id or -1
  std::vector<int> m_CallVars;                // variables named by a call statement's "$" tokens
  std::string m_Callee;                       // the user function entered last
  std::vector<int> m_AtOrAfterLine;           // line -> FirstAtOrAfterLine
  size_t m_AtOrAfterSize = static_cast<size_t>(-1);

  int RunStatement(int& pos, int& resume);
  int FindMainStatement() const;
  bool BetweenStatements(bool hook_due);      // false when the run is to stop
  void ShowVariables(DebugReason why);
  int ExpressionToken(int pos, const Statement& statement, size_t& i, int& pending);
  int CompleteCall(int& pos, int pending, size_t token);
  int EnterFromExpression(int& pos, int function, size_t token);
  int EnterFromStatement(int& pos, int function);
  int ReturnFromCall(int& pos, int& resume);
  int KeywordOf(int function);
  int RunKeyword(int keyword, int& pos, const Statement& statement);
  int DoPrint(int& pos, const Statement& statement);
  int DoStop(int& pos, const Statement& statement);
  int DoEnd(int& pos, const Statement& statement);
  int DoIf(int& pos, const Statement& statement, bool undetermined_enters);
  int DoIf1(int& pos, const Statement& statement);
  int DoIf2(int& pos, const Statement& statement);
  int DoGoto(int& pos, const Statement& statement);
  int DoWhile(int& pos, const Statement& statement);
  int DoWhile3(int& pos, const Statement& statement);
  int DoEndwhile(int& pos, const Statement& statement);
  int DoEndif(int& pos, const Statement& statement);
  int DoBuiltin(int pos, int function);
  int DoUserCall(int& pos, const Statement& statement);
  int TestCondition(int pos, const Statement& statement, const std::string*& value);
  void SkipBlock(int& pos, const char* open1, const char* open2, const char* close);
  int LoopLeft(int entry, int from, int to) const;  // its while statement, or -1
  bool CrossesFunction(int from, int to) const;
  std::string CanonicalLing(const std::string& ling);
  void SelectScopeCache();
  void SetScope(const std::string& scope);
};

}  // namespace vesk
