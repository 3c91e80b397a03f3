// The cause of each error of the check pass: the sentence that names the
// token at fault and what was expected there, at the line of the report
// (counted from 0). One case per rule of the scanner that ends the pass.
#include <gtest/gtest.h>

#include "loader_util.h"

namespace vesk::loader_test {
namespace {

struct CauseCase {
  // Printed when an expectation fails; the loader never gets it, so it can be reworded freely.
  const char* what;
  std::vector<std::string> lines;
  // Compared with both the result of Load and the line kept in m_LoadCause, so the two have to
  // agree.
  int line;
  // The whole sentence, compared character for character. Rewording a message in the scanner, even
  // its punctuation or backquotes, needs the same change here.
  const char* cause;
};

// The valid lines ahead of the fault matter as much as the fault, because they choose the wording.
// With `int case` declared, `cas` is one letter short of a visible name and gets a suggestion;
// `zz` resembles nothing declared and gets none. Changing a declaration in a case can therefore
// change the sentence it expects.
TEST(LoaderCauses, EveryErrorNamesItsCause) {
  // Neighbouring cases hold apart messages that are easily confused. `h(1)` with no `h` in the
  // script is an unknown function, but `f(1)` with `f` further down is one defined too late. For
  // nested text only the innermost argument is quoted: print(check(-1,w)) reports the argument
  // `-1`, not `check(-1,w)`. The limit of 10 counts the whole line: nine `a` and the inner call
  // use up the ten of the outer `print`, so the inner `a` is the 11th.
  const CauseCase cases[] = {
      {"a line cannot start with an upper-case letter",
       {"X=1"},
       0,
       "a line cannot start with `X`: it starts with a type keyword, a name, or a label `@name:` (names are lower-case "
       "Latin letters, digits and `_`)"},
      {"a declared name cannot start with an upper-case letter",
       {"int X"},
       0,
       "`X` cannot start a declared name: a declaration is a type keyword, a blank and names separated by `,` (names "
       "are lower-case Latin letters, digits and `_`)"},
      {"no unary minus",
       {"main()", "int x", "x=-5"},
       2,
       "`-` cannot start an operand: there is no unary minus, and no value is negative"},
      {"no parentheses for grouping",
       {"main()", "int x", "x=(1+2)"},
       2,
       "`(` cannot start an operand: there are no parentheses for grouping; compute a part into a variable first"},
      {"a parameter starts with its type",
       {"int f(int a,5)"},
       0,
       "`5` cannot start a parameter: a parameter is a type keyword, a blank and a name (`int a`)"},
      {"a blank before =",
       {"main()", "int x", "x = 5"},
       2,
       "no blank may stand between `x` and `=` (a word followed by a blank starts a declaration, and `x` is no type "
       "keyword)"},
      {"a blank before (",
       {"main()", "print (1)"},
       1,
       "no blank may stand between `print` and `(` (a word followed by a blank starts a declaration, and `print` is no "
       "type keyword)"},
      {"no such type keyword",
       {"bool x"},
       0,
       "`bool` is not a type keyword (int, bool3, string, ling, label, void): a line that starts with a word and a "
       "blank is a declaration"},
      {"an unknown function",
       {"main()", "int x", "x=h(1)"},
       2,
       "unknown function `h`: no keyword, builtin or function defined above this line has that name"},
      {"a function defined below its call",
       {"main()", "int x", "x=f(1)", "int f()"},
       2,
       "the function `f` is defined below, on line 4: a function must be defined above its first call"},
      {"a misspelt function",
       {"main()", "int x", "x=getwrd()"},
       2,
       "unknown function `getwrd`: no keyword, builtin or function defined above this line has that name (did you mean "
       "`getword`?)"},
      {"an unknown name",
       {"main()", "int x", "x=zz"},
       2,
       "unknown name `zz`: no variable of that name is declared in `main` above this line, nor before the first "
       "function"},
      {"a misspelt name",
       {"main()", "int case", "int x", "x=cas"},
       3,
       "unknown name `cas`: no variable of that name is declared in `main` above this line, nor before the first "
       "function (did you mean `case`?)"},
      {"a name of another function",
       {"int h()", "int z", "main()", "int x", "x=z"},
       4,
       "`z` is not visible in `main`: it is declared on line 2, below the definition of `h` (line 1), so it belongs to "
       "`h`; variables that several functions use must be declared above the first function definition"},
      {"a global declared after a function",
       {"int f()", "end(0)", "int total", "main()", "total=1"},
       4,
       "`total` is not visible in `main`: it is declared on line 3, below the definition of `f` (line 1), so it "
       "belongs to `f`; variables that several functions use must be declared above the first function definition"},
      {"a name after an array in a declaration",
       {"main()", "ling a[2],b[2]", "b[0]=\"\""},
       2,
       "`b` is not declared: on line 2 the text after `a[...]` is ignored (`,b[2]`), so that line declares only `a`; "
       "declare each array on a line of its own"},
      {"a label without @", {"again:"}, 0, "a label definition starts with `@`: write `@again:`"},
      {"a blank after a declared name",
       {"main()", "int a , b"},
       1,
       "no blank may follow the declared name `a` (write `int a,b` or `int a=1`)"},
      {"a sign after a declared name",
       {"main()", "int a;"},
       1,
       "`;` cannot follow the declared name `a`: expected `,`, `=`, `[` or `(`"},
      {"a bool3 literal", {"main()", "bool3 b", "b=#3"}, 2, "a bool3 literal is `#0`, `#1` or `#2`; `#3` is none"},
      {"a blank after a literal",
       {"main()", "int x", "x=5 +1"},
       2,
       "no blank may follow the literal `5` (write `5+y`, not `5 +y`)"},
      {"a number followed by a letter",
       {"main()", "int x", "x=5x"},
       2,
       "`5x` is neither a number nor a name: a name starts with a letter or `_`"},
      {"a single = in an expression",
       {"main()", "int x", "int y", "x=y=1"},
       3,
       "`=` inside an expression must be written `==` (a single `=` assigns, right after the target's name)"},
      {"! without =", {"main()", "int x", "x=5!5"}, 2, "`!` must be followed by `=` (`!=`): there is no negation"},
      {"< after a call",
       {"main()", "int x", "x=print(1)<3"},
       2,
       "`<` cannot follow a call or an index: only `==`, `+` and `-` may; put the value in a variable first and "
       "compare the variable"},
      {"one ) too many", {"main()", "int x", "x=print(1))"}, 2, "`)` has no matching `(`"},
      {"a sign after an operand",
       {"main()", "int x,y", "x=y;"},
       2,
       "`;` cannot follow the name `y`: expected an operator, `(` or `[`"},
      {"a parameter without a name",
       {"int f(int)"},
       0,
       "`)` in a parameter list: a parameter is a type keyword, a blank and a name (`int a`)"},
      {"a parameter type that is no keyword",
       {"int f(integer a)"},
       0,
       "`integer` is not a type keyword: a parameter is a type keyword, a blank and a name (`int a`)"},
      {"a blank after a parameter name",
       {"int f(int a b)"},
       0,
       "no blank may follow the parameter name `a` (write `int a,int b`)"},
      {"a label defined twice",
       {"main()", "@m1:", "@m1:"},
       2,
       "the label `m1` is defined twice: it is already defined on line 2"},
      {"an element count that is a name",
       {"main()", "int w[x]"},
       1,
       "the element count `x` of the array `w` is not a number: write it in digits, as in `w[10]` (a count cannot be a "
       "variable)"},
      {"a negative element count", {"main()", "int w[-1]"}, 1, "the element count `-1` of the array `w` is negative"},
      {"the line ends after =",
       {"main()", "int x", "x="},
       2,
       "the line ends where an operand was expected, after `=` or an operator"},
      {"the line ends inside a call",
       {"main()", "print("},
       1,
       "the line ends where an argument was expected: a call's `)` is missing, or an argument after `,`"},
      {"the line ends inside a parameter list",
       {"int f(int a,"},
       0,
       "the line ends inside a parameter list: a `)` is missing, or a parameter is incomplete (`int a`)"},
      {"a call before the first function",
       {"int x=print(1)", "main()"},
       0,
       "a call or an index before the first function definition or `main()`: arguments and indexes are computed in "
       "temporaries, which exist only inside a function; declare the variable without a value and assign it inside "
       "`main()`"},
      {"an 11th argument",
       {"main()", "int a", "print(a,a,a,a,a,a,a,a,a,a,a)"},
       2,
       "`print` gets the 11th argument of this line: one line holds at most 10 arguments and indexes in all, nested "
       "calls included; split the line"},
      {"a call nested as the 10th argument",
       {"main()", "int a", "print(a,a,a,a,a,a,a,a,a,print(a))"},
       2,
       "in the argument `print(a)`: `print` gets the 11th argument of this line: one line holds at most 10 arguments "
       "and indexes in all, nested calls included; split the line"},
      {"an error inside an argument",
       {"main()", "int w", "print(check(-1,w))"},
       2,
       "in the argument `-1`: `-` cannot start an operand: there is no unary minus, and no value is negative"},
      {"an error inside an index",
       {"main()", "int t[2]", "t[0]=t[5+]"},
       2,
       "in the index `5+`: the line ends where an operand was expected, after `=` or an operator"},
      {"a function used as a variable",
       {"main()", "int x", "x=getword"},
       2,
       "`getword` is a function, not a variable: call it as `getword()`"},
      {"a name kept for temporaries",
       {"main()", "int _q", "_q=1"},
       2,
       "`_q` is not visible: names that begin with `_` are kept for the temporaries"},
  };
  // The checks are EXPECT and not ASSERT, so a case that fails still lets the remaining ones run,
  // and `what` tells which it was.
  for (const CauseCase& c : cases) {
    Loaded loaded = Load(Script(c.lines));
    EXPECT_EQ(loaded.result, c.line) << c.what;
    EXPECT_EQ(loaded.parser->m_LoadCause.line, c.line) << c.what;
    EXPECT_EQ(loaded.parser->m_LoadCause.text, c.cause) << c.what;
  }
}

// The counterpart of the table above: a load that returns -1 must leave the cause empty, so that a
// cause can't be mistaken for an error where there was none.
TEST(LoaderCauses, NoCauseWhenTheScriptLoads) {
  Loaded loaded = Load(Script({"main()", "int x", "x=1"}));
  EXPECT_EQ(loaded.result, -1);
  EXPECT_TRUE(loaded.parser->m_LoadCause.Empty());
}

// Text after the `]` of an array declaration does not end the pass. The script loads, and the text
// is kept in m_IgnoredTexts with its line and the array before it. This is the record behind a
// later complaint that `b` is not declared.
TEST(LoaderCauses, TextIgnoredAfterAnArrayIsNoted) {
  // Three declarations, two notes. The first has real text and then a comment, the second only
  // trailing blanks, which must not be noted, and the third a single stray word.
  Loaded loaded = Load(Script({"main()", "ling a[2],b[2] // two arrays?", "int c[1]   ", "int d[1] x"}));
  // Must come first: the load has to succeed although `b[2]` declares nothing.
  ASSERT_EQ(loaded.result, -1);
  const auto& ignored = loaded.parser->m_IgnoredTexts;
  // ASSERT, because the lines below index both entries and reading past the end of the vector
  // would be undefined. A count of 3 would mean that the blanks after `int c[1]` were noted.
  ASSERT_EQ(ignored.size(), 2u);
  EXPECT_EQ(ignored[0].line, 1);
  EXPECT_EQ(ignored[0].array, "a");
  // The note starts right after `]` and stops before the comment, without the blank between them:
  // `ling a[2],b[2] // two arrays?` leaves `,b[2]`.
  EXPECT_EQ(ignored[0].text, ",b[2]");
  EXPECT_EQ(ignored[1].line, 3);
  // The blank before the text is dropped too, so `int d[1] x` leaves `x` and not ` x`.
  EXPECT_EQ(ignored[1].text, "x");
}

// m_VariableLines runs parallel to m_Variables: entry i is the source line, counted from 0, that
// entered variable i. Code that adds, removes or reorders variables must do the same to both
// vectors, or the lines shift to the wrong names.
TEST(LoaderCauses, EveryVariableKnowsTheLineThatEnteredIt) {
  Loaded loaded = Load(Script({"int g", "int f(int a)", "int b", "main()", "int c", "@mx:"}));
  ASSERT_EQ(loaded.result, -1);
  const CParser& p = *loaded.parser;
  // Equal sizes are what makes the index i valid for both vectors in the loop, hence ASSERT.
  ASSERT_EQ(p.m_VariableLines.size(), p.m_Variables.size());
  for (size_t i = 0; i < p.m_Variables.size(); ++i) {
    const std::string& name = p.m_Variables[i].m_Name;
    const int expected = name == "g"                                         ? 0
                         : name == "a"                                       ? 1
                         : name == "b"                                       ? 2
                         : name == "c"                                       ? 4
                         : name == "mx"                                      ? 5
                         : name[0] == '_' && p.m_Variables[i].m_Scope == "f" ? 1
                                                                             : -1;
    // The scope is printed as well because `main` and `f` both have a `_1`, and the name alone
    // would not tell which one failed.
    EXPECT_EQ(p.m_VariableLines[i], expected) << name << " of " << p.m_Variables[i].m_Scope;
  }
}

}  // namespace
}  // namespace vesk::loader_test
