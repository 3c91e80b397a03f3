#include "workbench/script_warnings.h"

#include <memory>

#include "analysis/veskax.h"
#include "engine/parser.h"
#include "engine/warnings.h"
#include "workbench/data_load.h"
#include "workbench/encoding.h"
#include "workbench/script_input.h"

namespace vesk::workbench {

std::vector<Diagnostic> LoadedScriptWarnings(const CParser& loaded, const CVeskax* tables) {
  if (!tables || tables->m_ParTypes.empty()) return ScriptWarnings(loaded);
  return ScriptWarnings(loaded, [tables](std::string_view text) { return tables->PatternProblems(text); });
}

std::vector<Diagnostic> LoadedScriptWarnings(const CParser& loaded, const std::string& data_dir) {
  if (const auto* own = dynamic_cast<const CVeskax*>(loaded.m_Veskax.get())) return LoadedScriptWarnings(loaded, own);
  const DataLoad data = LoadData(data_dir, DataPart::kTables);  // types.par and the lists only
  return LoadedScriptWarnings(loaded, data.error ? nullptr : data.tables.get());
}

ScriptCheck CheckScript(const ScriptText& script, const std::string& data_dir) {
  ScriptCheck check;
  const DataLoad data = LoadData(data_dir, DataPart::kTables);
  if (data.error) check.data_error = data.error->path + ": " + data.error->cause;
  // No corpus and no analysis object: loading needs neither.
  CParser parser(script.cp1251, static_cast<int>(script.cp1251.size()), "", nullptr, "");
  check.line = LoadScript(parser, script);
  if (check.line < 0) {
    check.warnings = LoadedScriptWarnings(parser, data.error ? nullptr : data.tables.get());
    return check;
  }
  check.cause = check.line == script.refused_line ? script.refusal : Cp1251ToUtf8(parser.m_LoadCause.text);
  return check;
}

}  // namespace vesk::workbench
