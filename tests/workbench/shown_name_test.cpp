// Names in messages: control characters escaped, everything else as typed.
#include "workbench/shown_name.h"

#include <gtest/gtest.h>

namespace vesk::workbench {
namespace {

TEST(ShownName, ControlCharactersAreEscaped) {
  struct Case {
    std::string name, shown;
  };
  const Case cases[] = {
      {"corpus.txt", "corpus.txt"},
      {"мой корпус.txt", "мой корпус.txt"},
      {"C:\\texts\\a.txt", "C:\\texts\\a.txt"},  // backslashes stay
      {"x\nошибка в строке 7\nпроход №2\ny", "x\\nошибка в строке 7\\nпроход №2\\ny"},
      {"a\rb\tc", "a\\rb\\tc"},
      {"\x1B[31mred", "\\x1B[31mred"},
      {std::string("nul\0x", 5), "nul\\x00x"},
      {"del\x7F", "del\\x7F"},
      {"c1\xC2\x9B"
       "2J",
       "c1\\u009B2J"},                   // the one-character CSI of UTF-8
      {"\xC2\xA0nbsp", "\xC2\xA0nbsp"},  // U+00A0 is no control
      {"\xC2", "\xC2"},                  // a cut sequence stays
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ShownName(c.name), c.shown) << c.name;
    EXPECT_EQ(ShownName(ShownName(c.name)), c.shown) << "shown twice: " << c.name;
  }
}

}  // namespace
}  // namespace vesk::workbench
