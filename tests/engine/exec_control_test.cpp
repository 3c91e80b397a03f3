// The interpreter's control state: Stop and Break between statements, the
// loop stack and loop markers after jumps and returns, the call stack after
// a run.
#include <gtest/gtest.h>

#include "exec_util.h"

namespace vesk::exec_test {
namespace {

const std::vector<std::string> kEndless = {"main()", "int i", "i=0", "while(1==1)", "i=i+1", "endwhile()"};

TEST(ExecControl, StopEndsAnEndlessLoop) {
  auto p = Loaded(kEndless);
  int calls = 0;
  p->m_HookEvery = 50;
  p->m_Hook = [&] {
    if (++calls == 100) p->m_Stop = true;
  };
  bool shown = false;
  p->m_ShowVariables = [&](CParser::DebugReason) { shown = true; };
  EXPECT_EQ(p->Execute(), CParser::kExecuteStopped);
  EXPECT_EQ(calls, 100);
  EXPECT_FALSE(shown);
  EXPECT_TRUE(p->m_PrintLines.empty());
}

TEST(ExecControl, BreakShowsTheVariablesAndTheRunGoesOn) {
  auto p = Loaded({"main()", "int i", "i=0", "while(i<1000)", "i=i+1", "endwhile()", "print(i)"});
  p->m_HookEvery = 1;
  p->m_Hook = [&] {
    if (p->m_Variables[p->FindVariable("i")].m_Value == "500") p->m_Break = true;
  };
  std::vector<CParser::DebugReason> shown;
  p->m_ShowVariables = [&](CParser::DebugReason why) { shown.push_back(why); };
  EXPECT_EQ(p->Execute(), -1);
  // i stays 500 for the four statements of one turn of the loop.
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown[0], CParser::DebugReason::kBreak);
  EXPECT_FALSE(p->m_Break);
  EXPECT_EQ(p->m_PrintLines, (std::vector<std::string>{"1000"}));
}

// A run stopped with a Break still pending (both asked for at once) leaves
// neither flag set: a later run on the same parser shows no debug view it
// was never asked for.
TEST(ExecControl, ARunStoppedWithABreakPendingLeavesNothingForTheNext) {
  auto p = Loaded(kEndless);
  int calls = 0;
  p->m_Hook = [&] {
    if (++calls == 3) {
      p->m_Stop = true;
      p->m_Break = true;
    }
  };
  std::vector<CParser::DebugReason> shown;
  p->m_ShowVariables = [&](CParser::DebugReason why) { shown.push_back(why); };
  EXPECT_EQ(p->Execute(), CParser::kExecuteStopped);
  EXPECT_FALSE(p->m_Break);
  EXPECT_FALSE(p->m_Stop);
  calls = 0;
  EXPECT_EQ(p->Execute(), CParser::kExecuteStopped);  // stopped again at the third call
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(calls, 3);
}

TEST(ExecControl, StopStatementShowsTheVariables) {
  auto p = Loaded({"main()", "stop()", "stop()"});
  int stops = 0;
  p->m_ShowVariables = [&](CParser::DebugReason why) { stops += why == CParser::DebugReason::kStop; };
  EXPECT_EQ(p->Execute(), -1);
  EXPECT_EQ(stops, 2);
}

// A Break asked for while the variables are shown (a step) shows them
// again before the next statement; each time the statement the run stands
// at is known.
TEST(ExecControl, BreakDuringTheViewStepsOneStatement) {
  auto p = Loaded({"main()", "int a=1", "stop()", "a=2", "a=3", "print(a)"});
  std::vector<int> lines;
  p->m_ShowVariables = [&](CParser::DebugReason) {
    lines.push_back(p->m_Statements[p->m_DebugStatement].m_Line);
    if (lines.size() < 3) p->m_Break = true;
  };
  EXPECT_EQ(p->Execute(), -1);
  EXPECT_EQ(lines, (std::vector<int>{2, 3, 4}));
  EXPECT_EQ(p->m_PrintLines, (std::vector<std::string>{"3"}));
}

// Loops left by goto, by end and by their condition leave no loop-stack
// entry and no running marker behind, however often they are entered.
TEST(ExecControl, LoopsLeftByGotoAndEndAreReset) {
  auto p = Loaded({
      "int f(int n)", "int i",       "i=0",         "while(i<10)",   "i=i+1",   "if1(i==n)",      "end(i)",
      "endif()",      "endwhile()",  "end(i)",      "main()",        "int k",   "int x",          "k=0",
      "@magain:",     "x=f(2)+f(3)", "while(k<10)", "while(#2==#2)", "k=k+1",   "goto(mout)",     "endwhile()",
      "endwhile()",   "@mout:",      "if1(k<3)",    "goto(magain)",  "endif()", "print(x,' ',k)",
  });
  EXPECT_EQ(p->Execute(), -1);
  EXPECT_EQ(p->m_PrintLines, (std::vector<std::string>{"5 3"}));
  EXPECT_TRUE(p->m_WhileStack.empty());
  EXPECT_TRUE(p->m_CallStack.empty());
  EXPECT_TRUE(p->m_SavedValues.empty());
  EXPECT_TRUE(p->m_SavedArgs.empty());
  for (const Statement& s : p->m_Statements)
    if (!s.m_Tokens.empty()) {
      EXPECT_NE(s.m_Tokens[0], "@while3");
    }
}

// The interpreter never looks past the program: blocks without their end
// run the program past its last statement, which ends it normally.
TEST(ExecControl, UnclosedBlocksEndTheProgram) {
  for (auto lines : std::vector<std::vector<std::string>>{{"main()", "print('a')", "if1(#0)", "print('b')"},
                                                          {"main()", "print('a')", "while(#0)", "print('b')"}}) {
    auto p = Loaded(lines);
    EXPECT_EQ(p->Execute(), -1);
    EXPECT_EQ(p->m_PrintLines, (std::vector<std::string>{"a"}));
  }
}

// Running into a function's definition from the main program (without a
// call) keeps the main program's scope, so its end ends the run normally.
TEST(ExecControl, FallingIntoAFunctionStaysInMain) {
  auto p = Loaded({"main()", "print('a')", "int f()", "print('b')", "end()", "print('c')"});
  EXPECT_EQ(p->Execute(), -1);
  EXPECT_EQ(p->m_PrintLines, (std::vector<std::string>{"a", "b"}));
}

// Programs of arbitrary statements (not what loading makes, but what a
// damaged program could hold) run without reading outside the program or
// the tables; Stop bounds the endless ones.
TEST(ExecControl, ArbitraryStatementsStayInsideTheProgram) {
  const std::vector<std::string> tokens = {"@main",     "@print", "@end",   "@if1",    "@if2",    "@while", "@while3",
                                           "@endwhile", "@goto",  "@endif", "@stop",   "@getnow", "@f",     "@nosuch",
                                           "%x",        "%a",     "%_1",    "%nosuch", "$_1",     "$x",     "$a",
                                           "$nosuch",   "!5",     "!'s'",   "!#2",     "!\"\"",   "+",      "-",
                                           "==",        "!=",     "<",      "%",       "$",       "@",      "!",
                                           "",          "mfoo"};
  unsigned seed = 12345;
  auto next = [&seed](unsigned n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % n;
  };
  for (int program = 0; program < 300; ++program) {
    auto p = Loaded({"int f(int q)", "@mfoo:", "end(q)", "main()", "int x", "int a[2]"});
    const int loaded = static_cast<int>(p->m_Statements.size());
    const int extra = 1 + static_cast<int>(next(12));
    for (int s = 0; s < extra; ++s) {
      Statement st;
      st.m_Line = p->m_Statements.back().m_Line + static_cast<int>(next(2));
      st.m_Kind = static_cast<int>(next(5)) - 1;
      for (unsigned t = next(5); t > 0; --t) st.m_Tokens.push_back(tokens[next(tokens.size())]);
      p->m_Statements.push_back(st);
    }
    int calls = 0;
    p->m_HookEvery = 1;
    p->m_Hook = [&] {
      if (++calls > 2000) p->m_Stop = true;
    };
    const int rc = p->Execute();
    EXPECT_TRUE(rc == -1 || rc == CParser::kExecuteStopped || (rc >= 0 && rc <= loaded + extra))
        << "program " << program << " gave " << rc;
  }
}

// A callback may change a variable's text between statements (the debug
// view edits values); the statements after it read the new text, and an
// assignment of the value the variable had before the change writes it
// again.
TEST(ExecControl, TextsChangedByACallbackAreReadAgain) {
  auto set = [](CParser& p, const char* name, const char* text) { p.m_Variables[p.FindVariable(name)].m_Value = text; };
  {  // in the debug view
    auto p = Loaded({"main()", "int i", "string s", "i=5", "s='a'", "stop()", "print(i,s)", "i=5", "s='a'",
                     "print(i,s)", "stop()", "i=i+1", "print(i)"});
    p->m_ShowVariables = [&](CParser::DebugReason) {
      set(*p, "i", "7");
      set(*p, "s", "'b'");
    };
    EXPECT_EQ(p->Execute(), -1);
    EXPECT_EQ(p->m_PrintLines, (std::vector<std::string>{"7b", "5a", "8"}));
  }
  {  // in the hook
    auto p = Loaded({"main()", "int i", "i=5", "i=5", "print(i)", "i=i+1", "print(i)"});
    int changes = 0;
    p->m_HookEvery = 1;
    p->m_Hook = [&] {
      const std::string& i = p->m_Variables[p->FindVariable("i")].m_Value;
      if ((changes == 0 && i == "5") || (changes == 1 && p->m_PrintLines.size() == 1)) {
        set(*p, "i", changes == 0 ? "7" : "40");
        ++changes;
      }
    };
    EXPECT_EQ(p->Execute(), -1);
    EXPECT_EQ(p->m_PrintLines, (std::vector<std::string>{"5", "41"}));
  }
}

// What a front end reads of the current function: the running one while
// the run goes (from inside a callback), and the one the run ended in, with
// the arguments of its last call, once Execute has returned.
TEST(ExecControl, TheCurrentFunctionIsTheRunningOneAndStaysAfterTheRun) {
  const std::vector<std::string> script = {"int f(int n)", "int y",  "y=n+1",  "stop()", "end(y)",  "main()",
                                           "int x",        "x=f(2)", "stop()", "f(3)",   "print(x)"};
  {
    auto p = Loaded(script);
    std::vector<std::string> shown;
    p->m_ShowVariables = [&](CParser::DebugReason) { shown.push_back(p->Scope()); };
    EXPECT_EQ(p->Execute(), -1);
    EXPECT_EQ(shown, (std::vector<std::string>{"f", "main", "f"}));
    EXPECT_EQ(p->Scope(), "main");
    EXPECT_EQ(p->m_Scope, "main");
  }
  {  // stopped as f(3) starts
    auto p = Loaded(script);
    p->m_HookEvery = 1;
    int entered = 0;
    std::string before;
    p->m_Hook = [&] {
      if (p->Scope() == "f" && before != "f" && ++entered == 2) p->m_Stop = true;
      before = p->Scope();
    };
    EXPECT_EQ(p->Execute(), CParser::kExecuteStopped);
    EXPECT_EQ(p->m_Scope, "f");
    EXPECT_EQ(p->m_Args, (std::vector<std::string>{"3"}));
  }
}

}  // namespace
}  // namespace vesk::exec_test
