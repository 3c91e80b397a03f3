// Guessing over the small data set of fixtures/guess: masculine nouns on -он
// and feminine nouns on -она.
#include <gtest/gtest.h>

#include "morphology/guesser.h"
#include "morphology/morfology.h"
#include "morphology/type_table.h"
#include "test_util.h"

namespace vesk {
namespace {

using testing::Cp;
using testing::Utf;

const std::string kGuess = VESK_FIXTURES "/guess";

class GuesserTest : public ::testing::Test {
 protected:
  void SetUp() override { ProcessTypeTable().UnloadTypes(); }
  void TearDown() override { ProcessTypeTable().UnloadTypes(); }

  // The readings of a form as "lemma/stem/end type/dic type/like" joined by
  // "; ", like the stem of the entry in m_DicIndex (for a guess, the first
  // entry of the paradigm it follows that has the shared ending).
  static std::string Readings(CMorfology& m, const std::string& form) {
    m.m_Results.clear();
    m.AnalyseWord(Cp(form), 0, 2);
    std::string out;
    for (const CMorfologyWord& r : m.m_Results)
      out += (out.empty() ? "" : "; ") + Utf(r.Lemma()) + "/" + Utf(r.Stem()) + "/" + Utf(r.EndType()) + "/" +
             Utf(r.DicType()) + "/" + Utf(m.Dic()[r.m_DicIndex].m_Stem);
    return out;
  }
};

TEST_F(GuesserTest, UnknownFormsFollowTheMostCommonParadigmsOfTheirEnding) {
  CMorfology m(kGuess);
  m.SetGuessing(true);
  struct Case {
    const char* form;
    const char* readings;
  };
  const Case cases[] = {
      // она ends four masculine genitives and two feminine nominatives.
      {"Бидона", "бидон/бидон/рд/ДГ/балкон; бидона/бидон/им/ДГ/зон"},
      // The longest known ending wins: гона only in вагона, гоны in вагоны.
      {"фургона", "фургон/фургон/рд/ДГ/вагон"},
      {"фургоны", "фургон/фургон/мн/ДГ/вагон"},
      // Both runs of the ending ы in the feminine model.
      {"тифоны", "тифон/тифон/мн/ДГ/балкон; тифона/тифон/рд/ДГ/зон; тифона/тифон/мн/ДГ/зон"},
      // Known forms keep their readings; nothing is guessed for them.
      {"слона", "слон/слон/рд/мс/слон"},
      // Too short, or no ending of three letters known.
      {"она", ""},
      {"кона", "кон/кон/рд/ДГ/балкон; кона/кон/им/ДГ/зон"},
      {"дерево", ""},
      {"xона", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Readings(m, c.form), c.readings) << c.form;
}

TEST_F(GuesserTest, GuessedReadingsAreMarkedAndCountedAsOthers) {
  CMorfology m(kGuess);
  m.m_Results.clear();
  m.AnalyseWord(Cp("бидона"), 3, 2);
  EXPECT_TRUE(m.m_Results.empty());  // guessing is off by default
  m.SetGuessing(true);
  m.AnalyseWord(Cp("бидона"), 3, 2);
  ASSERT_EQ(m.m_Results.size(), 2u);
  const GramValues masculine_genitive{1, 1, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 8};
  const GramValues feminine_nominative{1, 2, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 8};
  const GramValues* expected[] = {&masculine_genitive, &feminine_nominative};
  for (int v = 0; v < 2; ++v) {
    const CMorfologyWord& r = m.m_Results[v];
    EXPECT_EQ(r.m_Variant, v);
    EXPECT_EQ(r.m_VariantCount, 2);
    EXPECT_EQ(r.m_Index, 3);
    EXPECT_FALSE(r.m_Active);
    EXPECT_EQ(r.DicType(), kGuessTypeName);
    EXPECT_TRUE(std::equal(expected[v]->begin(), expected[v]->end(), r.m_Gram)) << v;
  }
}

// Words of the user dictionary count as dictionary forms: with кордон and
// its like, дона is a known ending.
TEST_F(GuesserTest, UserWordsAreGuessedFromToo) {
  testing::TempDir dir("guess_user");
  const std::string user = dir.Write("user.dic", "кордон like балкон\nгордон like балкон\n");
  CMorfology without(kGuess);
  without.SetGuessing(true);
  EXPECT_EQ(Readings(without, "пардона"), "пардон/пардон/рд/ДГ/балкон; пардона/пардон/им/ДГ/зон");
  ProcessTypeTable().UnloadTypes();
  CMorfology with(kGuess, user);
  with.SetGuessing(true);
  EXPECT_EQ(Readings(with, "пардона"), "пардон/пардон/рд/ДГ/гордон");
}

}  // namespace
}  // namespace vesk
