// vesk rules: the builtins of the rule library from the library's own
// table, as text and as the guide's Markdown table.
#include <gtest/gtest.h>

#include <string>

#include "engine/rule_entries.h"
#include "support/process.h"

namespace vesk::testing {
namespace {

// Checks the listing of `vesk rules` against kRuleEntries, the table in the engine's header, so an
// entry added there is looked for without a change here. Literal text pins down what the table
// cannot: the opening lines, the form of the Markdown table and the calls `sentnum` and `lemma`
// with their result types. Wrong arguments must exit with 64, and `--help` with 0.
TEST(Rules, ListsEveryLibraryBuiltinWithItsKind) {
  const ProcessResult r = RunVesk({"rules"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out.rfind("remove(PATTERN[,w][,IF])  -> bool3\n      withdraws the admitted readings", 0), 0u) << r.out;
  for (const RuleEntry& entry : kRuleEntries)
    EXPECT_NE(r.out.find(std::string(entry.synopsis) + "  -> "), std::string::npos) << entry.name;
  EXPECT_NE(r.out.find("sentnum()  -> int\n"), std::string::npos);
  EXPECT_NE(r.out.find("lemma([w])  -> string\n"), std::string::npos);
}

TEST(Rules, MarkdownIsOneTable) {
  const ProcessResult r = RunVesk({"rules", "--markdown"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(
      r.out.rfind("| call | gives | answers and does |\n|---|---|---|\n| `remove(PATTERN[,w][,IF])` | `bool3` |", 0),
      0u)
      << r.out;
  // A bare `|` ends a Markdown cell even inside backquotes, so the bars between the words of the
  // `formin` pattern must come out as `\|`.
  EXPECT_NE(r.out.find("| `formin('а\\|б\\|в'[,w]), formin(LIST[,w])` | `bool3` |"), std::string::npos) << r.out;
}

TEST(Rules, WrongCommandLines) {
  EXPECT_EQ(RunVesk({"rules", "extra"}).status, 64);
  EXPECT_EQ(RunVesk({"rules", "--nope"}).status, 64);
  const ProcessResult help = RunVesk({"rules", "--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.rfind("Usage: vesk rules [--markdown]\n", 0), 0u);
}

}  // namespace
}  // namespace vesk::testing
