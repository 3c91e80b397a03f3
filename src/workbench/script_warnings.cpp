#include "workbench/script_warnings.h"

#include <memory>

#include "analysis/all_words.h"
#include "analysis/veskax.h"
#include "engine/parser.h"
#include "engine/warnings.h"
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

}  // namespace

std::vector<Diagnostic> LoadedScriptWarnings(const CParser& loaded, const std::string& data_dir, bool all_words) {
  const CVeskax* patterns = dynamic_cast<const CVeskax*>(loaded.m_Veskax.get());
  std::unique_ptr<CVeskax> own;
  if (!patterns) {
    own = std::make_unique<CVeskax>(std::string_view(), data_dir);  // types.par and the lists only
    if (all_words) own->SetAllWords();
    patterns = own.get();
  }
  if (patterns->m_ParTypes.empty()) return ScriptWarnings(loaded);
  const bool known = all_words || patterns->AllWords();
  return ScriptWarnings(loaded, [patterns, known](std::string_view text) {
    std::vector<std::string> problems = patterns->PatternProblems(text);
    if (!known)
      for (std::string& problem : problems) HintAllWords(problem);
    return problems;
  });
}

ScriptCheck CheckScript(const ScriptText& script, const std::string& data_dir, bool all_words) {
  ScriptCheck check;
  // No corpus and no analysis object: loading needs neither.
  CParser parser(script.cp1251, static_cast<int>(script.cp1251.size()), "", nullptr, "");
  check.line = LoadScript(parser, script);
  if (check.line < 0) {
    check.warnings = LoadedScriptWarnings(parser, data_dir, all_words);
    return check;
  }
  check.cause = check.line == script.refused_line ? script.refusal : Cp1251ToUtf8(parser.m_LoadCause.text);
  return check;
}

}  // namespace vesk::workbench
