/*
 * Sorts the flat records of types.par into two lists: those at position 0 become roles, the rest
 * characteristics. One pass gathers the values under their characteristic, then the sorts put
 * characteristics by position and values by code.
 */
#include "analysis/pattern_table.h"

#include <algorithm>

#include "analysis/ud_map.h"

namespace vesk {

namespace {

// Name and position together are the key, so two names at one position stay separate entries. The
// reference lasts only until `list` next grows.
PatternCharacteristic& Entry(std::vector<PatternCharacteristic>& list, const ParType& record) {
  for (PatternCharacteristic& c : list)
    if (c.name == record.m_Name && c.position == record.m_Position) return c;
  list.push_back({record.m_Name, record.m_Position, {}});
  return list.back();
}

void SortValues(std::vector<PatternCharacteristic>& list) {
  for (PatternCharacteristic& c : list)
    std::stable_sort(c.values.begin(), c.values.end(), [](const PatternValue& a, const PatternValue& b) {
      return a.code != b.code ? a.code < b.code : a.name < b.name;
    });
}

}  // namespace

PatternTable BuildPatternTable(const std::vector<ParType>& records) {
  PatternTable table;
  for (const ParType& record : records) {
    std::vector<PatternCharacteristic>& list = record.m_Position == 0 ? table.roles : table.characteristics;
    const std::string ud(record.m_Position == 0 ? std::string_view() : ud::MappingOf(record.m_Position, record.m_Code));
    Entry(list, record).values.push_back({record.m_Code, record.m_ValueName, ud});
  }
  // Stable, so that names sharing a position keep their order of first appearance.
  std::stable_sort(
      table.characteristics.begin(), table.characteristics.end(),
      [](const PatternCharacteristic& a, const PatternCharacteristic& b) { return a.position < b.position; });
  SortValues(table.characteristics);
  SortValues(table.roles);
  return table;
}

}  // namespace vesk
