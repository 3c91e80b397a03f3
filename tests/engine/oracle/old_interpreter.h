// The interpreter as it was before programs were compiled: it walks the
// token strings of the loaded program and looks every name up as a string.
// Kept only as the oracle of the differential tests: the compiled
// interpreter (CParser::Execute) must do exactly what this one does.
//
// It runs on a CParser's public members, as CParser::Execute does; the
// members below are references to them, so that its code reads as it did.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/parser.h"

namespace vesk::oracle {

class OldInterpreter {
 public:
  explicit OldInterpreter(CParser& parser);

  // CParser::Execute as it was, ending with neither Break nor Stop set.
  int Execute();

  // The value operations as they were.
  std::string Evaluate();
  int Compare(const std::string& op, const std::string& left, const std::string& right);
  std::string JoinLing(const std::string& left, const std::string& right);
  static long long NumberOf(std::string_view text);
  static std::string DefaultValue(int type);

  static constexpr int kContinue = CParser::kContinue;
  static constexpr int kEntered = CParser::kEntered;
  static constexpr int kEnded = CParser::kEnded;
  static constexpr int kExecuteStopped = CParser::kExecuteStopped;
  static constexpr int kFinished = CParser::kFinished;  // RunStatement: the program has ended
  static constexpr size_t kMaxCallDepth = CParser::kMaxCallDepth;
  using DebugReason = CParser::DebugReason;

  int ExecuteExpression(int& pos, int resume, const Statement& statement);
  int ExecuteCall(int& pos, const Statement& statement);
  int ExecuteDeclaration(int pos, const Statement& statement);
  int CallBuiltin(int function);

  // The fault of a run-time error, recorded where it is found (as the
  // compiled interpreter records it; old_faults.cpp). Each returns pos.
  int Fault(int pos, FaultKind kind, const std::string& name = {});
  int ParameterFault(int pos, const Function& f, size_t k);
  int GotoFault(int pos, int label);
  int BuiltinFault(int function);
  int FindStatementAtLine(int line);
  int FirstAtOrAfterLine(int line);
  int LookupVariable(std::string_view name);
  int LookupFunction(std::string_view name);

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

  int Run();  // Execute but for the flags
  int RunStatement(int& pos, int& resume);
  int FindMainStatement() const;
  bool BetweenStatements(bool hook_due);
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
  int LoopLeft(int entry, int from, int to) const;
  bool CrossesFunction(int from, int to) const;
  std::string CanonicalLing(const std::string& ling);
  void SelectScopeCache();
  void SetScope(const std::string& scope);
  // The table rule itself: the first label with the name.
  int FindLabel(const std::string& name) const {
    for (size_t i = 0; i < m_Labels.size(); ++i)
      if (m_Labels[i].m_Name == name) return static_cast<int>(i);
    return -1;
  }

 private:
  CParser& m_Parser;

 public:
  // The parser's members the old interpreter used, under their own names.
  std::atomic<bool>& m_Break;
  std::vector<std::string>& m_PrintLines;
  bool& m_While3Restart;
  std::string& m_Scope;
  std::unique_ptr<CBuiltinHost>& m_Veskax;
  std::string& m_ReturnValue;
  std::vector<std::string>& m_Values;
  std::vector<std::string>& m_Args;
  std::deque<CallFrame>& m_CallStack;
  std::deque<std::vector<std::string>>& m_SavedValues;
  std::deque<std::vector<std::string>>& m_SavedArgs;
  std::deque<int>& m_WhileStack;
  std::vector<Statement>& m_Statements;
  std::vector<Variable>& m_Variables;
  std::vector<Function>& m_Functions;
  std::vector<Label>& m_Labels;
  std::atomic<bool>& m_Stop;
  std::function<void()>& m_Hook;
  int& m_HookEvery;
  std::function<void(DebugReason)>& m_ShowVariables;
  int& m_FailedStatement;
  RunFault& m_RunFault;

  // The old interpreter's own lookup state.
  std::deque<ScopeCache> m_ScopeCaches;
  ScopeCache* m_CurrentCache = nullptr;
  NameIndex m_FunctionIndex;
  size_t m_FunctionIndexSize = 0;
  std::vector<signed char> m_KeywordOf;
  std::vector<int> m_CallVars;
  std::string m_Callee;
  int m_Selected = -1;  // the function a call statement selected
  std::vector<int> m_AtOrAfterLine;
  size_t m_AtOrAfterSize = static_cast<size_t>(-1);
};

}  // namespace vesk::oracle
