// Warnings before a run about the literal arguments of the rule library's
// builtins that can never work: a regular expression of "match" that does
// not compile (the library's message and the column), a set of forms or
// lemmas ('а|б|в') with an empty element. Each would stop the run when the
// call is made.
#pragma once

#include <vector>

#include "engine/diagnostics.h"

namespace vesk {

class CParser;

std::vector<Diagnostic> RuleLiteralWarnings(const CParser& loaded);

}  // namespace vesk
