#include "morphology/type_table.h"

#include <gtest/gtest.h>

#include "test_util.h"

namespace vesk {
namespace {

using testing::Cp;

TEST(TypeTable, ParsesLines) {
  struct Case {
    std::string line, name, code;
  };
  const Case cases[] = {
      {"", "", ""},                                 // empty line: empty entry
      {"x010000000000000", "", "010000000000000"},  // no space: empty name
      {"сп noun x010000000000000", "сп", "010000000000000"},
      {"сп without code", "сп", "сп without code"},  // no x: the whole line
      {"ab cd x12 x34", "ab", "12 x34"},             // the first x counts
      {"длинное описание x1", "длинное", "1"},       // names kept whole
  };
  for (const Case& c : cases) {
    TypeEntry e = CTypeTable::ParseTypeLine(Cp(c.line));
    EXPECT_EQ(e.m_Name, Cp(c.name)) << c.line;
    EXPECT_EQ(e.m_Code, Cp(c.code)) << c.line;
  }
}

GramValues Values(std::initializer_list<std::pair<int, int>> positions) {
  GramValues v{};
  for (auto [p, value] : positions) v[p - 1] = static_cast<int16_t>(value);
  return v;
}

CTypeTable TableOf(const std::string& text) {
  testing::TempDir dir("types");
  CTypeTable table;
  EXPECT_TRUE(table.LoadTypes(dir.Write("types.chn", Cp(text))));
  return table;
}

TEST(TypeTable, DictionaryTypeOverlaysOnlyWhenItStandsAfter) {
  CTypeTable after = TableOf("сп a x010000000000000\nмр b x000200000000000\n");
  EXPECT_EQ(after.GetGram(Cp("сп"), Cp("мр")), Values({{1, 1}, {3, 2}}));
  CTypeTable before = TableOf("мр b x000200000000000\nсп a x010000000000000\n");
  EXPECT_EQ(before.GetGram(Cp("сп"), Cp("мр")), Values({{1, 1}}));
}

TEST(TypeTable, WalkRules) {
  CTypeTable t = TableOf(
      "aa x123456789012345\n"  // replaced by the later aa
      "bb x000000000000000\n"
      "aa x991111111111111\n"
      "cc x0002\n"             // short: zero bytes past its end overwrite
      "dd x1a20000000000z5\n"  // non-digits read as 0
      "ee x00\n"
      "ee x000000000000009\n");
  EXPECT_EQ(t.GetGram("aa", "bb"), Values({{1, 99},
                                           {2, 1},
                                           {3, 1},
                                           {4, 1},
                                           {5, 1},
                                           {6, 1},
                                           {7, 1},
                                           {8, 1},
                                           {9, 1},
                                           {10, 1},
                                           {11, 1},
                                           {12, 1},
                                           {13, 1},
                                           {14, 1}}));
  EXPECT_EQ(t.GetGram("aa", "cc"), Values({{1, 99}, {2, 1}, {3, 2}}));
  EXPECT_EQ(t.GetGram("dd", "zz"), Values({{1, 10}, {2, 2}, {14, 5}}));
  EXPECT_EQ(t.GetGram("nothing", "aa"), GramValues{});  // no entry named so: zeros
  EXPECT_EQ(t.GetGram("ee", "ee"), Values({{14, 9}}));  // the last ee is the base
}

TEST(TypeTable, MissingFileLeavesTableEmptyAndLoadedTableIsKept) {
  CTypeTable table;
  EXPECT_FALSE(table.LoadTypes("/nonexistent/types.chn"));
  EXPECT_EQ(table.Count(), 0);
  testing::TempDir dir("types_once");
  EXPECT_TRUE(table.LoadTypes(dir.Write("a.chn", "aa x01\n\nbb x02")));
  EXPECT_EQ(table.Count(), 3);  // the empty line is an entry; no line end at the end
  EXPECT_TRUE(table.LoadTypes(dir.Write("b.chn", "cc x03\n")));
  EXPECT_EQ(table.Count(), 3);  // not read again
  table.UnloadTypes();
  EXPECT_TRUE(table.LoadTypes(dir.File("b.chn")));
  EXPECT_EQ(table.Count(), 1);
}

}  // namespace
}  // namespace vesk
