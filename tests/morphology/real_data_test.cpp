// Tests over the real data directory built from the Russian dictionary
// (VESK_REAL_DATA); skipped when it has not been built.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <thread>

#include "morphology/data_file.h"
#include "morphology/guesser.h"
#include "morphology/morfology.h"
#include "morphology/type_table.h"
#include "test_util.h"

namespace vesk {
namespace {

using testing::Cp;

class RealDataTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!std::filesystem::exists(VESK_REAL_DATA "/main.dic")) return;
    ProcessTypeTable().UnloadTypes();
    s_Morfology = std::make_unique<CMorfology>(VESK_REAL_DATA);
  }
  static void TearDownTestSuite() {
    s_Morfology.reset();
    ProcessTypeTable().UnloadTypes();
  }
  void SetUp() override {
    if (!s_Morfology) GTEST_SKIP() << "no data directory at " VESK_REAL_DATA;
    s_Morfology->m_Results.clear();
  }
  static std::unique_ptr<CMorfology> s_Morfology;
};

std::unique_ptr<CMorfology> RealDataTest::s_Morfology;

TEST_F(RealDataTest, StolaIsTheGenitiveSingularOfStol) {
  EXPECT_TRUE(s_Morfology->MissingFiles().empty());
  s_Morfology->AnalyseWord(Cp("стола"), 0, 2);
  const GramValues genitive{1, 1, 1, 2, 2};  // noun, masculine, singular, genitive, inanimate
  bool found = false;
  for (const CMorfologyWord& r : s_Morfology->m_Results) {
    GramValues gram;
    std::copy(std::begin(r.m_Gram), std::end(r.m_Gram), gram.begin());
    found = found || (r.Lemma() == Cp("стол") && gram == genitive);
  }
  EXPECT_TRUE(found);
}

TEST_F(RealDataTest, ReadingsCarryTheValuesOfTheSource) {
  struct Case {
    std::string form, lemma;
    GramValues gram;
  };
  const Case cases[] = {
      {"мной", "я", {3, 0, 1, 5, 0, 0, 0, 0, 1}},                              // pronoun, instrumental, 1st person
      {"шел", "идти", {5, 1, 1, 0, 0, 2, 0, 0, 0, 1, 2, 2}},                   // ё of шёл made е in the data
      {"в", "в", {19}},                                                        // preposition
      {"наибольшего", "наибольший", {2, 1, 1, 2, 0, 0, 0, 1, 0, 0, 0, 0, 1}},  // superlative
      {"сирота", "сирота", {1, 1, 1, 1, 1}},                                   // common gender: masculine
      {"сирота", "сирота", {1, 2, 1, 1, 1}},                                   // and feminine
      {"читай", "читать", {5, 0, 1, 0, 0, 3, 0, 0, 0, 0, 2, 1}},               // imperative
      {"прочтешь", "прочесть", {5, 0, 1, 0, 0, 2, 0, 0, 2, 3, 1, 1}},          // 2nd person future
      {"читающий", "читать", {6, 1, 1, 1, 0, 0, 2, 1, 0, 2, 2, 1}},            // active participle
      {"прочитан", "прочитать", {6, 1, 1, 0, 0, 0, 1, 2, 0, 1, 1}},            // short participle
      {"вечно", "вечный", {12, 3, 1, 0, 0, 0, 0, 2}},                          // short adjective
      {"красивее", "красивый", {13, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2}},      // comparative
      {"лесу", "лес", {1, 1, 1, 8, 2}},                                        // second genitive
      {"лесу", "лес", {1, 1, 1, 9, 2}},                                        // second prepositional
  };
  for (const Case& c : cases) {
    s_Morfology->m_Results.clear();
    s_Morfology->AnalyseWord(Cp(c.form), 0, 2);
    bool found = false;
    for (const CMorfologyWord& r : s_Morfology->m_Results) {
      GramValues gram;
      std::copy(std::begin(r.m_Gram), std::end(r.m_Gram), gram.begin());
      found = found || (r.Lemma() == Cp(c.lemma) && gram == c.gram);
    }
    EXPECT_TRUE(found) << c.form;
  }
}

// Guessing gives an unknown surname, a new loan word and a new verb the
// readings of their kind, marked as guesses (разряд 8).
// Every reading of the part of speech given has the lemma given: an
// ordinal's is its own masculine nominative singular, not the cardinal's;
// a verb's, a participle's and a gerund's the infinitive.
TEST_F(RealDataTest, OrdinalsAndVerbFormsHaveTheLemmasALinguistExpects) {
  struct Case {
    std::string form;
    int part_of_speech;
    std::string lemma;
  };
  const Case cases[] = {
      {"второй", 11, "второй"},        {"вторых", 11, "второй"},
      {"первого", 11, "первый"},       {"двух", 4, "два"},
      {"содержит", 5, "содержать"},    {"содержать", 5, "содержать"},
      {"содержимый", 6, "содержать"},  {"содержа", 7, "содержать"},
      {"содержимый", 2, "содержимый"},
  };
  for (const Case& c : cases) {
    s_Morfology->m_Results.clear();
    s_Morfology->AnalyseWord(Cp(c.form), 0, 2);
    int readings = 0;
    for (const CMorfologyWord& r : s_Morfology->m_Results) {
      if (r.m_Gram[0] != c.part_of_speech) continue;
      ++readings;
      EXPECT_EQ(testing::Utf(r.Lemma()), c.lemma) << c.form;
    }
    EXPECT_GT(readings, 0) << c.form;
  }
}

TEST_F(RealDataTest, GuessesForUnknownWords) {
  struct Case {
    std::string form, lemma;
    GramValues gram;
  };
  const Case cases[] = {
      {"пупкину", "пупкин", {1, 1, 1, 3, 1, 0, 0, 0, 0, 0, 0, 0, 0, 8}},  // a surname, dative
      {"коворкинге",
       "коворкинг",
       {1, 1, 1, 6, 1, 0, 0, 0, 0, 0, 0, 0, 0, 8}},  // a loan word, prepositional (like доркинг)
      {"загуглила", "загуглить", {5, 2, 1, 0, 0, 2, 0, 0, 0, 1, 1, 1, 0, 8}},  // a verb, past feminine
  };
  s_Morfology->SetGuessing(true);
  for (const Case& c : cases) {
    s_Morfology->m_Results.clear();
    s_Morfology->AnalyseWord(Cp(c.form), 0, 2);
    bool found = false;
    for (const CMorfologyWord& r : s_Morfology->m_Results) {
      EXPECT_EQ(r.DicType(), kGuessTypeName) << c.form;
      GramValues gram;
      std::copy(std::begin(r.m_Gram), std::end(r.m_Gram), gram.begin());
      found = found || (r.Lemma() == Cp(c.lemma) && gram == c.gram);
    }
    EXPECT_TRUE(found) << c.form;
  }
  s_Morfology->SetGuessing(false);
  s_Morfology->m_Results.clear();
  s_Morfology->AnalyseWord(Cp("пупкину"), 0, 2);
  EXPECT_TRUE(s_Morfology->m_Results.empty());
}

// The distinct word forms of the bundled sample text (letters and inner
// hyphens, ё made е) are found well above 90 %.
TEST_F(RealDataTest, CoversTheWordsOfTheSample) {
  std::optional<std::string> text = ReadDataFile(VESK_SOURCE_DIR "/examples/sample.txt");
  ASSERT_TRUE(text);
  std::string cp = testing::Cp(*text);
  std::set<std::string> forms;
  std::string word;
  auto letter = [](unsigned char c) { return c >= 0xC0 || c == 0xA8 || c == 0xB8; };
  for (size_t i = 0; i <= cp.size(); ++i) {
    unsigned char c = i < cp.size() ? cp[i] : ' ';
    if (letter(c) || (c == '-' && !word.empty() && i + 1 < cp.size() && letter(cp[i + 1]))) {
      word += static_cast<char>(c == 0xB8 ? 0xE5 : c == 0xA8 ? 0xC5 : c);
    } else if (!word.empty()) {
      forms.insert(word);
      word.clear();
    }
  }
  ASSERT_GT(forms.size(), 50u);
  size_t found = 0;
  for (const std::string& form : forms) {
    s_Morfology->m_Results.clear();
    s_Morfology->AnalyseWord(form, 0, 2);
    if (!s_Morfology->m_Results.empty()) ++found;
  }
  EXPECT_GT(found * 100, forms.size() * 95) << found << " of " << forms.size();
}

// types.par in the order the lookup needs: names ascending, values ascending
// within a name, bytes compared as signed numbers; the roles at position 0.
TEST_F(RealDataTest, ParameterTypesAreSorted) {
  const std::optional<std::string> bytes = ReadDataFile(VESK_REAL_DATA "/types.par");
  ASSERT_TRUE(bytes);
  std::vector<std::string> lines;
  ForEachLine(*bytes, [&lines](std::string_view line) { lines.emplace_back(line); });
  auto less = [](const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
      return static_cast<signed char>(x) < static_cast<signed char>(y);
    });
  };
  std::string previous_name, previous_value;
  int roles = 0;
  for (const std::string& line : lines) {
    std::string name = line.substr(0, line.find(' '));
    std::string value = line.substr(line.find(' ', name.size() + 1) + 1);
    value = value.substr(0, value.find(' '));
    EXPECT_FALSE(less(name, previous_name)) << testing::Utf(line);
    if (name == previous_name) {
      EXPECT_TRUE(less(previous_value, value)) << testing::Utf(line);
    }
    if (name == Cp("роль")) ++roles;
    previous_name = name;
    previous_value = value;
  }
  EXPECT_EQ(roles, 11);
}

// Threads that share the morphology, each with its own list, get
// the readings one caller gets (the guesser, shared under its lock, too).
TEST_F(RealDataTest, ThreadsShareOneMorfology) {
  s_Morfology->SetGuessing(true);
  static const char* const words[] = {"стола", "мыла", "раму", "бидонами", "гуглили", "стали", "сирота", "пупкину"};
  auto all = [](std::vector<CMorfologyWord>& results) {
    for (const char* const word : words) s_Morfology->AnalyseWord(Cp(word), 0, 2, results);
  };
  std::vector<CMorfologyWord> one;
  all(one);
  auto dump = [](const std::vector<CMorfologyWord>& results) {
    std::string text;
    for (const CMorfologyWord& r : results) {
      text.append(r.Lemma()).append(" ").append(r.DicType()).append(" " + std::to_string(r.m_VariantCount));
      for (int p = 0; p < 14; ++p) text += ' ' + std::to_string(r.m_Gram[p]);
      text += '\n';
    }
    return text;
  };
  std::vector<std::string> got(2);
  std::vector<std::thread> threads;
  for (std::string& text : got)
    threads.emplace_back([&text, &all, &dump] {
      std::vector<CMorfologyWord> results;
      for (int round = 0; round < 20; ++round) {
        results.clear();
        all(results);
      }
      text = dump(results);
    });
  for (std::thread& thread : threads) thread.join();
  s_Morfology->SetGuessing(false);
  EXPECT_TRUE(s_Morfology->m_Results.empty());
  for (const std::string& text : got) EXPECT_EQ(text, dump(one));
}

}  // namespace
}  // namespace vesk
