#include "workbench/script_input.h"

#include "engine/parser.h"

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

// A character code page 1251 cannot hold is the cause at its own line,
// named by its code (and by what it is when it shows nothing) and its
// column in characters, even where the scanner would take it for a token.
TEST(ScriptInput, AnUnmappableCharacterIsNamedAtItsLine) {
  struct Case {
    std::string bytes;
    int line;
    const char* what;
  };
  const Case cases[] = {
      {"\xEF\xBB\xBF\xEF\xBB\xBFmain()\n", 0,
       "U+FEFF, a byte-order mark (a second one at the start, or one inside the text), at column 1"},
      {"main()\nprint(1)\xE2\x80\xA8print(2)\n", 1, "U+2028, a line separator, at column 9"},
      {"main()\nprint('дом')\xE4\xB8\xAD\n", 1, "U+4E2D, at column 13"},
      {"main()\n// \xE2\x80\x8B\n", 1, "U+200B, a zero-width space, at column 4"},
  };
  for (const Case& c : cases) {
    const ScriptText script = PrepareScript(c.bytes, Encoding::kAuto);
    CParser parser(script.cp1251, static_cast<int>(script.cp1251.size()), "", nullptr, "");
    EXPECT_EQ(LoadScript(parser, script), c.line) << c.what;
    EXPECT_EQ(Cp1251ToUtf8(parser.m_LoadCause.text),
              std::string("a character that code page 1251 cannot hold (") + c.what +
                  "): a script holds Latin and Cyrillic letters, digits and the usual signs");
  }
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
