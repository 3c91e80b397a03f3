#include "workbench/script_warnings.h"

#include <memory>

#include "analysis/veskax.h"
#include "engine/parser.h"
#include "engine/warnings.h"
#include "workbench/encoding.h"
#include "workbench/script_input.h"

namespace vesk::workbench {

std::vector<Diagnostic> LoadedScriptWarnings(const CParser& loaded, const std::string& data_dir) {
  const CVeskax* patterns = dynamic_cast<const CVeskax*>(loaded.m_Veskax.get());
  std::unique_ptr<CVeskax> own;
  if (!patterns) {
    own = std::make_unique<CVeskax>(std::string_view(), data_dir);  // types.par and the lists only
    patterns = own.get();
  }
  std::vector<Diagnostic> warnings =
      patterns->m_ParTypes.empty()
          ? ScriptWarnings(loaded)
          : ScriptWarnings(loaded, [patterns](std::string_view text) { return patterns->PatternProblems(text); });
  for (Diagnostic& warning : warnings) warning = loaded.m_Sources.Locate(std::move(warning));
  return warnings;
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
  if (!parser.m_LoadCause.file.empty()) {
    check.cause_file = SharedFilePath(script.sources, parser.m_LoadCause.file);
    check.cause_line = parser.m_LoadCause.line;
  }
  return check;
}

}  // namespace vesk::workbench
