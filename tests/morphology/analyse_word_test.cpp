#include <gtest/gtest.h>

#include "morphology/morfology.h"
#include "morphology/type_table.h"
#include "test_util.h"

namespace vesk {
namespace {

using testing::Cp;
using testing::Utf;

// Every test loads its own type table: the table is process-wide.
class AnalyseWordTest : public ::testing::Test {
 protected:
  void SetUp() override { ProcessTypeTable().UnloadTypes(); }
  void TearDown() override { ProcessTypeTable().UnloadTypes(); }

  // The readings of a form as "lemma/stem/end type/dic type" joined by "; ".
  static std::string Readings(CMorfology& m, const std::string& form) {
    m.m_Results.clear();
    m.AnalyseWord(Cp(form), 0, 2);
    std::string out;
    for (const CMorfologyWord& r : m.m_Results)
      out += (out.empty() ? "" : "; ") + Utf(r.Lemma()) + "/" + Utf(r.Stem()) + "/" + Utf(r.EndType()) + "/" +
             Utf(r.DicType());
    return out;
  }
};

const std::string kStol = VESK_FIXTURES "/stol";

TEST_F(AnalyseWordTest, WorkedExampleStola) {
  CMorfology m(kStol);
  EXPECT_TRUE(m.MissingFiles().empty());
  m.m_Results.emplace_back("прежнее");  // records already there stay first
  m.AnalyseWord(Cp("Стола"), 7, 2);
  ASSERT_EQ(m.m_Results.size(), 3u);
  const char* end_types[] = {"рд", "мн"};
  const GramValues grams[] = {{1, 1, 1, 2}, {1, 1, 2, 1}};
  for (int v = 0; v < 2; ++v) {
    const CMorfologyWord& r = m.m_Results[1 + v];
    EXPECT_EQ(r.Form(), Cp("стола"));
    EXPECT_FALSE(r.m_Active);
    EXPECT_EQ(r.m_Type, 2);
    EXPECT_EQ(r.m_Index, 7);
    EXPECT_EQ(r.m_Variant, v);
    EXPECT_EQ(r.m_VariantCount, 2);
    EXPECT_EQ(r.m_DicIndex, 6);
    EXPECT_EQ(r.EndType(), Cp(end_types[v]));
    EXPECT_EQ(r.DicType(), Cp("мс"));
    EXPECT_EQ(r.Lemma(), Cp("стол"));
    EXPECT_EQ(r.Stem(), Cp("стол"));
    for (int p = 0; p < 14; ++p) EXPECT_EQ(r.m_Gram[p], grams[v][p]) << "position " << p + 1;
  }
  EXPECT_EQ(m.m_Results[0].m_VariantCount, 0);
}

TEST_F(AnalyseWordTest, Cases) {
  CMorfology m(kStol);
  struct Case {
    std::string form, readings;
  };
  const Case cases[] = {
      {"стол", "стол/стол/им/мс"},                    // form equal to a stem: empty ending
      {"СТОЛА", "стол/стол/рд/мс; стол/стол/мн/мс"},  // capitals as lower case
      {"стoла", ""},                                  // a Latin o: no reading
      {"ABC", "ABC/ABC/им/мс"},                       // Latin capitals looked up unchanged
      {"Abc", ""},
      // two cuts: the shorter stem first
      {"дома", "дом/дом/рд/мс; дом/дом/мн/мс; дома/дома/им/мс"},
      // homonym lines in file order; model 1 repeats а after ы: only the first run
      {"кота", "кот/кот/рд/мс; кот/кот/мн/мс; кота/кот/рд/мс"},
      {"хвост", ""},  // model number with no line
      {"столы", ""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Readings(m, c.form), c.readings) << c.form;
}

TEST_F(AnalyseWordTest, MissingFilesGiveEmptyTablesAndAreNamed) {
  testing::TempDir dir("missing");
  CMorfology m(dir.Path());
  ASSERT_EQ(m.MissingFiles().size(), 3u);
  EXPECT_EQ(m.MissingFiles()[0], dir.File("types.chn"));
  EXPECT_EQ(m.m_DicCount, 0);
  EXPECT_EQ(Readings(m, "стол"), "");
}

TEST_F(AnalyseWordTest, TypeTableIsLoadedOnceForTheProcess) {
  { CMorfology first(kStol); }
  testing::TempDir dir("types_kept");
  dir.Write("main.dic", Cp("стол 0 мс\n"));
  dir.Write("end.mdl", Cp(" рд 0 \n"));
  dir.Write("types.chn", Cp("рд x990000000000000\n"));
  CMorfology second(dir.Path());
  EXPECT_TRUE(second.MissingFiles().empty());
  second.AnalyseWord(Cp("стол"), 0, 2);
  ASSERT_EQ(second.m_Results.size(), 1u);
  EXPECT_EQ(second.m_Results[0].m_Gram[3], 2);  // the first table's рд and мс
  EXPECT_EQ(second.m_Results[0].m_Gram[0], 1);
}

TEST_F(AnalyseWordTest, BadDataFiles) {
  testing::TempDir dir("bad");
  std::string long_stem(5000, '\xE0');
  std::string dic = Cp("я 5 мс\n") + long_stem + Cp(" 0 мс\nя -1 мс\nя x мс\n\n");
  for (int i = 0; i < 1000; ++i) dic += Cp("ы") + std::to_string(i) + " 0\n";  // unsorted tail
  dir.Write("main.dic", dic);
  dir.Write("end.mdl", Cp(" им 0 а рд 1\n\nоднослово\n"));
  dir.Write("types.chn", "");
  CMorfology m(dir.Path());
  EXPECT_EQ(m.m_DicCount, 1005);
  EXPECT_EQ(Readings(m, "я"), "я/я/им/мс");  // only the line with model 0 ("x")
  m.m_Results.clear();
  m.AnalyseWord(long_stem + Cp("а"), 0, 2);
  ASSERT_EQ(m.m_Results.size(), 1u);
  EXPECT_EQ(m.m_Results[0].Lemma(), long_stem);                     // nothing is cut
  for (int16_t value : m.m_Results[0].m_Gram) EXPECT_EQ(value, 0);  // empty type table
  EXPECT_EQ(Readings(m, "ы999"), "ы999/ы999/им/");
}

// Many lines with one stem (as the empty stem has in the real data): every
// line whose model has the ending contributes, in file order.
TEST_F(AnalyseWordTest, LongRunsOfEqualStemsKeepFileOrder) {
  testing::TempDir dir("run");
  dir.Write("main.dic", Cp("\n 0 а\n 7 б\n 1 в\n 2 г\n 0 д\n 1 е\nя 0 ж\n"));
  dir.Write("end.mdl", Cp("я им 0 \nы мн 0 я рд 1 я дт 2 \n\n"));
  dir.Write("types.chn", "");
  CMorfology m(dir.Path());
  EXPECT_EQ(Readings(m, "я"), "я//им/; я//им/а; ы//рд/в; ы//дт/в; я//им/д; ы//рд/е; ы//дт/е");
  EXPECT_EQ(Readings(m, "ы"), "ы//мн/в; ы//мн/е");
}

}  // namespace
}  // namespace vesk
