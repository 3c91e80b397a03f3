// The tables of the loaded program: the system entries InitTables puts in,
// and how loading extends the tables (functions, scopes, temporaries,
// labels and parameters).
#include <gtest/gtest.h>

#include "engine/system_entries.h"
#include "loader_util.h"

namespace vesk::loader_test {
namespace {

// A function entry as "name result builtin line (types) (names)".
std::string ShowFunction(const Function& f) {
  std::string shown = f.m_Name + " " + std::to_string(f.m_ResultType) + " " + std::to_string(f.m_Builtin) + " " +
                      std::to_string(f.m_Line) + " (";
  for (size_t i = 0; i < f.m_ParamTypes.size(); ++i) shown += (i ? "," : "") + std::to_string(f.m_ParamTypes[i]);
  shown += ") (";
  for (size_t i = 0; i < f.m_ParamNames.size(); ++i) shown += (i ? "," : "") + f.m_ParamNames[i];
  return shown + ")";
}

// A variable entry as "name type scope count value".
std::string ShowVariable(const Variable& v) {
  return v.m_Name + " " + std::to_string(v.m_Type) + " " + v.m_Scope + " " + std::to_string(v.m_Count) + " " +
         v.m_Value;
}

TEST(LoaderTables, SystemEntries) {
  Loaded loaded = Load("");
  const CParser& p = *loaded.parser;
  EXPECT_EQ(p.m_TypeNames, (std::vector<std::string>{"int", "bool3", "string", "ling", "label", "void"}));
  const std::vector<std::string> expected = {
      "end 4 1 0 (-1) ()",       "print 4 1 0 (-1) ()",      "stop 4 1 0 () ()",         "if1 4 1 0 (1) ()",
      "if2 4 1 0 (1) ()",        "main 0 1 0 () ()",         "while 4 1 0 (1) ()",       "while3 4 1 0 (1) ()",
      "endwhile 4 1 0 () ()",    "goto 4 1 0 (5) ()",        "endif 4 1 0 () ()",        "find 0 1 0 (0,0,0,3) ()",
      "check 1 1 0 (0,3) ()",    "sinhro 1 1 0 () ()",       "del 4 1 0 () ()",          "left 4 1 0 () ()",
      "right 4 1 0 () ()",       "loadlist 4 1 0 () ()",     "findinlist 1 1 0 () ()",   "place 4 1 0 () ()",
      "getnow 0 1 0 () ()",      "getword 2 1 0 () ()",      "getsent 2 1 0 () ()",      "loadsent 1 1 0 () ()",
      "creategroup 0 1 0 () ()", "addtogroup 1 1 0 () ()",   "settypegroup 0 1 0 () ()", "delgroup 0 1 0 () ()",
      "unitedgroup 0 1 0 () ()", "setmaingroup 0 1 0 () ()", "setpargroup 0 1 0 () ()",  "outveskax 4 1 0 () ()",
  };
  ASSERT_EQ(p.m_Functions.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(ShowFunction(p.m_Functions[i]), expected[i]);
  ASSERT_EQ(p.m_Variables.size(), 10u);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(ShowVariable(p.m_Variables[i]), "_" + std::to_string(i + 1) + " 4 main 0 ");
  EXPECT_EQ(p.m_Scope, "global");
}

// A rule library builtin is entered in the function table at its first
// call, after the entries before it, once; the others never; with the
// library off, the call is an unknown function as it always was.
TEST(LoaderTables, LibraryNamesAreEnteredWhenCalled) {
  Loaded loaded =
      Load(Script({"int f(int x)", "end(x)", "main()", "bool3 b", "b=not(#2)", "b=and(not(b),#1)", "print(f(1))"}));
  ASSERT_EQ(loaded.result, -1) << loaded.parser->m_LoadCause.text;
  const CParser& p = *loaded.parser;
  const size_t system = static_cast<size_t>(kSystemEntryCount);
  ASSERT_EQ(p.m_Functions.size(), system + 3);
  EXPECT_EQ(p.m_Functions[system].m_Name, "f");
  EXPECT_EQ(ShowFunction(p.m_Functions[system + 1]), "not 1 1 0 (1) ()");
  EXPECT_EQ(ShowFunction(p.m_Functions[system + 2]), "and 1 1 0 (1,1,1,1) ()");
  EXPECT_LT(p.FindFunction("remove"), 0);
  EXPECT_EQ(StatementsOf(p, 4), "1: %_1 !#2 ; 1: %b @not $_1");

  const std::string text = Script({"main()", "print(not(#2))"});
  auto off = std::make_unique<CParser>(text, static_cast<int>(text.size()), "", nullptr, "");
  off->m_RuleLibrary = false;
  off->InitTables();
  EXPECT_EQ(off->CheckPass(), 1);
  EXPECT_NE(off->m_LoadCause.text.find("unknown function `not`"), std::string::npos) << off->m_LoadCause.text;
}

// What loading leaves in the tables after a script: the entries appended
// after the system ones, and the scope the pass ends in.
TEST(LoaderTables, WhatLoadingEnters) {
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    std::vector<std::string> functions;  // entries after the 32 system ones
    std::vector<std::string> variables;  // entries after main's ten temporaries,
                                         // temporaries of functions left out
    const char* scope;
  };
  const Case cases[] = {
      {"a user function, its parameters and its line",
       {"", "int h(int a,string b)", "end(a)", "main()"},
       {"h 0 0 1 (0,2) (%a,%b)"},
       {"a 0 h 0 ", "b 2 h 0 "},
       "main"},
      {"a keyword's name adds no function but switches the scope; the last "
       "entry takes the parameters",
       {"int print(bool3 a)", "int z"},
       {},
       {"a 1 print 0 ", "z 0 print 0 "},
       "print"},
      {"an earlier function's name, defined again",
       {"int h()", "string h(int a)"},
       {"h 0 0 0 (0) (%a)"},
       {"a 0 h 0 "},
       "h"},
      {"a variable declared twice in one function is entered once",
       {"int x", "string x", "int h()", "int x", "main()", "int x", "bool3 x"},
       {"h 0 0 2 () ()"},
       {"x 0 global 0 ", "x 0 h 0 ", "x 0 main 0 "},
       "main"},
      {"a name with a leading _ keeps its (empty) scope",
       {"main()", "int _q", "int _q"},
       {},
       {"_q 0  0 ", "_q 0  0 "},
       "main"},
      {"a label is also a variable of type void named after it",
       {"main()", "@again:", "@two words:"},
       {},
       {"again 5 main 0 again", "two words 5 main 0 two words"},
       "main"},
      {"a name operand ending a line is entered in the current function",
       {"int g", "int h()", "string s", "s=g"},
       {"h 0 0 1 () ()"},
       {"g 0 global 0 ", "s 2 h 0 ", "g 2 h 0 "},
       "h"},
      {"arrays get their count, even the last entry of another name",
       {"main()", "int w[2]", "string w[3]"},
       {},
       {"w 0 main 3 "},
       "main"},
  };
  for (const Case& c : cases) {
    Loaded loaded = Load(Script(c.lines));
    ASSERT_EQ(loaded.result, -1) << c.what;
    const CParser& p = *loaded.parser;
    std::vector<std::string> functions, variables;
    for (size_t i = 32; i < p.m_Functions.size(); ++i) functions.push_back(ShowFunction(p.m_Functions[i]));
    for (size_t i = 10; i < p.m_Variables.size(); ++i) {
      const Variable& v = p.m_Variables[i];
      if (v.m_Type == kTypeLabel && v.m_Name.size() > 1 && v.m_Name[0] == '_' && v.m_Scope != "") continue;
      variables.push_back(ShowVariable(v));
    }
    EXPECT_EQ(functions, c.functions) << c.what;
    EXPECT_EQ(variables, c.variables) << c.what;
    EXPECT_EQ(p.m_Scope, c.scope) << c.what;
  }
}

// FindVariable sees the current function's entries and the global ones,
// whichever comes first in the table.
TEST(LoaderTables, VisibleNames) {
  Loaded loaded = Load(Script({"int g", "int h()", "string g", "int l", "main()", "int m"}));
  ASSERT_EQ(loaded.result, -1);
  CParser& p = *loaded.parser;
  struct Case {
    const char* scope;
    const char* name;
    const char* found;  // "name type scope", or "-"
  };
  const Case cases[] = {
      {"h", "g", "g 0 global"},  // the global one was declared first
      {"h", "l", "l 0 h"},      {"main", "l", "-"},   {"main", "_1", "_1 4 main"},
      {"global", "_1", "-"},  // main's temporaries are owned by main
      {"h", "_1", "_1 4 h"},    {"global", "m", "-"}, {"main", "", "-"},
  };
  for (const Case& c : cases) {
    p.m_Scope = c.scope;
    const int at = p.FindVariable(c.name);
    const std::string found = at < 0 ? "-"
                                     : p.m_Variables[at].m_Name + " " + std::to_string(p.m_Variables[at].m_Type) + " " +
                                           p.m_Variables[at].m_Scope;
    EXPECT_EQ(found, c.found) << c.scope << " " << c.name;
  }
  EXPECT_EQ(p.FindFunction("h"), 32);
  EXPECT_EQ(p.FindFunction("Print"), -1);
  EXPECT_EQ(p.FindType("void"), 5);
  EXPECT_EQ(p.FindType("Int"), -1);
  EXPECT_EQ(p.FindLabel("x"), -1);
}

}  // namespace
}  // namespace vesk::loader_test
