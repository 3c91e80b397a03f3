/*
 * Checks how a data set is derived from source dictionary files: tags become fourteen numeric
 * values, paradigms become models with typed entries, and each form finds its lemma. The planning
 * tests fill a SourceDictionary by hand and inspect the plan that PlanModels makes, so they need
 * no files. The tests of BuildDataSet give it a temporary folder with absent or broken files and
 * read the problems it collects. Texts are in code page 1251 inside the code under test, hence the
 * Cp and Utf conversions around literals and messages.
 */
#include <gtest/gtest.h>

#include "dataset/dataset_build.h"
#include "dataset/dataset_dawg.h"
#include "dataset/dataset_gram.h"
#include "dataset/dataset_lemmas.h"
#include "dataset/dataset_plan.h"
#include "morphology/guesser.h"
#include "morphology/test_util.h"
#include "morphology/type_table.h"

namespace vesk::dataset {
namespace {

// Positions are counted from 1 here but stored from 0, so position 4 is v[3]. Positions not given
// stay 0, which lets a test list only the values that a tag sets.
GramValues Values(std::initializer_list<std::pair<int, int>> positions) {
  GramValues v{};
  for (auto [p, value] : positions) v[p - 1] = static_cast<int16_t>(value);
  return v;
}

TEST(DataSet, TagsMapToTheFourteenPositions) {
  struct Case {
    const char* tag;
    GramValues values;
  };
  // Ms-f gives gender 4 (common) even where masc or femn stands beside it. Added grammemes can
  // change the first value: ADJF becomes 8 with Apro, 11 with Anum and 2 with Supr. A tag with
  // nothing to map, such as PNCT, leaves all positions 0.
  const Case cases[] = {
      {"NOUN,inan,masc sing,gent", Values({{1, 1}, {2, 1}, {3, 1}, {4, 2}, {5, 2}})},
      {"NOUN,anim,Ms-f,Fixd sing,gen2", Values({{1, 1}, {2, 4}, {3, 1}, {4, 8}, {5, 1}})},
      {"NOUN,anim,femn,Ms-f sing,nomn", Values({{1, 1}, {2, 4}, {3, 1}, {4, 1}, {5, 1}})},
      {"NOUN,inan,masc,Ms-f,Fixd sing,ablt", Values({{1, 1}, {2, 4}, {3, 1}, {4, 5}, {5, 2}})},
      {"ADJF,Apro masc,sing,nomn", Values({{1, 8}, {2, 1}, {3, 1}, {4, 1}, {8, 1}})},
      {"ADJF,Anum neut,sing,loc2", Values({{1, 11}, {2, 3}, {3, 1}, {4, 9}, {8, 1}})},
      {"ADJF,Supr,Qual femn,sing,accs", Values({{1, 2}, {2, 2}, {3, 1}, {4, 4}, {8, 1}, {13, 1}})},
      {"VERB,perf,tran plur,futr,3per,indc", Values({{1, 5}, {3, 2}, {6, 2}, {9, 3}, {10, 3}, {11, 1}, {12, 1}})},
      {"INFN,impf,intr", Values({{1, 5}, {6, 1}, {11, 2}, {12, 2}})},
      {"PRTS,perf,past,pssv neut,sing", Values({{1, 6}, {2, 3}, {3, 1}, {7, 1}, {8, 2}, {10, 1}, {11, 1}})},
      {"GRND,impf,tran pres", Values({{1, 7}, {8, 3}, {10, 2}, {11, 2}, {12, 1}})},
      {"ADVB,Ques", Values({{1, 14}})},
      {"ADVB,Dmns", Values({{1, 15}})},
      {"COMP,Qual", Values({{1, 13}, {13, 2}})},
      {"CONJ,Prnt", Values({{1, 22}, {14, 7}})},
      {"NOUN,anim,masc,Name,Abbr sing,nomn", Values({{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {14, 1}})},
      {"PNCT", Values({})},
  };
  for (const Case& c : cases) EXPECT_EQ(TagValues(Tag(c.tag)), c.values) << c.tag;
  // The code is the fourteen values written one after another without a separator. 22 takes two
  // characters and the other thirteen values one each, so this code is 15 characters long.
  EXPECT_EQ(GramCode(Values({{1, 22}, {4, 2}, {14, 7}})), "220020000000007");
}

TEST(DataSet, CommonGenderGivesAMasculineAndAFeminineReading) {
  const GramValues common = Values({{1, 1}, {2, 4}, {3, 1}, {4, 1}, {5, 1}});
  // Only position 2 differs between the two readings; the masculine one (1) comes before the
  // feminine one (2), and the twin entries of a model keep that order.
  EXPECT_EQ(ReadingValues(common), (std::vector<GramValues>{Values({{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}}),
                                                            Values({{1, 1}, {2, 2}, {3, 1}, {4, 1}, {5, 1}})}));
  // A gender that is already settled passes through as a single reading, unchanged.
  const GramValues feminine = Values({{1, 1}, {2, 2}, {3, 1}, {4, 1}, {5, 1}});
  EXPECT_EQ(ReadingValues(feminine), std::vector<GramValues>{feminine});
}

// Two paradigms: стол-like (masculine) and сирота-like (common gender). The
// forms of common gender get twin entries, masculine then feminine, with one
// ending and form number; the lexeme leaves the gender open; the readings
// that common gender does not touch keep the names of their tags' codes
// (named before every code that only a twin has).
TEST(DataSet, CommonGenderParadigmsGetTwinEntries) {
  SourceDictionary source;
  source.suffixes = {"", testing::Cp("а"), testing::Cp("ы")};
  source.prefixes = {""};
  source.tags = {"NOUN,inan,masc sing,nomn", "NOUN,inan,masc sing,gent", "NOUN,anim,Ms-f sing,nomn",
                 "NOUN,anim,Ms-f sing,gent"};
  // A paradigm is three blocks of equal length: suffix numbers, tag numbers, prefix numbers. In
  // the second one form 0 has suffix 1 (а) and tag 2, form 1 has suffix 2 (ы) and tag 3, and both
  // have prefix 0.
  source.paradigms = {{0, 1, 0, 1, 0, 0}, {1, 2, 2, 3, 0, 0}};
  DataSetPlan plan;
  ASSERT_TRUE(PlanModels(source, plan));
  ASSERT_EQ(plan.models.size(), 2u);
  const std::vector<PlannedEntry>& stol = plan.models[0];
  ASSERT_EQ(stol.size(), 2u);
  EXPECT_EQ(plan.types[stol[0].type].name, testing::Cp("аа"));
  EXPECT_EQ(plan.types[stol[1].type].name, testing::Cp("аб"));
  const std::vector<PlannedEntry>& sirota = plan.models[1];
  ASSERT_EQ(sirota.size(), 4u);
  // Two forms with two genders each make four entries, ordered by form and then by gender. Below,
  // values[1] is position 2 (gender) and values[3] is position 4 (case).
  const int genders[] = {1, 2, 1, 2}, cases[] = {1, 1, 2, 2}, forms[] = {0, 0, 1, 1};
  for (int i = 0; i < 4; ++i) {
    const GramValues& values = plan.types[sirota[i].type].values;
    EXPECT_EQ(values[1], genders[i]) << i;
    EXPECT_EQ(values[3], cases[i]) << i;
    EXPECT_EQ(sirota[i].form, forms[i]) << i;
    EXPECT_EQ(sirota[i].ending, testing::Cp(i < 2 ? "а" : "ы")) << i;
  }
  // The lexeme's type keeps what its forms share: part of speech, number and animacy. Case is 0
  // because it varies from form to form.
  EXPECT_EQ(plan.types[plan.dic_type_of[1]].values, Values({{1, 1}, {3, 1}, {5, 1}}));
  // Gender 4 exists only while tags are being mapped; no type in the finished plan may still carry
  // it.
  for (const PlannedType& type : plan.types) EXPECT_NE(type.values[1], 4) << testing::Utf(type.name);
  // The last type marks guessed readings; no other has its name.
  EXPECT_EQ(plan.types.back().name, kGuessTypeName);
  EXPECT_EQ(plan.types.back().values, Values({{14, kGuessCategory}}));
  for (size_t t = 0; t + 1 < plan.types.size(); ++t) EXPECT_NE(plan.types[t].name, kGuessTypeName);
}

// The lemma rules over paradigms of given kinds (tag i has kind i) and
// prefixes: an ordinal takes the nearest masculine nominative singular
// ordinal at or before it (else after it), a verb form the first
// infinitive, every other form the first form; always of its own prefix.
TEST(DataSet, LemmaFormsFollowTheRules) {
  using K = LemmaKind;
  // lemmas[i] is the number of the form that serves as the lemma of form i, counted within the
  // whole paradigm.
  struct Case {
    const char* what;
    std::vector<K> kinds;
    std::vector<uint16_t> prefixes;
    std::vector<int> lemmas;
  };
  // With two spellings, form 1 goes back to the head at 0 and form 3 to the nearer head at 2.
  // Without a head or an infinitive the first form of the same prefix is used: the superlatives
  // with prefix 2 take form 1, and a verb form never takes an infinitive of another prefix.
  const Case cases[] = {
      {"cardinal, then ordinal", {K::kOther, K::kOther, K::kOrdinalHead, K::kOrdinal}, {0, 0, 0, 0}, {0, 0, 2, 2}},
      {"two spellings of an ordinal",
       {K::kOrdinalHead, K::kOrdinal, K::kOrdinalHead, K::kOrdinal},
       {0, 0, 0, 0},
       {0, 0, 2, 2}},
      {"ordinal head after its forms", {K::kOther, K::kOrdinal, K::kOrdinalHead}, {0, 0, 0}, {0, 2, 2}},
      {"ordinal without a head", {K::kOther, K::kOrdinal}, {0, 0}, {0, 0}},
      {"participle first", {K::kVerbal, K::kVerbal, K::kInfinitive, K::kInfinitive}, {0, 0, 0, 0}, {2, 2, 2, 2}},
      {"verb without infinitive", {K::kVerbal, K::kVerbal}, {0, 0}, {0, 0}},
      {"superlatives with a prefix", {K::kOther, K::kOther, K::kOther}, {0, 2, 2}, {0, 1, 1}},
      {"infinitive of another prefix", {K::kInfinitive, K::kVerbal}, {0, 1}, {0, 1}},
  };
  for (const Case& c : cases) {
    // Builds the three blocks of a paradigm: zeros for the suffixes, which the rules do not need,
    // then tag i for form i so that kinds[i] is the kind of form i, then the prefixes.
    std::vector<uint16_t> paradigm(c.kinds.size(), 0);  // suffix numbers
    for (size_t i = 0; i < c.kinds.size(); ++i) paradigm.push_back(static_cast<uint16_t>(i));
    paradigm.insert(paradigm.end(), c.prefixes.begin(), c.prefixes.end());
    EXPECT_EQ(LemmaForms(paradigm, c.kinds), c.lemmas) << c.what;
  }
}

// A paradigm of a cardinal with its ordinal (два, второй) and one of a verb
// that begins with its participle (содержимый, содержать): the ordinal's
// and the verb's forms get models of their own, added after the others,
// whose form 0 is their lemma; the cardinal keeps its model in place.
TEST(DataSet, OrdinalsAndVerbFormsGetModelsWithTheirLemma) {
  SourceDictionary source;
  source.suffixes = {testing::Cp("два"),  testing::Cp("двух"), testing::Cp("второй"), testing::Cp("второго"),
                     testing::Cp("имый"), testing::Cp("ать"),  testing::Cp("ит")};
  source.prefixes = {""};
  source.tags = {"NUMR masc,nomn",
                 "NUMR masc,gent",
                 "ADJF,Anum masc,sing,nomn",
                 "ADJF,Anum masc,sing,gent",
                 "PRTF,impf,tran,pres,pssv masc,sing,nomn",
                 "INFN,impf,tran",
                 "VERB,impf,tran sing,3per,pres,indc"};
  // Four forms take twelve numbers and three forms take nine. Each suffix here is a whole form or
  // its ending, so the expected entries can be read directly.
  source.paradigms = {{0, 1, 2, 3, 0, 1, 2, 3, 0, 0, 0, 0}, {4, 5, 6, 4, 5, 6, 0, 0, 0}};
  DataSetPlan plan;
  ASSERT_TRUE(PlanModels(source, plan));
  ASSERT_EQ(plan.models.size(), 3u);
  // model_of is indexed by paradigm and then by form. Paradigm 0 is split between models 0 and 1,
  // while all forms of paradigm 1 share model 2.
  EXPECT_EQ(plan.model_of[0], (std::vector<int>{0, 0, 1, 1}));
  EXPECT_EQ(plan.model_of[1], (std::vector<int>{2, 2, 2}));
  auto endings = [&plan](int m) {
    std::vector<std::pair<std::string, int>> out;
    for (const PlannedEntry& e : plan.models[m]) out.emplace_back(testing::Utf(e.ending), e.form);
    return out;
  };
  using Entries = std::vector<std::pair<std::string, int>>;
  EXPECT_EQ(endings(0), (Entries{{"два", 0}, {"двух", 1}}));
  EXPECT_EQ(endings(1), (Entries{{"второй", 0}, {"второго", 3}}));
  // The infinitive was form 1 and becomes form 0, listed first; the participle that was form 0
  // takes number 1, and ит keeps 2. In the same way второго above keeps its number 3 from the
  // paradigm.
  EXPECT_EQ(endings(2), (Entries{{"ать", 0}, {"имый", 1}, {"ит", 2}}));
}

// As signed bytes the letters from 0xE0 up are negative, so they sort before the underscore
// (0x5F); compared as unsigned bytes they would come after it.
TEST(DataSet, ParameterRecordsAreSortedAsSignedBytes) {
  std::vector<ParRecord> records = ParRecords();
  ASSERT_FALSE(records.empty());
  EXPECT_EQ(records.front().name, testing::Cp("вид"));
  int roles = 0;
  for (const ParRecord& r : records) roles += r.position == 0;
  EXPECT_EQ(roles, 11);
  // The cast is needed where char is signed, since a letter would then compare as negative. The
  // range from 0xE0 admits only small letters without ё, which is 0xB8 in code page 1251.
  for (const ParRecord& r : records)
    for (char c : r.name + r.value_name)
      EXPECT_TRUE(static_cast<unsigned char>(c) >= 0xE0 || c == '_') << testing::Utf(r.value_name);
}

TEST(DataSet, MissingSourceFilesAreNamed) {
  testing::TempDir dir("source");
  dir.Write("meta.json", "[]");
  DataSetSummary summary;
  EXPECT_FALSE(BuildDataSet(dir.Path(), dir.File("out"), summary));
  // Only meta.json is there, so the other four source files are reported together; the check does
  // not stop at the first one.
  ASSERT_EQ(summary.problems.size(), 4u);
  EXPECT_EQ(summary.problems[0], "missing: " + dir.File("words.dawg"));
}

TEST(DataSet, DamagedSourceFilesAreRejected) {
  testing::TempDir dir("damaged");
  dir.Write("words.dawg", "garbage");
  // The length is given because the bytes contain a zero, at which a plain literal would end after
  // one byte.
  dir.Write("paradigms.array", std::string("\x05\x00\x03", 3));
  dir.Write("suffixes.json", "[\"a\", 3]");
  dir.Write("gramtab-opencorpora-int.json", "{not json");
  dir.Write("meta.json", "[[\"compile_options\", {}]]");
  DataSetSummary summary;
  EXPECT_FALSE(BuildDataSet(dir.Path(), dir.File("out"), summary));
  // One problem for each file: a damaged file does not keep the later ones from being examined.
  // meta.json is valid JSON and is still refused, as its options are empty.
  EXPECT_EQ(summary.problems.size(), 5u);
}

TEST(DataSet, KeysDecodeToParadigmAndForm) {
  std::string_view word;
  int paradigm = 0, form = 0;
  // paradigm 150 = (2 << 6) + 22: bytes 2^1, 22*2+1; form 3: bytes 0^1, 3*2+1
  std::string key = testing::Cp("стол") + std::string("\x01\x03\x2D\x01\x07", 5);
  // The byte 0x01 after the word separates it from the numbers. Read backwards, 0x03 gives 2 and
  // 0x2D gives 22, and 2 * 64 + 22 is 150.
  ASSERT_TRUE(WordsDawg::DecodeKey(key, word, paradigm, form));
  EXPECT_EQ(word, testing::Cp("стол"));
  EXPECT_EQ(paradigm, 150);
  EXPECT_EQ(form, 3);
  // Without a separator there is no paradigm or form to read, so the key is refused.
  EXPECT_FALSE(WordsDawg::DecodeKey("abc", word, paradigm, form));
}

}  // namespace
}  // namespace vesk::dataset
