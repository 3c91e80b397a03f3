// The first error of the check pass and its line: counted from 0, blank and
// comment lines included; for a generated line, its source line.
#include <gtest/gtest.h>

#include <algorithm>

#include "loader_util.h"

namespace vesk::loader_test {
namespace {

// A script and the value Load must return for it; unlike the table of causes, the wording of the
// report is not checked here.
struct ErrorCase {
  const char* what;
  std::vector<std::string> lines;
  int line;  // -1: the script loads
};

TEST(LoaderErrors, FirstErrorAndItsLine) {
  // Several cases put a valid line after the faulty one, to catch a report that slips to the next
  // line: `int h(int a,` ends too early and must give 0, not the 1 of `main()`. The goto cases
  // mark how far its leave to name a later label reaches: goto(later) loads, `x=later` does not,
  // and a line after a goto is checked as usual.
  const ErrorCase cases[] = {
      {"an error on the first line", {"x = 5"}, 0},
      {"blank and comment lines count", {"", "// note", "", "main()", "int x", "x = 5"}, 5},
      {"a character the state does not take", {"main()", "int x", "x=5;"}, 2},
      {"a first word and a blank that is no type", {"main()", "print (1)"}, 1},
      {"a name and ( that is no function", {"main()", "int x", "x=h(1)"}, 2},
      {"an operand that is not visible", {"main()", "int x", "x=zz+1"}, 2},
      {"a name ending the line that is not visible", {"main()", "int x", "x=zz"}, 2},
      {"a variable of another function is not visible", {"int h()", "int z", "main()", "int x", "x=z"}, 4},
      {"< after a call", {"main()", "int x", "x=print(1)<3"}, 2},
      {"= without a second =", {"main()", "int x", "int y", "x=y=1"}, 3},
      {"! without =", {"main()", "int x", "x=5!5"}, 2},
      {"a label defined twice", {"main()", "@a:", "@a:"}, 2},
      {"an element count read as 0", {"main()", "int w[x]"}, 1},
      {"a negative element count", {"main()", "int w[-1]"}, 1},
      {"the line ends where an operand is required", {"main()", "int x", "x=", "int y"}, 2},
      {"the line ends where a parameter is required", {"int h(int a,", "main()"}, 0},
      {"no temporary in global scope", {"int x=print(1)", "main()"}, 0},
      {"eleven arguments", {"main()", "int a", "print(a,a,a,a,a,a,a,a,a,a,a)"}, 2},
      {"ten arguments load", {"main()", "int a", "print(a,a,a,a,a,a,a,a,a,a)"}, -1},
      {"a call nested as the tenth argument", {"main()", "int a", "print(a,a,a,a,a,a,a,a,a,print(a))"}, 2},
      {"an error inside a generated line", {"main()", "int x", "print(x+)", "int y"}, 2},
      {"an error at the end of the last generated line", {"main()", "print(zz)", "int y"}, 1},
      {"the last line without a line break", {"main()", "int x", "x=1", "print(zz)"}, 3},
      {"a goto before its label loads", {"main()", "goto(later)", "@later:", "stop()"}, -1},
      {"a label used as an operand before it is defined", {"main()", "int x", "x=later", "@later:"}, 2},
      {"a goto without arguments does not cover the next line", {"main()", "goto()", "int x", "x=zz"}, 3},
      {"after a goto line the flag is cleared", {"main()", "goto(l)", "int x", "x=zz", "@l:"}, 3},
  };
  for (const ErrorCase& c : cases) EXPECT_EQ(Load(Script(c.lines)).result, c.line) << c.what;
}

// print(zz) is split into a line that computes the argument and the call that waits for it. The
// argument fails first, so the waiting call must be dropped and not stored.
TEST(LoaderErrors, StatementsWaitingForAFaultyGeneratedLineAreNotStored) {
  Loaded loaded = Load(Script({"main()", "print(zz)"}));
  ASSERT_EQ(loaded.result, 1);
  // Searches for the token instead of expecting an empty list, since statements of earlier lines,
  // such as `main()`, may remain after an error.
  for (const Statement& s : loaded.parser->m_Statements)
    EXPECT_TRUE(std::find(s.m_Tokens.begin(), s.m_Tokens.end(), "@print") == s.m_Tokens.end());
}

// Neither a statement nor a `main()` is required: an empty text is no error and stores nothing.
TEST(LoaderErrors, EmptyScriptLoads) {
  Loaded loaded = Load("");
  EXPECT_EQ(loaded.result, -1);
  EXPECT_TRUE(loaded.parser->m_Statements.empty());
}

}  // namespace
}  // namespace vesk::loader_test
