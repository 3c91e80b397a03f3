// The out files of two output folders compared group by group: a group
// renumbered is the same group, one only in a file is told where it is,
// the files join again after a difference, and code page 1251 lines come
// out in UTF-8.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "workbench/group_lines_diff.h"

namespace vesk::testing {
namespace {

TEST(GroupLinesDiff, GroupsOnlyInOneFileAndTheTotals) {
  std::istringstream old_out("0 1 Лев \r\n1 2 подошел \r\n2 1 Собачка \r\n3 2 легла \r\n4 1 \xcb\xe5\xe2 \r\n");
  std::istringstream new_out("0 1 Лев \r\n1 2 подошел \r\n2 1 он \r\n3 1 Собачка \r\n4 2 легла \r\n5 2 тронул \r\n");
  workbench::GroupDiffTotals totals;
  std::vector<std::string> told;
  ASSERT_FALSE(workbench::DiffGroupLines(old_out, new_out, totals, [&](bool in_new, const std::string& group) {
    told.push_back((in_new ? "+ " : "- ") + group);
  }));
  EXPECT_EQ(told, (std::vector<std::string>{"+ 1 он", "- 1 Лев", "+ 2 тронул"}));
  EXPECT_EQ(totals.same, 4);
  EXPECT_EQ(totals.only_old, 1);
  EXPECT_EQ(totals.only_new, 2);
}

}  // namespace
}  // namespace vesk::testing
