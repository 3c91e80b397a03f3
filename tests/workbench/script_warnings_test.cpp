// Warnings about a script with the real data set's types.par: none on the
// bundled example, and a misspelt value in a pattern is named with the value
// the data set reads instead.
#include "workbench/script_warnings.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/parser.h"
#include "workbench/encoding.h"
#include "workbench/files.h"
#include "workbench/script_input.h"

namespace vesk::workbench {
namespace {

constexpr const char* kData = VESK_REAL_DATA "/";

std::vector<std::string> WarningsOf(const std::string& utf8_script) {
  const ScriptText script = PrepareScript(utf8_script, Encoding::kUtf8);
  CParser parser(script.cp1251, static_cast<int>(script.cp1251.size()), "", nullptr, "");
  EXPECT_EQ(LoadScript(parser, script), -1);
  std::vector<std::string> shown;
  for (const Diagnostic& d : LoadedScriptWarnings(parser, kData))
    shown.push_back(std::to_string(d.line + 1) + ": " + Cp1251ToUtf8(d.text));
  return shown;
}

class ScriptWarningsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(std::string(kData) + "types.par")) GTEST_SKIP() << "no data set at " << kData;
  }
};

TEST_F(ScriptWarningsTest, NoneOnTheExample) {
  const auto bytes = ReadFileBytes(std::string(VESK_SOURCE_DIR) + "/examples/subject_predicate.vsk");
  ASSERT_TRUE(bytes);
  EXPECT_EQ(WarningsOf(*bytes), std::vector<std::string>());
}

TEST_F(ScriptWarningsTest, AMisspeltValueIsNamedWithTheValueReadInstead) {
  EXPECT_EQ(WarningsOf("main()\nbool3 b\nloadsent()\nb=check(\"морф падеж=винитльный\",0)\nprint(b)\n"),
            std::vector<std::string>{"4: in the pattern \"морф падеж=винитльный\": `падеж=винитльный` is not in "
                                     "types.par as written; it is read as `падеж=звательный` "
                                     "(did you mean `падеж=винительный`?)"});
}

// The rule library's literals that cannot work are named before the run:
// a regular expression that does not compile (the library's message and
// column), a set with an empty element; none for good ones, for the
// bundled rules, or for a script's own function of the same name.
TEST_F(ScriptWarningsTest, RuleLiteralsThatCannotWork) {
  EXPECT_EQ(
      WarningsOf("main()\nbool3 b\nloadsent()\nb=match('ость$')\nremove(\"морф падеж=именительный\",match('ж[я'))\n"
                 "b=formin('два||три',0)\nb=lemmain('быть|стать')\nprint(b)\n"),
      (std::vector<std::string>{
          "5: the regular expression 'ж[я' of `match` does not compile: missing terminating ] for character "
          "class at column 4",
          "6: the set 'два||три' of `formin` has an empty element: the call fails when it runs (a set is "
          "written 'а|б|в')"}));
  EXPECT_EQ(WarningsOf("bool3 match(string s)\nend(#2)\nmain()\nprint(match('('))\n"), std::vector<std::string>());
  const auto bytes = ReadFileBytes(std::string(VESK_SOURCE_DIR) + "/examples/constraint_rules.vsk");
  ASSERT_TRUE(bytes);
  EXPECT_EQ(WarningsOf(*bytes), std::vector<std::string>());
}

}  // namespace
}  // namespace vesk::workbench
