// "check" and "find": role, pattern and text questions, their forms and
// failures.
#include "analysis_fixture.h"

namespace vesk::testing {
namespace {

// Мама (roles 1), мыла (verb; мыло genitive and plural: roles 1 2 3),
// раму (role 2), the full stop (role 8).
constexpr const char* kSentence = "Мама мыла раму.";

// The first argument chooses the kind of question: a number is a role, double quotes hold a
// pattern, single quotes a text that needs its mode next. The word's position comes last, and
// without it the current word is asked, word 0 after loadsent. A position past the last word, such
// as 4 here, fails.
TEST_F(VeskaxTest, CheckForms) {
  Open(kSentence);
  ASSERT_EQ(Call("loadsent"), "#2");
  // For a pattern #2 means that every active reading fits and #1 that only some do: именительный
  // gives #2 on Мама but #1 on мыла, which is also a verb. A pattern with роль asks only for the
  // role, so its падеж=винительный does not turn Мама's #1 into #0. 'нормализованное' compares
  // lemmas, 'исходное' the word as written, capitals included.
  const CallCase cases[] = {
      // Roles: flags 1 and 2 answer role 0, and never 2 to roles 1 and 2
      // when the word has the other role or more.
      {"check", {"1"}, "#1"},
      {"check", {"0", "0"}, "#2"},
      {"check", {"2", "0"}, "#0"},
      {"check", {"3", "1"}, "#1"},
      {"check", {"1", "1"}, "#1"},
      {"check", {"0", "1"}, "#1"},
      {"check", {"2", "2"}, "#1"},
      {"check", {"8", "3"}, "#2"},
      {"check", {"12", "3"}, "#0"},
      {"check", {"-1", "0"}, "#2"},  // -1: the empty pattern
      {"check", {"-1", "3"}, "#0"},  // no readings
      // Patterns.
      {"check", {"\"морф падеж=именительный\"", "0"}, "#2"},
      {"check", {"\"морф падеж=именительный\"", "1"}, "#1"},
      {"check", {"\"морф часть_речи=глагол\"", "2"}, "#0"},
      {"check", {"\"морф пад=имен\"", "0"}, "#2"},
      {"check", {"\"морф род=женский число=единственное\"", "1"}, "#1"},
      {"check", {"\"морф роль=сказуемое\"", "1"}, "#1"},
      {"check", {"\"морф роль=подлежащее падеж=винительный\"", "0"}, "#1"},
      {"check", {"\"морф падеж=именительный роль=знак\"", "3"}, "#2"},
      {"check", {"\"морф\"", "0"}, "FAIL"},
      {"check", {"\"морф падеж\"", "0"}, "FAIL"},
      {"check", {"\"морф падеж=дательный\"", "0"}, "FAIL"},
      {"check", {"\"морф цвет=красный\"", "0"}, "FAIL"},
      {"check", {"\"\"", "0"}, "FAIL"},
      // Texts.
      {"check", {"'мама'", "'нормализованное'", "0"}, "#2"},
      {"check", {"'мыть'", "'нормализованное'", "1"}, "#1"},
      {"check", {"'Мама'", "'исходное'"}, "#2"},
      {"check", {"'мама'", "'исходное'"}, "#0"},
      {"check", {"'мама'", "'другое'"}, "FAIL"},
      {"check", {"'мама'"}, "FAIL"},
      {"check", {"'мама'", "'исходное'", "0", "0"}, "FAIL"},
      // Counts, numbers, positions.
      {"check", {}, "FAIL"},
      {"check", {"1", "0", "0"}, "FAIL"},
      {"check", {"x"}, "FAIL"},
      {"check", {"1", "x"}, "FAIL"},
      {"check", {"1", "4"}, "FAIL"},
      {"check", {"1", "-1"}, "FAIL"},
      {"check", {"'мама'", "'исходное'", "9"}, "FAIL"},
  };
  for (const CallCase& c : cases) EXPECT_EQ(Call(c.name, c.args), c.expected) << Describe(c);
}

// The arguments after the question are start, direction, precision and stop; a text question has
// its mode before them, so it takes six at most and the others five. 'точно' accepts only #2,
// 'неточно' also #1. The start word is tested and the stop word is not: role 0 from 1 to the left
// with stop 0 tests only мыла, which answers #1, and gives 9999. A start outside the sentence also
// gives 9999, where check would fail.
TEST_F(VeskaxTest, FindForms) {
  Open(kSentence);
  ASSERT_EQ(Call("loadsent"), "#2");
  const CallCase cases[] = {
      {"find", {"1"}, "9999"},  // role 1 answers #1 at best
      {"find", {"0"}, "0"},
      {"find", {"1", "0", "'право'", "'неточно'"}, "0"},
      {"find", {"3"}, "9999"},  // мыла answers #1 only
      {"find", {"3", "0", "'право'", "'неточно'"}, "1"},
      {"find", {"8"}, "3"},
      {"find", {"0", "3", "'лево'"}, "2"},
      {"find", {"2", "3", "'лево'", "'неточно'", "0"}, "2"},
      {"find", {"0", "1", "'лево'", "'точно'", "0"}, "9999"},   // the stop is never tested
      {"find", {"1", "2", "'право'", "'точно'", "2"}, "9999"},  // start = stop
      {"find", {"1", "9"}, "9999"},
      {"find", {"1", "-1"}, "9999"},
      {"find", {"\"морф падеж=винительный\""}, "2"},
      {"find", {"\"морф роль=знак\""}, "3"},
      {"find", {"-1", "1"}, "1"},  // the empty pattern
      {"find", {"'раму'", "'исходное'"}, "2"},
      {"find", {"'рама'", "'нормализованное'", "3", "'лево'"}, "2"},
      {"find", {"'рама'", "'нормализованное'", "0", "'право'", "'точно'", "2"}, "9999"},
      // Failures.
      {"find", {}, "FAIL"},
      {"find", {"1", "0", "'право'", "'точно'", "4", "5"}, "FAIL"},
      {"find", {"'раму'", "'исходное'", "0", "'право'", "'точно'", "4", "5"}, "FAIL"},
      {"find", {"'раму'"}, "FAIL"},
      {"find", {"1", "x"}, "FAIL"},
      {"find", {"1", "0", "'вверх'"}, "FAIL"},
      {"find", {"1", "0", "'право'", "'почти'"}, "FAIL"},
      {"find", {"1", "0", "'право'", "'точно'", "x"}, "FAIL"},
      {"find", {"\"морф\""}, "FAIL"},
      {"find", {"abc"}, "FAIL"},
  };
  for (const CallCase& c : cases) EXPECT_EQ(Call(c.name, c.args), c.expected) << Describe(c);
  EXPECT_EQ(Call("getnow"), "0");  // find does not move the current word
}

// No sentence is loaded, as reading a pattern needs only types.par. The canonical text shows what
// was really read: shortened names come out in full, in the order written, and whatever follows an
// unreadable element is lost, even a valid число=единственное.
TEST_F(VeskaxTest, PatternsFormatInTheirOrder) {
  Open(kSentence);
  const struct {
    const char* text;
    const char* canonical;
  } cases[] = {
      {"\"\"", "\"морф\""},
      {"\"морф\"", "\"морф\""},
      {"\"морф число=единственное падеж=именительный\"", "\"морф число=единственное падеж=именительный\""},
      {"\"морф пад=род чис=мн\"", "\"морф падеж=родительный число=множественное\""},
      // A value types.par lacks ends the pattern.
      {"\"морф род=женский падеж=дательный число=единственное\"", "\"морф род=женский\""},
      {"\"морф род=женский  число=единственное\"", "\"морф род=женский\""},
      {"\"морф роль=знак род=женский\"", "\"морф\""},
  };
  for (const auto& c : cases) EXPECT_EQ(Utf(vx_->CanonicalLing(Cp(c.text))), c.canonical) << c.text;
  // The joined pattern keeps one морф at its head, and an empty side adds nothing, not even a
  // blank.
  EXPECT_EQ(Utf(vx_->JoinLing(Cp("\"морф род=женский\""), Cp("\"морф падеж=винительный\""))),
            "\"морф род=женский падеж=винительный\"");
  EXPECT_EQ(Utf(vx_->JoinLing(Cp("\"\""), Cp("\"морф число=множественное\""))), "\"морф число=множественное\"");
  // Position 0 sets the role; GramAt outside 1..14 is the position itself.
  vx_->m_PatternRole = -1;
  // The role was set to -1 just before, so the 3 can only come from this parse.
  vx_->ParsePattern(Cp("\"морф роль=сказуемое\""));
  EXPECT_EQ(vx_->m_PatternRole, 3);
  CMorfologyWord reading;
  reading.m_Gram[13] = 7;
  // Positions count from 1 and m_Gram from 0, so position 14 is m_Gram[13]; 0 and 15 must not
  // reach the array.
  EXPECT_EQ(CVeskax::GramAt(reading, 14), 7);
  EXPECT_EQ(CVeskax::GramAt(reading, 15), 15);
  EXPECT_EQ(CVeskax::GramAt(reading, 0), 0);
}

TEST_F(VeskaxTest, WithdrawnReadingsAnswerNoPatternButKeepRoles) {
  Open(kSentence);
  ASSERT_EQ(Call("loadsent"), "#2");
  // Unlike remove, del may take a word's last reading. Мама has no active reading after this, so
  // the empty pattern, which gave #2 in CheckForms, now gives #0.
  EXPECT_EQ(Call("del", {"\"морф падеж=именительный\"", "0"}), "");
  EXPECT_EQ(Call("check", {"-1", "0"}), "#0");
  EXPECT_EQ(Call("check", {"\"морф род=женский\"", "0"}), "#0");
  EXPECT_EQ(Call("check", {"'мама'", "'нормализованное'", "0"}), "#0");
  // Roles are kept with the word and not worked out again from the readings left, so role 0 still
  // answers #2.
  EXPECT_EQ(Call("check", {"0", "0"}), "#2");
}

}  // namespace
}  // namespace vesk::testing
