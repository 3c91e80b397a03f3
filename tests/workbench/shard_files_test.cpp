// The files a shard record speaks of: the part of an output file as it is
// now (there, between line ends, its checksum, its group numbers), and the
// checksum of a folder of inputs.
#include "workbench/shard_files.h"

#include <gtest/gtest.h>

#include "support/files.h"

namespace vesk::workbench {
namespace {

using vesk::testing::ReadFile;
using vesk::testing::TempFolder;

TEST(ShardFiles, PartFactsAsTheFileIsNow) {
  TempFolder dir;
  const std::string path = dir.Write("out", "0 1 раз \r\n12 2 два \r\n3 1 \r\nx 9\r\n");
  const uint64_t size = ReadFile(path).size();
  struct Case {
    uint64_t from, to;
    bool there, starts, ends;
    long long top;
  };
  const Case cases[] = {
      {0, size, true, true, true, 12},        {0, 0, true, true, true, -1},
      {size, size, true, true, true, -1},     {3, 3, true, true, true, -1},  // empty: nothing to tear
      {0, 12, true, true, false, 0},                                         // ends inside "0 1 раз"
      {15, size, true, false, true, -1},                                     // starts inside "12 2 два"
      {27, size, true, true, true, 3},                                       // "3 1 \r\n" and a line that is no group
      {0, size + 1, false, false, false, -1},                                // past the end
  };
  for (const Case& c : cases) {
    const PartFacts facts = ReadPartFacts(path, {c.from, c.to, ""}, true);
    const std::string what = std::to_string(c.from) + ".." + std::to_string(c.to);
    EXPECT_EQ(facts.there, c.there) << what;
    EXPECT_EQ(facts.file_size, size) << what;
    if (!c.there) continue;
    EXPECT_EQ(facts.starts_line, c.starts) << what;
    EXPECT_EQ(facts.ends_line, c.ends) << what;
    if (c.starts) {
      EXPECT_EQ(facts.top_group, c.top) << what;
    }
    EXPECT_EQ(facts.checksum, Checksum(ReadFile(path).substr(c.from, c.to - c.from))) << what;
  }
  EXPECT_FALSE(ReadPartFacts(dir / "none", {0, 1, ""}, false).there);
  EXPECT_TRUE(ReadPartFacts(dir / "none", {0, 0, ""}, false).there);
}

TEST(ShardFiles, FolderChecksumFollowsNamesAndBytes) {
  TempFolder dir;
  dir.Write("d/main.dic", "a");
  dir.Write("d/lists/predl.ves", "b");
  dir.Write("d/print.txt", "changes with every run");
  const std::string first = FolderChecksum(dir / "d", {"print.txt"}, "lists");
  dir.Write("d/print.txt", "");
  dir.Write("d/.vesk-print-1", "a spool");
  EXPECT_EQ(FolderChecksum(dir / "d", {"print.txt"}, "lists"), first);
  dir.Write("d/lists/predl.ves", "c");
  EXPECT_NE(FolderChecksum(dir / "d", {"print.txt"}, "lists"), first);
  dir.Write("d/lists/predl.ves", "b");
  EXPECT_EQ(FolderChecksum(dir / "d", {"print.txt"}, "lists"), first);
  EXPECT_EQ(FolderChecksum(dir / "none", {}), FolderChecksum(dir / "d/lists/empty", {}));
  EXPECT_EQ(FileChecksum(dir / "none"), "-");
  EXPECT_EQ(FileChecksum(dir / "d/main.dic"), Checksum("a"));
}

}  // namespace
}  // namespace vesk::workbench
