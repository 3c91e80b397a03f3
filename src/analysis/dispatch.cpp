// The builtin dispatcher: one table of name → operation, compared in order,
// names matched as whole byte strings.
#include "analysis/veskax.h"
#include "graphematics/memory_budget.h"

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

}  // namespace

// Empties the result, runs the first builtin whose name equals `name` and
// returns its result: nonzero for success, 0 for failure (a name that no
// builtin has included). A builtin that fails leaves the result empty.
int CVeskax::Dispatch(std::string name, std::vector<std::string> args) {
  m_Result.clear();
  for (const Builtin& builtin : kBuiltins) {
    if (builtin.name != name) continue;
    const int ok = (this->*builtin.run)(args);
    if (!ok) m_Result.clear();
    // The interpreter copies the result into a variable and its value list.
    memory_budget::Grow(m_Result.size() * 3);
    return ok;
  }
  return 0;
}

}  // namespace vesk
