// What a pattern text will really be read as, told to the user: the walk of
// ParsePattern, element by element, noting every element that is not read
// as written (an unknown name or value, one that types.par matches only by
// its prefix, an element after which reading stops). Used for the warnings
// before a run and for the cause of a failing "check", "find" or "del".
#include <algorithm>

#include "analysis/veskax.h"
#include "engine/diagnostics.h"
#include "engine/name_causes.h"

namespace vesk {

namespace {

constexpr std::string_view kMorf = "\xEC\xEE\xF0\xF4";  // "морф"

constexpr const char* kIgnoredAfter = ": this element and the ones after it are ignored";

}  // namespace

std::vector<std::string> CVeskax::DistinctNames(int position, bool values) const {
  std::vector<std::string> names;
  for (const ParType& record : m_ParTypes) {
    if (values && record.m_Position != position) continue;
    const std::string& name = values ? record.m_ValueName : record.m_Name;
    if (names.empty() || names.back() != name) names.push_back(name);
  }
  return names;
}

// One element name=value: false when reading stops at it.
bool CVeskax::CheckElement(std::string_view element, std::vector<std::string>& problems) const {
  const std::string shown = Quote(std::string(element));
  const size_t eq = element.find('=');
  if (eq == std::string_view::npos) {
    problems.push_back(element.empty() ? "two blanks in a row: the elements after them are ignored"
                                       : shown + " has no `=` (an element is name=value)" + kIgnoredAfter);
    return false;
  }
  const std::string name(element.substr(0, eq)), value(element.substr(eq + 1));
  const int n = FindParType(name, 0, false, 0);
  if (n < 0) {
    std::string problem = "types.par has no characteristic " + Quote(name) + kIgnoredAfter;
    const std::string near = NearestName(name, DistinctNames(0, false));
    if (!near.empty()) problem += " (did you mean " + Quote(near) + "?)";
    problems.push_back(problem);
    return false;
  }
  const ParType& characteristic = m_ParTypes[n];
  const int position = characteristic.m_Position;
  const int v = FindParType(value, n, true, position);
  if (v < 0) {
    std::string problem = "types.par has no value " + Quote(value) + " of " + Quote(characteristic.m_Name) + kIgnoredAfter;
    const std::string near = NearestName(value, DistinctNames(position, true));
    if (!near.empty()) problem += " (did you mean " + Quote(near) + "?)";
    problems.push_back(problem);
    return false;
  }
  const ParType& record = m_ParTypes[v];
  if (record.m_Name != name || record.m_ValueName != value)
    problems.push_back(shown + " is not in types.par as written; it is read as " +
                       Quote(record.m_Name + "=" + record.m_ValueName) + NearestElement(name, value, record));
  return true;
}

// For an element read by a prefix: the valid element nearest to it, as
// " (did you mean `name=value`?)", when that is not what it is read as
// (a misspelt value may share a prefix with an unrelated one). The texts
// are code page 1251, one byte a character, so the edits are counted in
// characters.
std::string CVeskax::NearestElement(const std::string& name, const std::string& value, const ParType& read) const {
  std::string near_name = name;
  if (name != read.m_Name) {
    const std::vector<std::string> names = DistinctNames(0, false);
    if (std::find(names.begin(), names.end(), name) == names.end()) near_name = NearestName(name, names);
  }
  if (near_name.empty()) near_name = read.m_Name;
  const int n = FindParType(near_name, 0, false, 0);
  if (n < 0) return {};
  const std::vector<std::string> values = DistinctNames(m_ParTypes[n].m_Position, true);
  const bool exact = std::find(values.begin(), values.end(), value) != values.end();
  const std::string near_value = exact ? value : NearestName(value, values);
  if (near_value.empty() || (near_name == read.m_Name && near_value == read.m_ValueName)) return {};
  return " (did you mean " + Quote(near_name + "=" + near_value) + "?)";
}

std::vector<std::string> CVeskax::PatternProblems(std::string_view text) const {
  std::vector<std::string> problems;
  if (text.size() < 2 || text.back() != '"') {
    problems.push_back("the pattern has no closing `\"`; its last character is taken for one");
  }
  const size_t at = text.find(kMorf);
  if (at == std::string_view::npos || at + kMorf.size() >= text.size() || text[at + kMorf.size()] != ' ') {
    problems.push_back("it does not begin with `\xEC\xEE\xF0\xF4 ` (a pattern is \"\xEC\xEE\xF0\xF4 name=value ...\"), "
                       "so it is the empty pattern");
    return problems;
  }
  size_t pos = at + kMorf.size() + 1;
  int elements = 0;
  for (;;) {
    const size_t blank = text.find(' ', pos);
    const bool last = blank == std::string_view::npos;
    const size_t end = last ? (text.size() > pos ? text.size() - 1 : pos) : blank;
    const std::string_view element = text.substr(pos, end - pos);
    if (!CheckElement(element, problems)) break;
    ++elements;
    const size_t eq = element.find('=');
    if (m_ParTypes[FindParType(element.substr(0, eq), 0, false, 0)].m_Position == 0) {
      if (!last || elements > 1)
        problems.push_back(Quote(std::string(element)) +
                           " names a role, so the pattern is a role question: its other elements are ignored");
      break;
    }
    if (last) break;
    pos = blank + 1;
  }
  return problems;
}

std::string CVeskax::EmptyPatternCause(std::string_view text) {
  const std::vector<std::string> problems = PatternProblems(text);
  std::string cause = "the pattern " + std::string(text) + " reads as the empty pattern";
  if (!problems.empty()) cause += ": " + problems.front();
  return cause;
}

}  // namespace vesk
