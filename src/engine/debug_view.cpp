/*
 * Filters the variables by scope and renders them as text in three lists, with Shown choosing each
 * scalar's value; DebugViewLines then joins those lists without sorting again.
 */
#include "engine/debug_view.h"

#include <algorithm>

namespace vesk {

namespace {

// The result refers to v's own text or to a static, so it must not outlive v.
const std::string& Shown(const Variable& v, bool as_printed) {
  static const std::string kZero = "0", kNo = "#0";
  if (!as_printed || !v.m_Value.empty()) return v.m_Value;
  if (v.m_Type == kTypeInt) return kZero;
  return v.m_Type == kTypeBool3 ? kNo : v.m_Value;
}

}  // namespace

DebugView BuildDebugView(const std::vector<Variable>& variables, const std::string& scope, bool as_printed) {
  DebugView view;
  for (const Variable& v : variables) {
    if (v.m_Scope != "global" && v.m_Scope != scope) continue;
    if (v.m_Count == 0) {
      auto& list = !v.m_Name.empty() && v.m_Name[0] == '_' ? view.m_Temporaries : view.m_Named;
      list.push_back(v.m_Name + "=" + Shown(v, as_printed));
      continue;
    }
    // Elements bypass Shown, so an empty one reads `a[0]=` even with as_printed.
    for (size_t i = 0; i < v.m_Elements.size(); ++i)
      view.m_Elements.push_back(v.m_Name + "[" + std::to_string(i) + "]=" + v.m_Elements[i]);
  }
  // Byte order of code page 1251 (char_traits<char> compares as unsigned).
  std::sort(view.m_Named.begin(), view.m_Named.end());
  // Whole lines are compared, value included: `_a1=5` precedes `_a=5` because "1" sorts below "=".
  std::sort(view.m_Temporaries.begin(), view.m_Temporaries.end());
  return view;
}

std::vector<std::string> DebugViewLines(const DebugView& view) {
  std::vector<std::string> lines = view.m_Named;
  lines.insert(lines.end(), view.m_Temporaries.begin(), view.m_Temporaries.end());
  lines.insert(lines.end(), view.m_Elements.begin(), view.m_Elements.end());
  return lines;
}

std::vector<std::string> OutputViewLines(const std::vector<std::string>& print_lines) { return print_lines; }

}  // namespace vesk
