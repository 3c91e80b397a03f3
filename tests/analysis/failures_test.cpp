// Why a builtin failed: the sentence the analysis object keeps for the
// cause of the run-time error, naming the call, its arguments and what was
// wrong with them.
#include "analysis_fixture.h"

namespace vesk::testing {
namespace {

// A row of the table below: a call that must fail and the whole sentence expected for it. The
// match is exact, so rewording a message in the engine means changing its row here too.
struct FailureCase {
  std::string name;
  // Quotes inside a text belong to the argument. The cause repeats the arguments as written,
  // joined by a comma and a space: {"1", "00"} comes back as check(1, 00).
  std::vector<std::string> args;
  std::string cause;  // UTF-8
};

// Runs in two stages on one analysis object: a failure before any sentence is loaded, then the
// table, whose rows all rely on the same loaded sentence.
TEST_F(VeskaxTest, EveryFailureSaysWhy) {
  Open("Мама мыла раму.");
  // This has to precede loadsent. With no argument getword takes the current position, 0, which
  // names no word yet.
  ASSERT_EQ(Call("getword"), "FAIL");
  EXPECT_EQ(Utf(vx_->FailureCause()),
            "getword() failed: the current word position 0 names no word: no sentence is loaded yet "
            "(call loadsent() first)");
  // Three words and the full stop make 4 words, positions 0 to 3, so 7 and 9 in the rows below are
  // out of range.
  ASSERT_EQ(Call("loadsent"), "#2");
  // No row creates a group, which is why the setmaingroup row can expect "the sentence has no
  // groups". A row that succeeded in creating one would change that text.
  const FailureCase cases[] = {
      {"check",
       {"1", "7"},
       "check(1, 7) failed: the word position 7 names no word: the sentence has 4 words "
       "(positions 0 to 3)"},
      {"check",
       {"1", "00"},
       "check(1, 00) failed: the word position 00 is not a number (a zero is written "
       "exactly `0`)"},
      {"check", {"x"}, "check(x) failed: the role x is not a number"},
      {"check",
       {"1", "0", "0"},
       "check(1, 0, 0) failed: check takes a role number or a pattern, and a word "
       "position; or a text, its mode and a word position (the position may be "
       "left out); it got 3 arguments"},
      {"check",
       {"'мама'", "'другое'"},
       "check('мама', 'другое') failed: after a text comes its mode, "
       "'нормализованное' (lemma) or 'исходное' (written form), not 'другое'"},
      {"check",
       {"\"морф падеж=дательный\"", "0"},
       "check(\"морф падеж=дательный\", 0) failed: the pattern \"морф падеж=дательный\" reads as the empty "
       "pattern: types.par has no value `дательный` of `падеж`: this element and the ones after it are "
       "ignored"},
      {"check",
       {"\"падеж=именительный\"", "0"},
       "check(\"падеж=именительный\", 0) failed: the pattern \"падеж=именительный\" reads as the empty pattern: "
       "it does not begin with `морф ` (a pattern is \"морф name=value ...\"), so it is the empty pattern"},
      {"find",
       {"1", "0", "'вверх'"},
       "find(1, 0, 'вверх') failed: the direction is 'лево' or 'право', not "
       "'вверх'"},
      {"find",
       {"1", "0", "'право'", "'почти'"},
       "find(1, 0, 'право', 'почти') failed: the exactness is "
       "'точно' or 'неточно', not 'почти'"},
      {"sinhro",
       {"0"},
       "sinhro(0) failed: sinhro takes two word positions, optionally followed by two role "
       "numbers; it got 1 argument"},
      {"del",
       {"0", "9"},
       "del(0, 9) failed: the word position 9 names no word: the sentence has 4 words "
       "(positions 0 to 3)"},
      {"creategroup",
       {"'группа'"},
       "creategroup('группа') failed: 'группа' is not a group type name (they are "
       "'подлежащее', 'сказуемое', 'дополнение', 'обстоятельство', 'обособление', "
       "'вводное', 'невводное', 'союз', 'словарь1', 'сегмент')"},
      {"setmaingroup",
       {"12345", "0"},
       "setmaingroup(12345, 0) failed: no group of the sentence has the number "
       "12345 (the sentence has no groups)"},
      {"loadsent", {"1"}, "loadsent(1) failed: loadsent takes no arguments; it got 1 argument"},
      {"findinlist", {"9"}, "findinlist(9) failed: no list has the number 9 (lists 0 to 2)"},
      {"loadlist",
       {"'../types.par'"},
       "loadlist('../types.par') failed: a list is named by its file name in the "
       "data directory's lists folder, without a path"},
      {"nosuch", {}, "nosuch() failed: there is no builtin of that name"},
  };
  for (const FailureCase& c : cases) {
    // The assertion stops the test at a call that does not fail, as its cause would mean nothing;
    // a wrong wording below lets the remaining rows run.
    ASSERT_EQ(Call(c.name, c.args), "FAIL") << c.name;
    EXPECT_EQ(Utf(vx_->FailureCause()), c.cause);
  }
}

TEST_F(VeskaxTest, NoFailureCauseAfterASuccess) {
  Open("Мама мыла раму.");
  // Fails because no sentence is loaded, and so leaves a cause behind. Without this step the final
  // check would pass even if a success cleared nothing.
  ASSERT_EQ(Call("check", {"1"}), "FAIL");
  ASSERT_EQ(Call("loadsent"), "#2");
  EXPECT_EQ(vx_->FailureCause(), "");
}

}  // namespace
}  // namespace vesk::testing
