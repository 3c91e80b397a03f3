// vesk run/readings/check/patterns --all-words over the real data set: the
// tokens without readings get positions and the reading of their kind,
// rules can test them, and every output without the option stays as it
// was; the results write every token of a sentence either way.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/conllu_check.h"
#include "support/files.h"
#include "support/process.h"

namespace vesk::testing {
namespace {

constexpr const char* kCorpus =
    "Также есть dpatch, dbs, cdbs и другие. Несколько tar-архивов исходной программы и 24 символов.\n";

// Every word with whether it is a Latin word and a number.
constexpr const char* kScript =
    "main()\n"
    "int w\n"
    "while(loadsent())\n"
    "w=0\n"
    "while(place(w))\n"
    "print(getword(w),' ',check(\"морф часть_речи=латинское_слово\",w),' ',check(\"морф "
    "часть_речи=число_цифрами\",w))\n"
    "w=w+1\n"
    "endwhile()\n"
    "endwhile()\n";

constexpr const char* kLoadAll = "main()\nwhile(loadsent())\nendwhile()\n";

// The token lines of a CoNLL-U text as "ID FORM LEMMA UPOS HEAD".
std::vector<std::string> Tokens(const std::string& conllu) {
  std::vector<std::string> rows;
  std::istringstream lines(conllu);
  for (std::string line; std::getline(lines, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> f;
    std::istringstream cells(line);
    for (std::string cell; std::getline(cells, cell, '\t');) f.push_back(cell);
    rows.push_back(f.at(0) + " " + f.at(1) + " " + f.at(2) + " " + f.at(3) + " " + f.at(6));
  }
  return rows;
}

class AllWords : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(VESK_REAL_DATA "/main.dic")) GTEST_SKIP() << "no real data set";
    corpus_ = dir_.Write("corpus.txt", kCorpus);
    script_ = dir_.Write("words.vsk", kScript);
  }
  ProcessResult Run(const std::string& script, const std::string& out, std::vector<std::string> more = {}) {
    std::vector<std::string> args = {"run", script, "--text", corpus_, "--data", VESK_REAL_DATA, "--out", dir_ / out};
    args.insert(args.end(), more.begin(), more.end());
    return RunVesk(args);
  }
  TempFolder dir_;
  std::string corpus_, script_;
};

TEST_F(AllWords, RulesSeeEveryWordOnlyWithTheOption) {
  const ProcessResult with = Run(script_, "with", {"--all-words"});
  ASSERT_EQ(with.status, 0) << with.err;
  EXPECT_EQ(with.out,
            "Также #0 #0\nесть #0 #0\ndpatch #2 #0\n, #0 #0\ndbs #2 #0\n, #0 #0\ncdbs #2 #0\nи #0 #0\n"
            "другие #0 #0\n. #0 #0\nНесколько #0 #0\ntar-архивов #0 #0\nисходной #0 #0\nпрограммы #0 #0\n"
            "и #0 #0\n24 #0 #2\nсимволов #0 #0\n. #0 #0\n");
  EXPECT_EQ(with.commentary, "");  // the values are known: no warning
  // Without it the values are unknown: the warning says where they are
  // known, and the empty pattern fails as always.
  const ProcessResult without = Run(script_, "without");
  EXPECT_EQ(without.status, 2);
  EXPECT_NE(without.commentary.find("`латинское_слово`"), std::string::npos) << without.err;
  EXPECT_NE(without.commentary.find("--all-words"), std::string::npos) << without.err;
  const ProcessResult check = RunVesk({"check", script_, "--data", VESK_REAL_DATA, "--all-words"});
  EXPECT_EQ(check.status, 0);
  EXPECT_EQ(check.commentary, "");
}

TEST_F(AllWords, ReadingsAndPatternsShowTheReadingsOfAllWords) {
  const std::vector<std::string> readings = {"readings", "--text", corpus_,       "--sentence",
                                             "2",        "--data", VESK_REAL_DATA};
  const ProcessResult plain = RunVesk(readings);
  std::vector<std::string> with_args = readings;
  with_args.push_back("--all-words");
  const ProcessResult with = RunVesk(with_args);
  ASSERT_EQ(with.status, 0) << with.err;
  EXPECT_NE(plain.out.find("word 1 исходной"), std::string::npos) << plain.out;  // no position without it
  EXPECT_NE(with.out.find("word 1 tar-архивов\n  #4 admitted  tar-архивов: часть_речи=смешанное_слово\n"),
            std::string::npos)
      << with.out;
  EXPECT_NE(with.out.find("word 5 24\n"), std::string::npos) << with.out;

  const ProcessResult patterns = RunVesk({"patterns", "--data", VESK_REAL_DATA, "--all-words"});
  EXPECT_NE(patterns.out.find(
                "  22 союз  UPOS=CCONJ\n  25 неизвестное_слово  UPOS=X\n  26 латинское_слово  "
                "UPOS=X|Foreign=Yes\n  27 число_цифрами  UPOS=NUM|NumForm=Digit\n  28 смешанное_слово  UPOS=X\n"),
            std::string::npos)
      << patterns.out;
  EXPECT_EQ(RunVesk({"patterns", "--data", VESK_REAL_DATA}).out.find("неизвестное_слово"), std::string::npos);
}

// The results hold every token of a sentence, with or without the option;
// only the readings of the tokens without a position differ.
TEST_F(AllWords, ResultsWriteEveryToken) {
  const std::string load = dir_.Write("load.vsk", kLoadAll);
  ASSERT_EQ(Run(load, "plain", {"--results", dir_ / "plain.conllu"}).status, 0);
  ASSERT_EQ(Run(load, "all", {"--all-words", "--results", dir_ / "all.conllu"}).status, 0);
  const std::string plain = dir_.Read("plain.conllu");
  const std::string all = dir_.Read("all.conllu");
  EXPECT_EQ(ConlluProblems(plain), std::vector<std::string>{});
  EXPECT_EQ(ConlluProblems(all), std::vector<std::string>{});
  const std::vector<std::string> tokens = Tokens(plain);
  ASSERT_EQ(tokens.size(), 18u);  // 10 and 8
  EXPECT_EQ(tokens[2], "3 dpatch _ X 1");
  EXPECT_EQ(tokens[11], "2 tar-архивов _ X 1");
  EXPECT_NE(plain.find("\tNumForm=Digit\t1\tdep\t_\tNoPosition=Yes|PartOfSpeech=число_цифрами\n"), std::string::npos);
  const std::vector<std::string> all_tokens = Tokens(all);
  ASSERT_EQ(all_tokens.size(), 18u);
  EXPECT_EQ(all_tokens[2], "3 dpatch dpatch X 1");
  EXPECT_EQ(all_tokens[15], "6 24 24 NUM 1");
  EXPECT_EQ(all.find("NoPosition"), std::string::npos);
}

// Over the first half megabyte of the real corpus: valid CoNLL-U, the same
// tokens with and without the option, and without it the tokens without a
// position marked.
TEST(AllWordsRealCorpus, ResultsOfEveryTokenAreValid) {
  if (!std::filesystem::exists(VESK_REAL_DATA "/main.dic") || !std::filesystem::exists(VESK_REAL_CORPUS))
    GTEST_SKIP() << "no real data set or corpus";
  TempFolder dir;
  const std::string load = dir.Write("load.vsk", kLoadAll);
  std::string text = ReadFile(VESK_REAL_CORPUS);
  text.resize(std::min(text.size(), text.find('\n', std::min(text.size(), size_t{500'000}))));
  const std::string corpus = dir.Write("corpus.txt", text + '\n');
  for (const char* option : {"--quiet", "--all-words"}) {
    const ProcessResult r = RunVesk({"run", load, "--text", corpus, "--data", VESK_REAL_DATA, "--out", dir / "o",
                                     option, "--results", dir / (std::string(option + 2) + ".conllu")});
    ASSERT_EQ(r.status, 0) << r.err;
  }
  const std::string plain = dir.Read("quiet.conllu");
  const std::string all = dir.Read("all-words.conllu");
  EXPECT_EQ(ConlluProblems(plain), std::vector<std::string>{});
  EXPECT_EQ(ConlluProblems(all), std::vector<std::string>{});
  const std::vector<std::string> plain_tokens = Tokens(plain);
  EXPECT_EQ(plain_tokens.size(), Tokens(all).size());
  EXPECT_NE(plain.find("NoPosition=Yes"), std::string::npos);
}

}  // namespace
}  // namespace vesk::testing
