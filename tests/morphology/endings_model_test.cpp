#include "morphology/endings_model.h"

#include <gtest/gtest.h>

#include <vector>

#include "test_util.h"

namespace vesk {
namespace {

using testing::Cp;

std::string Dump(const EndingsModel& m) {
  std::string out;
  for (const EndingEntry& e : m.m_Entries)
    out += "[" + testing::Utf(e.m_Ending) + "|" + testing::Utf(e.m_TypeName) + "|" + std::to_string(e.m_Form) + "]";
  return out;
}

TEST(EndingsModel, ParsesLines) {
  struct Case { std::string line, entries; };
  const Case cases[] = {
      {"а сп 0 ы сп 1  мр 2 ", "[а|сп|0][ы|сп|1][|мр|2]"},  // the format's own example
      {" им 0 а рд 1 ", "[|им|0][а|рд|1]"},                 // leading space: empty ending
      {"", ""},                                             // empty line: empty model
      {"а сп 0 ы сп 1", "[а|сп|0][ы|сп|1]"},                // last number without its blank
      {"а сп x7 ", "[а|сп|0]"},                             // non-numeric form number
      {"а сп", "[а|сп|0]"},                                 // cut entry: fields run to the end
      {"абв", ""},                                          // no space: no entry
  };
  for (const Case& c : cases) {
    EndingsModel m = ParseModel(Cp(c.line));
    EXPECT_EQ(Dump(m), c.entries) << c.line;
    EXPECT_EQ(m.m_Count, static_cast<int>(m.m_Entries.size()));
  }
}

TEST(EndingsModel, FindEndingTakesFirstMatchAndLastNormalForm) {
  EndingsModel m = ParseModel(Cp("ов рд 1 а им 0 у дт 2 а мн 3 ы им 0 "));
  std::string normal;
  EXPECT_EQ(FindEnding(0, m, Cp("а"), normal), 1);
  EXPECT_EQ(normal, Cp("ы"));  // of two form-0 entries the later one
  EXPECT_EQ(FindEnding(2, m, Cp("а"), normal), 3);
  EXPECT_EQ(FindEnding(0, m, Cp("ом"), normal), -1);
  EXPECT_EQ(FindEnding(0, ParseModel(Cp("ов рд 1 ")), Cp("ов"), normal), 0);
  EXPECT_EQ(normal, "");  // no form-0 entry
}

TEST(EndingsModel, PreparedLookupAgreesWithFindEnding) {
  EndingsModel m = ParseModel(Cp(" им 0 а рд 1 а мн 2 у дт 3 а дт 4 ом тв 5 "));
  std::string normal;
  for (const std::string& ending : std::vector<std::string>{"", "а", "у", "ом", "ами", "о", std::string(200, 'a')}) {
    EXPECT_EQ(m.FirstEntryOf(Cp(ending)), FindEnding(0, m, Cp(ending), normal)) << ending;
    EXPECT_EQ(m.NormalEnding(), normal);
  }
}

}  // namespace
}  // namespace vesk
