// The operation of each builtin of the library (engine/rule_entries.h), in
// the order of its entries there.
#include "analysis/veskax.h"
#include "engine/rule_entries.h"

namespace vesk {

namespace {

struct RuleBuiltin {
  RuleEntryId entry;
  CVeskax::Handler run;
};

constexpr RuleBuiltin kRuleBuiltins[] = {
    {kRuleRemove, &CVeskax::RuleRemove},    // rule_builtins_readings.cpp
    {kRuleSelect, &CVeskax::RuleSelect},    // rule_builtins_readings.cpp
    {kRuleAt, &CVeskax::RuleAt},            // rule_builtins_context.cpp
    {kRuleAtall, &CVeskax::RuleAtall},      // rule_builtins_context.cpp
    {kRuleNearest, &CVeskax::RuleNearest},  // rule_builtins_context.cpp
    {kRuleFormin, &CVeskax::RuleFormin},    // rule_builtins_forms.cpp
    {kRuleLemmain, &CVeskax::RuleLemmain},  // rule_builtins_forms.cpp
    {kRuleMatch, &CVeskax::RuleMatch},      // rule_builtins_forms.cpp
    {kRuleShape, &CVeskax::RuleShape},      // rule_builtins_forms.cpp
    {kRuleCount, &CVeskax::RuleCount},      // rule_builtins_readings.cpp
    {kRuleLemma, &CVeskax::RuleLemma},      // rule_builtins_readings.cpp
    {kRuleAnd, &CVeskax::RuleAnd},          // rule_builtins_logic.cpp
    {kRuleOr, &CVeskax::RuleOr},            // rule_builtins_logic.cpp
    {kRuleNot, &CVeskax::RuleNot},          // rule_builtins_logic.cpp
    {kRuleSentnum, &CVeskax::RuleSentnum},  // rule_builtins_logic.cpp
};

constexpr bool InStepWithRuleEntries() {
  if (std::size(kRuleBuiltins) != kRuleEntryCount) return false;
  for (size_t i = 0; i < std::size(kRuleBuiltins); ++i)
    if (kRuleBuiltins[i].entry != static_cast<int>(i)) return false;
  return true;
}
static_assert(InStepWithRuleEntries(), "one operation per library entry, in order");

}  // namespace

CVeskax::Handler CVeskax::RuleHandler(int rule) { return (std::begin(kRuleBuiltins) + rule)->run; }

}  // namespace vesk
