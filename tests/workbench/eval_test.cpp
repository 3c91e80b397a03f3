// Scoring results against a gold file, over a small pair of files whose
// figures were worked out by hand (fixtures/eval): a misaligned sentence, a
// sentence only in each file, and every kind of relation (found right, a
// wrong relation, a wrong head, one missed, one extra). Then the input that
// is refused with its line and rule, never scored.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sstream>
#include <string>

#include "support/files.h"
#include "workbench/eval.h"

namespace vesk::testing {
namespace {

using workbench::EvalError;
using workbench::EvalOptions;
using workbench::EvalOutcome;
using workbench::Evaluate;

// Both paths come from the source tree macro at compile time, so the tests do not depend on the
// working directory. Three tests read this one pair, and changing either file means working out
// the figures of them all again.
const std::string kResults = VESK_SOURCE_DIR "/tests/workbench/fixtures/eval/results.conllu";
const std::string kGold = VESK_SOURCE_DIR "/tests/workbench/fixtures/eval/gold.conllu";

TEST(Eval, FiguresOfTheHandWorkedPair) {
  const EvalOutcome outcome = Evaluate(kResults, kGold, EvalOptions{});
  ASSERT_FALSE(outcome.failure) << outcome.failure->cause;
  const workbench::EvalScores& s = outcome.scores;
  EXPECT_EQ(s.sentences, 2);  // Мама мыла раму; Большая собака тихо спит на диване
  EXPECT_EQ(s.misaligned, 1);    // Кто-то against Кто - то
  EXPECT_EQ(s.only_results, 1);  // Тихо.
  EXPECT_EQ(s.only_gold, 1);     // Он ушёл.
  // 9 words; тихо has the wrong lemma, UPOS and features, на the wrong UPOS,
  // диване the wrong case (and its gold reading is not admitted).
  EXPECT_EQ(s.words, 9);
  struct Row {
    const char* name;
    workbench::Ratio got;
    long long correct, total;
  };
  // The misses are not disjoint: тихо fails all three measures, на only UPOS and диване only
  // features. So lemma is 9 - 1, upos 9 - 2 and feats 9 - 2, while "all" loses each of the three
  // words once: 9 - 3 = 6.
  for (const Row& r : {Row{"lemma", s.lemma, 8, 9}, Row{"upos", s.upos, 7, 9}, Row{"feats", s.feats, 7, 9},
                       Row{"all", s.all, 6, 9}, Row{"admitted", s.admitted, 8, 9}}) {
    EXPECT_EQ(r.got.correct, r.correct) << r.name;
    EXPECT_EQ(r.got.total, r.total) << r.name;
  }
  // 13 readings over 9 words is the 1.44 of the table below and the 1.4444 of the JSON test.
  EXPECT_EQ(s.readings, 13);
  EXPECT_EQ(s.most_readings, 3);
  struct Relation {
    std::string name;
    long long gold, found, correct;
  };
  // раму is a дополнение in the gold but a подлежащее in the results, so it counts as gold in one
  // row and as found in the other: hence 1 and 0 there, 2 and 3 here. обстоятельство has two
  // found, на with a wrong head and тихо as an extra, and none of them correct.
  const Relation relations[] = {
      {"дополнение", 1, 0, 0}, {"обстоятельство", 2, 2, 0}, {"подлежащее", 2, 3, 2}, {"сегмент", 1, 1, 1}};
  // With the lookups below this proves there are these four rows and no others: "dep", which the
  // files also hold, gets no row.
  EXPECT_EQ(s.by_relation.size(), std::size(relations));
  for (const Relation& r : relations) {
    const auto& got = s.by_relation.at(r.name);
    EXPECT_EQ(got.gold, r.gold) << r.name;
    EXPECT_EQ(got.found, r.found) << r.name;
    EXPECT_EQ(got.correct, r.correct) << r.name;
  }
  // These are the sums of the columns above: gold 1 + 2 + 2 + 1, found 0 + 2 + 3 + 1, correct 0 +
  // 0 + 2 + 1.
  EXPECT_EQ(s.labelled.gold, 6);
  EXPECT_EQ(s.labelled.found, 6);
  EXPECT_EQ(s.labelled.correct, 3);
  EXPECT_EQ(s.unlabelled.correct, 4);  // раму: the head is right
  // "r" and "g" are only the names the table gives the two files. For подлежащее precision is 2/3,
  // recall 2/2 and F1 2 * 2 / (2 + 3) = 80%. Nothing was found as дополнение, so its precision has
  // no denominator and prints as a dash, while its recall is a true 0/1.
  const std::string table = workbench::EvalTable(s, "r", "g");
  for (const char* line :
       {"Sentences: 2 scored, 1 misaligned (left out), 1 only in r, 1 only in g\n",
        "  lemma, UPOS, features          6       9     66.7%\n", "  readings left per word: 1.44 (most 3)\n",
        "  подлежащее            2      3        2      66.7%   100.0%   80.0%\n",
        "  дополнение            1      0        0          -     0.0%       -\n",
        "  all, unlabelled       6      6        4      66.7%    66.7%   66.7%\n"})
    EXPECT_NE(table.find(line), std::string::npos) << line << table;
}

// With show = 1 one example of each kind is kept, though some kinds occur more than once.
TEST(Eval, ExamplesOfEachKindWithTheirSentence) {
  EvalOptions options;
  options.show = 1;
  const EvalOutcome outcome = Evaluate(kResults, kGold, options);
  ASSERT_FALSE(outcome.failure);
  struct Expected {
    EvalError kind;
    int token;
    const char* form;
    const char* gold;
    const char* found;
  };
  // A relation is written as the head's number and the label, so на differs in the number and раму
  // in the label. For a reading that was not admitted, the gold side gives lemma/UPOS/features and
  // the found side only how many readings were left.
  const Expected expected[] = {
      {EvalError::kLemma, 3, "тихо", "тихо", "тихий"},
      {EvalError::kUpos, 3, "тихо", "ADV", "ADJ"},
      {EvalError::kFeats, 3, "тихо", "Degree=Pos", "Degree=Pos|Gender=Neut|Number=Sing|Variant=Short"},
      {EvalError::kNotAdmitted, 6, "диване", "диван/NOUN/Animacy=Inan|Case=Loc|Gender=Masc|Number=Sing", "1 reading"},
      {EvalError::kWrongHead, 5, "на", "6 обстоятельство", "4 обстоятельство"},
      {EvalError::kWrongLabel, 3, "раму", "2 дополнение", "2 подлежащее"},
      {EvalError::kMissed, 6, "диване", "4 обстоятельство", "4 dep"},
      {EvalError::kExtra, 3, "тихо", "4 dep", "4 обстоятельство"},
  };
  const auto& examples = outcome.scores.examples;
  // Eight kinds found below, the misaligned one at index 1 and a size of nine together mean that
  // no kind appears twice.
  ASSERT_EQ(examples.size(), std::size(expected) + 1);  // and the misaligned sentence
  for (const Expected& e : expected) {
    // The examples stand in file order, not in the order of the table, so each is looked up by its
    // kind.
    const workbench::EvalExample* got = nullptr;
    for (const auto& x : examples)
      if (x.kind == e.kind) got = &x;
    ASSERT_NE(got, nullptr) << workbench::EvalErrorName(e.kind);
    EXPECT_EQ(got->token, e.token) << workbench::EvalErrorName(e.kind);
    EXPECT_EQ(got->form, e.form) << workbench::EvalErrorName(e.kind);
    EXPECT_EQ(got->gold, e.gold) << workbench::EvalErrorName(e.kind);
    EXPECT_EQ(got->found, e.found) << workbench::EvalErrorName(e.kind);
  }
  EXPECT_EQ(examples[1].kind, EvalError::kMisaligned);  // in file order: sentence 1 (раму), then 2
  EXPECT_EQ(examples[1].text, "Кто-то пришел.");
  EXPECT_EQ(examples[1].line, 8);
  const std::string json = workbench::EvalJson(outcome.scores);
  // Ratios are written with four decimals, 3/6 as 0.5000; one without a denominator is null, as
  // for дополнение below.
  EXPECT_NE(json.find("\"labelled\":{\"gold\":6,\"found\":6,\"correct\":3,\"precision\":0.5000,\"recall\":0.5000,"
                      "\"f1\":0.5000}"),
            std::string::npos)
      << json;
  EXPECT_NE(json.find("{\"relation\":\"дополнение\",\"gold\":1,\"found\":0,\"correct\":0,\"precision\":null"),
            std::string::npos)
      << json;
}

// The JSON is JSON: quotes, backslashes and tabs of the texts escaped.
TEST(Eval, JsonReadsBack) {
  EvalOptions options;
  options.show = 9;
  EvalOutcome outcome = Evaluate(kResults, kGold, options);
  ASSERT_FALSE(outcome.failure);
  // Put in after scoring, since only the writer's escaping is on trial here; the parse above all
  // must not throw.
  outcome.scores.examples[0].text = "a \"quoted\" \\ text\twith a tab";
  const nlohmann::json json = nlohmann::json::parse(workbench::EvalJson(outcome.scores));
  EXPECT_EQ(json["examples"][0]["text"], "a \"quoted\" \\ text\twith a tab");
  EXPECT_EQ(json["relations"]["unlabelled"]["correct"], 4);
  // The rows are in the order дополнение, обстоятельство, подлежащее, сегмент, so index 2 is the
  // row with F1 0.8 and index 0 the one without precision.
  EXPECT_EQ(json["relations"]["by_relation"][2]["relation"], "подлежащее");
  EXPECT_DOUBLE_EQ(json["relations"]["by_relation"][2]["f1"].get<double>(), 0.8);
  EXPECT_TRUE(json["relations"]["by_relation"][0]["precision"].is_null());
  // 13/9 is rounded to four decimals before it is written; the unrounded value would not compare
  // equal.
  EXPECT_DOUBLE_EQ(json["readings"]["readings_per_word"].get<double>(), 1.4444);
}

TEST(Eval, GoldRelationsNamedAsTheResultsNameThem) {
  EvalOptions options;
  // The key is the gold's name and the value the results' name. The gold relation of раму now
  // reads подлежащее and matches, which lifts the correct ones from 3 to 4 and leaves no
  // дополнение row.
  options.relation_names = {{"дополнение", "подлежащее"}};
  const EvalOutcome outcome = Evaluate(kResults, kGold, options);
  ASSERT_FALSE(outcome.failure);
  EXPECT_EQ(outcome.scores.labelled.correct, 4);
  EXPECT_EQ(outcome.scores.by_relation.count("дополнение"), 0u);
}

// The results side of the tests that read from streams: two words, one relation besides the root,
// and a full stop.
const char kSentence[] =
    "# text = Мама спит.\n1\tМама\tмама\tNOUN\t_\t_\t2\tподлежащее\t_\t_\n"
    "2\tспит\tспать\tVERB\t_\t_\t0\troot\t_\t_\n3\t.\t.\tPUNCT\t_\t_\t2\tpunct\t_\t_\n\n";

// What cannot be scored: the file at fault, the line, the rule, whether it
// could be read at all.
TEST(Eval, RefusesWhatIsNotCoNLLUEmptyOrAnotherText) {
  struct Case {
    const char* name;
    std::string gold;
    // 0 when the fault lies with the file as a whole and not with one line.
    int line;
    const char* cause;
  };
  const Case cases[] = {
      {"nine fields", "1\tМама\tмама\tNOUN\t_\t_\t2\tnsubj\t_\n", 1, "10 fields separated by tabs; this one has 9"},
      {"ids skip", "1\tа\tа\tX\t_\t_\t0\troot\t_\t_\n3\tб\tб\tX\t_\t_\t1\tdep\t_\t_\n", 2, "expected 2, found 3"},
      {"head outside", "1\tа\tа\tX\t_\t_\t5\tdep\t_\t_\n", 1, "HEAD 5 is no word of the sentence"},
      {"head no number", "1\tа\tа\tX\t_\t_\tx\tdep\t_\t_\n", 1, "HEAD 'x' is no number"},
      {"empty field", "1\t\tа\tX\t_\t_\t0\troot\t_\t_\n", 1, "never empty"},
      {"comment inside", "1\tа\tа\tX\t_\t_\t0\troot\t_\t_\n# x\n", 2, "comment comes before the words"},
      {"not utf-8", "# text = \xCC\xE0\xEC\xE0\n", 1, "not UTF-8"},
      {"a text", "Мама мыла раму.\n", 1, "10 fields"},
      {"empty", "", 0, "holds no sentence"},
      {"blank lines only", "\n\n", 0, "holds no sentence"},
      {"another text", "# text = Папа ест.\n1\tПапа\tпапа\tNOUN\t_\t_\t0\troot\t_\t_\n\n", 1, "different texts"},
  };
  for (const Case& c : cases) {
    // Made anew for each case, because scoring reads the streams to their end.
    std::istringstream results(kSentence), gold(c.gold);
    const EvalOutcome outcome = Evaluate(results, "r.conllu", gold, "g.conllu", EvalOptions{});
    ASSERT_TRUE(outcome.failure) << c.name;
    EXPECT_FALSE(outcome.failure->unreadable) << c.name;
    // A well-formed gold that shares no sentence with the results is reported against the results
    // file; every other case is the gold's own fault.
    EXPECT_EQ(outcome.failure->path, std::string(c.name) == "another text" ? "r.conllu" : "g.conllu") << c.name;
    EXPECT_EQ(outcome.failure->line, c.line) << c.name;
    EXPECT_NE(outcome.failure->cause.find(c.cause), std::string::npos) << c.name << ": " << outcome.failure->cause;
    EXPECT_EQ(outcome.scores.sentences, 0) << c.name;
  }
  TempFolder dir;
  // A path that does not exist and one that is a folder: both count as unreadable, unlike the
  // cases above, whose content was read and then refused.
  for (const std::string& path : {dir / "missing.conllu", dir.path().string()}) {
    const EvalOutcome outcome = Evaluate(kResults, path, EvalOptions{});
    ASSERT_TRUE(outcome.failure) << path;
    EXPECT_TRUE(outcome.failure->unreadable) << path;
  }
}

// Multiword ranges and empty nodes are read and left out; a gold file
// without "# text" is known by its forms; ё reads as е.
TEST(Eval, ReadsRangesEmptyNodesAndGoldWithoutText) {
  std::istringstream results(kSentence);
  // Also covers a byte order mark, CRLF line ends and a last sentence closed by the end of the
  // file instead of a blank line.
  std::istringstream gold(
      "\xEF\xBB\xBF# sent_id = "
      "x\r\n1-2\tМамаспит\t_\t_\t_\t_\t_\t_\t_\t_\r\n1\tМама\tмама\tNOUN\t_\t_\t2\tподлежащее\t_\t_\r\n"
      "2\tспит\tспать\tVERB\t_\t_\t0\troot\t_\t_\r\n2.1\tнечто\t_\t_\t_\t_\t_\t_\t_\t_\r\n"
      "3\t.\t.\tPUNCT\t_\t_\t2\tpunct\t_\t_\r\n");
  const EvalOutcome outcome = Evaluate(results, "r", gold, "g", EvalOptions{});
  ASSERT_FALSE(outcome.failure) << outcome.failure->cause;
  EXPECT_EQ(outcome.scores.sentences, 1);
  // Only подлежащее counts: root and punct agree as well but are no scored relations. Likewise
  // UPOS is right for two words, the full stop not being one.
  EXPECT_EQ(outcome.scores.labelled.correct, 1);
  EXPECT_EQ(outcome.scores.upos.correct, 2);
}

}  // namespace
}  // namespace vesk::testing
