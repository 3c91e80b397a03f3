#include "morphology/endings_model.h"

#include <gtest/gtest.h>

#include <vector>

#include "morphology/ending_index.h"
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
  struct Case {
    std::string line, entries;
  };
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

// The index of endings the analysis asks gives the first entry of an
// ending in a model; the normal ending is that of the last form-0 entry.
TEST(EndingsModel, EndingIndexTakesFirstMatchAndLastNormalForm) {
  std::vector<EndingsModel> models{ParseModel(Cp("ов рд 1 а им 0 у дт 2 а мн 3 ы им 0 ")), ParseModel(Cp("ов рд 1 ")),
                                   ParseModel(Cp(" им 0 а рд 1 а мн 2 у дт 3 а дт 4 ом тв 5 "))};
  for (EndingsModel& m : models) m.Prepare();
  EndingIndex index;
  index.Build(models);
  EXPECT_EQ(index.FirstEntry(0, Cp("а")), 1);
  EXPECT_EQ(models[0].NormalEnding(), Cp("ы"));  // of two form-0 entries the later one
  EXPECT_EQ(index.FirstEntry(0, Cp("ом")), -1);
  EXPECT_EQ(index.FirstEntry(1, Cp("ов")), 0);
  EXPECT_EQ(models[1].NormalEnding(), "");       // no form-0 entry
  EXPECT_EQ(index.FirstEntry(3, Cp("ов")), -1);  // no such model
  EXPECT_EQ(index.FirstEntry(-1, Cp("ов")), -1);
  const EndingsModel& m = models[2];
  for (const std::string& ending : std::vector<std::string>{"", "а", "у", "ом", "ами", "о", std::string(200, 'a')}) {
    int first = -1;
    for (int e = m.m_Count - 1; e >= 0; --e)
      if (m.m_Entries[e].m_Ending == Cp(ending)) first = e;
    EXPECT_EQ(index.FirstEntry(2, Cp(ending)), first) << ending;
  }
  EXPECT_EQ(m.NormalEnding(), "");
}

}  // namespace
}  // namespace vesk
