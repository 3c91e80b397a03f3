// A corpus cut into shards at sentence ends, and group numbers raised for
// the joined syntax output.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "workbench/encoding.h"
#include "workbench/shards.h"

namespace vesk::workbench {
namespace {

// "first sentence:text" for each shard, joined by "|".
std::string Dump(const std::string& corpus, int count) {
  std::string out;
  for (const Shard& shard : CutIntoShards(corpus, count)) {
    if (!out.empty()) out += '|';
    out += std::to_string(shard.first_sentence) + ':' + corpus.substr(shard.begin, shard.size());
  }
  return out;
}

TEST(Shards, CutAtSentenceEndsWithTheSpacesAfterThem) {
  struct Case {
    std::string corpus;
    int count;
    std::string shards;
  };
  const Case cases[] = {
      {"", 1, "0:"},
      {"", 2, "0:|0:"},
      {"Aa. Bb. Cc. Dd.", 1, "0:Aa. Bb. Cc. Dd."},
      {"Aa. Bb. Cc. Dd.", 2, "0:Aa. Bb. |2: Cc. Dd."},
      {"Aa. Bb. Cc. Dd.", 4, "0:Aa. |1: Bb. |2: Cc. |3: Dd."},
      {"Aa. Bb. Cc. Dd.", 8, "0:Aa. |1:|1: Bb. |2:|2: Cc. |3:|3: Dd.|4:"},
      {"Aa.\r\n\r\nBb.\r\n", 4, "0:Aa.\r\n\r\n|1:\r\n\r\nBb.\r\n|2:|2:"},
      {"no end. at all. here", 3, "0:no end. at all. here|1:|1:"},  // lower case: one sentence
      {"Aa...  (Bb) 3.14 cc. Dd", 2, "0:Aa...  (Bb) 3.14 cc. |2: Dd"},
      // Not after " .": the mark after Aa would then end no sentence in the shard.
      {"Aa! . Bb. Cc", 3, "0:Aa! . Bb. |3:|3: Cc"},
  };
  for (const Case& c : cases) EXPECT_EQ(Dump(c.corpus, c.count), c.shards) << c.corpus << " / " << c.count;
}

TEST(Shards, GroupNumbersRaised) {
  struct Case {
    std::string lines;
    long long offset;
    std::string raised;
  };
  const Case cases[] = {
      {"0 1 a \r\n12 2 b c \r\n", 5, "5 1 a \r\n17 2 b c \r\n"},
      {"0 1 a \r\n", 0, "0 1 a \r\n"},
      {"-1 x\r\n\r\nz 3\r\n7", 10, "-1 x\r\n\r\nz 3\r\n17"},  // only a leading number
      {"2147483647 1 \r\n", 1, "2147483648 1 \r\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(RaiseGroupNumbers(c.lines, c.offset), c.raised) << c.lines;
}

}  // namespace
}  // namespace vesk::workbench
