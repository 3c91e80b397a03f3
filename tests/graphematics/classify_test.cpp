/*
 * Checks how single bytes are sorted into classes 1 to 8 and which byte each is rewritten to:
 * first on chosen bytes, then over the whole table, then through a full analysis, which rewrites
 * its own buffer.
 */
#include "graphematics/classify.h"

#include <gtest/gtest.h>

#include "token_helpers.h"

namespace vesk {
namespace {

TEST(Classify, EveryByteHasItsClassAndRewrite) {
  struct Case {
    int byte;
    int cls;
    int reads_as;
  };
  const Case cases[] = {
      {0xB8, 2, 0xE5},
      {0xA8, 3, 0xC5},  // ё → е, Ё → Е
      {' ', 1, ' '},
      {0xC0, 3, 0xC0},
      {0xDF, 3, 0xDF},  // А, Я
      {0xE0, 2, 0xE0},
      {0xFF, 2, 0xFF},  // а, я
      {'A', 5, 'A'},
      {'Z', 5, 'Z'},
      {'a', 4, 'a'},
      {'z', 4, 'z'},
      {'0', 6, '0'},
      {'9', 6, '9'},
      {',', 7, ','},
      {'-', 7, '-'},
      {':', 7, ':'},
      {';', 7, ';'},
      {'(', 7, '('},
      {')', 7, ')'},
      {'[', 7, '['},
      {']', 7, ']'},
      {'"', 7, '"'},
      {'.', 8, '.'},
      {'?', 8, '?'},
      {'!', 8, '!'},
      // Everything else reads as a space.
      {'\t', 1, ' '},
      {'\r', 1, ' '},
      {'\n', 1, ' '},
      {0, 1, ' '},
      {0x98, 1, ' '},
      {0x80, 1, ' '},
      {0xBF, 1, ' '},
      {0xAB, 1, ' '},
      {0xB9, 1, ' '},
      {0x7F, 1, ' '},
      {'\'', 1, ' '},
      {'@', 1, ' '},
      {'_', 1, ' '},
      {'/', 1, ' '},
      {'{', 1, ' '},
  };
  for (const Case& c : cases) {
    // `Classify` writes the rewritten byte back through its pointer, so it gets a copy, and the
    // copy is compared only after the call.
    char byte = static_cast<char>(c.byte);
    EXPECT_EQ(ClassOf(static_cast<unsigned char>(c.byte)), c.cls) << std::hex << c.byte;
    EXPECT_EQ(Classify(&byte), c.cls) << std::hex << c.byte;
    // Without the cast a signed `char` holding 0xC5 would compare as -59 instead of 197.
    EXPECT_EQ(static_cast<unsigned char>(byte), c.reads_as) << std::hex << c.byte;
  }
}

TEST(Classify, ClassSizes) {
  int count[16] = {};
  for (int b = 0; b < 256; ++b) {
    ++count[kByteTable[b].cls];
    // A rewritten byte keeps its class: classifying twice changes nothing.
    EXPECT_EQ(kByteTable[kByteTable[b].rewrite].cls, kByteTable[b].cls) << b;
  }
  EXPECT_EQ(count[2], 33);  // а..я and ё
  EXPECT_EQ(count[3], 33);  // А..Я and Ё
  EXPECT_EQ(count[4], 26);
  EXPECT_EQ(count[5], 26);
  EXPECT_EQ(count[6], 10);
  EXPECT_EQ(count[7], 9);
  EXPECT_EQ(count[8], 3);
  // The other classes take 140 bytes and this one the remaining 116, so no byte can fall outside
  // classes 1 to 8.
  EXPECT_EQ(count[1], 256 - 33 - 33 - 26 - 26 - 10 - 9 - 3);
}

TEST(Classify, AnalysisLeavesRewrittenBytesInTheBuffer) {
  // The length is given because the text holds a NUL, at which a plain C string would end.
  const std::string text("\xB8\xA8\t\r\n\x98x\0y", 9);  // ёЁ, tab, CR, LF, 0x98, NUL
  CGraphematyk g(text);
  g.Analyse(nullptr);
  EXPECT_EQ(std::string(g.m_Buffer, g.m_TextLength), std::string("\xE5\xC5    x y"));
  // Tab, CR, LF and 0x98 all become spaces and form one token of four.
  EXPECT_EQ(testing::DumpTokens(g), "[еЕ]14 [    ]1 [x]4 [ ]1 [y]4");
}

}  // namespace
}  // namespace vesk
