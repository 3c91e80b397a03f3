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
#include <vector>

#include "engine/builtin_host.h"
#include "engine/diagnostics.h"
#include "engine/observer.h"
#include "engine/program.h"
#include "engine/run_faults.h"
#include "engine/sources.h"
#include "engine/table_index.h"
#include "graphematics/graphematyk.h"

namespace vesk {

class CMorfology;
namespace interp {
class Interpreter;
}

class CParser : public CGraphematyk {
 public:
  // Builds the parser over the script text (its first `length` bytes, code
  // page 1251, line ends CR LF) and, through `factory`, the analysis object
  // over the corpus. Without a factory there is no analysis object and every
  // builtin call fails.
  CParser(const std::string& script, int length, const std::string& corpus_path, CMorfology* morfology,
          const std::string& data_dir, HostFactory factory = {});
  ~CParser() override;

  // ---- data members, in this order ----
  std::atomic<bool> m_Break{false};       // "Break": show the variables, go on
  std::vector<std::string> m_PrintLines;  // lines collected by print
  bool m_While3Restart = false;
  int m_IndexReturnState = 0;
  std::deque<Statement> m_SavedPending;
  std::deque<int> m_SavedReplayPos;
  std::deque<std::string> m_SavedReplays;
  Statement m_Pending;
  bool m_Replaying = false;
  std::string m_Replay;
  int m_ReplayTextPos = 0;
  std::string m_Scope;  // the loader's current function, and the run's last one (read it through Scope())
  std::unique_ptr<CBuiltinHost> m_Veskax;  // the analysis object, owned
  int m_CurType = 0;
  int m_CurKind = 0;
  int m_State = 0;
  int m_Line = 0;
  std::string m_ReturnValue;
  std::string m_Token;
  std::vector<std::string> m_Values;
  std::vector<std::string> m_Args;  // the arguments of the last call when the run ended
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
  int CheckPass();  // -1, or the line of the first error
  // The listing of the loaded program: one line per statement, code page
  // 1251, CR LF line ends. The caller appends it to the log file.
  std::string WriteListing() const;
  int Execute();  // -1, or the line of the failing statement

  // ---- what the user is told besides the report lines (diagnostics.h) ----
  Diagnostic m_LoadCause;                   // why CheckPass stopped (empty when it did not)
  std::vector<IgnoredText> m_IgnoredTexts;  // text after an array's "]", ignored
  std::vector<int> m_VariableLines;         // per variable: the line that entered it (-1: InitTables)
  int m_FailedStatement = -1;               // Execute: the statement that failed
  RunFault m_RunFault;                      // Execute: why it failed (run_faults.h; worded by run_causes.h)
  // The files the loaded text comes from (set before CheckPass; empty for a
  // script that names no shared files): the lines of the tables and the
  // statements count through all of them. Loading starts each file in the
  // global scope.
  SourceMap m_Sources;

  // The current function: while Execute runs, the running interpreter's
  // (asked at each call: nothing copies it along), else m_Scope.
  const std::string& Scope() const;

  // ---- table operations ----
  void AddFunction(const Function& function);
  void AddVariable(Variable variable);
  int FindVariable(const std::string& name) const;
  // FindVariable as seen from the function `scope`.
  int FindVariableIn(std::string_view name, std::string_view scope) const;
  int FindFunction(const std::string& name) const;
  // FindFunction of a name a call names; a name the table lacks that is a
  // library builtin's (rule_entries.h) is entered first, unless
  // m_RuleLibrary is off. -1 for neither.
  int FindCalled(const std::string& name);
  bool m_RuleLibrary = true;  // calls may name the rule library's builtins
  int FindType(const std::string& name) const;
  int FindLabel(const std::string& name) const;

  // ---- loading (scanner, hoisting, replay) ----
  // The scanner's pass, its per-state handlers, the hoisting and the replay
  // are declared in engine/scanner.h; they work on the members above.

  // ---- execution (interpreter, values, calls, debug view) ----
  //
  // Execute compiles the loaded program when it starts (interpreter.h) and
  // runs the compiled form; the tables and the statements must not change
  // while it runs (the loop markers in the statements' first tokens are
  // rewritten by the run itself, as the listing would show them).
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
  // before the next statement. At m_Break the flag is cleared and the
  // variables are shown through m_ShowVariables (debug_view.h builds the
  // lines from m_Variables and Scope(), which do not change during the
  // call; m_DebugStatement says where the run stands), then the run goes
  // on; a Break set during the call shows them again before the next
  // statement (a step). A `stop` statement shows them the same way. A Break
  // or Stop set before Execute starts (while the corpus is still read) holds
  // for this run; Execute clears both when it returns, however the run
  // ended, so a later run on the same parser starts with neither pending.

  // The control codes: what Execute and the interpreters' statement
  // operations return besides a run-time error (a result >= 0 is the
  // failing statement's position or line). Both interpreters use these.
  enum ControlCode : int {
    kContinue = -1,        // go on with the next statement
    kEntered = -2,         // a user function was entered
    kEnded = -3,           // an `end` was executed
    kExecuteStopped = -4,  // Execute: stopped by m_Stop
    kFinished = -5,        // a statement: the program has ended
    kNotShort = -6,        // the compiled interpreter's short way: the statement goes the long way
    kShortError = -7,      // the short way: a run-time error at the statement
  };
  // A call that would make the call stack deeper than this is an error.
  static constexpr size_t kMaxCallDepth = 100000;

  enum class DebugReason { kStop, kBreak };

  std::atomic<bool> m_Stop{false};  // "Stop": end the run (cleared when Execute returns)
  // When set, receives each printed line instead of m_PrintLines keeping
  // it (run_limits.h); the front end then writes and shows the lines.
  std::function<void(std::string_view line)> m_PrintSink;
  // Why the statement Execute reported failed, when there is more to say
  // than its line (out of memory); empty otherwise.
  std::string m_FailureCause;
  std::function<void()> m_Hook;  // called every m_HookEvery statements
  int m_HookEvery = 1024;
  std::function<void(DebugReason)> m_ShowVariables;  // the debug view (stop, Break)
  // While m_ShowVariables is called: the statement the run stands at (the
  // `stop` statement, or the one a Break shows the variables before).
  int m_DebugStatement = -1;

  // An observer of the run (a trace or a profile), read when Execute
  // starts; null for none.
  ExecutionObserver* m_Observer = nullptr;
  // The interpreter running Execute, which Scope() asks; null between runs.
  const interp::Interpreter* m_Running = nullptr;

  // ---- values (values.cpp, evaluator.h) ----
  // Evaluates m_Values (the target's name, the element index of an array
  // target, operands and operators) into its target; returns the text
  // assigned, or an empty text when the target stays unchanged.
  std::string Evaluate();
  // The three-valued comparison: 2 true, 0 false, -1 incomparable; 0 for a
  // text that is no comparison operator.
  int Compare(const std::string& op, const std::string& left, const std::string& right);
  std::string JoinLing(const std::string& left, const std::string& right);
  // The canonical text of a ling value: two are equal when theirs are.
  std::string CanonicalLing(const std::string& ling);
  // The first statement whose line is `line`, or -1.
  int FindStatementAtLine(int line) const;

  // The number of a text: leading white space, an optional sign, the digits
  // up to the first other character; 0 without digits. Saturates far beyond
  // any count a script can reach instead of overflowing.
  static long long NumberOf(std::string_view text) {
    // Up to 18 digits from the first character: no sign, blank or limit.
    if (!text.empty() && text.size() <= 18 && static_cast<unsigned char>(text[0] - '0') < 10) {
      long long n = 0;
      for (char c : text) {
        const unsigned d = static_cast<unsigned char>(c - '0');
        if (d >= 10) break;
        n = n * 10 + d;
      }
      return n;
    }
    return NumberOfText(text);
  }
  static long long NumberOfText(std::string_view text);  // every other text
  // The value a bare declaration gives a variable of the type ("" for 4, 5).
  static std::string DefaultValue(int type);
};

}  // namespace vesk
