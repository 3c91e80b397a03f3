#include "workbench/script_input.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace vesk::workbench {
namespace {

TEST(ScriptInput, LocatesAnUnmappableCharacterOnlyInTheTextTaken) {
  EXPECT_EQ(PrepareScript("a\r\nb\nc 中", Encoding::kAuto).unmappable_line, 2);
  EXPECT_EQ(PrepareScript(std::string("a\n\0中", 6), Encoding::kAuto).unmappable_line, -1);
  ScriptText script = PrepareScript("a\rb\nc", Encoding::kAuto);
  EXPECT_EQ(script.cp1251, "a\r\nb\r\nc");
  EXPECT_EQ(script.unmappable_line, -1);
}

// Only the start of a script file is ever read (64 MB), so a device or a huge
// file cannot exhaust memory; what lies beyond is never looked at, and the
// script is refused as too long at the line where the 999,999 characters end.
TEST(ScriptInput, ReadsOnlyTheStartOfAHugeScript) {
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("vesk_huge_script_" + std::to_string(::getpid()) + ".vsk");
  {
    std::ofstream out(path, std::ios::binary);
    const std::string lines = [] {
      std::string text;
      for (int i = 0; i < 1 << 16; ++i) text += "x=12\r\n";  // 6 bytes a line
      return text;
    }();
    for (size_t written = 0; written <= (size_t{64} << 20); written += lines.size()) out << lines;
    out << '\0';  // past the read limit: never seen
  }
  const std::optional<ScriptText> script = ReadScriptFile(path.string(), Encoding::kAuto);
  std::filesystem::remove(path);
  ASSERT_TRUE(script.has_value());
  EXPECT_EQ(script->refused_line, 999999 / 6);  // the line of the first character past them
  EXPECT_NE(script->refusal.find("longer than the 999,999 characters"), std::string::npos) << script->refusal;
  EXPECT_EQ(script->cp1251.size(), 999999u);

  const std::optional<ScriptText> zeros = ReadScriptFile("/dev/zero", Encoding::kAuto);
  ASSERT_TRUE(zeros.has_value());
  EXPECT_EQ(zeros->refused_line, 0);
  EXPECT_NE(zeros->refusal.find("zero byte (line 1, column 1)"), std::string::npos) << zeros->refusal;
}

}  // namespace
}  // namespace vesk::workbench
