// The split of texts into tokens and sentences, as tables of cases.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "token_helpers.h"
#include "graphematics/graphematyk.h"

namespace vesk {
namespace {

using namespace std::string_view_literals;
using testing::Tokenised;

struct Case {
  std::string_view text;  // UTF-8
  const char* tokens;     // "[text]type ..."
  const char* sentences;  // "first-last ..."
};

void ExpectCases(const Case* begin, const Case* end) {
  for (const Case* c = begin; c != end; ++c) {
    Tokenised cut(c->text);
    EXPECT_EQ(cut.Tokens(), c->tokens) << "text: " << c->text;
    EXPECT_EQ(cut.Sentences(), c->sentences) << "text: " << c->text;
  }
}

struct SentenceBytes {
  int start;
  int length;
};

void ExpectSentenceBytes(const CGraphematyk& g, std::initializer_list<SentenceBytes> want) {
  ASSERT_EQ(g.m_Sentences.size(), want.size());
  size_t i = 0;
  for (const SentenceBytes& w : want) {
    EXPECT_EQ(g.m_Sentences[i].m_Text - g.m_Buffer, w.start) << i;
    EXPECT_EQ(g.m_Sentences[i].m_Length, w.length) << i;
    EXPECT_EQ(g.m_Sentences[i].m_Type, 0) << i;
    ++i;
  }
}

// The first worked example. The last byte (the LF) joins the pending CR, so
// the line end is one space token and the second sentence ends with it.
TEST(Split, FirstWorkedExample) {
  Tokenised cut("Мама мыла раму. Папа спит.\r\n");
  EXPECT_EQ(cut.Tokens(), "[Мама]14 [ ]1 [мыла]2 [ ]1 [раму]2 [.]8 [ ]1 [Папа]14 [ ]1 [спит]2 [.]8 [  ]1");
  EXPECT_EQ(cut.Sentences(), "0-6 6-11");
  ExpectSentenceBytes(cut.g, {{0, 15}, {15, 13}});
}

// The second worked example. Its text ends in "!" and a line feed, which are
// of different classes, so the last byte forms a token of its own under the
// mended rule as well: the token list and the sentences are the ones the
// example gives. Without the final "!\n" the mend shows: Елка stays whole.
TEST(Split, SecondWorkedExample) {
  Tokenised cut(" Кто-то пришёл, т.е. Мы видели 3.14 XYZ и Xyz... Ёлка!\n");
  EXPECT_EQ(cut.Tokens(),
            "[]0 [ ]1 [Кто-то]14 [ ]1 [пришел]2 [,]7 [ ]1 [т]13 [.е]13 [.]8 [ ]1 "
            "[Мы]11 [ ]1 [видели]2 [ ]1 [3]13 [.14]13 [ ]1 [XYZ]11 [ ]1 [и]2 [ ]1 "
            "[Xyz]15 [...]8 [ ]1 [Елка]14 [!]8 [ ]1");
  EXPECT_EQ(cut.Sentences(), "0-10 10-24 24-27");
  ExpectSentenceBytes(cut.g, {{0, 20}, {20, 28}, {48, 7}});

  Tokenised cut_short(" Кто-то пришёл, т.е. Мы видели 3.14 XYZ и Xyz... Ёлка");
  EXPECT_EQ(cut_short.g.m_Words.size(), 26u);
  EXPECT_EQ(cut_short.g.m_Words.back().m_Type, 14);
  EXPECT_EQ(CGraphematyk::TextOf(cut_short.g.m_Words.back()), testing::Cp("Елка"));
  EXPECT_EQ(cut_short.Sentences(), "0-10 10-24 24-25");
}

TEST(Split, OneByteTexts) {
  const Case cases[] = {
      {"А", "[А]9", "0-0"},
      {"я", "[я]2", "0-0"},
      {"Z", "[Z]11", "0-0"},
      {"z", "[z]4", "0-0"},
      {"7", "[7]6", "0-0"},
      {"-", "[-]7", "0-0"},
      {"ё", "[е]2", "0-0"},
      {"Ё", "[Е]9", "0-0"},
      // Neither a letter, a digit nor a hyphen: the empty type-0 token first.
      {",", "[]0 [,]7", "0-1"},
      {".", "[]0 [.]8", "0-1"},
      {" ", "[]0 [ ]1", "0-1"},
      {"\n", "[]0 [ ]1", "0-1"},
      {"\0"sv, "[]0 [ ]1", "0-1"},
  };
  ExpectCases(std::begin(cases), std::end(cases));
}

TEST(Split, FirstByteAndLastByte) {
  const Case cases[] = {
      {"слово", "[слово]2", "0-0"},  // the last byte joins its word
      {"12 дом", "[12]6 [ ]1 [дом]2", "0-0"},
      {"-то", "[-]7 [то]2", "0-0"},
      {" дом", "[]0 [ ]1 [дом]2", "0-0"},
      {"(дом)", "[]0 [(]7 [дом]2 [)]7", "0-0"},
      {"\"дом\",", "[]0 [\"]7 [дом]2 [\",]7", "0-0"},
      {"дом.", "[дом]2 [.]8", "0-0"},
      {"дом \t\r\n", "[дом]2 [    ]1", "0-0"},
  };
  for (const Case& c : cases) {
    Tokenised cut(c.text);
    EXPECT_EQ(cut.Tokens(), c.tokens) << c.text;
    // One sentence, from the first token to the last.
    EXPECT_EQ(cut.Sentences(), "0-" + std::to_string(cut.g.m_Words.size() - 1)) << c.text;
  }
}

TEST(Split, CaseRules) {
  const Case cases[] = {
      {"Мама", "[Мама]14", "0-0"},
      {"Мы", "[Мы]11", "0-0"},
      {"ДОМ", "[ДОМ]9", "0-0"},
      {"дом", "[дом]2", "0-0"},
      {"Mama", "[Mama]15", "0-0"},
      {"My", "[My]13", "0-0"},
      {"DOM", "[DOM]11", "0-0"},
      {"dom", "[dom]4", "0-0"},
      {"ДОм", "[ДОм]11", "0-0"},  // one lower-case letter after an upper-case first
      {"дОМ", "[дОМ]14", "0-0"},
      {"дОм", "[дОм]14", "0-0"},
      {"mAMa", "[mAMa]15", "0-0"},
      {"Ёж", "[Еж]11", "0-0"},
      {"ЁЖ", "[ЕЖ]9", "0-0"},
      // Mixed tokens: both scripts, or letters and digits.
      {"домdom", "[домdom]13", "0-0"},
      {"дом1", "[дом1]13", "0-0"},
      {"1а", "[1а]13", "0-0"},
      {"Ab1", "[Ab1]13", "0-0"},
      {"123", "[123]6", "0-0"},
      // The case count is taken before the script: one lower-case Cyrillic
      // letter after an upper-case Cyrillic first letter gives 11 even when
      // a Latin letter follows.
      {"Мыd", "[Мыd]11", "0-0"},
      {"Мd", "[Мd]13", "0-0"},
  };
  ExpectCases(std::begin(cases), std::end(cases));
}

TEST(Split, Hyphens) {
  const Case cases[] = {
      {"кто-то", "[кто-то]2", "0-0"},
      {"Кто-то", "[Кто-то]14", "0-0"},
      {"а - б", "[а]2 [ ]1 [-]7 [ ]1 [б]2", "0-4"},
      {"а -- б", "[а]2 [ ]1 [--]7 [ ]1 [б]2", "0-4"},
      {"из-за, то", "[из-за]2 [,]7 [ ]1 [то]2", "0-3"},
      {"а--б", "[а--б]2", "0-0"},
      {"дом- то", "[дом-]2 [ ]1 [то]2", "0-2"},
      {"1-2", "[1-2]6", "0-0"},
      {"X-ray", "[X-ray]15", "0-0"},
  };
  ExpectCases(std::begin(cases), std::end(cases));
}

TEST(Split, AbbreviationsNumbersAndMarks) {
  const Case cases[] = {
      {"т.е.", "[т]13 [.е]13 [.]8", "0-2"},
      {"и т.д.", "[и]2 [ ]1 [т]13 [.д]13 [.]8", "0-4"},
      {"т.е. мы", "[т]13 [.е]13 [.]8 [ ]1 [мы]2", "0-4"},
      {"т.е. Мы", "[т]13 [.е]13 [.]8 [ ]1 [Мы]11", "0-3 3-4"},
      {"3.14", "[3]13 [.14]13", "0-1"},
      {"в 1.5 раза", "[в]2 [ ]1 [1]13 [.5]13 [ ]1 [раза]2", "0-5"},
      {"3,14", "[3]6 [,]7 [14]6", "0-2"},
      {"Да...", "[Да]11 [...]8", "0-1"},
      {"Что?!", "[Что]14 [?!]8", "0-1"},
      {"Да!!!", "[Да]11 [!!!]8", "0-1"},
      {"Да?..", "[Да]11 [?..]8", "0-1"},
      {"...", "[]0 [...]8", "0-1"},
      // Punctuation directly after a mark marks the mark and the word before.
      {"Да.)", "[Да]13 [.]13 [)]7", "0-2"},
      {"спит.Он", "[спит]13 [.Он]13", "0-1"},
  };
  ExpectCases(std::begin(cases), std::end(cases));
}

// A mark at the very start: when no token has been added yet (a full stop
// followed by a hyphen never closes the empty first token), there is no token
// before it to retype. Otherwise the empty first token is the token before.
TEST(Split, SentenceMarkAtTheVeryStart) {
  const Case cases[] = {
      {".-а", "[.-а]13", "0-0"},
      {"раз.-два", "[раз.-два]13", "0-0"},
      {".5", "[]13 [.5]13", "0-1"},
      {". Да", "[]0 [.]8 [ ]1 [Да]11", "0-2 2-3"},
      {". Да.", "[]0 [.]8 [ ]1 [Да]11 [.]8", "0-2 2-4"},
  };
  ExpectCases(std::begin(cases), std::end(cases));
}

TEST(Split, SentenceEnds) {
  struct End {
    std::string_view text;
    const char* sentences;
  };
  const End cases[] = {
      {"Он спит. Она ест.", "0-4 4-8"},  // upper-case letter after
      {"Было. 2 раза", "0-2 2-5"},       // digit after
      {"Ушёл. X-ray", "0-2 2-3"},        // upper-case Latin after
      {"Он спит. она ест.", "0-8"},      // lower-case after: no end
      {"Он спит. Я", "0-5"},             // upper-case as the last byte: no end
      {"Он спит. Я.", "0-4 4-6"},
      {"А. Б. В", "0-2 2-6"},
      {"Он спит. \"Я\" ест", "0-4 4-9"},  // punctuation passed over
      {"Ушёл.  ,  Он", "0-2 2-5"},
      {"Он спит.\nОна ест", "0-4 4-7"},  // a line end reads as a space
      {"Что?! Да", "0-2 2-3"},
      {"Да. . . Нет", "0-2 2-4 4-6 6-7"},  // every mark before the capital
      {"Он спит.Она", "0-3"},              // no space after the mark
  };
  for (const End& c : cases) EXPECT_EQ(Tokenised(c.text).Sentences(), c.sentences) << c.text;
}

TEST(Split, NulBytesInsideTheText) {
  const Case cases[] = {
      {"а\0б"sv, "[а]2 [ ]1 [б]2", "0-2"},
      {"Да.\0Нет"sv, "[Да]11 [.]8 [ ]1 [Нет]14", "0-2 2-3"},
      {"\0\0а"sv, "[]0 [  ]1 [а]2", "0-2"},
  };
  ExpectCases(std::begin(cases), std::end(cases));
}

TEST(Split, EmptyAndRefusedTexts) {
  CGraphematyk empty("", 0);
  CGraphematyk none;
  CGraphematyk negative("abc", -1);
  CGraphematyk null_text(nullptr, 5);
  for (CGraphematyk* g : {&empty, &none, &negative, &null_text}) {
    EXPECT_EQ(g->m_TextLength, 0);
    ASSERT_NE(g->m_Buffer, nullptr);
    EXPECT_EQ(g->m_Buffer[0], '\0');
    EXPECT_EQ(g->Analyse(nullptr), 1);
    EXPECT_TRUE(g->m_Words.empty());
    EXPECT_TRUE(g->m_Sentences.empty());
  }
}

TEST(Split, TextIsCopiedAndNotReadPastItsLength) {
  char text[] = {'a', 'b', 'X'};  // not terminated; only "ab" is the text
  CGraphematyk g(text, 2);
  text[0] = 'z';
  g.Analyse(nullptr);
  EXPECT_EQ(testing::DumpTokens(g), "[ab]4");
}

TEST(Split, SecondAnalyseChangesNothing) {
  Tokenised cut("Он спит. Она ест.");
  EXPECT_EQ(cut.g.Analyse(nullptr), 1);
  EXPECT_EQ(cut.g.m_Words.size(), 9u);
  EXPECT_EQ(cut.Sentences(), "0-4 4-8");
}

// Long runs of marks and spaces with no line break: each mark looks ahead to
// the same capital letter. The look-ahead is remembered between marks, and
// the result must be the one each mark's own look-ahead gives.
TEST(Split, LongRunsOfMarks) {
  constexpr int kMarks = 5000;
  std::string text;
  for (int k = 0; k < kMarks; ++k) text += ". ";
  Tokenised ends(text + "А б");
  // Tokens: the empty one, then ". " pairs, then "А", " ", "б".
  ASSERT_EQ(ends.g.m_Words.size(), static_cast<size_t>(1 + 2 * kMarks + 3));
  ASSERT_EQ(ends.g.m_Sentences.size(), static_cast<size_t>(kMarks + 1));
  for (int k = 0; k < kMarks; ++k) {
    EXPECT_EQ(ends.g.m_Sentences[k].m_FirstWord, 2 * k);
    EXPECT_EQ(ends.g.m_Sentences[k].m_LastOffset, 2);
  }
  EXPECT_EQ(ends.g.m_Sentences[kMarks].m_FirstWord, 2 * kMarks);
  EXPECT_EQ(ends.g.m_Sentences[kMarks].m_LastOffset, 3);

  Tokenised no_end(text + "а б");
  EXPECT_EQ(no_end.Sentences(), "0-" + std::to_string(2 * kMarks + 3));
}

}  // namespace
}  // namespace vesk
