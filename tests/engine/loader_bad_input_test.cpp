// Scripts are user input: long lines, deep nesting, unbalanced quotes and
// parentheses, zero bytes and binary data end with a report of pass 1 or load
// as the scanner's rules say, never with a crash, a hang or unbounded memory.
#include <gtest/gtest.h>

#include <cstdint>

#include "loader_util.h"

namespace vesk::loader_test {
namespace {

std::string Repeat(const std::string& piece, int times) {
  std::string text;
  text.reserve(piece.size() * times);
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

const std::string kMain = Script({"int f(int p)", "end(p)", "main()", "int x", ""});
constexpr int kMainLine = 4;  // the line after kMain

TEST(LoaderBadInput, LinesOfTheLongestScript) {
  constexpr int kLongest = 999'999;
  struct Case {
    std::string line;
    int result;
  };
  const Case cases[] = {
      {"int x=" + std::string(kLongest - 6, '7'), -1},      // one long literal
      {std::string(kLongest, 'a'), -1},                     // one long first word
      {"print('" + std::string(kLongest - 7, '\xE6'), -1},  // an unclosed quoted text
      {"int x=" + std::string(kLongest - 6, ' '), 0},       // ends where an operand is due
      {"print(" + Repeat("x,", (kLongest - 6) / 2), 0},     // no temporary in global scope
  };
  for (const Case& c : cases) EXPECT_EQ(Load(c.line).result, c.result) << c.line.substr(0, 12);
}

TEST(LoaderBadInput, HundredsOfNestedCallsLoad) {
  constexpr int kLevels = 300;
  Loaded loaded = Load(kMain + "x=" + Repeat("f(", kLevels) + "x" + std::string(kLevels, ')'));
  ASSERT_EQ(loaded.result, -1);
  int stored = 0;
  for (const Statement& s : loaded.parser->m_Statements) stored += s.m_Line == kMainLine;
  EXPECT_EQ(stored, kLevels + 1);
  EXPECT_EQ(Show(loaded.parser->m_Statements.back()), "1: %x @f $_1");
  EXPECT_TRUE(loaded.parser->m_SavedReplays.empty());
}

TEST(LoaderBadInput, NestingTooDeepToReplayIsReported) {
  // Every level's generated line repeats the levels inside it; past a bound
  // proportional to the script the line is reported instead of read again.
  constexpr int kLevels = 20'000;
  Loaded loaded = Load(kMain + "x=" + Repeat("f(", kLevels) + "x" + std::string(kLevels, ')'));
  EXPECT_EQ(loaded.result, kMainLine);
}

TEST(LoaderBadInput, UnbalancedQuotesAndParentheses) {
  struct Case {
    std::vector<std::string> lines;
    int line;
    const char* stored;
  };
  const Case cases[] = {
      {{"main()", "print('abc"}, 1, "2: @print"},
      {{"main()", "int x", "x='abc"}, 2, "1: %x !'abc"},
      {{"main()", "int x", "print((x)"}, 2, "error"},  // the argument (x is no operand
      {{"main()", "int x", "print(a((x)"}, 2, "2: @print"},
      // The depth of parentheses is carried to the next line.
      {{"main()", "int x", "print(a((x)", "print(x)"}, 3, "2: @print"},
      {{"main()", "int x", "print(x))"}, 2, "error"},
      {{"main()", "int x", "x=x]"}, 2, "error"},
  };
  for (const Case& c : cases) {
    Loaded loaded = Load(Script(c.lines));
    const std::string got = loaded.result == c.line ? "error"
                            : loaded.result >= 0    ? "error at " + std::to_string(loaded.result)
                                                    : StatementsOf(*loaded.parser, c.line);
    EXPECT_EQ(got, c.stored) << c.lines.back();
  }
}

TEST(LoaderBadInput, TheScriptEndsAtItsFirstZeroByte) {
  const std::string script("main()\r\nint x\0x = 5\r\n", 20);
  Loaded loaded = Load(script);
  EXPECT_EQ(loaded.result, -1);
  EXPECT_EQ(loaded.parser->m_Statements.size(), 2u);
}

TEST(LoaderBadInput, HugeArraysAreReported) {
  EXPECT_EQ(Load("main()\r\nint w[99999999999999999999]").result, 1);
  // Counts add up over the script (label arrays count without elements).
  EXPECT_EQ(Load("main()\r\nlabel v[3000000]\r\nint w[3000000]").result, 2);
  EXPECT_EQ(Load("main()\r\nlabel w[4000000]").result, -1);
}

TEST(LoaderBadInput, BinaryDataNeverBreaksTheLoader) {
  uint32_t state = 12345;
  for (int round = 0; round < 50; ++round) {
    std::string bytes(4096, '\0');
    for (char& b : bytes) {
      state = state * 1664525u + 1013904223u;
      b = static_cast<char>(state >> 24);
    }
    if (round % 2) bytes = "int f(int p)\r\nmain()\r\n" + bytes;  // temporaries to spend
    Loaded loaded = Load(bytes);
    EXPECT_GE(loaded.result, -1);
    EXPECT_LE(loaded.result, 4096);
  }
}

}  // namespace
}  // namespace vesk::loader_test
