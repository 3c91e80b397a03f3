#include "workbench/script_warnings.h"

#include <algorithm>
#include <memory>

#include "analysis/rule_warnings.h"
#include "analysis/veskax.h"
#include "engine/parser.h"
#include "engine/warnings.h"
#include "workbench/encoding.h"
#include "workbench/script_input.h"

namespace vesk::workbench {

namespace {

// The engine's warnings and those about the rule library's literals, by line.
std::vector<Diagnostic> WithRuleWarnings(std::vector<Diagnostic> warnings, const CParser& loaded) {
  std::vector<Diagnostic> rules = RuleLiteralWarnings(loaded);
  if (rules.empty()) return warnings;
  warnings.insert(warnings.end(), rules.begin(), rules.end());
  std::stable_sort(warnings.begin(), warnings.end(), [](const Diagnostic& a, const Diagnostic& b) { return a.line < b.line; });
  return warnings;
}

}  // namespace

std::vector<Diagnostic> LoadedScriptWarnings(const CParser& loaded, const std::string& data_dir) {
  const CVeskax* patterns = dynamic_cast<const CVeskax*>(loaded.m_Veskax.get());
  std::unique_ptr<CVeskax> own;
  if (!patterns) {
    own = std::make_unique<CVeskax>(std::string_view(), data_dir);  // types.par and the lists only
    patterns = own.get();
  }
  if (patterns->m_ParTypes.empty()) return WithRuleWarnings(ScriptWarnings(loaded), loaded);
  return WithRuleWarnings(
      ScriptWarnings(loaded, [patterns](std::string_view text) { return patterns->PatternProblems(text); }), loaded);
}

ScriptCheck CheckScript(const ScriptText& script, const std::string& data_dir) {
  ScriptCheck check;
  // No corpus and no analysis object: loading needs neither.
  CParser parser(script.cp1251, static_cast<int>(script.cp1251.size()), "", nullptr, "");
  check.line = LoadScript(parser, script);
  if (check.line < 0) {
    check.warnings = LoadedScriptWarnings(parser, data_dir);
    return check;
  }
  check.cause = check.line == script.refused_line ? script.refusal : Cp1251ToUtf8(parser.m_LoadCause.text);
  return check;
}

}  // namespace vesk::workbench
