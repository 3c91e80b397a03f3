// The tables of the loaded program: the system entries InitTables puts in
// before any script text is read, and the table operations shared by loading
// and execution. Lookups return the first match in insertion order.
#include <array>
#include <string_view>

#include "engine/parser.h"
#include "engine/rule_entries.h"
#include "engine/system_entries.h"

namespace vesk {

namespace {

constexpr int kTemporaries = 10;

}  // namespace

void CParser::InitTables() {
  m_Scope = "global";
  for (std::string_view keyword : kTypeKeywords) m_TypeNames.emplace_back(keyword);
  for (const SystemEntry& entry : kSystemEntries) {
    Function function;
    function.m_Name = std::string(entry.name);
    function.m_ResultType = entry.result_type;
    function.m_Builtin = 1;
    function.m_ParamTypes.assign(entry.params.begin(), entry.params.begin() + entry.param_count);
    AddFunction(function);
  }
  for (int i = 1; i <= kTemporaries; ++i) {
    Variable temporary;
    temporary.m_Name = "_" + std::to_string(i);
    temporary.m_Type = kTypeLabel;
    temporary.m_Scope = "main";
    AddVariable(std::move(temporary));
  }
}

void CParser::AddFunction(const Function& function) {
  if (FindFunction(function.m_Name) >= 0) return;
  m_Functions.push_back(function);
}

void CParser::AddVariable(Variable variable) {
  if (m_Index.FirstVariable(m_Variables, variable.m_Name, Scope()) >= 0) return;
  // Temporaries keep the scope they are given; every other name is owned by
  // the current function.
  if (variable.m_Name.empty() || variable.m_Name[0] != '_') variable.m_Scope = Scope();
  m_Variables.push_back(std::move(variable));
}

int CParser::FindVariable(const std::string& name) const { return FindVariableIn(name, Scope()); }

// The first entry with the name whose scope is `scope` or "global": the
// earlier of the first of each.
int CParser::FindVariableIn(std::string_view name, std::string_view scope) const {
  const int own = m_Index.FirstVariable(m_Variables, name, scope);
  const int global = m_Index.FirstVariable(m_Variables, name, "global");
  if (own < 0) return global;
  if (global < 0) return own;
  return own < global ? own : global;
}

int CParser::FindFunction(const std::string& name) const { return m_Index.FirstFunction(m_Functions, name); }

// A called name: the table's function of that name, or else the library's
// builtin of that name, entered in the table now (rule_entries.h).
int CParser::FindCalled(const std::string& name) {
  const int known = FindFunction(name);
  if (known >= 0 || !m_RuleLibrary) return known;
  const int rule = RuleEntryIndex(name);
  if (rule < 0) return -1;
  const RuleEntry& entry = kRuleEntries[rule];
  Function function;
  function.m_Name = name;
  function.m_ResultType = entry.result_type;
  function.m_Builtin = 1;
  function.m_ParamTypes.assign(entry.params.begin(), entry.params.begin() + entry.param_count);
  AddFunction(function);
  return FindFunction(name);
}

int CParser::FindType(const std::string& name) const {
  for (size_t i = 0; i < m_TypeNames.size(); ++i)
    if (m_TypeNames[i] == name) return static_cast<int>(i);
  return -1;
}

int CParser::FindLabel(const std::string& name) const { return m_Index.FirstLabel(m_Labels, name); }

}  // namespace vesk
