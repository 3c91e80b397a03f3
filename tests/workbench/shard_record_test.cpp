// The record of a shard: written and read back, texts that are none (read
// strictly, each refusal naming its field), and the field in which two
// shards of different runs differ.
#include <gtest/gtest.h>

#include <string>

#include "workbench/shard_record.h"

namespace vesk::workbench {
namespace {

// The tests below start from this record, and `Changed` looks up pieces of its formatted text such
// as `groups 12` or `shard 2/4`, so a value altered here must be altered in those cases too.
ShardRecord Sample() {
  ShardRecord record;
  // Shards are numbered from 0, so with a count of 4 the highest index is 3; the refusal test uses
  // `shard 4/4` as the first index out of range.
  record.index = 2;
  record.count = 4;
  record.script = "0123456789abcdef";
  record.options = "encoding auto max-sentence 10000 guess";
  record.data = {"00000000000000aa", "/data/"};
  record.lists = {"00000000000000bb", "rules/lists"};
  record.user_dic = {"-", "/data/user.dic"};
  // The first name holds a blank, so the round trip also shows that a name with one comes back
  // whole.
  record.corpus = {"120 1767315600.000000001 a b.txt", "7 1767315600.000000002 c.txt"};
  record.cp1251 = true;
  record.listing = {10, 20, "0000000000000001"};
  record.printed = {0, 5, "0000000000000002"};
  // An empty part, beginning and ending at 3, is valid; a part that ends before it begins, such as
  // 6 to 5, is refused.
  record.syntax = {3, 3, "0000000000000003"};
  record.groups = 12;
  // This has to be true for the sample to be read back, since a record that says `finished no` is
  // refused.
  record.finished = true;
  return record;
}

// The text with its last line (the record's checksum) made anew, as a
// record of those lines would end.
std::string Sealed(const std::string& lines) { return lines + "record " + Checksum(lines) + '\n'; }

// The sample's text with `from` replaced by `to` (and sealed again).
std::string Changed(const std::string& from, const std::string& to) {
  std::string text = FormatShardRecord(Sample());
  // The old checksum line is dropped and `Sealed` makes a new one, so that the parser refuses the
  // altered field itself and not a checksum that no longer fits.
  text = text.substr(0, text.rfind("record "));
  const size_t at = text.find(from);
  // A `from` that is not in the text is reported here by name, before `replace` throws on the
  // position `npos`.
  EXPECT_NE(at, std::string::npos) << from;
  return Sealed(text.replace(at, from.size(), to));
}

TEST(ShardRecord, ReadsBackWhatItWrites) {
  const std::string text = FormatShardRecord(Sample());
  std::string problem;
  const std::optional<ShardRecord> read = ParseShardRecord(text, problem);
  ASSERT_TRUE(read) << problem;
  // Comparing the texts covers what `Difference` passes over, such as the shard's index, its
  // groups and its parts.
  EXPECT_EQ(FormatShardRecord(*read), text);
  EXPECT_FALSE(read->Difference(Sample()));
  // A fixed value pins the checksum function itself: the other checks make and read checksums with
  // the same build, so they would still pass if it changed.
  EXPECT_EQ(Checksum("abc"), "e71fa2190541574b");
}

TEST(ShardRecord, RefusesWhatIsNoRecordNamingTheField) {
  const std::string sample = FormatShardRecord(Sample());
  struct Case {
    std::string text;
    std::string problem;  // a part of what the refusal says
  };
  // The cases through `Changed` carry a fitting checksum and fail on one field. The last one swaps
  // the nine characters of `groups 12` without sealing again, so each field is well formed and
  // only the checksum gives the change away.
  const Case cases[] = {
      {"", "the record is empty"},
      {"hello\n", "'hello' is no field"},
      {"shard 0/1\nfinished yes\n", "the field 'script' is missing"},
      {sample.substr(0, sample.size() - 1), "ends inside a line"},
      {sample.substr(0, sample.rfind("record ")), "the field 'record'"},
      {sample + "groups 3\n", "nothing may follow"},
      {"shard 0/1\nrun script 0123456789abcdef max-sentence 10000\n", "earlier version of vesk; run the shard again"},
      {Changed("groups 12", "groups 9223372036854775807"), "'groups' takes a whole number from 0 to 2147483647"},
      {Changed("groups 12", "groups -1"), "'groups' takes"},
      {Changed("groups 12", "groups 1e3"), "'groups' takes"},
      {Changed("shard 2/4", "shard 4/4"), "'shard' takes"},
      {Changed("shard 2/4", "shard 0/2000000"), "'shard' takes"},
      {Changed("print.txt 0 5", "print.txt 6 5"), "'print.txt' takes"},
      {Changed("out 3 3", "out 3 18446744073709551617"), "'out' takes"},
      {Changed("log.txt 10 20 0000000000000001", "log.txt 10 20"), "'log.txt' takes"},
      {Changed("files cp1251", "files latin1"), "'files' takes"},
      {Changed("finished yes", "finished maybe"), "'finished' takes"},
      {Changed("script 0123456789abcdef", "script 0123456789ABCDEF"), "'script' takes"},
      {Changed("groups 12\n", "groups 12\ngroups 13\n"), "the field 'groups' is given twice"},
      {Changed("options encoding auto max-sentence 10000 guess\n", ""), "the field 'options' is missing"},
      {Changed("finished yes", "finished no"), "shard 2 did not finish"},
      {std::string(sample).replace(sample.find("groups 12"), 9, "groups 13"), "the record was changed"},
  };
  for (const Case& c : cases) {
    std::string problem;
    EXPECT_FALSE(ParseShardRecord(c.text, problem)) << c.text;
    EXPECT_NE(problem.find(c.problem), std::string::npos) << c.text << "\n-> " << problem;
  }
}

TEST(ShardRecord, DifferenceNamesTheField) {
  struct Case {
    void (*change)(ShardRecord&);
    const char* field;
  };
  // Only the checksum of `data`, `lists` and `user_dic` is changed here, as their place does not
  // count as a difference.
  const Case cases[] = {
      {[](ShardRecord& r) { r.count = 5; }, "the count of shards"},
      {[](ShardRecord& r) { r.script = "fedcba9876543210"; }, "'script'"},
      {[](ShardRecord& r) { r.options = "encoding utf-8 max-sentence 10000"; }, "'options'"},
      {[](ShardRecord& r) { r.data.checksum = "cbf29ce484222325"; }, "'data' differs (another data set"},
      {[](ShardRecord& r) { r.lists.checksum = "cbf29ce484222325"; }, "'lists'"},
      {[](ShardRecord& r) { r.user_dic.checksum = "cbf29ce484222325"; }, "'user-dic'"},
      {[](ShardRecord& r) { r.corpus.back() = "7 1767315999.000000002 c.txt"; }, "'corpus'"},
      {[](ShardRecord& r) { r.cp1251 = false; }, "'files'"},
  };
  for (const Case& c : cases) {
    // A fresh sample for each case keeps to one difference at a time, so the field named can only
    // be the one just changed.
    ShardRecord other = Sample();
    c.change(other);
    const std::optional<std::string> difference = Sample().Difference(other);
    ASSERT_TRUE(difference) << c.field;
    EXPECT_NE(difference->find(c.field), std::string::npos) << *difference;
  }
  ShardRecord elsewhere = Sample();  // the same inputs in other places, another shard and its parts
  elsewhere.data.place = "/copy/of/data/";
  elsewhere.index = 1;
  elsewhere.printed = {7, 9, "0000000000000009"};
  elsewhere.groups = 1;
  EXPECT_FALSE(Sample().Difference(elsewhere));
}

}  // namespace
}  // namespace vesk::workbench
