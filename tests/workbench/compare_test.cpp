// The comparison the editor shows: against a gold file, the sentences the
// scores find errors in, each with its errors; against other results, the
// sentences that changed; a failure keeps nothing.
#include <gtest/gtest.h>

#include <string>

#include "support/files.h"
#include "workbench/compare.h"

namespace vesk::testing {
namespace {

const std::string kResults = VESK_SOURCE_DIR "/tests/workbench/fixtures/eval/results.conllu";
const std::string kGold = VESK_SOURCE_DIR "/tests/workbench/fixtures/eval/gold.conllu";

TEST(Compare, AgainstGoldTheSentencesWithErrors) {
  EXPECT_TRUE(workbench::IsResultsFile(kResults));
  EXPECT_FALSE(workbench::IsResultsFile(kGold));
  const workbench::Comparison c = workbench::CompareWith(kResults, kGold, "run");
  ASSERT_FALSE(c.failure);
  EXPECT_TRUE(c.against_gold);
  EXPECT_EQ(c.scores.labelled.correct, 3);
  EXPECT_NE(c.table.find("1 only in run"), std::string::npos);
  ASSERT_EQ(c.sentences.size(), 2u);
  EXPECT_EQ(c.sentences[0].sentence, 0);
  EXPECT_EQ(c.sentences[0].lines,
            std::vector<std::string>{"3 раму: wrong relation: gold 2 дополнение, found 2 подлежащее"});
  EXPECT_EQ(c.sentences[1].sentence, 3);
  EXPECT_EQ(c.sentences[1].text, "Большая собака тихо спит на диване.");
  EXPECT_EQ(c.sentences[1].lines.size(), 9u);  // тихо 4, на 2, диване 3
}

TEST(Compare, AgainstEarlierResultsTheSentencesThatChanged) {
  TempFolder dir;
  std::string earlier = ReadFile(kResults);
  const std::string from = "2\tподлежащее\t_\tReadings=рама";
  ASSERT_NE(earlier.find(from), std::string::npos);
  earlier.replace(earlier.find(from), from.size(), "2\tдополнение\t_\tReadings=рама");
  const workbench::Comparison c = workbench::CompareWith(kResults, dir.Write("earlier.conllu", earlier));
  ASSERT_FALSE(c.failure);
  EXPECT_FALSE(c.against_gold);
  EXPECT_EQ(c.totals.differ, 1);
  ASSERT_EQ(c.sentences.size(), 1u);
  EXPECT_EQ(c.sentences[0].lines, std::vector<std::string>{"3 раму: groups 2 дополнение -> 2 подлежащее"});
  const workbench::Comparison bad = workbench::CompareWith(kResults, dir.Write("bad.conllu", "1\tа\n"));
  ASSERT_TRUE(bad.failure);
  EXPECT_TRUE(bad.sentences.empty());
}

}  // namespace
}  // namespace vesk::testing
