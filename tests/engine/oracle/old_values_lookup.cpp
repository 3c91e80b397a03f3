// The old interpreter, kept as the oracle of the differential tests (see
// old_interpreter.h). Its code is unchanged but for the class it belongs to.
// Variable and function lookup for the interpreter.
//
// The table rules hold unchanged: a variable is the first entry, in table
// order, with the name whose scope is the current function or "global"; a
// function is the first entry with the name. Instead of walking the tables
// for every operand, each scope keeps an index from name to that first
// match, built once from the table and rebuilt when the table has grown.
// The current scope's index is re-selected whenever m_Scope changes.
#include <string>
#include <string_view>

#include "old_interpreter.h"

namespace vesk::oracle {

void OldInterpreter::SetScope(const std::string& scope) {
  if (m_Scope != scope) m_Scope = scope;
}

void OldInterpreter::SelectScopeCache() {
  ScopeCache* cache = nullptr;
  for (auto& c : m_ScopeCaches)
    if (c.m_Scope == m_Scope) {
      cache = &c;
      break;
    }
  if (!cache) {
    m_ScopeCaches.emplace_back();
    cache = &m_ScopeCaches.back();
    cache->m_Scope = m_Scope;
    cache->m_TableSize = static_cast<size_t>(-1);
  }
  if (cache->m_TableSize != m_Variables.size()) {
    cache->m_Index.clear();
    for (size_t i = 0; i < m_Variables.size(); ++i) {
      const Variable& v = m_Variables[i];
      if (v.m_Scope == m_Scope || v.m_Scope == "global")
        cache->m_Index.emplace(v.m_Name, static_cast<int>(i));  // keeps the first match
    }
    cache->m_TableSize = m_Variables.size();
  }
  m_CurrentCache = cache;
}

int OldInterpreter::LookupVariable(std::string_view name) {
  if (!m_CurrentCache || m_CurrentCache->m_TableSize != m_Variables.size() || m_CurrentCache->m_Scope != m_Scope)
    SelectScopeCache();
  auto it = m_CurrentCache->m_Index.find(name);
  return it == m_CurrentCache->m_Index.end() ? -1 : it->second;
}

int OldInterpreter::LookupFunction(std::string_view name) {
  if (m_FunctionIndexSize != m_Functions.size() || m_FunctionIndex.empty() != m_Functions.empty()) {
    m_FunctionIndex.clear();
    for (size_t i = 0; i < m_Functions.size(); ++i) m_FunctionIndex.emplace(m_Functions[i].m_Name, static_cast<int>(i));
    m_FunctionIndexSize = m_Functions.size();
  }
  auto it = m_FunctionIndex.find(name);
  return it == m_FunctionIndex.end() ? -1 : it->second;
}

}  // namespace vesk::oracle
