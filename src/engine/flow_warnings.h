// Warnings about the flow of a function (engine/warnings.h lists them all):
//
//   blocks     an if1/if2/while/while3 without its endif/endwhile in the
//              same function, or an endif/endwhile that closes nothing
//   unset      a name of a declaration of several names that is read
//              before anything is assigned to it (such a declaration sets
//              none of its names, not even to the type's default)
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/diagnostics.h"
#include "engine/parser.h"

namespace vesk {

struct FlowContext {
  const CParser& parser;
  const std::vector<std::string>& scopes;  // per statement (StatementScopes)
  // The variable a name stands for in a function, or -1.
  std::function<int(const std::string& name, const std::string& scope)> resolve;
};

void BlockWarnings(const FlowContext& context, std::vector<Diagnostic>& out);
void UnsetWarnings(const FlowContext& context, std::vector<Diagnostic>& out);

}  // namespace vesk
