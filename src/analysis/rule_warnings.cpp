#include "analysis/rule_warnings.h"

#include <set>
#include <string_view>

#include "analysis/rule_regex.h"
#include "engine/parser.h"

namespace vesk {

namespace {

// The literal a generated assignment of the same line gave the temporary
// `temporary` ("$_k") before statement q, or empty when the argument is
// no literal.
std::string_view LiteralOf(const std::vector<Statement>& statements, size_t q, std::string_view temporary) {
  const int line = statements[q].m_Line;
  for (size_t s = q; s-- > 0 && statements[s].m_Line == line;) {
    const std::vector<std::string>& t = statements[s].m_Tokens;
    if (t.empty() || t[0].size() < 2 || t[0][0] != '%' || std::string_view(t[0]).substr(1) != temporary.substr(1))
      continue;
    if (t.size() == 2 && t[1].size() >= 2 && t[1][0] == '!') return std::string_view(t[1]).substr(1);
    return {};
  }
  return {};
}

bool HasEmptyElement(std::string_view set) {
  const std::string_view inside = set.substr(1, set.size() - 2);
  return inside.empty() || inside.front() == '|' || inside.back() == '|' || inside.find("||") != std::string_view::npos;
}

// The warning about literal `text` as the first argument of `name`, or empty.
std::string Problem(std::string_view name, std::string_view text) {
  if (text.size() < 2 || text[0] != '\'') return {};
  if (name == "match") {
    const std::string why = RegexProblem(text.substr(1, text.size() - 2));
    return why.empty() ? why : "the regular expression " + std::string(text) + " of `match` does not compile: " + why;
  }
  if (HasEmptyElement(text))
    return "the set " + std::string(text) + " of `" + std::string(name) +
           "` has an empty element: the call fails when it runs (a set is written '\xE0|\xE1|\xE2')";
  return {};
}

}  // namespace

std::vector<Diagnostic> RuleLiteralWarnings(const CParser& loaded) {
  // The builtins whose first argument, a text, is a regular expression or a set.
  static const std::set<std::string_view> kChecked = {"@match", "@formin", "@lemmain"};
  std::vector<Diagnostic> out;
  std::set<std::pair<int, std::string>> seen;
  const std::vector<Statement>& statements = loaded.m_Statements;
  for (size_t q = 0; q < statements.size(); ++q) {
    const std::vector<std::string>& t = statements[q].m_Tokens;
    for (size_t i = 0; i + 1 < t.size(); ++i) {
      if (!kChecked.count(t[i]) || t[i + 1].size() < 2 || t[i + 1][0] != '$') continue;
      const int f = loaded.FindFunction(t[i].substr(1));
      if (f < 0 || loaded.m_Functions[f].m_Builtin != 1) continue;  // the script's own function
      const std::string_view literal = LiteralOf(statements, q, t[i + 1]);
      std::string problem = Problem(std::string_view(t[i]).substr(1), literal);
      if (problem.empty() || !seen.insert({statements[q].m_Line, problem}).second) continue;
      out.push_back({statements[q].m_Line, std::move(problem)});
    }
  }
  return out;
}

}  // namespace vesk
