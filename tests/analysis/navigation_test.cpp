// The dispatcher's conventions and the sentence builtins: loadsent, getsent,
// getword, getnow, place, left, right.
#include "analysis_fixture.h"

namespace vesk::testing {
namespace {

constexpr const char* kTwoSentences = "Мама мыла раму. Папа спит.\r\n";

TEST_F(VeskaxTest, SentenceBuiltinsInOrder) {
  Open(kTwoSentences);
  const CallCase steps[] = {
      {"getsent", {}, "''"},    // nothing loaded yet
      {"getword", {}, "FAIL"},  // no current sentence
      {"loadsent", {}, "#2"},
      {"getnow", {}, "0"},
      {"getword", {}, "'Мама'"},
      {"getword", {"3"}, "'.'"},  // the spaces have no positions
      {"getword", {"4"}, "FAIL"},
      {"getword", {"-1"}, "FAIL"},
      {"getsent", {}, "'Мама мыла раму. '"},  // up to the token after the mark
      {"place", {"4"}, "#0"},
      {"getnow", {}, "0"},
      {"place", {"2"}, "#2"},
      {"right", {}, "#2"},
      {"right", {}, "#0"},
      {"getnow", {}, "3"},
      {"left", {"3"}, "#2"},
      {"left", {}, "#0"},
      {"left", {"-2"}, "#2"},  // a negative count moves the other way
      {"right", {"-1"}, "#2"},
      {"getnow", {}, "1"},
      {"loadsent", {}, "#2"},
      {"getword", {"0"}, "'Папа'"},
      {"getsent", {}, "' Папа спит.  '"},  // CR LF read as spaces
      {"loadsent", {}, "#0"},              // past the last: the sentence stays
      {"getword", {"1"}, "'спит'"},
      {"getnow", {}, "0"},
      {"getsent", {}, "''"},
  };
  for (const CallCase& c : steps) EXPECT_EQ(Call(c.name, c.args), c.expected) << Describe(c);
}

TEST_F(VeskaxTest, UnknownWordsHaveNoPosition) {
  Open("Мама мыла окно. Окно окно");
  EXPECT_EQ(Call("loadsent"), "#2");
  EXPECT_EQ(Call("getword", {"2"}), "'.'");
  EXPECT_EQ(vx_->m_SentenceWords.size(), 3u);
  // The last sentence holds only unknown words: loaded, without words.
  EXPECT_EQ(Call("loadsent"), "#2");
  EXPECT_TRUE(vx_->m_SentenceWords.empty());
  EXPECT_EQ(Call("getword"), "FAIL");
  EXPECT_EQ(Call("check", {"1"}), "FAIL");
  EXPECT_EQ(Call("find", {"1"}), "9999");
}

TEST_F(VeskaxTest, WordsTakeTheirReadingsAndRoles) {
  Open("Мама мыла раму.");
  ASSERT_EQ(Call("loadsent"), "#2");
  const auto& words = vx_->m_SentenceWords;
  ASSERT_EQ(words.size(), 4u);
  // мыла: the verb (мыть) first, then two readings of мыло.
  EXPECT_EQ(words[1].m_Index, 1);
  EXPECT_EQ(words[1].m_VariantCount, 3);
  EXPECT_EQ(words[2].m_Index, 4);
  EXPECT_EQ(vx_->m_Analyses.size(), 5u);
  const bool expected_roles[4][13] = {
      {0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // Мама: subject
      {0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // мыла: verb, genitive, plural
      {0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // раму: accusative
      {0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0},  // the full stop
  };
  for (int w = 0; w < 4; ++w)
    for (int r = 1; r <= 12; ++r) EXPECT_EQ(words[w].m_Roles[r], expected_roles[w][r]) << w << " " << r;
  EXPECT_EQ(words[3].m_VariantCount, 0);
}

TEST_F(VeskaxTest, DispatcherConventions) {
  Open(kTwoSentences);
  ASSERT_EQ(Call("loadsent"), "#2");
  const CallCase cases[] = {
      {"Find", {"1"}, "FAIL"},
      {"find ", {"1"}, "FAIL"},
      {"nosuch", {}, "FAIL"},
      {"print", {"1"}, "FAIL"},
      // Number arguments: "0" is valid, 00, +0, abc and " 0" are not;
      // 12abc reads as 12.
      {"place", {"0"}, "#2"},
      {"place", {"00"}, "FAIL"},
      {"place", {"+0"}, "FAIL"},
      {"place", {"abc"}, "FAIL"},
      {"place", {" 0"}, "FAIL"},
      {"place", {"-0"}, "FAIL"},
      {"place", {"12abc"}, "#0"},
      {"place", {" 2"}, "#2"},
      {"place", {"99999999999999999999"}, "#0"},
      {"right", {"-2147483648"}, "#0"},
      {"left", {"-2147483648"}, "#0"},
      // Argument counts.
      {"place", {}, "FAIL"},
      {"place", {"1", "2"}, "FAIL"},
      {"getnow", {"1"}, "FAIL"},
      {"getsent", {"1"}, "FAIL"},
      {"loadsent", {"1"}, "FAIL"},
      {"left", {"1", "1"}, "FAIL"},
      {"right", {"x"}, "FAIL"},
      {"getword", {"1", "2"}, "FAIL"},
  };
  for (const CallCase& c : cases) EXPECT_EQ(Call(c.name, c.args), c.expected) << Describe(c);
  // A builtin without a result after one with a result leaves it empty.
  EXPECT_EQ(Call("place", {"1"}), "#2");
  EXPECT_EQ(Call("outveskax"), "");
}

TEST_F(VeskaxTest, LeftFromNineThousandNineHundredNinetyNine) {
  Open(kTwoSentences);
  ASSERT_EQ(Call("loadsent"), "#2");
  vx_->m_Current = 9999;  // left reads it as the number of words
  EXPECT_EQ(Call("left"), "#2");
  EXPECT_EQ(Call("getnow"), "3");
}

TEST_F(VeskaxTest, ProgressCountsLoadedSentences) {
  Open(kTwoSentences);
  std::vector<std::pair<int, int>> seen;
  vx_->m_Progress = [&seen](int loaded, int total) { seen.emplace_back(loaded, total); };
  Call("loadsent");
  Call("loadsent");
  Call("loadsent");
  const std::vector<std::pair<int, int>> expected = {{1, 2}, {2, 2}, {3, 2}};
  EXPECT_EQ(seen, expected);
}

}  // namespace
}  // namespace vesk::testing

namespace vesk::testing {
namespace {

// Repeated word forms get the same readings, each with its own token index.
TEST_F(VeskaxTest, RepeatedFormsReadAlike) {
  Open("Мама мыла раму. Мама мыла раму.");
  ASSERT_EQ(Call("loadsent"), "#2");
  const std::vector<CMorfologyWord> first = vx_->m_Analyses;
  ASSERT_EQ(Call("loadsent"), "#2");
  const std::vector<CMorfologyWord>& second = vx_->m_Analyses;
  ASSERT_EQ(second.size(), first.size());
  for (size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(second[i].Form(), first[i].Form());
    EXPECT_EQ(second[i].Lemma(), first[i].Lemma());
    EXPECT_EQ(second[i].m_Index, first[i].m_Index + 7) << i;  // seven tokens further
    EXPECT_TRUE(second[i].m_Active);
    for (int p = 0; p < 14; ++p) EXPECT_EQ(second[i].m_Gram[p], first[i].m_Gram[p]);
  }
  // The analysis object keeps the readings itself: the morphology is only read.
  EXPECT_TRUE(morfology_->m_Results.empty());
}

}  // namespace
}  // namespace vesk::testing
