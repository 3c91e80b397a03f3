// All words: tokens without readings (words the dictionary lacks, Latin
// words, numbers, mixed tokens) get a position and the one reading of
// their kind only when asked; by default they stay without a position and
// are noted as such (the results write them).
#include <algorithm>

#include "analysis/all_words.h"
#include "analysis_fixture.h"

namespace vesk::testing {
namespace {

// окно is not in the small dictionary.
constexpr const char* kMixed = "Мама мыла окно tar-архивов 24 dpatch.";
constexpr const char* kLemmaMode = "'нормализованное'";

TEST(AllWordsKinds, ByTheLettersAndDigitsATokenHolds) {
  const std::pair<const char*, int> cases[] = {
      {"окно", all_words::kUnknownWord},
      {"Окно", all_words::kUnknownWord},
      {"кто-то", all_words::kUnknownWord},
      {"dpatch", all_words::kLatinWord},
      {"XYZ", all_words::kLatinWord},
      {"24", all_words::kNumber},
      {".14", all_words::kNumber},
      {"1-2", all_words::kNumber},
      {"tar-архивов", all_words::kMixedWord},
      {"mp3", all_words::kMixedWord},
      {"3D", all_words::kMixedWord},
      {"Т34", all_words::kMixedWord},
      {",", 0},
      {"-", 0},
      {"  ", 0},
      {"", 0},
  };
  for (const auto& [token, kind] : cases) EXPECT_EQ(all_words::KindOf(Cp(token)), kind) << token;
}

TEST_F(VeskaxTest, WithoutAllWordsTheTokensHaveNoPositionAndAreNoted) {
  Open(kMixed);
  ASSERT_EQ(Call("loadsent"), "#2");
  EXPECT_EQ(Call("getword", {"2"}), "'.'");
  EXPECT_EQ(vx_->WordCount(), 3);
  std::vector<std::string> unplaced;
  for (const CVeskax::Unplaced& u : vx_->m_Unplaced)
    unplaced.push_back(std::to_string(u.m_Before) + " " + Utf(u.m_Text));
  EXPECT_EQ(unplaced, (std::vector<std::string>{"2 окно", "2 tar-архивов", "2 24", "2 dpatch"}));
  // The values are not among the parameter types without all words.
  for (const ParType& record : vx_->m_ParTypes) EXPECT_FALSE(record.m_Position == 1 && record.m_Code >= 25);
}

TEST_F(VeskaxTest, AllWordsGiveEachTokenAPositionAndTheReadingOfItsKind) {
  Open(kMixed);
  vx_->SetAllWords();
  ASSERT_EQ(Call("loadsent"), "#2");
  EXPECT_EQ(vx_->WordCount(), 7);
  EXPECT_TRUE(vx_->m_Unplaced.empty());
  const CallCase steps[] = {
      {"getword", {"2"}, "'окно'"},
      {"getword", {"3"}, "'tar-архивов'"},
      {"getword", {"6"}, "'.'"},
      {"check", {"\"морф часть_речи=неизвестное_слово\"", "2"}, "#2"},
      {"check", {"\"морф часть_речи=смешанное_слово\"", "3"}, "#2"},
      {"check", {"\"морф часть_речи=число_цифрами\"", "4"}, "#2"},
      {"check", {"\"морф часть_речи=латинское_слово\"", "5"}, "#2"},
      {"check", {"\"морф часть_речи=существительное\"", "2"}, "#0"},
      {"check", {"\"морф часть_речи=неизвестное_слово\"", "0"}, "#0"},  // мама is known
      {"check", {"1", "2"}, "#0"},                                      // no role
      {"check", {"'окно'", kLemmaMode, "2"}, "#2"},
      {"check", {"'dpatch'", kLemmaMode, "5"}, "#2"},
      {"find", {"\"морф часть_речи=число_цифрами\""}, "4"},
  };
  for (const CallCase& c : steps) EXPECT_EQ(Call(c.name, c.args), c.expected) << Describe(c);
  const CMorfologyWord& reading = vx_->m_Analyses[static_cast<size_t>(vx_->m_SentenceWords[3].m_Index)];
  EXPECT_EQ(vx_->m_SentenceWords[3].m_VariantCount, 1);
  EXPECT_EQ(reading.m_Gram[0], all_words::kMixedWord);
  EXPECT_EQ(Utf(std::string(reading.Lemma())), "tar-архивов");
}

// Over the data set of the guesser's tests (nouns on -он and -она): a
// guessed reading wins, what cannot be guessed gets its kind.
TEST_F(VeskaxTest, AGuessedReadingWinsOverTheReadingOfAllWords) {
  Open("Бидона дерево.", VESK_SOURCE_DIR "/tests/morphology/fixtures/guess/");
  vx_->SetAllWords();
  morfology_->SetGuessing(true);
  ASSERT_EQ(Call("loadsent"), "#2");
  ASSERT_EQ(vx_->WordCount(), 3);
  const CVeskaxWord& guessed = vx_->m_SentenceWords[0];
  EXPECT_EQ(guessed.m_VariantCount, 2);
  for (int i = guessed.m_Index; i < guessed.m_Index + guessed.m_VariantCount; ++i)
    EXPECT_EQ(vx_->m_Analyses[static_cast<size_t>(i)].m_Gram[0], 1);  // существительное
  const CVeskaxWord& unknown = vx_->m_SentenceWords[1];
  ASSERT_EQ(unknown.m_VariantCount, 1);
  EXPECT_EQ(vx_->m_Analyses[static_cast<size_t>(unknown.m_Index)].m_Gram[0], all_words::kUnknownWord);
}

bool SignedLess(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return static_cast<signed char>(x) < static_cast<signed char>(y);
  });
}

bool Sorted(const std::vector<ParType>& records) {
  for (size_t i = 1; i < records.size(); ++i) {
    const ParType& a = records[i - 1];
    const ParType& b = records[i];
    if (SignedLess(b.m_Name, a.m_Name)) return false;
    if (a.m_Name == b.m_Name && SignedLess(b.m_ValueName, a.m_ValueName)) return false;
  }
  return true;
}

// The values join types.par in their sorted places, so that the ordered
// lookup of patterns finds them, and never displace what the file says.
TEST(AllWordsValues, JoinTheParameterTypesInTheirPlaces) {
  const std::string pos = Cp("часть_речи");
  const std::vector<std::pair<const char*, std::vector<ParType>>> tables = {
      {"the small data set", CVeskax(std::string_view(), FixtureData()).m_ParTypes},
      {"no types.par", {}},
      {"a value of its own at code 26",
       {{Cp("падеж"), 4, Cp("именительный"), 1}, {pos, 1, Cp("глагол"), 5}, {pos, 1, Cp("латиница"), 26}}},
  };
  for (const auto& [what, table] : tables) {
    CVeskax veskax(std::string_view(), FixtureData());
    veskax.m_ParTypes = table;
    veskax.SetAllWords();
    EXPECT_TRUE(Sorted(veskax.m_ParTypes)) << what;
    EXPECT_EQ(veskax.m_ParTypes.size(), table.size() + (table.size() == 3 ? 3 : 4)) << what;
    const int first = veskax.FindParType(pos, 0, false, 0);
    for (const char* name : {"неизвестное_слово", "латинское_слово", "число_цифрами", "смешанное_слово"}) {
      if (table.size() == 3 && std::string(name) == "латинское_слово") continue;  // code 26 is the file's
      const int r = veskax.FindParType(Cp(name), first, true, 1);
      ASSERT_GE(r, 0) << what << " " << name;
      EXPECT_EQ(Utf(veskax.m_ParTypes[static_cast<size_t>(r)].m_ValueName), name) << what;
    }
    const auto latin = std::find_if(veskax.m_ParTypes.begin(), veskax.m_ParTypes.end(),
                                    [](const ParType& r) { return r.m_Position == 1 && r.m_Code == 26; });
    ASSERT_NE(latin, veskax.m_ParTypes.end()) << what;
    EXPECT_EQ(Utf(latin->m_ValueName), table.size() == 3 ? "латиница" : "латинское_слово") << what;
  }
}

}  // namespace
}  // namespace vesk::testing
