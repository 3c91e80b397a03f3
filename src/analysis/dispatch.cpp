// The builtin dispatcher: the operation of each builtin of the system
// entries, found by its position there, and of each builtin of the library
// (rule_table.cpp) by its entry number after them (names are matched as
// whole byte strings when the position is looked up).
#include "analysis/trace_detail.h"

#include <algorithm>

#include "analysis/veskax.h"
#include "base/memory_budget.h"
#include "engine/rule_entries.h"
#include "engine/system_entries.h"

namespace vesk {

namespace {

struct Builtin {
  SystemEntryId entry;
  CVeskax::Handler run;
};

// Every builtin a script can call, in the order of the system entries.
// Arguments, results and failures are documented beside each operation.
constexpr Builtin kBuiltins[] = {
    {kEntryFind, &CVeskax::BuiltinFind},                  // search.cpp
    {kEntryCheck, &CVeskax::BuiltinCheck},                // search.cpp
    {kEntrySinhro, &CVeskax::BuiltinSinhro},              // agreement.cpp
    {kEntryDel, &CVeskax::BuiltinDel},                    // agreement.cpp
    {kEntryLeft, &CVeskax::BuiltinLeft},                  // navigation.cpp
    {kEntryRight, &CVeskax::BuiltinRight},                // navigation.cpp
    {kEntryLoadlist, &CVeskax::BuiltinLoadlist},          // word_lists.cpp
    {kEntryFindinlist, &CVeskax::BuiltinFindinlist},      // word_lists.cpp
    {kEntryPlace, &CVeskax::BuiltinPlace},                // navigation.cpp
    {kEntryGetnow, &CVeskax::BuiltinGetnow},              // navigation.cpp
    {kEntryGetword, &CVeskax::BuiltinGetword},            // navigation.cpp
    {kEntryGetsent, &CVeskax::BuiltinGetsent},            // navigation.cpp
    {kEntryLoadsent, &CVeskax::BuiltinLoadsent},          // navigation.cpp
    {kEntryCreategroup, &CVeskax::BuiltinCreategroup},    // groups.cpp
    {kEntryAddtogroup, &CVeskax::BuiltinAddtogroup},      // groups.cpp
    {kEntrySettypegroup, &CVeskax::BuiltinSettypegroup},  // groups.cpp
    {kEntryDelgroup, &CVeskax::BuiltinDelgroup},          // groups.cpp
    {kEntryUnitedgroup, &CVeskax::BuiltinUnitedgroup},    // groups.cpp
    {kEntrySetmaingroup, &CVeskax::BuiltinSetmaingroup},  // groups.cpp
    {kEntrySetpargroup, &CVeskax::BuiltinSetpargroup},    // groups.cpp
    {kEntryOutveskax, &CVeskax::BuiltinOutveskax},        // output.cpp
};

constexpr bool InStepWithSystemEntries() {
  if (std::size(kBuiltins) != kSystemEntryCount - kFirstBuiltin) return false;
  for (size_t i = 0; i < std::size(kBuiltins); ++i)
    if (kBuiltins[i].entry != kFirstBuiltin + static_cast<int>(i)) return false;
  return true;
}
static_assert(InStepWithSystemEntries(), "one operation per builtin of the system entries, in order");

// "name(arg, arg) failed: why".
std::string FailedCall(std::string_view name, CVeskax::Args args, const std::string& why) {
  std::string call = std::string(name) + "(";
  for (size_t i = 0; i < args.size(); ++i) call += (i ? ", " : "") + args[i];
  return call + ") failed: " + (why.empty() ? "the builtin rejects these arguments" : why);
}

}  // namespace

// Empties the result, runs the builtin named `name` and returns its result:
// nonzero for success, 0 for failure (a name that no builtin has included).
// A builtin that fails leaves the result empty and says why (FailureCause).
int CVeskax::Dispatch(std::string name, std::vector<std::string> args) {
  int entry = SystemEntryIndex(name);
  if (entry < 0 && RuleEntryIndex(name) >= 0) entry = kFirstRuleEntry + RuleEntryIndex(name);
  if (entry < kFirstBuiltin) {
    m_Result.clear();
    m_FailureCause = FailedCall(name, args, "there is no builtin of that name");
    return 0;
  }
  return DispatchEntry(entry, Args(args));
}

// The same by the builtin's position in the system entries. A traced call
// is described to the tracer.
int CVeskax::DispatchEntry(int entry, Args args) {
  if (entry < kFirstBuiltin || entry >= kFirstRuleEntry + kRuleEntryCount) {
    m_Result.clear();
    return 0;
  }
  if (m_Tracer && m_Tracer->Traced()) return DispatchTraced(entry, args);
  return RunBuiltin(entry, args);
}

// The same with what the interpreter knows of the arguments: numbers and
// literal ids the handlers read instead of the texts (NumberArg, ParseArg).
int CVeskax::DispatchKnown(int entry, KnownCall& call) {
  m_ArgTexts = call.args.data();
  m_ArgFacts = call.facts.data();
  m_ArgCount = std::min(call.args.size(), call.facts.size());
  const int ok = CVeskax::DispatchEntry(entry, call.args);
  m_ArgFacts = nullptr;
  m_ArgCount = 0;
  if (ok && call.result) {
    *call.result = m_Result;
    call.result_is_number = m_ResultIsNumber;
    call.result_number = m_ResultNumber;
  }
  return ok;
}

void CVeskax::ProgramCompiled() { ForgetPatternIds(); }

int CVeskax::RunBuiltin(int entry, Args args) {
  m_Result.clear();
  m_ResultIsNumber = false;
  if (!m_FailureCause.empty()) m_FailureCause.clear();
  // (Not kBuiltins[...] in the call itself: GCC 12's bounds check of a
  // subscript inside a member-pointer call reports a wrong index.)
  const Handler run = entry >= kFirstRuleEntry ? RuleHandler(entry - kFirstRuleEntry)
                                               : (std::begin(kBuiltins) + (entry - kFirstBuiltin))->run;
  const int ok = (this->*run)(args);
  if (!ok) {
    m_Result.clear();
    m_ResultIsNumber = false;
    m_FailureCause = FailedCall(EntryName(entry), args, m_Failure);
    m_Failure.clear();
  }
  // The interpreter copies the result into a variable and its value list.
  memory_budget::Grow(m_Result.size() * 3);
  return ok;
}

int CVeskax::DispatchTraced(int entry, Args args) {
  std::vector<char> before(m_Analyses.size());
  for (size_t i = 0; i < m_Analyses.size(); ++i) before[i] = m_Analyses[i].m_Active;
  const int ok = RunBuiltin(entry, args);
  m_Tracer->Detail(ok ? DescribeCall(std::string(EntryName(entry)), args, before) : BuiltinDetail());
  return ok;
}

}  // namespace vesk
