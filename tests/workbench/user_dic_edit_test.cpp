#include "workbench/user_dic_edit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "workbench/encoding.h"

namespace vesk::workbench {
namespace {

// The lines of a word go, in any case and with ё read as е; every other
// line stays byte for byte (its line end, a comment, a line that cannot be
// read, one with the word as KNOWN, which is named with its new number).
TEST(RemoveWordLines, RemovesTheWordsLinesAndKeepsTheRest) {
  struct Case {
    const char* what;
    const char* word;
    std::string bytes;
    std::string text;
    std::vector<std::string> removed, dependents;
  };
  const Case cases[] = {
      {"both forms of a line, any case",
       "гугл",
       "# мои\r\nГугл like стол\r\nкит like стол\nгугл = гугл 3 мс  # x\n",
       "# мои\r\nкит like стол\n",
       {"Гугл like стол", "гугл = гугл 3 мс  # x"},
       {}},
      {"ё read as е", "гуглеж", "гуглёж like стол", "", {"гуглёж like стол"}, {}},
      {"a later line takes its forms from it",
       "гугл",
       "гугл like стол\nгуглик like гугл\n",
       "гуглик like гугл\n",
       {"гугл like стол"},
       {"1: гуглик like гугл"}},
      {"not there", "гугл", "кит like стол\nэто не строка\n", "кит like стол\nэто не строка\n", {}, {}},
      {"a comment is no line of it", "гугл", "# гугл like стол", "# гугл like стол", {}, {}},
  };
  for (const Case& c : cases) {
    const WordRemoval removal = RemoveWordLines(c.bytes, Utf8ToCp1251(c.word));
    EXPECT_EQ(removal.text, c.text) << c.what;
    EXPECT_EQ(removal.removed, c.removed) << c.what;
    EXPECT_EQ(removal.dependents, c.dependents) << c.what;
  }
  // A file in code page 1251 stays in it.
  const WordRemoval cp = RemoveWordLines(Utf8ToCp1251("гугл like стол\nкит like стол\n"), Utf8ToCp1251("гугл"));
  EXPECT_EQ(cp.text, Utf8ToCp1251("кит like стол\n"));
  EXPECT_EQ(cp.removed, std::vector<std::string>{"гугл like стол"});
}

}  // namespace
}  // namespace vesk::workbench
