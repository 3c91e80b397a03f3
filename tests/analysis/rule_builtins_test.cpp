// The rule library's builtins over the small data set: contexts at offsets
// (never an error past either end), safe withdrawal, sets, regular
// expressions, shapes, three-valued logic and the sentence's number; and
// why each fails, naming the argument.
#include "analysis_fixture.h"

namespace vesk::testing {
namespace {

// Мама (nominative), мыла (verb мыть; мыло, nominative and genitive),
// раму (accusative), the full stop (role 8).
constexpr const char* kSentence = "Мама мыла раму.";
constexpr const char* kNom = "\"морф падеж=именительный\"";
constexpr const char* kAcc = "\"морф падеж=винительный\"";
constexpr const char* kVerb = "\"морф часть_речи=глагол\"";
constexpr const char* kNoun = "\"морф часть_речи=существительное\"";

TEST_F(VeskaxTest, RuleContexts) {
  Open(kSentence);
  ASSERT_EQ(Call("loadsent"), "#2");
  const CallCase cases[] = {
      {"at", {"'-1'", kNom, "1"}, "#2"},
      {"at", {"1", kNom, "0"}, "#1"},
      {"at", {"0", kAcc, "2"}, "#2"},
      {"at", {"'+3'", "8", "0"}, "#2"},   // a role number
      {"at", {"1", kNom}, "#1"},          // w: the current word
      {"at", {"'-1'", kNom, "0"}, "#0"},  // before the first word
      {"at", {"9", "1", "0"}, "#0"},      // past the last
      {"at", {"'-99999'", "1", "0"}, "#0"},
      {"atall", {"'-1'", kNom, "1"}, "#2"},
      {"atall", {"1", kNom, "0"}, "#0"},  // мыла is not only nominative
      {"atall", {"4", "8", "0"}, "#0"},
      {"nearest", {"1", kAcc}, "2"},
      {"nearest", {"1", kAcc, "\"\"", "0"}, "2"},
      {"nearest", {"1", kAcc, kVerb, "0"}, "9999"},  // мыла bars the way
      {"nearest", {"2", kAcc, kVerb, "0"}, "2"},     // the search starts past it
      {"nearest", {"'-1'", kNom, "\"\"", "3"}, "1"},
      {"nearest", {"1", "8", "\"\"", "3"}, "9999"},
      {"nearest", {"'-1'", "8", "1", "3"}, "9999"},  // мыла can be a subject (role 1): the barrier
      // Sets of forms, as formin asks them.
      {"at", {"1", "'мыла|мыло'", "0"}, "#2"},
      {"at", {"1", "'мама'", "0"}, "#0"},
      {"atall", {"'-1'", "'Мама'", "1"}, "#2"},
      {"nearest", {"1", "'.'", "'раму'", "0"}, "9999"},
      {"nearest", {"1", "'.'", "'рама'", "0"}, "3"},
      // Bad input.
      {"at", {"1"}, "FAIL"},
      {"at", {"'x'", kNom}, "FAIL"},
      {"at", {"'-'", kNom}, "FAIL"},
      {"at", {"1", "'а||б'"}, "FAIL"},
      {"at", {"1", "\"морф\""}, "FAIL"},
      {"at", {"1", "1", "9"}, "FAIL"},
      {"nearest", {"0", kNom}, "FAIL"},
      {"nearest", {"1", kNom, "'x'", "x"}, "FAIL"},
  };
  for (const CallCase& c : cases) EXPECT_EQ(Call(c.name, c.args), c.expected) << Describe(c);
}

TEST_F(VeskaxTest, RuleWithdrawalNeverLeavesAWordWithoutReadings) {
  Open(kSentence);
  ASSERT_EQ(Call("loadsent"), "#2");
  const CallCase steps[] = {
      {"count", {kNom, "0"}, "1"},
      {"remove", {kNom, "0"}, "#0"},  // Мама's only readings: kept
      {"check", {kNom, "0"}, "#2"},
      {"select", {kAcc, "1"}, "#0"},  // no reading of мыла fits: kept
      {"check", {kVerb, "1"}, "#1"},
      {"remove", {kVerb, "1"}, "#2"},
      {"check", {kVerb, "1"}, "#0"},
      {"remove", {kVerb, "1"}, "#0"},  // nothing left to remove
      {"lemma", {"1"}, "'мыло'"},
      {"select", {kNom, "1"}, "#2"},
      {"check", {kNom, "1"}, "#2"},
      {"count", {kNoun, "1"}, "1"},
      {"select", {kNom, "1"}, "#0"},  // every reading left fits
      {"lemma", {"3"}, "''"},         // punctuation has no readings
      {"count", {"\"\"", "1"}, "1"},  // all readings
      {"count", {"\"\"", "2"}, "1"},
      {"count", {"\"\"", "0"}, "1"},
      {"count", {kNom, "3"}, "0"},
      {"remove", {kNom, "3"}, "#0"},
      // Bad input.
      {"remove", {}, "FAIL"},
      {"remove", {"1", "0"}, "FAIL"},  // readings are chosen by a pattern
      {"remove", {"\"морф роль=подлежащее\"", "0"}, "FAIL"},
      {"select", {"\"морф падеж=дательный\"", "0"}, "FAIL"},
      {"count", {kNom, "7"}, "FAIL"},
      {"lemma", {"0", "0"}, "FAIL"},
  };
  for (const CallCase& c : steps) EXPECT_EQ(Call(c.name, c.args), c.expected) << Describe(c);
}

// The condition of a withdrawal: withdrawn on #2 or #1, as if2 runs its
// block; a position may stand before it or be left out.
TEST_F(VeskaxTest, RuleWithdrawalUnderACondition) {
  Open(kSentence);
  ASSERT_EQ(Call("loadsent"), "#2");
  const CallCase steps[] = {
      {"remove", {kVerb, "1", "#0"}, "#0"},
      {"check", {kVerb, "1"}, "#1"},
      {"place", {"1"}, "#2"},
      {"remove", {kVerb, "#1"}, "#2"},
      {"check", {kVerb, "1"}, "#0"},
      {"select", {kNom, "2", "#2"}, "#0"},
      {"remove", {kVerb, "1", "#2", "#2"}, "FAIL"},
  };
  for (const CallCase& c : steps) EXPECT_EQ(Call(c.name, c.args), c.expected) << Describe(c);
}

TEST_F(VeskaxTest, RuleFormsAndSets) {
  Open("Мама мыла раму.");
  ASSERT_EQ(Call("loadsent"), "#2");
  const CallCase cases[] = {
      {"formin", {"'мама|папа'", "0"}, "#2"},
      {"formin", {"'МАМА'", "0"}, "#2"},
      {"getword", {"1"}, "'мыла'"},
      {"formin", {"'мыло|мыть'", "1"}, "#0"},  // forms, not lemmas
      {"formin", {"'мама'"}, "#2"},
      {"formin", {"'папа|мама'", "1"}, "#0"},
      {"lemmain", {"'мыть'", "1"}, "#1"},
      {"lemmain", {"'мыть|мыло'", "1"}, "#2"},
      {"lemmain", {"'кот'", "1"}, "#0"},
      {"lemmain", {"'кот'", "3"}, "#0"},
      {"match", {"'^М'", "0"}, "#2"},
      {"match", {"'^м'", "0"}, "#0"},
      {"match", {"'(?i)^м'", "0"}, "#2"},  // Unicode case folding
      {"match", {"'^\\p{Lu}\\w+а$'", "0"}, "#2"},
      {"match", {"'^\\w+$'", "3"}, "#0"},
      {"shape", {"'заглавная'", "0"}, "#2"},
      {"shape", {"'заглавная'", "1"}, "#0"},
      {"shape", {"'прописные'", "0"}, "#1"},
      {"shape", {"'знак'", "3"}, "#2"},
      {"shape", {"'знак'", "0"}, "#0"},
      {"shape", {"'цифры'", "0"}, "#0"},
      {"shape", {"'латиница'", "0"}, "#0"},
      // Bad input.
      {"formin", {"'а||б'", "0"}, "FAIL"},
      {"formin", {"''", "0"}, "FAIL"},
      {"formin", {"99", "0"}, "FAIL"},
      {"lemmain", {"x", "0"}, "FAIL"},
      {"match", {"'['", "0"}, "FAIL"},
      {"match", {"5", "0"}, "FAIL"},
      {"shape", {"'другое'", "0"}, "FAIL"},
  };
  for (const CallCase& c : cases) EXPECT_EQ(Call(c.name, c.args), c.expected) << Describe(c);
}

TEST_F(VeskaxTest, RuleLogicIsThreeValued) {
  Open(kSentence);
  const CallCase cases[] = {
      {"and", {"#2", "#1"}, "#1"},
      {"and", {"#2", "#2", "#2"}, "#2"},
      {"and", {"#0", "#1"}, "#0"},
      {"and", {"#1", "#1", "#2", "#0"}, "#0"},
      {"or", {"#0", "#1"}, "#1"},
      {"or", {"#0", "#0", "#0", "#2"}, "#2"},
      {"or", {"#0", "#0"}, "#0"},
      {"not", {"#0"}, "#2"},
      {"not", {"#1"}, "#1"},
      {"not", {"#2"}, "#0"},
      {"and", {"#2"}, "FAIL"},
      {"and", {"#2", "5"}, "FAIL"},
      {"or", {"#-1", "#2"}, "FAIL"},
      {"not", {"#2", "#2"}, "FAIL"},
      {"or", {"#2", "#2", "#2", "#2", "#2"}, "FAIL"},
  };
  for (const CallCase& c : cases) EXPECT_EQ(Call(c.name, c.args), c.expected) << Describe(c);
}

TEST_F(VeskaxTest, RuleSentnumCountsInTheWholeCorpus) {
  Open("Мама мыла раму. Папа спит.");
  EXPECT_EQ(Call("sentnum"), "0");
  ASSERT_EQ(Call("loadsent"), "#2");
  EXPECT_EQ(Call("sentnum"), "1");
  vx_->m_CorpusFirstSentence = 10;  // a shard after ten sentences
  ASSERT_EQ(Call("loadsent"), "#2");
  EXPECT_EQ(Call("sentnum"), "12");
  ASSERT_EQ(Call("loadsent"), "#0");
  EXPECT_EQ(Call("sentnum"), "0");
  EXPECT_EQ(Call("sentnum", {"1"}), "FAIL");
}

// Many distinct patterns and sets (more than the caches keep) are each
// read as written, before and after the caches are emptied.
TEST_F(VeskaxTest, RuleCachesKeepEveryPatternAndSetRight) {
  Open(kSentence);
  ASSERT_EQ(Call("loadsent"), "#2");
  for (int i = 0; i < 2100; ++i) {
    const std::string n = std::to_string(i);
    const bool nom = i % 2 == 0;
    const std::string pattern = std::string(nom ? "\"морф падеж=именительный" : "\"морф падеж=винительный") +
                                " x=" + n + "\"";
    ASSERT_EQ(Call("at", {"0", pattern, "0"}), nom ? "#2" : "#0") << pattern;
    ASSERT_EQ(Call("count", {pattern, "2"}), nom ? "0" : "1") << pattern;
    const std::string set = "'" + n + "|" + (nom ? "мама" : "папа") + "'";
    ASSERT_EQ(Call("formin", {set, "0"}), nom ? "#2" : "#0") << set;
  }
  EXPECT_EQ(Call("at", {"0", kNom, "0"}), "#2");
  EXPECT_EQ(Call("at", {"0", kAcc, "0"}), "#0");
}

TEST_F(VeskaxTest, RuleFailuresNameTheArgument) {
  Open(kSentence);
  ASSERT_EQ(Call("loadsent"), "#2");
  const struct {
    std::string name;
    std::vector<std::string> args;
    std::string cause;
  } cases[] = {
      {"at",
       {"'x'", kNom},
       "at('x', \"морф падеж=именительный\") failed: the offset 'x' is not a number of "
       "words (an offset to the left is a text: '-1')"},
      {"nearest",
       {"0", "1"},
       "nearest(0, 1) failed: the offset 0 names no direction: the search goes from "
       "w+OFFSET on, '-1' to the left, 1 to the right"},
      {"match",
       {"'ab(c'"},
       "match('ab(c') failed: the regular expression 'ab(c' does not compile: missing "
       "closing parenthesis at column 5"},
      {"match",
       {"'ж[я'"},
       "match('ж[я') failed: the regular expression 'ж[я' does not compile: missing "
       "terminating ] for character class at column 4"},
      {"formin",
       {"'два||три'"},
       "formin('два||три') failed: the set 'два||три' has an empty element: its "
       "forms are written 'а|б|в'"},
      {"remove", {"1"}, "remove(1) failed: remove chooses readings by a pattern in double quotes, not 1"},
      {"and",
       {"#2", "#-1"},
       "and(#2, #-1) failed: the second argument #-1 is no truth value #0, #1 or #2 "
       "(#-1: a comparison that could not be made)"},
      {"at",
       {"1", "'а||б'"},
       "at(1, 'а||б') failed: the set 'а||б' has an empty element: its forms are "
       "written 'а|б|в'"},
      {"remove",
       {kNom, "0", "5"},
       "remove(\"морф падеж=именительный\", "
       "0, 5) failed: the condition 5 is no truth value #0, #1 or #2"},
      {"select",
       {kNom, "#-1"},
       "select(\"морф падеж=именительный\", #-1) failed: the condition #-1 is no "
       "truth value #0, #1 or #2"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Call(c.name, c.args), "FAIL") << c.name;
    EXPECT_EQ(Utf(vx_->FailureCause()), c.cause);
  }
}

}  // namespace
}  // namespace vesk::testing
