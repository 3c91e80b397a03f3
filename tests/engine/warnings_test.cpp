// Warnings before a run: each kind fires on a script that shows the mistake
// and stays silent on the same script written as meant.
#include <gtest/gtest.h>

#include "engine/warnings.h"
#include "loader_util.h"

namespace vesk::loader_test {
namespace {

// Loads small scripts and compares the complete list of warnings they give with the expected one,
// so a missing, extra, reworded or misplaced warning fails the case. A row holds a script and its
// warnings; `Load` gives the parser, `ScriptWarnings` reads it, and `Shown` turns the result into
// strings that can be compared. A script has to load (result -1) before its warnings are asked
// for. Since whole lists are compared, a row must also keep clear of the other mistakes: an
// uncalled function or an unused variable would add a line of its own.
struct WarningCase {
  const char* what;
  std::vector<std::string> lines;
  // An empty list means that the script must give no warning at all; several entries stand in the
  // order in which `ScriptWarnings` returns them.
  std::vector<std::string> warnings;  // "LINE: text", LINE from 1 as the user reads it
};

// Pattern literals are checked through the callback; this one objects to
// every element that holds an "x".
std::vector<std::string> FakeProblems(std::string_view pattern) {
  if (pattern.find('x') == std::string_view::npos) return {};
  return {"an x"};
}

std::vector<std::string> Shown(const std::vector<Diagnostic>& warnings) {
  std::vector<std::string> shown;
  // A diagnostic counts lines from 0 and the expected texts from 1, so a `line` of 2 is shown as
  // "3: ...".
  for (const Diagnostic& d : warnings) shown.push_back(std::to_string(d.line + 1) + ": " + d.text);
  return shown;
}

TEST(Warnings, EachKindFiresAndStaysSilentWhenMeant) {
  const WarningCase cases[] = {
      {"a label without m",
       {"main()", "@again:", "goto(again)"},
       {"2: the label `again` does not start with `m`, so no `goto` can reach it (a label's name is a value "
        "only when it starts with `m`); rename it, for instance `magain`"}},
      {"a label with m", {"main()", "@magain:", "goto(magain)"}, {}},
      {"names after an array",
       {"main()", "ling a[2],b[2]", "print(a[0])"},
       {"2: this line declares only the array `a`: the text after its `]`, `,b[2]`, is ignored; declare each "
        "array on a line of its own"}},
      {"one array per line", {"main()", "ling a[2]", "ling b[2]", "print(a[0],b[1])"}, {}},
      {"a variable declared after the last end of a function",
       {"int f()", "end(1)", "int total", "main()", "print(f())"},
       {"3: `total` is declared after the last `end` of `f` (line 2), so it belongs to `f` and no other "
        "function sees it; declare variables that several functions use above the first function "
        "definition"}},
      {"a global declared before the functions",
       {"int total", "int f()", "total=1", "end(total)", "main()", "print(f())"},
       {}},
      {"a variable never used", {"main()", "int x,y", "y=1", "print(y)"}, {"2: `x` is declared but never used"}},
      {"every variable used, a global in a function and a local of main",
       {"int g", "int f(int a)", "int b", "b=a+g", "end(b)", "main()", "int c", "c=f(1)", "print(c)"},
       {}},
      {"a function never called", {"int f()", "end(0)", "main()", "print(1)"}, {"1: the function `f` is never called"}},
      {"a function called only from an expression", {"int f()", "end(0)", "main()", "print(f())"}, {}},
      {"code after end",
       {"int f()", "end(0)", "print(1)", "print(2)", "main()", "print(f())"},
       {"3: this line follows the `end` on line 2 and nothing jumps to it: it never runs"}},
      {"code after an end inside a block, a label after an end",
       {"int f(int a)", "if1(a==1)", "end(1)", "endif()", "goto(mlast)", "end(2)", "@mlast:", "end(3)", "main()",
        "print(f(1))"},
       {}},
      {"a goto to a label no line defines",
       {"main()", "goto(mnext)", "print(1)"},
       {"2: `goto` to `mnext`: no line defines that label (a label is written `@mnext:`)"}},
      {"a goto to a label of another function",
       {"int f()", "@mx:", "end(0)", "main()", "print(f())", "goto(mx)"},
       {"6: `goto` to `mx`: the label stands on line 2, outside `main`, and a jump stays inside its function"}},
      {"a goto to a label at the end of main", {"main()", "goto(mend)", "print(1)", "@mend:"}, {}},
      {"a pattern the data set reads otherwise",
       {"main()", "ling p", "p=\"x\"", "print(p,\"ok\",\"\")"},
       {"3: in the pattern \"x\": an x"}},
  };
  for (const WarningCase& c : cases) {
    Loaded loaded = Load(Script(c.lines));
    // A script that does not load ends the whole test here, before its parser is used; a wrong
    // list on the next line fails only its own row and the loop goes on.
    ASSERT_EQ(loaded.result, -1) << c.what;
    EXPECT_EQ(Shown(ScriptWarnings(*loaded.parser, FakeProblems)), c.warnings) << c.what;
  }
}

// Blocks are matched in their own function, if-blocks and loops each on
// their own (as the interpreter's skips match them); a declaration of
// several names is told when one of its names is read before it is assigned.
TEST(Warnings, BlocksAndNamesADeclarationOfSeveralNamesLeavesUnset) {
  const WarningCase cases[] = {
      {"an if1 without endif",
       {"main()", "int x", "x=1", "if1(x==1)", "print(x)"},
       {"4: this `if1` has no `endif` after it in `main`, so a false condition skips past the function's end; "
        "close the block with `endif()` before the function ends"}},
      {"a while without endwhile",
       {"main()", "int x", "x=0", "while(x<3)", "x=x+1"},
       {"4: this `while` has no `endwhile` after it in `main`, so its body never repeats; close the block with "
        "`endwhile()` before the function ends"}},
      {"a stray endif",
       {"main()", "int x", "x=1", "if1(x==1)", "print(x)", "endif()", "endif()"},
       {"7: this `endif` closes no `if1` or `if2` of `main`: it does nothing; remove it, or look for the "
        "opening line it was meant to close"}},
      {"a stray endwhile",
       {"main()", "endwhile()"},
       {"2: this `endwhile` closes no `while` of `main`: reached without a running loop, it stops the run with "
        "an error"}},
      {"an endif in the next function does not close an if2 of this one",
       {"int f(int a)", "if2(a==1)", "end(1)", "main()", "endif()", "print(f(1))"},
       {"2: this `if2` has no `endif` after it in function `f`, so a false condition skips past the "
        "function's end; close the block with `endif()` before the function ends",
        "5: this `endif` closes no `if1` or `if2` of `main`: it does nothing; remove it, or look for the "
        "opening line it was meant to close"}},
      {"nested blocks, each closed, if-blocks and loops interleaved",
       {"main()", "int x", "x=0", "while(x<3)", "if1(x==1)", "while(x<2)", "x=x+1", "endwhile()", "endif()",
        "if2(x==2)", "endwhile()", "endif()", "x=x+1"},
       {}},
      {"a name of a declaration of several names read before it is assigned",
       {"main()", "int j,k", "print(j)", "k=1", "print(k)"},
       {"2: `j` is read on line 3 before anything is assigned to it: a declaration of several names "
        "(`int j,k`) sets none of them, not even to 0, so `j` holds what it held before; assign it first, or "
        "declare it on a line of its own (`int j` sets it to 0)"}},
      {"read on the right of its own assignment",
       {"int f()", "string s,t", "t='a'", "s=s+t", "end(s)", "main()", "print(f())"},
       {"2: `s` is read on line 4 before anything is assigned to it: a declaration of several names "
        "(`string s,t`) sets none of them, not even to '', so `s` holds what it held before; assign it first, "
        "or declare it on a line of its own (`string s` sets it to '')"}},
      {"read inside a loop",
       {"main()", "int n,i", "i=0", "while(i<2)", "n=n+i", "i=i+1", "endwhile()", "print(n)"},
       {"2: `n` is read on line 5 before anything is assigned to it: a declaration of several names "
        "(`int n,i`) sets none of them, not even to 0, so `n` holds what it held before; assign it first, or "
        "declare it on a line of its own (`int n` sets it to 0)"}},
      {"every name assigned first, a one-name declaration, globals",
       {"int g,h", "int f()", "g=h", "end(g)", "main()", "int a,b", "int c", "a=1", "b=a", "print(a,b,c,f())"},
       {}},
  };
  for (const WarningCase& c : cases) {
    Loaded loaded = Load(Script(c.lines));
    ASSERT_EQ(loaded.result, -1) << c.what;
    // The pattern callback is left to its default here, as these rows are about blocks and
    // assignments.
    EXPECT_EQ(Shown(ScriptWarnings(*loaded.parser)), c.warnings) << c.what;
  }
}

TEST(Warnings, SortedByLine) {
  Loaded loaded = Load(Script({"int f()", "end(0)", "main()", "int x", "@again:"}));
  ASSERT_EQ(loaded.result, -1);
  const std::vector<std::string> shown = Shown(ScriptWarnings(*loaded.parser));
  // The count is asserted first because the lines below index the list; a shorter one would be
  // read past its end.
  ASSERT_EQ(shown.size(), 3u);
  // Three characters hold the number, the colon and the space only while line numbers have one
  // digit; a longer script would need a longer prefix.
  EXPECT_EQ(shown[0].substr(0, 3), "1: ");
  EXPECT_EQ(shown[1].substr(0, 3), "4: ");
  EXPECT_EQ(shown[2].substr(0, 3), "5: ");
}

}  // namespace
}  // namespace vesk::loader_test
