// The interpreter at the limits of a run: a statement that would take the
// run past its memory budget fails at its line with the cause kept; printed
// lines go to the print sink when there is one; a Break requested before the
// run starts is shown at the first statement.
#include <gtest/gtest.h>

#include "base/memory_budget.h"
#include "exec_util.h"

namespace vesk::exec_test {
namespace {

// The budget of the process for one test: the resident memory now and a
// little more, restored afterwards.
class SmallBudget {
 public:
  explicit SmallBudget(uint64_t headroom) { memory_budget::SetLimit(memory_budget::InUse() + headroom); }
  ~SmallBudget() { memory_budget::SetLimit(0); }
};

TEST(ExecLimits, GrowingPastTheBudgetFailsAtTheStatementThatAsks) {
  struct Case {
    std::vector<std::string> lines;
    int line;  // the failing line, from 0
  };
  const Case cases[] = {
      // A string that doubles: the join is refused before it is made.
      {{"main()", "string s", "s='ab'", "while(1==1)", "s=s+s", "endwhile()"}, 4},
      // An array of texts filled with copies of a long one.
      {{"main()", "string s", "string a[4000]", "int i", "s='abcdefgh'", "while(i<14)", "s=s+s", "i=i+1", "endwhile()",
        "i=0", "while(i<4000)", "a[i]=s", "i=i+1", "endwhile()"},
       11},
      // Printed lines kept in memory (there is no print sink).
      {{"main()", "string s", "int i", "s='abcdefgh'", "while(i<14)", "s=s+s", "i=i+1", "endwhile()", "while(1==1)",
        "print(s)", "endwhile()"},
       9},
  };
  for (const Case& c : cases) {
    auto p = Loaded(c.lines);
    SmallBudget budget(uint64_t{48} << 20);
    EXPECT_EQ(p->Execute(), c.line) << c.lines[c.line];
    EXPECT_EQ(p->m_FailureCause.rfind("the memory budget of ", 0), 0u) << p->m_FailureCause;
    EXPECT_NE(p->m_FailureCause.find("(--max-memory) is used up"), std::string::npos) << p->m_FailureCause;
  }
}

TEST(ExecLimits, PrintSinkTakesThePrintedLines) {
  auto p = Loaded({"main()", "print('a', 1)", "print('')", "print('b')"});
  std::vector<std::string> sunk;
  p->m_PrintSink = [&sunk](std::string_view line) { sunk.emplace_back(line); };
  EXPECT_EQ(p->Execute(), -1);
  EXPECT_EQ(sunk, (std::vector<std::string>{"a1", "", "b"}));
  EXPECT_TRUE(p->m_PrintLines.empty());
}

TEST(ExecLimits, BreakBeforeTheRunIsShownAtTheFirstStatement) {
  auto p = Loaded({"main()", "int i", "i=5", "print(i)"});
  std::vector<std::string> values;
  p->m_ShowVariables = [&](CParser::DebugReason why) {
    EXPECT_EQ(why, CParser::DebugReason::kBreak);
    values.push_back(p->m_Variables[p->FindVariable("i")].m_Value);
  };
  p->m_Break = true;  // while the corpus was still being read
  EXPECT_EQ(p->Execute(), -1);
  EXPECT_EQ(values, std::vector<std::string>{""});  // before i was declared
  EXPECT_EQ(p->m_PrintLines, std::vector<std::string>{"5"});
}

}  // namespace
}  // namespace vesk::exec_test
