#include "workbench/script_warnings.h"

#include <memory>

#include "analysis/veskax.h"
#include "engine/warnings.h"

namespace vesk::workbench {

std::vector<Diagnostic> LoadedScriptWarnings(const CParser& loaded, const std::string& data_dir) {
  const CVeskax* patterns = dynamic_cast<const CVeskax*>(loaded.m_Veskax.get());
  std::unique_ptr<CVeskax> own;
  if (!patterns) {
    own = std::make_unique<CVeskax>(std::string_view(), data_dir);  // types.par and the lists only
    patterns = own.get();
  }
  if (patterns->m_ParTypes.empty()) return ScriptWarnings(loaded);
  return ScriptWarnings(loaded, [patterns](std::string_view text) { return patterns->PatternProblems(text); });
}

}  // namespace vesk::workbench
