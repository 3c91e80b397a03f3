// What a pattern text will really be read as, told to the user: the walk of
// ParsePattern (engine/pattern_walk.h), element by element, noting every
// element that is not read as written (an unknown name or value, one that
// types.par matches only by its prefix, an element after which reading
// stops). Used for the warnings before a run and for the cause of a failing
// "check", "find" or "del".
#include <algorithm>

#include "analysis/veskax.h"
#include "engine/diagnostics.h"
#include "engine/name_causes.h"
#include "engine/pattern_walk.h"

namespace vesk {

namespace {

constexpr const char* kIgnoredAfter = ": this element and the ones after it are ignored";

}  // namespace

// With `values` false, `position` is not looked at. Only a repeat of the name just added is
// dropped, so each name comes out once as long as its records stand together in the table.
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
bool CVeskax::CheckElement(const PatternElement& element, std::vector<std::string>& problems) const {
  const std::string shown = Quote(std::string(element.text));
  if (!element.HasEquals()) {
    problems.push_back(element.text.empty() ? "two blanks in a row: the elements after them are ignored"
                                            : shown + " has no `=` (an element is name=value)" + kIgnoredAfter);
    return false;
  }
  const std::string name(element.Name()), value(element.Value());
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
    std::string problem = "types.par has no value " + Quote(value) + " of " + Quote(characteristic.m_Name) +
                          kIgnoredAfter;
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
  int elements = 0;
  const bool begins = WalkPattern(text, [&](const PatternElement& element) {
    if (!CheckElement(element, problems)) return false;
    ++elements;
    if (m_ParTypes[FindParType(element.Name(), 0, false, 0)].m_Position != 0) return true;
    if (!element.last || elements > 1)
      problems.push_back(Quote(std::string(element.text)) +
                         " names a role, so the pattern is a role question: its other elements are ignored");
    return false;
  });
  if (!begins)
    problems.push_back("it does not begin with `" + std::string(kPatternWord) + " ` (a pattern is \"" +
                       std::string(kPatternWord) + " name=value ...\"), so it is the empty pattern");
  return problems;
}

// Only the first problem is told. A pattern holding just a role has none, and the sentence then
// ends without a reason.
std::string CVeskax::EmptyPatternCause(std::string_view text) {
  const std::vector<std::string> problems = PatternProblems(text);
  std::string cause = "the pattern " + std::string(text) + " reads as the empty pattern";
  if (!problems.empty()) cause += ": " + problems.front();
  return cause;
}

}  // namespace vesk
