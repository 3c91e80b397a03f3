// Hoisting of call arguments and indexes into temporaries, and the replay of
// the generated lines: order, temporaries and line numbers of the statements.
#include <gtest/gtest.h>

#include "loader_util.h"

namespace vesk::loader_test {
namespace {

// Arguments are worked out from the left, and an inner call takes the numbers after the temporary
// it fills. `g(c,d)` goes to _1, so its own arguments take _2 and _3.
TEST(LoaderHoisting, NestedCallsComeFirstAndNumberTheirOwnTemporaries) {
  Loaded loaded = Load(Script(
      {"int f(int p,int q)", "int g(int p,int q)", "main()", "int x", "int b", "int c", "int d", "x=f(g(c,d),b)"}));
  ASSERT_EQ(loaded.result, -1);
  // _2 is used twice: first for `c`, then for `b`. This holds only because `b` is stored after the
  // call of `g` has read _2; stored earlier, it would be overwritten.
  EXPECT_EQ(StatementsOf(*loaded.parser, 7),
            "1: %_2 %c ; 1: %_3 %d ; 1: %_1 @g $_2 $_3 ; 1: %_2 %b ; 1: %x @f $_1 $_2");
  // Every statement of the line carries its number; the next line the next.
  const auto& statements = loaded.parser->m_Statements;
  // Three function lines, four declarations and the five statements of the last line.
  EXPECT_EQ(statements.size(), 3u + 4u + 5u);
}

TEST(LoaderHoisting, CasesOfTheReplay) {
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    int line;
    const char* stored;
  };
  // With one argument per level, print(h(h(p))) needs _1, _2 and _3, and the deepest is stored
  // first, because each call reads the temporary filled just before it.
  const Case cases[] = {
      {"a line without calls is stored at once", {"main()", "int x", "x=x+1"}, 2, "1: %x %x + !1"},
      {"print in a function", {"int h(int p)", "print(p)", "end(p)"}, 1, "1: %_1 %p ; 2: @print $_1"},
      {"the line after it has the next number", {"int h(int p)", "print(p)", "end(p)"}, 2, "1: %_1 %p ; 2: @end $_1"},
      {"an index is hoisted like an argument",
       {"main()", "int t[3]", "int i", "t[i+1]=0"},
       3,
       "1: %_1 %i + !1 ; 1: %t $_1 !0"},
      {"an index inside an argument",
       {"main()", "int t[3]", "int i", "print(t[i])"},
       3,
       "1: %_2 %i ; 1: %_1 %t $_2 ; 2: @print $_1"},
      {"two levels inside a function",
       {"int h(int p)", "print(h(h(p)))"},
       1,
       "1: %_3 %p ; 1: %_2 @h $_3 ; 1: %_1 @h $_2 ; 2: @print $_1"},
      {"a goto's argument names its label", {"main()", "goto(l)", "@l:"}, 1, "1: %_1 %l ; 2: @goto $_1"},
  };
  for (const Case& c : cases) {
    Loaded loaded = Load(Script(c.lines));
    ASSERT_EQ(loaded.result, -1) << c.what;
    EXPECT_EQ(StatementsOf(*loaded.parser, c.line), c.stored) << c.what;
  }
}

// Numbering starts again at _1 on the second line, and nothing of the first replay may be left
// over when the load ends.
TEST(LoaderHoisting, ConsecutiveLinesReplaySeparately) {
  Loaded loaded = Load(Script({"main()", "int x", "int y", "print(x)", "print(y)"}));
  ASSERT_EQ(loaded.result, -1);
  EXPECT_EQ(StatementsOf(*loaded.parser, 3), "1: %_1 %x ; 2: @print $_1");
  EXPECT_EQ(StatementsOf(*loaded.parser, 4), "1: %_1 %y ; 2: @print $_1");
  EXPECT_TRUE(loaded.parser->m_SavedReplays.empty());
  EXPECT_FALSE(loaded.parser->m_Replaying);
}

TEST(LoaderHoisting, TemporariesBelongToTheirFunction) {
  Loaded loaded = Load(Script({"int h(int p)", "print(p)", "main()", "int x", "print(x)"}));
  ASSERT_EQ(loaded.result, -1);
  // Twenty temporaries, one parameter and one local; the fixed indexes below rely on this count.
  const auto& variables = loaded.parser->m_Variables;
  // main's ten first, then h's ten, then h's parameter, then main's x.
  ASSERT_EQ(variables.size(), 22u);
  // i % 10 + 1 turns 0 to 9 and again 10 to 19 into _1 to _10.
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(variables[i].m_Name, "_" + std::to_string(i % 10 + 1));
    EXPECT_EQ(variables[i].m_Type, kTypeLabel);
    EXPECT_EQ(variables[i].m_Scope, i < 10 ? "main" : "h");
  }
  EXPECT_EQ(variables[20].m_Name, "p");
  EXPECT_EQ(variables[20].m_Scope, "h");
  // Parameter names are kept here with the `%` that marks a name in statements, while m_Variables
  // holds the bare `p`.
  EXPECT_EQ(loaded.parser->m_Functions.back().m_ParamNames, std::vector<std::string>{"%p"});
  EXPECT_EQ(loaded.parser->m_Functions.back().m_ParamTypes, std::vector<int>{kTypeInt});
}

}  // namespace
}  // namespace vesk::loader_test
