// The lines of the debug view and the output view.
#include <gtest/gtest.h>

#include "engine/debug_view.h"

namespace vesk {
namespace {

TEST(ExecDebugView, VisibleVariablesSortedTemporariesApartArraysByElement) {
  // Each row gives name, type, value, scope, element count and elements. The rows are out of order
  // and repeat _1 in two scopes, so both sorting and scope selection show in the results.
  const std::vector<Variable> table = {
      {"zeta", kTypeInt, "1", "global", 0, {}},
      {"_1", kTypeLabel, "#2", "f", 0, {}},
      {"b", kTypeString, "'x'", "f", 0, {}},
      {"caller", kTypeInt, "5", "main", 0, {}},
      {"_1", kTypeLabel, "9", "main", 0, {}},
      {"arr", kTypeInt, "ignored", "f", 3, {"4", "5", "6"}},
      {"a", kTypeBool3, "", "f", 0, {}},
      {"_10", kTypeLabel, "", "f", 0, {}},
      {"g", kTypeString, "", "global", 2, {"''", "'y'"}},
  };
  DebugView view = BuildDebugView(table, "f");
  EXPECT_EQ(view.m_Named, (std::vector<std::string>{"a=", "b='x'", "zeta=1"}));
  // The order is that of the whole line, not of the bare name: after the shared "_1", the '0' of
  // "_10=" sorts before the '=' of "_1=#2".
  EXPECT_EQ(view.m_Temporaries, (std::vector<std::string>{"_10=", "_1=#2"}));
  // An array appears by its elements alone; its own value, "ignored", is in no list.
  EXPECT_EQ(view.m_Elements, (std::vector<std::string>{"arr[0]=4", "arr[1]=5", "arr[2]=6", "g[0]=''", "g[1]='y'"}));
  EXPECT_EQ(DebugViewLines(view), (std::vector<std::string>{"a=", "b='x'", "zeta=1", "_10=", "_1=#2", "arr[0]=4",
                                                            "arr[1]=5", "arr[2]=6", "g[0]=''", "g[1]='y'"}));
  // From main the globals stay, f's variables go, and _1 is main's 9 instead of f's #2.
  EXPECT_EQ(DebugViewLines(BuildDebugView(table, "main")),
            (std::vector<std::string>{"caller=5", "zeta=1", "_1=9", "g[0]=''", "g[1]='y'"}));
}

// As printed: an unassigned int shows 0 and an unassigned bool3 #0, as
// print gives them; a string or label stays empty, an assigned value as it is.
TEST(ExecDebugView, UnassignedNumbersAsPrinted) {
  const std::vector<Variable> table = {
      {"n", kTypeInt, "", "f", 0, {}},  {"b", kTypeBool3, "", "f", 0, {}}, {"s", kTypeString, "", "f", 0, {}},
      {"m", kTypeInt, "7", "f", 0, {}}, {"_1", kTypeInt, "", "f", 0, {}},
  };
  const DebugView view = BuildDebugView(table, "f", true);
  EXPECT_EQ(view.m_Named, (std::vector<std::string>{"b=#0", "m=7", "n=0", "s="}));
  // Temporaries get the same filling as named variables.
  EXPECT_EQ(view.m_Temporaries, (std::vector<std::string>{"_1=0"}));
  // Without the third argument unassigned numbers stay empty.
  EXPECT_EQ(BuildDebugView(table, "f").m_Named, (std::vector<std::string>{"b=", "m=7", "n=", "s="}));
}

TEST(ExecDebugView, OutputViewKeepsPrintOrder) {
  // Unsorted with a blank line inside, so sorting or dropping empty lines would fail the
  // comparison.
  const std::vector<std::string> lines = {"b", "a", "", "c"};
  EXPECT_EQ(OutputViewLines(lines), lines);
}

}  // namespace
}  // namespace vesk
