// vesk readings with the real data set: the readings of a sentence of the
// sample as loaded are the readings vesk analyse gives each word; after the
// example script the readings it withdrew show as withdrawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/process.h"

namespace vesk::testing {
namespace {

const std::string kSample = std::string(VESK_SOURCE_DIR) + "/examples/sample.txt";
const std::string kExample = std::string(VESK_SOURCE_DIR) + "/examples/subject_predicate.vsk";

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class Readings : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(VESK_REAL_DATA "/main.dic")) GTEST_SKIP() << "no real data set";
  }
};

// Per form, its `vesk analyse` readings as "lemma:given", given the number
// of its non-zero characteristics; one run of vesk analyse for all forms.
std::map<std::string, std::vector<std::string>> Analysed(const std::vector<std::string>& forms) {
  std::vector<std::string> args = {"analyse"};
  args.insert(args.end(), forms.begin(), forms.end());
  std::map<std::string, std::vector<std::string>> readings;
  for (const std::string& line : Lines(RunVesk(args).out)) {
    std::vector<std::string> fields;
    std::istringstream cells(line);
    for (std::string cell; std::getline(cells, cell, '\t');) fields.push_back(cell);
    if (fields.size() < 8) continue;  // "form<TAB>-": punctuation
    int given = 0;
    std::istringstream grams(fields[7]);
    for (int g; grams >> g;) given += g != 0;
    readings[fields[0]].push_back(fields[3] + ":" + std::to_string(given));
  }
  return readings;
}

// Each word's reading lines ("  #k admitted lemma: name=value ...") carry
// the lemmas of its `vesk analyse` lines, in their order, and as many
// characteristics as those lines have non-zero values.
TEST_F(Readings, AsLoadedTheyAreWhatAnalyseGives) {
  const ProcessResult r = RunVesk({"readings", "--text", kSample, "--sentence", "2"});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> lines = Lines(r.out);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0].rfind("sentence 2: Одному человеку захотелось", 0), 0u) << lines[0];
  std::vector<std::string> forms;
  std::map<std::string, std::vector<std::string>> shown;
  for (size_t i = 1; i < lines.size(); ++i) {
    if (lines[i].rfind("word ", 0) != 0) continue;
    std::istringstream head(lines[i].substr(5));
    int position = 0;
    std::string text;
    head >> position >> text;
    EXPECT_EQ(position, static_cast<int>(forms.size()));
    forms.push_back(text);
    std::vector<std::string>& got = shown[text];
    got.clear();
    for (size_t j = i + 1; j < lines.size() && lines[j].rfind("  #", 0) == 0; ++j) {
      const std::string& line = lines[j];
      const size_t lemma = line.find("admitted  ") + 10;
      const size_t colon = line.find(':', lemma);
      const auto given = std::count(line.begin() + static_cast<long>(colon), line.end(), '=');
      got.push_back(line.substr(lemma, colon - lemma) + ":" + std::to_string(given));
    }
  }
  ASSERT_EQ(forms.size(), 17u);
  const auto expected = Analysed(forms);
  for (const std::string& form : forms) {
    const auto it = expected.find(form);
    EXPECT_EQ(shown[form], it == expected.end() ? std::vector<std::string>() : it->second) << form;
  }
}

TEST_F(Readings, AfterTheExampleItsWithdrawalsShow) {
  const ProcessResult r = RunVesk({"readings", kExample, "--text", kSample, "--sentence", "2"});
  ASSERT_EQ(r.status, 0) << r.err;
  const size_t after = r.out.find("\nafter the script:\n");
  ASSERT_NE(after, std::string::npos) << r.out;
  EXPECT_EQ(r.out.find(" withdrawn "), r.out.find(" withdrawn ", after));  // none before
  // The abbreviation readings of и (исполняющий) are withdrawn by del().
  EXPECT_NE(r.out.find("withdrawn исполняющий: часть_речи=существительное", after), std::string::npos);
  EXPECT_NE(r.out.find("groups:\n  group ", after), std::string::npos);
  EXPECT_NE(r.out.find(" подлежащее: 6 он; main word 6; parent group ", after), std::string::npos) << r.out;
}

TEST_F(Readings, WrongSentences) {
  EXPECT_EQ(RunVesk({"readings", "--text", kSample, "--sentence", "1000"}).status, 65);
  EXPECT_EQ(RunVesk({"readings", "--text", kSample, "--sentence", "0"}).status, 64);
  EXPECT_EQ(RunVesk({"readings", "--text", kSample}).status, 64);
  const TempFolder dir;
  const ProcessResult bad =
      RunVesk({"readings", dir.Write("bad.vsk", "main()\nx = 1\n"), "--text", kSample, "--sentence", "1"});
  EXPECT_EQ(bad.status, 1);
  EXPECT_EQ(bad.report, "ошибка в строке 1\nпроход №1\n");
}

}  // namespace
}  // namespace vesk::testing
