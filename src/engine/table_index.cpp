#include "engine/table_index.h"

namespace vesk {

namespace {

std::string VariableKey(std::string_view name, std::string_view scope) {
  std::string key;
  key.reserve(scope.size() + 1 + name.size());
  key.append(scope);
  key += '\0';  // scopes are function names: they never hold a zero byte
  key.append(name);
  return key;
}

// Brings the cache up to the table, looks the key up and checks the hit.
// Returns -1 for a miss.
template <class Entry, class KeyOf>
int FirstOf(std::unordered_map<std::string, int>& first, size_t& indexed, const std::vector<Entry>& table,
            const std::string& key, KeyOf key_of) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (table.size() < indexed) {
      first.clear();
      indexed = 0;
    }
    for (; indexed < table.size(); ++indexed) first.emplace(key_of(table[indexed]), static_cast<int>(indexed));
    auto it = first.find(key);
    if (it == first.end()) return -1;
    if (key_of(table[it->second]) == key) return it->second;
    first.clear();  // an entry was changed in place: index the table again
    indexed = 0;
  }
  for (size_t i = 0; i < table.size(); ++i)
    if (key_of(table[i]) == key) return static_cast<int>(i);
  return -1;
}

}  // namespace

int TableIndex::FirstVariable(const std::vector<Variable>& table, std::string_view name, std::string_view scope) {
  return FirstOf(variables_.first, variables_.indexed, table, VariableKey(name, scope),
                 [](const Variable& v) { return VariableKey(v.m_Name, v.m_Scope); });
}

int TableIndex::FirstFunction(const std::vector<Function>& table, std::string_view name) {
  return FirstOf(functions_.first, functions_.indexed, table, std::string(name),
                 [](const Function& f) -> const std::string& { return f.m_Name; });
}

int TableIndex::FirstLabel(const std::vector<Label>& table, std::string_view name) {
  return FirstOf(labels_.first, labels_.indexed, table, std::string(name),
                 [](const Label& l) -> const std::string& { return l.m_Name; });
}

}  // namespace vesk
