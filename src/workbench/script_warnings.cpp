#include "workbench/script_warnings.h"

#include <algorithm>
#include <memory>

#include "analysis/all_words.h"
#include "analysis/rule_warnings.h"
#include "analysis/veskax.h"
#include "engine/parser.h"
#include "engine/warnings.h"
#include "workbench/data_load.h"
#include "workbench/encoding.h"
#include "workbench/script_input.h"

namespace vesk::workbench {

namespace {

// A problem that names a value of the readings of all words (`VALUE`, code
// page 1251) says where that value is known.
void HintAllWords(std::string& problem) {
  for (int kind : {all_words::kUnknownWord, all_words::kLatinWord, all_words::kNumber, all_words::kMixedWord}) {
    if (problem.find('`' + std::string(all_words::NameOf(kind)) + '`') == std::string::npos) continue;
    problem += " (a value of the readings of all words: vesk run --all-words, or Run > All words in the editor)";
    return;
  }
}

// The engine's warnings and those about the rule library's literals, by line.
std::vector<Diagnostic> WithRuleWarnings(std::vector<Diagnostic> warnings, const CParser& loaded) {
  std::vector<Diagnostic> rules = RuleLiteralWarnings(loaded);
  if (rules.empty()) return warnings;
  warnings.insert(warnings.end(), rules.begin(), rules.end());
  std::stable_sort(warnings.begin(), warnings.end(),
                   [](const Diagnostic& a, const Diagnostic& b) { return a.line < b.line; });
  return warnings;
}

std::vector<Diagnostic> WarningsOf(const CParser& loaded, CVeskax* tables, bool all_words) {
  if (!tables || tables->m_ParTypes.empty()) return ScriptWarnings(loaded);
  if (all_words && !tables->AllWords()) tables->SetAllWords();
  const bool known = tables->AllWords();
  return ScriptWarnings(loaded, [tables, known](std::string_view text) {
    std::vector<std::string> problems = tables->PatternProblems(text);
    if (!known)
      for (std::string& problem : problems) HintAllWords(problem);
    return problems;
  });
}

}  // namespace

// Each warning located in its file (the script, or a file of shared
// functions).
std::vector<Diagnostic> LoadedScriptWarnings(const CParser& loaded, CVeskax* tables, bool all_words) {
  std::vector<Diagnostic> warnings = WithRuleWarnings(WarningsOf(loaded, tables, all_words), loaded);
  for (Diagnostic& warning : warnings) warning = loaded.m_Sources.Locate(std::move(warning));
  return warnings;
}

std::vector<Diagnostic> LoadedScriptWarnings(const CParser& loaded, const std::string& data_dir, bool all_words) {
  // A parser built without a run context (the tests, a front end's own).
  return LoadedScriptWarnings(loaded, dynamic_cast<CVeskax*>(loaded.m_Veskax.get()), data_dir, all_words);
}

std::vector<Diagnostic> LoadedScriptWarnings(const CParser& loaded, CVeskax* own, const std::string& data_dir,
                                             bool all_words) {
  if (own) return LoadedScriptWarnings(loaded, own, all_words);
  DataLoad data = LoadData(data_dir, DataPart::kTables);  // types.par and the lists only
  return LoadedScriptWarnings(loaded, data.error ? nullptr : data.tables.get(), all_words);
}

ScriptCheck CheckScript(const ScriptText& script, const std::string& data_dir, bool all_words) {
  ScriptCheck check;
  DataLoad data = LoadData(data_dir, DataPart::kTables);
  if (data.error) check.data_error = data.error->path + ": " + data.error->cause;
  // No corpus and no analysis object: loading needs neither.
  CParser parser(script.cp1251, static_cast<int>(script.cp1251.size()), "", nullptr, "");
  check.line = LoadScript(parser, script);
  if (check.line < 0) {
    check.warnings = LoadedScriptWarnings(parser, data.error ? nullptr : data.tables.get(), all_words);
    return check;
  }
  check.cause = check.line == script.refused_line ? script.refusal : Cp1251ToUtf8(parser.m_LoadCause.text);
  if (!parser.m_LoadCause.file.empty()) {
    check.cause_file = SharedFilePath(script.sources, parser.m_LoadCause.file);
    check.cause_line = parser.m_LoadCause.line;
  }
  return check;
}

}  // namespace vesk::workbench
