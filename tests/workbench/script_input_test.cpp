#include "workbench/script_input.h"

#include "engine/parser.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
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

// The limit counts the characters as the script was given: a line end
// given as LF or as CR is one character, one given as CR LF two, so a
// script of LF lines is not refused for the CR LF its lines are given.
TEST(ScriptInput, TheLimitCountsCharactersAsTheyWereGiven) {
  auto script_of = [](const std::string& line_end, size_t characters) {
    const std::string line = "x=1" + line_end;
    std::string text;
    while (text.size() + line.size() <= characters) text += line;
    return text + std::string(characters - text.size(), 'a');
  };
  struct Case {
    std::string line_end;
    size_t characters;
    bool refused;
  };
  const Case cases[] = {
      {"\n", 900'013, false},
      {"\n", kMaxScriptChars, false},
      {"\n", kMaxScriptChars + 1, true},
      {"\r", kMaxScriptChars, false},
      {"\r", kMaxScriptChars + 1, true},
      {"\r\n", kMaxScriptChars, false},
      {"\r\n", kMaxScriptChars + 1, true},
  };
  for (const Case& c : cases) {
    const std::string given = script_of(c.line_end, c.characters);
    ASSERT_EQ(given.size(), c.characters);
    const ScriptText script = PrepareScript(given, Encoding::kAuto);
    const size_t lines = static_cast<size_t>(std::count(script.cp1251.begin(), script.cp1251.end(), '\n'));
    EXPECT_EQ(script.refused_line >= 0, c.refused) << c.characters << " " << script.refusal;
    // What is taken is the first 999,999 characters given, its line ends CR LF.
    const size_t taken = std::min(c.characters, kMaxScriptChars);
    EXPECT_EQ(script.cp1251.size(), c.line_end.size() == 1 ? taken + lines : taken) << c.characters;
    if (c.refused) {
      EXPECT_EQ(script.refused_line, static_cast<int>(kMaxScriptChars / (3 + c.line_end.size())));
      EXPECT_NE(script.refusal.find("longer than the 999,999 characters"), std::string::npos);
    }
  }
  // The limit between the CR and the LF of a line end given as CR LF: the CR
  // is the last character taken.
  const ScriptText split = PrepareScript(std::string(kMaxScriptChars - 1, 'a') + "\r\nb", Encoding::kAuto);
  EXPECT_EQ(split.cp1251, std::string(kMaxScriptChars - 1, 'a') + "\r");
  EXPECT_EQ(split.refused_line, 0);  // the LF past the limit ends line 1
  // UTF-8 characters count one each.
  std::string cyrillic;
  for (size_t i = 0; i < kMaxScriptChars; ++i) cyrillic += "\xD1\x8F";  // я
  EXPECT_EQ(PrepareScript(cyrillic, Encoding::kUtf8).refused_line, -1);
  EXPECT_EQ(PrepareScript(cyrillic + "\n", Encoding::kUtf8).refused_line, 0);
}

// Only the start of a script file is ever read (64 MB), so a device or a huge
// file cannot exhaust memory; what lies beyond is never looked at, and the
// script is refused as too long at the line where the 999,999 characters end.
TEST(ScriptInput, ReadsOnlyTheStartOfAHugeScript) {
  const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                     ("vesk_huge_script_" + std::to_string(::getpid()) + ".vsk");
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
