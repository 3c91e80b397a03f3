// The warnings before a run (engine/warnings.h) with the script's pattern
// literals checked against the data set's types.par, for both front ends.
#pragma once

#include <string>
#include <vector>

#include "engine/diagnostics.h"

namespace vesk {
class CParser;
}

namespace vesk::workbench {

// The warnings about a script loaded without error. Patterns are read with
// the parser's analysis object when it has one, else with the types.par of
// `data_dir`; without a types.par they are not checked.
std::vector<Diagnostic> LoadedScriptWarnings(const CParser& loaded, const std::string& data_dir);

}  // namespace vesk::workbench
