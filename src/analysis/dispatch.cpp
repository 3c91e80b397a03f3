// The builtin dispatcher: one table of name → operation, compared in order,
// names matched as whole byte strings.
#include "analysis/trace_detail.h"
#include "analysis/veskax.h"

namespace vesk {

namespace {

struct Builtin {
  std::string_view name;
  int (CVeskax::*run)(const CVeskax::Args&);
};

// Every builtin a script can call. Arguments, results and failures are
// documented beside each operation.
constexpr Builtin kBuiltins[] = {
    {"find", &CVeskax::BuiltinFind},                 // search.cpp
    {"check", &CVeskax::BuiltinCheck},               // search.cpp
    {"sinhro", &CVeskax::BuiltinSinhro},             // agreement.cpp
    {"del", &CVeskax::BuiltinDel},                   // agreement.cpp
    {"left", &CVeskax::BuiltinLeft},                 // navigation.cpp
    {"right", &CVeskax::BuiltinRight},               // navigation.cpp
    {"place", &CVeskax::BuiltinPlace},               // navigation.cpp
    {"getnow", &CVeskax::BuiltinGetnow},             // navigation.cpp
    {"getword", &CVeskax::BuiltinGetword},           // navigation.cpp
    {"getsent", &CVeskax::BuiltinGetsent},           // navigation.cpp
    {"loadsent", &CVeskax::BuiltinLoadsent},         // navigation.cpp
    {"creategroup", &CVeskax::BuiltinCreategroup},   // groups.cpp
    {"addtogroup", &CVeskax::BuiltinAddtogroup},     // groups.cpp
    {"settypegroup", &CVeskax::BuiltinSettypegroup}, // groups.cpp
    {"delgroup", &CVeskax::BuiltinDelgroup},         // groups.cpp
    {"unitedgroup", &CVeskax::BuiltinUnitedgroup},   // groups.cpp
    {"setmaingroup", &CVeskax::BuiltinSetmaingroup}, // groups.cpp
    {"setpargroup", &CVeskax::BuiltinSetpargroup},   // groups.cpp
    {"outveskax", &CVeskax::BuiltinOutveskax},       // output.cpp
    {"loadlist", &CVeskax::BuiltinLoadlist},         // word_lists.cpp
    {"findinlist", &CVeskax::BuiltinFindinlist},     // word_lists.cpp
};

// "name(arg, arg) failed: why".
std::string FailedCall(const std::string& name, const std::vector<std::string>& args, const std::string& why) {
  std::string call = name + "(";
  for (size_t i = 0; i < args.size(); ++i) call += (i ? ", " : "") + args[i];
  return call + ") failed: " + (why.empty() ? "the builtin rejects these arguments" : why);
}

}  // namespace

// Empties the result, runs the first builtin whose name equals `name` and
// returns its result: nonzero for success, 0 for failure (a name that no
// builtin has included). A builtin that fails leaves the result empty and
// says why (FailureCause). A traced call is described to the tracer.
int CVeskax::Dispatch(std::string name, std::vector<std::string> args) {
  if (m_Tracer && m_Tracer->Traced()) return DispatchTraced(name, args);
  return RunBuiltin(name, args);
}

int CVeskax::RunBuiltin(const std::string& name, const Args& args) {
  m_Result.clear();
  if (!m_FailureCause.empty()) m_FailureCause.clear();
  for (const Builtin& builtin : kBuiltins) {
    if (builtin.name != name) continue;
    const int ok = (this->*builtin.run)(args);
    if (!ok) {
      m_Result.clear();
      m_FailureCause = FailedCall(name, args, m_Failure);
      m_Failure.clear();
    }
    return ok;
  }
  m_FailureCause = FailedCall(name, args, "there is no builtin of that name");
  return 0;
}

int CVeskax::DispatchTraced(const std::string& name, const Args& args) {
  std::vector<char> before(m_Analyses.size());
  for (size_t i = 0; i < m_Analyses.size(); ++i) before[i] = m_Analyses[i].m_Active;
  const int ok = RunBuiltin(name, args);
  m_Tracer->Detail(ok ? DescribeCall(name, args, before) : BuiltinDetail());
  return ok;
}

}  // namespace vesk
