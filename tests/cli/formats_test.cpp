// Results in standard formats: vesk run --results FILE.conllu / FILE.jsonl
// over the sample with the example script and the real data set (every
// sentence loaded, the subject-predicate groups as relations, a CoNLL-U
// that the validator of the tests accepts, the same content in JSON Lines,
// the usual outputs unchanged), vesk analyse --format json|conllu and vesk
// tokens --format json.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/conllu_check.h"
#include "support/files.h"
#include "support/process.h"

namespace vesk::testing {
namespace {

// The sample and the example script are run only by the tests that skip without the real data set.
// The fixture data set lies in the source tree, so the analyse test needs no skip.
const std::string kSample = VESK_SOURCE_DIR "/examples/sample.txt";
const std::string kExample = VESK_SOURCE_DIR "/examples/subject_predicate.vsk";
const std::string kFixture = VESK_SOURCE_DIR "/tests/analysis/fixtures/data";

// getline drops each newline and makes no extra entry after the last one, but blank lines stay as
// empty strings: "a\n\n" gives "a" and "". Relations needs those empty strings to see where a
// sentence ends.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The word lines of a CoNLL-U text, as HEAD and DEPREL ("2 подлежащее"),
// sentence by sentence.
std::vector<std::vector<std::string>> Relations(const std::string& conllu) {
  // One sentence is open from the start and each blank line opens the next, so two sentences, both
  // closed by a blank line, leave three entries, the last of them empty.
  std::vector<std::vector<std::string>> sentences(1);
  for (const std::string& line : Lines(conllu)) {
    if (line.empty()) sentences.emplace_back();
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> f;
    std::istringstream cells(line);
    for (std::string cell; std::getline(cells, cell, '\t');) f.push_back(cell);
    // Cells count from 0, so 6 and 7 are the seventh and eighth columns, HEAD and DEPREL. With
    // at() a row that is too short throws instead of reading past the end.
    sentences.back().push_back(f.at(6) + " " + f.at(7));
  }
  // Drops the entry opened by the final blank line. A text that did not end with a blank line
  // would lose its last real sentence here.
  sentences.pop_back();
  return sentences;
}

class RunResults : public ::testing::Test {
 protected:
  // A skip in SetUp also keeps the test body from running.
  void SetUp() override {
    if (!std::filesystem::exists(VESK_REAL_DATA "/main.dic")) GTEST_SKIP() << "no real data set";
  }
  // Each caller names its own output folder, so that the files of several runs stay side by side
  // for comparison; the options in more go after the common ones.
  ProcessResult Run(const std::string& out_dir, const std::vector<std::string>& more = {}) {
    std::vector<std::string> args = {"run", kExample, "--text", kSample, "--out", out_dir};
    args.insert(args.end(), more.begin(), more.end());
    return RunVesk(args);
  }
  TempFolder dir_;
};

// The three runs differ only in the output folder and in --results, so any difference in what they
// print or write to out comes from the results file.
TEST_F(RunResults, ConlluAndJsonLinesOfTheExampleBesideTheUsualOutputs) {
  const ProcessResult plain = Run(dir_ / "plain");
  const ProcessResult conllu = Run(dir_ / "conllu", {"--results", dir_ / "r.conllu"});
  const ProcessResult jsonl = Run(dir_ / "jsonl", {"--results", dir_ / "r.jsonl"});
  ASSERT_EQ(plain.status, 0) << plain.err;
  for (const ProcessResult* r : {&conllu, &jsonl}) {
    EXPECT_EQ(r->status, 0) << r->err;
    EXPECT_EQ(r->out, plain.out);
    EXPECT_EQ(r->err, plain.err);
  }
  EXPECT_EQ(ReadFile(dir_ / "conllu/out"), ReadFile(dir_ / "plain/out"));
  EXPECT_EQ(ReadFile(dir_ / "jsonl/out"), ReadFile(dir_ / "plain/out"));

  const std::string text = ReadFile(dir_ / "r.conllu");
  EXPECT_EQ(ConlluProblems(text), std::vector<std::string>{});
  const std::vector<std::vector<std::string>> relations = Relations(text);
  // The example loads every sentence and ends by printing how many (all
  // of the sample's sentences have words).
  const std::string last = Lines(plain.out).back();
  // rfind with position 0 can match only at the start of the line, so this is a test of the
  // prefix.
  ASSERT_EQ(last.rfind("Предложений: ", 0), 0u) << last;
  // Takes what stands between the first space and the first comma: "Предложений: 2, пар ..." gives
  // "2".
  EXPECT_EQ(std::to_string(relations.size()), last.substr(last.find(' ') + 1, last.find(',') - last.find(' ') - 1));
  // "Собачка поджала хвост": the subject depends on the predicate.
  const size_t subject = text.find("\n1\tСобачка\tсобачка\tNOUN\tсуществительное\t");
  // The match begins at the newline before the word line, which ties "1" to the start of a line.
  // Hence the subject + 1 below wherever the line itself is meant.
  ASSERT_NE(subject, std::string::npos);
  const std::string line = text.substr(subject + 1, text.find('\n', subject + 1) - subject - 1);
  // HEAD 2 is the number of the word on the next line, which the check after this one shows to be
  // the predicate.
  EXPECT_NE(line.find("Case=Nom|Gender=Fem|Number=Sing\t2\tподлежащее\t"), std::string::npos) << line;
  const std::string predicate = "2\tподжала\tподжать\tVERB\tглагол\t";
  EXPECT_EQ(text.substr(text.find('\n', subject + 1) + 1, predicate.size()), predicate);

  const std::vector<std::string> json_lines = Lines(ReadFile(dir_ / "r.jsonl"));
  // Must stop the test on a mismatch, since the loop uses the same index for both lists.
  ASSERT_EQ(json_lines.size(), relations.size());
  for (size_t s = 0; s < json_lines.size(); ++s) {
    const nlohmann::json sentence = nlohmann::json::parse(json_lines[s]);
    std::vector<std::string> from_json;
    for (const auto& token : sentence["tokens"])
      from_json.push_back(std::to_string(token["head"].get<int>()) + " " + token["deprel"].get<std::string>());
    // The head is a number in JSON and text in CoNLL-U; joined as "2 подлежащее", both have the
    // form Relations returns.
    EXPECT_EQ(from_json, relations[s]) << "sentence " << s + 1;
  }
}

// The first file is refused for its extension, the second because its folder does not exist. The
// empty output of the second run shows that nothing was printed by the script before the error.
TEST_F(RunResults, AResultsFileOfAnotherKindOrThatCannotBeMade) {
  const ProcessResult txt = Run(dir_.path().string(), {"--results", dir_ / "r.txt"});
  EXPECT_EQ(txt.status, 64);
  const ProcessResult nowhere = Run(dir_.path().string(), {"--results", dir_ / "no/such/r.conllu"});
  EXPECT_EQ(nowhere.status, 74);
  EXPECT_EQ(nowhere.out, "");
  EXPECT_NE(nowhere.commentary.find("r.conllu"), std::string::npos) << nowhere.err;
}

TEST(AnalyseFormats, JsonAndConlluOfTheReadingsOfAWord) {
  const ProcessResult json = RunVesk({"analyse", "--data", kFixture, "--format", "json", "мама", "xyz"});
  ASSERT_EQ(json.status, 0) << json.err;
  const std::vector<std::string> lines = Lines(json.out);
  // One line for each word asked about, also for one without readings; the indexes below rely on
  // both being there.
  ASSERT_EQ(lines.size(), 2u);
  const nlohmann::json mama = nlohmann::json::parse(lines[0]);
  EXPECT_EQ(mama["form"], "мама");
  // mama is const, and indexing a const json value with an element it does not have is undefined,
  // so an empty list must end the test here.
  ASSERT_FALSE(mama["readings"].empty());
  EXPECT_EQ(mama["readings"][0]["lemma"], "мама");
  EXPECT_EQ(mama["readings"][0]["upos"], "NOUN");
  EXPECT_EQ(mama["readings"][0]["characteristics"]["часть_речи"], "существительное");
  // Parsing and dumping again sorts the keys and removes spacing, so only the content counts; a
  // key too many would still show.
  EXPECT_EQ(nlohmann::json::parse(lines[1]).dump(), R"({"form":"xyz","readings":[]})");

  const ProcessResult conllu = RunVesk({"analyse", "--data", kFixture, "--format", "conllu", "мама", "xyz"});
  ASSERT_EQ(conllu.status, 0) << conllu.err;
  EXPECT_EQ(ConlluProblems(conllu.out), std::vector<std::string>{}) << conllu.out;
  EXPECT_NE(conllu.out.find("# sent_id = 1\n# text = мама\n1\tмама\tмама\tNOUN\t"), std::string::npos) << conllu.out;
  // A word without readings still makes a whole sentence: no lemma, the class X, and itself the
  // root with head 0. The two newlines at the end include the blank line that closes the sentence.
  EXPECT_NE(conllu.out.find("# sent_id = 2\n# text = xyz\n1\txyz\t_\tX\t_\t_\t0\troot\t_\t_\n\n"), std::string::npos)
      << conllu.out;
  // An unknown format and --explain together with json both end with the same status.
  EXPECT_EQ(RunVesk({"analyse", "--format", "xml", "мама"}).status, 64);
  EXPECT_EQ(RunVesk({"analyse", "--format", "json", "--explain", "мама"}).status, 64);
}

TEST(TokensFormats, JsonOneObjectPerSentenceWithItsTokens) {
  TempFolder dir;
  const ProcessResult r = RunVesk({"tokens", "--format", "json", dir.Write("t.txt", "Мама мыла раму.")});
  ASSERT_EQ(r.status, 0) << r.err;
  const ProcessResult text = RunVesk({"tokens", dir / "t.txt"});
  // The same tokens and sentences as the text lines.
  std::string from_json;
  // Kept apart from the tokens because the text form prints all token lines first and the S lines
  // after them, while JSON holds the tokens inside their sentence.
  std::string sentences;
  for (const std::string& line : Lines(r.out)) {
    const nlohmann::json s = nlohmann::json::parse(line);
    for (const auto& t : s["tokens"])
      from_json += std::to_string(t["index"].get<int>()) + "\t" + std::to_string(t["type"].get<int>()) + "\t" +
                   t["text"].get<std::string>() + "\n";
    sentences += "S\t" + std::to_string(s["sentence"].get<int>()) + "\t" + std::to_string(s["first"].get<int>()) +
                 "\t" + std::to_string(s["last"].get<int>()) + "\n";
  }
  EXPECT_EQ(from_json + sentences, text.out);
  // The conllu format, which analyse accepts, is refused here.
  EXPECT_EQ(RunVesk({"tokens", "--format", "conllu", dir / "t.txt"}).status, 64);
}

}  // namespace
}  // namespace vesk::testing
