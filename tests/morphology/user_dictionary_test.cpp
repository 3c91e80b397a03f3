// The user dictionary over the small data set of fixtures/stol: words added
// "like" a known word or as an entry, merged into the dictionary at load.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "base/code_page.h"
#include "morphology/morfology.h"
#include "morphology/type_table.h"
#include "test_util.h"

namespace vesk {
namespace {

using testing::Cp;
using testing::Utf;

const std::string kStol = VESK_FIXTURES "/stol";

class UserDictionaryTest : public ::testing::Test {
 protected:
  // A loaded table is not read again, so types left by an earlier test would otherwise stay in
  // use.
  void SetUp() override { ProcessTypeTable().UnloadTypes(); }
  void TearDown() override { ProcessTypeTable().UnloadTypes(); }

  // The readings of a form as "lemma/stem/end type/dic type/gram" joined by "; ".
  static std::string Readings(CMorfology& m, const std::string& form) {
    m.m_Results.clear();
    m.AnalyseWord(Cp(form), 0, 2);
    std::string out;
    for (const CMorfologyWord& r : m.m_Results) {
      out += (out.empty() ? "" : "; ") + Utf(r.Lemma()) + "/" + Utf(r.Stem()) + "/" + Utf(r.EndType()) + "/" +
             Utf(r.DicType()) + "/";
      for (int p = 0; p < 4; ++p) out += std::to_string(r.m_Gram[p]);
    }
    return out;
  }

  // The framework makes a new fixture object for each test, so the folder starts empty and goes
  // away with its files afterwards.
  testing::TempDir m_Dir{"userdic"};
};

TEST_F(UserDictionaryTest, NewWordsInflectAsTheKnownWordAndReadLikeIt) {
  const std::string path = m_Dir.Write("user.dic",
                                       "слон like стол\n"
                                       "кот = кот 0 мс\n"  // a second entry whose normal form is кот
                                       "Кит like кот\n"    // so кит gets two, in this order
                                       "лис = лис 3 мс  # a comment after an entry\n"
                                       "волк like слон\n"  // a word of an earlier line
                                       "# a comment\n\n");
  CMorfology m(kStol, path);
  EXPECT_TRUE(m.UserDicFound());
  EXPECT_TRUE(m.UserDicWarnings().empty());
  EXPECT_EQ(m.UserEntryCount(), 6);
  EXPECT_EQ(Readings(m, "Слона"), "слон/слон/рд/мс/1112; слон/слон/мн/мс/1121");
  EXPECT_EQ(Readings(m, "стола"), "стол/стол/рд/мс/1112; стол/стол/мн/мс/1121");
  EXPECT_EQ(Readings(m, "кит"), "кит/кит/им/мс/1111; кит/кит/им/мс/1111");
  EXPECT_EQ(Readings(m, "кита"), "кит/кит/рд/мс/1112; кит/кит/мн/мс/1121");
  EXPECT_EQ(Readings(m, "лису"), "лис/лис/дт/мс/1113");
  EXPECT_EQ(Readings(m, "волку"), "волк/волк/дт/мс/1113");
}

// A user entry with the stem of an entry of main.dic stands after it; its
// line is known.
TEST_F(UserDictionaryTest, UserEntriesFollowTheMainEntriesOfTheirStem) {
  const std::string path = m_Dir.Write("user.dic", "\n\nкот = кот 0 мс\n");
  CMorfology m(kStol, path);
  EXPECT_EQ(Readings(m, "кот"), "кот/кот/им/мс/1111; кот/кот/им/мс/1111");
  m.m_Results.clear();
  m.AnalyseWord(Cp("кот"), 0, 2);
  ASSERT_EQ(m.m_Results.size(), 2u);
  EXPECT_EQ(m.UserLineOf(m.m_Results[0].m_DicIndex), 0);
  EXPECT_EQ(m.UserLineOf(m.m_Results[1].m_DicIndex), 3);
  EXPECT_EQ(m.Dic()[m.m_Results[1].m_DicIndex].m_Model, 0);
  EXPECT_EQ(Readings(m, "стола"), "стол/стол/рд/мс/1112; стол/стол/мн/мс/1121");  // the rest unchanged
}

TEST_F(UserDictionaryTest, LinesThatGiveNoEntryAreSkippedWithTheirReason) {
  struct Case {
    const char* line;
    const char* reason;
  };
  // Row i becomes line i + 1 of the file, which ties a warning back to its row. The order matters:
  // слон is refused twice before the control adds it, so a refused line must leave nothing behind.
  const Case cases[] = {
      {"бла", "expected 'WORD like KNOWN-WORD' or 'WORD = STEM MODEL TYPE'"},
      {"слон like стол лишнее", "expected 'WORD like KNOWN-WORD' or 'WORD = STEM MODEL TYPE'"},
      {"xyz like стол", "'xyz' holds a lower-case Latin letter, which the analysis never looks up"},
      {"ёж like ежик", "'ежик' is not the normal form of a word of the dictionary"},
      {"слон like стола", "'стола' is not the normal form of a word of the dictionary"},
      {"слон like кот", ""},  // the control: this one is read
      {"ш like кот", ""},
      {"пыщ = пыщ 99 мс", "model 99 does not exist"},
      {"пыщ = пыщ 3 zz", "the type 'zz' is not in types.chn"},
      {"пыщи = пыщ 3 мс", "the normal form of пыщ with model 3 is 'пыщ', not 'пыщи'"},
      {"пыщ = пыщ x3 мс", "'x3' is not a model number"},
      {"стол like стол", "adds nothing: 'стол' is already in the dictionary as 'стол' inflects"},
      {"стол = стол 3 мс", "adds nothing: the dictionary already holds this entry of 'стол'"},
  };
  std::string text;
  for (const Case& c : cases) text += std::string(c.line) + "\n";
  const std::string path = m_Dir.Write("user.dic", text);
  CMorfology m(kStol, path);
  // A line without a warning keeps its empty string, which is what the two accepted rows expect.
  std::vector<std::string> reasons(std::size(cases));
  for (const DataWarning& w : m.UserDicWarnings()) {
    EXPECT_EQ(w.path, path);
    // These stop the test before a line number out of range could index past the ends of reasons.
    ASSERT_GE(w.line, 1);
    ASSERT_LE(w.line, static_cast<int>(std::size(cases)));
    reasons[w.line - 1] = Utf(w.text);
  }
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(reasons[i], cases[i].reason) << cases[i].line;
  EXPECT_EQ(m.UserEntryCount(), 2);  // слон and ш, like кот of model 3 (кот of model 1 is a form of кота)
  // The dative shows that the accepted line took effect although lines before and after it were
  // refused.
  EXPECT_EQ(Readings(m, "слону"), "слон/слон/дт/мс/1113");
}

TEST_F(UserDictionaryTest, CodePage1251AndAByteOrderMarkAreRead) {
  const std::string cp = m_Dir.Write("cp.dic", Cp("слон like стол\n"));
  const std::string bom = m_Dir.Write("bom.dic",
                                      "\xEF\xBB\xBF"
                                      "слон like стол\r\n");
  for (const std::string& path : {cp, bom}) {
    ProcessTypeTable().UnloadTypes();
    CMorfology m(kStol, path);
    EXPECT_TRUE(m.UserDicWarnings().empty()) << path;
    EXPECT_EQ(Readings(m, "слону"), "слон/слон/дт/мс/1113") << path;
  }
}

TEST_F(UserDictionaryTest, AMissingFileAddsNothing) {
  CMorfology m(kStol, m_Dir.File("none.dic"));
  EXPECT_FALSE(m.UserDicFound());
  EXPECT_EQ(m.UserEntryCount(), 0);
  // The small data set has 8 entries of its own, so the count shows that the missing file added
  // none.
  EXPECT_EQ(m.m_DicCount, 8);
  EXPECT_EQ(Readings(m, "стола"), "стол/стол/рд/мс/1112; стол/стол/мн/мс/1121");
}

// A user dictionary that is there but no regular file is an error of the
// morphology's notes, as any data file in its place is: never silently
// nothing, never a wait on a FIFO.
TEST_F(UserDictionaryTest, AUserDictionaryThatIsNoRegularFileIsAnError) {
  const std::string dir = m_Dir.File("dir.dic"), fifo = m_Dir.File("fifo.dic");
  std::filesystem::create_directory(dir);
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::pair<std::string, const char*> cases[] = {{dir, "a directory"}, {fifo, "a FIFO"}};
  for (const auto& [path, kind] : cases) {
    CMorfology m(kStol, path);
    EXPECT_FALSE(m.UserDicFound());
    ASSERT_EQ(m.Notes().errors.size(), 1u) << kind;
    EXPECT_EQ(m.Notes().errors[0].path, path);
    EXPECT_EQ(m.Notes().errors[0].text, std::string("not a regular file (") + kind + ")");
    EXPECT_EQ(m.m_DicCount, 8);
  }
  CMorfology missing(kStol, m_Dir.File("none.dic"));
  EXPECT_TRUE(missing.Notes().errors.empty());
}

TEST_F(UserDictionaryTest, FormsOfAnEntryAreItsModelsForms) {
  CMorfology m(kStol);
  // This entry is built by hand and is not in the loaded dictionary; its forms come from model 3
  // alone.
  const std::vector<CMorfologyWord> forms = m.FormsOf(CDicWord(Cp("слон"), 3, Cp("мс")));
  ASSERT_EQ(forms.size(), 4u);
  // The forms stand in the order of the model's entries, and слона appears twice because genitive
  // and plural share the ending а.
  const char* texts[] = {"слон", "слона", "слона", "слону"};
  const char* types[] = {"им", "рд", "мн", "дт"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(Utf(forms[i].Form()), texts[i]);
    EXPECT_EQ(Utf(forms[i].EndType()), types[i]);
    EXPECT_EQ(Utf(forms[i].Lemma()), "слон");
    EXPECT_EQ(forms[i].m_Gram[0], 1);
  }
  EXPECT_EQ(forms[3].m_Gram[3], 3);
}

// The code page table of the library against the system's converter.
TEST(TextCodec, AgreesWithTheSystemsConverter) {
  for (int b = 1; b < 256; ++b) {
    const std::string byte(1, static_cast<char>(b));
    const std::string utf8 = Cp1251ToUtf8(byte);
    EXPECT_EQ(utf8, Utf(byte)) << b;
    EXPECT_EQ(Utf8ToCp1251(utf8), byte) << b;
  }
  int unmappable_line = -1;
  EXPECT_EQ(Utf8ToCp1251("a\xE2\x82\xB9"
                         "b",
                         &unmappable_line),
            "a\x98"
            "b");  // the rupee sign
  EXPECT_TRUE(unmappable_line >= 0);
}

TEST(TextCodec, FilesAreDetectedOneByOne) {
  EXPECT_EQ(DecodeTextFile("\xEF\xBB\xBF"
                           "abc")
                .cp1251,
            "abc");
  const DecodedFile utf8 = DecodeTextFile("\xD1\x81\xD1\x82\xD0\xBE\xD0\xBB");  // стол
  EXPECT_TRUE(utf8.was_utf8);
  EXPECT_EQ(utf8.cp1251, Cp("стол"));
  const DecodedFile cp = DecodeTextFile(Cp("стол"));
  EXPECT_FALSE(cp.was_utf8);
  EXPECT_EQ(cp.cp1251, Cp("стол"));
  EXPECT_FALSE(IsUtf8Text("plain ascii"));
}

}  // namespace
}  // namespace vesk
