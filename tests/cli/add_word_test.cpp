// vesk add-word, run as a child process over a copy of the small data set of the
// morphology tests (tests/morphology/fixtures/stol).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/files.h"
#include "support/process.h"
#include "workbench/encoding.h"

namespace vesk::testing {
namespace {

using Words = std::vector<std::string>;

ProcessResult Command(const char* subcommand, Words words) {
  words.insert(words.begin(), subcommand);
  return RunVesk(words);
}

// A copy of the stol data set in a folder of the test.
class AddWord : public ::testing::Test {
 protected:
  void SetUp() override { fs::copy(VESK_SOURCE_DIR "/tests/morphology/fixtures/stol", data_path()); }
  std::string Data() const { return data_path().string(); }
  fs::path data_path() const { return folder_.path() / "data"; }
  TempFolder folder_;
};

TEST_F(AddWord, AppendsACheckedLineAndPrintsTheForms) {
  const ProcessResult added = Command("add-word", {"Слон", "--like", "стол", "--data", Data()});
  EXPECT_EQ(added.status, 0) << added.err;
  EXPECT_EQ(added.err, "");
  EXPECT_EQ(added.out,
            "слон\tслон\tслон\tим\tмс\t1 1 1 1 0 0 0 0 0 0 0 0 0 0\n"
            "слона\tслон\tслон\tрд\tмс\t1 1 1 2 0 0 0 0 0 0 0 0 0 0\n"
            "слона\tслон\tслон\tмн\tмс\t1 1 2 1 0 0 0 0 0 0 0 0 0 0\n"
            "слону\tслон\tслон\tдт\tмс\t1 1 1 3 0 0 0 0 0 0 0 0 0 0\n");
  EXPECT_EQ(ReadFile(data_path() / "user.dic"), "Слон like стол\n");
  const ProcessResult analysed = Command("analyse", {"--data", Data(), "слону"});
  EXPECT_EQ(analysed.out, "слону\t0\t1\tслон\tслон\tдт\tмс\t1 1 1 3 0 0 0 0 0 0 0 0 0 0\n");

  // The same word again adds nothing.
  const ProcessResult again = Command("add-word", {"слон", "--like", "стол", "--data", Data()});
  EXPECT_EQ(again.status, 1);
  EXPECT_EQ(again.out, "");
  EXPECT_EQ(again.err,
            "vesk: add-word: adds nothing: 'слон' is already in the dictionary as 'стол' inflects; "
            "nothing is added\n");
  EXPECT_EQ(ReadFile(data_path() / "user.dic"), "Слон like стол\n");
}

TEST_F(AddWord, RejectedLinesAreNotWritten) {
  struct Case {
    Words words;
    int status;
  };
  const Case cases[] = {
      {{"слон", "--like", "стул"}, 1},    // стул is no word of the dictionary
      {{"xyz", "--like", "стол"}, 1},     // never looked up
      {{"стоить", "--like", "стол"}, 1},  // ends in ь where стол ends in a consonant
      {{"слон"}, 64},
      {{"слон", "кит", "--like", "стол"}, 64},
      {{"сл он", "--like", "стол"}, 64},
      {{"слон", "--like", "стол", "--bogus"}, 64},
  };
  for (const Case& c : cases) {
    Words words = c.words;
    words.insert(words.end(), {"--data", Data()});
    const ProcessResult o = Command("add-word", words);
    EXPECT_EQ(o.status, c.status) << words[0];
    EXPECT_EQ(o.out, "") << words[0];
    EXPECT_FALSE(fs::exists(data_path() / "user.dic")) << words[0];
  }
}

// A word that does not end as the known word does is refused, naming the
// two letters and forms it would get.
TEST_F(AddWord, AModelThatDoesNotFitIsRefused) {
  const ProcessResult o = Command("add-word", {"стоить", "--like", "стол", "--data", Data()});
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.err,
            "vesk: add-word: 'стоить' does not end as 'стол' does: the last letter is ь in 'стоить' and a "
            "consonant in 'стол' (it would inflect as стоитьа, стоитьу); nothing is added\n");
}

// Over the real data set: a consonant of another kind fits unless an
// ending of the model begins with a letter spelt otherwise after it (флаг:
// флагы; дачить: дачю); ь never stands for a consonant.
TEST(AddWordRealData, WordsThatDoNotTakeTheKnownWordsEndingsAreRefused) {
  if (!fs::exists(VESK_REAL_DATA "/main.dic")) GTEST_SKIP() << "no real data set";
  struct Case {
    const char* word;
    const char* known;
    int status;
  };
  const Case cases[] = {
      {"гуглить", "стул", 1}, {"флаг", "стол", 1},      {"дачить", "рулить", 1},  {"коуч", "стол", 1},
      {"хайп", "стол", 0},    {"лайкать", "читать", 0}, {"гуглить", "рулить", 0},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    const ProcessResult o = Command("add-word", {c.word, "--like", c.known, "--data", VESK_REAL_DATA, "--user-dic",
                                                 (folder.path() / "user.dic").string()});
    EXPECT_EQ(o.status, c.status) << c.word << " " << c.known << ": " << o.err;
    EXPECT_EQ(fs::exists(folder.path() / "user.dic"), c.status == 0) << c.word;
  }
}

// remove-word takes every line of the word out (any case), prints them,
// keeps the others and names a line left that takes its forms from it;
// the word is then unknown again.
TEST_F(AddWord, RemoveWordTakesItsLinesOut) {
  const fs::path dic = data_path() / "user.dic";
  WriteFile(dic, "# мои слова\nСлон like стол\nслонёнок like слон\nслон = слон 3 мс\n");
  const ProcessResult o = Command("remove-word", {"СЛОН", "--data", Data()});
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.out, "Слон like стол\nслон = слон 3 мс\n");
  EXPECT_EQ(o.err, "vesk: warning: " + dic.string() +
                       ":2: слонёнок like слон: takes its forms from 'слон', now from the dictionary's word if it "
                       "has one (else the line is skipped)\n");
  EXPECT_EQ(ReadFile(dic), "# мои слова\nслонёнок like слон\n");
  EXPECT_EQ(Command("analyse", {"--data", Data(), "слону"}).out, "слону\t-\n");
}

TEST_F(AddWord, RemoveWordStatuses) {
  WriteFile(data_path() / "user.dic", "кит like стол\n");
  struct Case {
    Words words;
    int status;
    const char* err;
  };
  const Case cases[] = {
      {{"слон"}, 1, "has no line of 'слон'; nothing is removed"},
      {{"слон", "--user-dic", (data_path() / "none.dic").string()}, 1, "there is no user dictionary"},
      {{"слон", "--user-dic", data_path().string()}, 66, "cannot read"},
      {{"xyz"}, 1, "'xyz' holds a lower-case Latin letter"},
      {{}, 64, "remove-word takes one WORD"},
      {{"слон", "кит"}, 64, "remove-word takes one WORD"},
      {{"слон", "--like", "стол"}, 64, "--like"},
  };
  for (const Case& c : cases) {
    Words words = c.words;
    words.insert(words.end(), {"--data", Data()});
    const ProcessResult o = Command("remove-word", words);
    EXPECT_EQ(o.status, c.status) << o.err;
    EXPECT_EQ(o.out, "");
    EXPECT_NE(o.err.find(c.err), std::string::npos) << o.err;
  }
  EXPECT_EQ(ReadFile(data_path() / "user.dic"), "кит like стол\n");
}

// A named user dictionary keeps its encoding and gets a line end before the
// new line when its last line has none; a folder that does not exist is an
// output that cannot be written.
TEST_F(AddWord, NamedUserDictionaryKeepsItsEncoding) {
  const fs::path named = data_path() / "mine.dic";
  WriteFile(named, workbench::Utf8ToCp1251("# мои слова\nкит like стол"));
  const ProcessResult o =
      Command("add-word", {"слон", "--like", "кит", "--data", Data(), "--user-dic", named.string()});
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(ReadFile(named), workbench::Utf8ToCp1251("# мои слова\nкит like стол\nслон like кит\n"));
  EXPECT_EQ(Command("add-word", {"слон", "--like", "стол", "--data", Data(), "--user-dic",
                                 (data_path() / "no/such/folder.dic").string()})
                .status,
            74);
}

}  // namespace
}  // namespace vesk::testing
