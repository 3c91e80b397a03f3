// The record of a shard: written and read back, and texts that are none.
#include <gtest/gtest.h>

#include <string>

#include "workbench/shard_record.h"

namespace vesk::workbench {
namespace {

// The parsed record is compared by formatting it again, so the text has to survive the round trip
// byte for byte.
TEST(ShardRecord, ReadsBackWhatItWrites) {
  ShardRecord record;
  record.index = 2;
  record.count = 4;
  record.run = "script 0123456789abcdef max-sentence 10000 guess";
  record.corpus = {"120 a b.txt", "7 c.txt"};
  record.cp1251 = true;
  record.listing = {10, 20};
  record.printed = {0, 5};
  // Two equal numbers must survive the round trip too, like the pair starting at 0 above.
  record.syntax = {3, 3};
  record.groups = 12;
  record.finished = true;
  const std::string text = FormatShardRecord(record);
  const std::optional<ShardRecord> read = ParseShardRecord(text);
  ASSERT_TRUE(read);
  EXPECT_EQ(FormatShardRecord(*read), text);
  EXPECT_TRUE(read->SameRun(record));
  ShardRecord other = record;
  // One differing corpus entry is enough to make it another run.
  other.corpus.back() = "8 c.txt";  // the file changed size
  EXPECT_FALSE(other.SameRun(record));
}

TEST(ShardRecord, RefusesWhatIsNoRecord) {
  // The index must stay below the count: with 4 shards the last is 3/4, so 4/4 is refused.
  for (const char* text : {"", "hello\n", "shard 4/4\n", "shard 1/0\n", "shard 0/2\nout 5 3\n",
                           "shard 0/2\nfinished maybe\n", "shard 0/2\ngroups -1\n", "shard 0/2\ncolour red\n"})
    EXPECT_FALSE(ParseShardRecord(text)) << text;
  // Pins the exact text for a known input, so a change of algorithm or digit case fails here.
  EXPECT_EQ(Checksum("abc"), "e71fa2190541574b");
}

}  // namespace
}  // namespace vesk::workbench
