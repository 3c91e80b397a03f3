// What a pattern text is really read as, told element by element, over the
// fixture's types.par (падеж: винительный, именительный, родительный; роль;
// часть_речи; число; ...).
#include "analysis_fixture.h"

namespace vesk::testing {
namespace {

// Passes pattern texts to PatternProblems and compares the complete list of messages, so an extra
// or missing one fails as well as a changed wording. The pattern goes in through Cp and the
// messages come back through Utf, which lets the table be written in UTF-8. An empty list means
// that the pattern is read just as it is written.
std::vector<std::string> Problems(CVeskax& vx, const std::string& utf8) {
  std::vector<std::string> shown;
  for (const std::string& p : vx.PatternProblems(Cp(utf8))) shown.push_back(Utf(p));
  return shown;
}

TEST_F(VeskaxTest, PatternProblemsSayHowThePatternIsRead) {
  Open("");
  struct Case {
    const char* pattern;
    std::vector<std::string> problems;
  };
  const Case cases[] = {
      {"\"морф падеж=именительный число=единственное\"", {}},
      {"\"морф роль=подлежащее\"", {}},
      {"\"морф пад=имен\"", {"`пад=имен` is not in types.par as written; it is read as `падеж=именительный`"}},
      {"\"морф падеж=им\"", {"`падеж=им` is not in types.par as written; it is read as `падеж=именительный`"}},
      // A misspelt value read by a prefix as another value: the nearest
      // valid one, one letter (one byte of code page 1251) away, is named.
      {"\"морф падеж=иментельный\"",
       {"`падеж=иментельный` is not in types.par as written; it is read as `падеж=родительный` (did you mean "
        "`падеж=именительный`?)"}},
      {"\"морф падеж=дательный число=единственное\"",
       {"types.par has no value `дательный` of `падеж`: this element and the ones after it are ignored"}},
      {"\"морф падежж=именительный\"",
       {"types.par has no characteristic `падежж`: this element and the ones after it are ignored (did you "
        "mean `падеж`?)"}},
      {"\"морф падеж число=единственное\"",
       {"`падеж` has no `=` (an element is name=value): this element and the ones after it are ignored"}},
      {"\"морф падеж=именительный  число=единственное\"", {"two blanks in a row: the elements after them are ignored"}},
      {"\"морф падеж=именительный роль=подлежащее\"",
       {"`роль=подлежащее` names a role, so the pattern is a role question: its other elements are ignored"}},
      {"\"падеж=именительный\"",
       {"it does not begin with `морф ` (a pattern is \"морф name=value ...\"), so it is the empty pattern"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Problems(*vx_, c.pattern), c.problems) << c.pattern;
}

}  // namespace
}  // namespace vesk::testing
