#include "base/code_page.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <string>

namespace vesk {
namespace {

// The character of a byte by the system's converter; U+0098 for the byte it
// leaves undefined, as the table has it.
char32_t SystemCharacterOf(iconv_t cd, unsigned char byte) {
  char in = static_cast<char>(byte);
  unsigned char out[8] = {};
  char* inp = &in;
  char* outp = reinterpret_cast<char*>(out);
  size_t inleft = 1, outleft = sizeof out;
  const bool ok = iconv(cd, &inp, &inleft, &outp, &outleft) != static_cast<size_t>(-1) && outleft == sizeof out - 4;
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  if (!ok) return byte;
  return out[0] | (out[1] << 8) | (out[2] << 16) | (static_cast<char32_t>(out[3]) << 24);
}

TEST(CodePage, TableAgreesWithTheSystemsConverter) {
  iconv_t cd = iconv_open("UTF-32LE", "CP1251");
  if (cd == reinterpret_cast<iconv_t>(-1)) GTEST_SKIP() << "the system has no converter for code page 1251";
  for (int b = 0; b < 256; ++b) {
    EXPECT_EQ(static_cast<char32_t>(kCp1251ToUnicode[b]), SystemCharacterOf(cd, static_cast<unsigned char>(b))) << b;
    EXPECT_EQ(Cp1251ByteOf(kCp1251ToUnicode[b]), b) << b;
  }
  iconv_close(cd);
}

TEST(CodePage, EveryByteRoundTripsThroughUtf8) {
  for (int b = 0; b < 256; ++b) {
    const std::string byte(1, static_cast<char>(b));
    EXPECT_EQ(Utf8ToCp1251(Cp1251ToUtf8(byte)), byte) << b;
  }
  EXPECT_EQ(Cp1251ByteOf(0x4E2D), -1);    // a CJK character
  EXPECT_EQ(Cp1251ByteOf(0x0401), 0xA8);  // Ё
  EXPECT_EQ(Cp1251ByteOf(0x2116), 0xB9);  // №
  EXPECT_EQ(Cp1251ByteOf(0x00C0), -1);    // À: Latin-1, not this code page
}

// The one rule, with and without stray bytes allowed; the two policies
// differ only for a UTF-8 text that holds a few stray bytes.
TEST(CodePage, DetectionRuleAndItsStrayBytes) {
  const std::string ten = "\xD0\xB4\xD0\xBE\xD0\xBC\xD0\xB4\xD0\xBE\xD0\xBC\xD0\xB4\xD0\xBE\xD0\xBC\xD0\xB4";
  struct Case {
    std::string bytes;
    bool few;
    bool none;
  };
  const Case cases[] = {
      {"plain ascii", false, false},
      {"\xD0\xB4\xD0\xBE\xD0\xBC", true, true},  // дом in UTF-8
      {"\xE4\xEE\xEC", false, false},            // дом in code page 1251
      {"\xC0\x80", false, false},                // overlong form
      {"\xED\xA0\x80", false, false},            // a surrogate
      {ten + "\xFF", true, false},               // 10 characters, 1 stray byte
      {ten.substr(2) + "\xFF", false, false},    // 9 characters, 1 stray byte
      {"\xEF\xBB\xBF", true, true},              // the byte-order mark is a character too
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LooksLikeUtf8(c.bytes, StrayBytes::kFew), c.few) << c.bytes;
    EXPECT_EQ(LooksLikeUtf8(c.bytes, StrayBytes::kNone), c.none) << c.bytes;
    EXPECT_EQ(IsUtf8Text(c.bytes), c.none) << c.bytes;
  }
  EXPECT_TRUE(Utf8ByCounts(10, 1, StrayBytes::kFew));
  EXPECT_FALSE(Utf8ByCounts(10, 1, StrayBytes::kNone));
  EXPECT_FALSE(Utf8ByCounts(0, 0, StrayBytes::kFew));
}

// Validity alone, as readers of UTF-8-only files (CoNLL-U) check it: ASCII
// is valid, and nothing past U+10FFFF is (F4 90..BF begins such a sequence).
TEST(CodePage, ValidUtf8IsTheDecodersRule) {
  struct Case {
    std::string bytes;
    bool valid;
  };
  const Case cases[] = {
      {"", true},
      {"plain ascii", true},
      {"\xD0\xB4\xD0\xBE\xD0\xBC", true},  // дом
      {"\xF4\x8F\xBF\xBF", true},          // U+10FFFF, the last character
      {"\xF4\x90\x80\x80", false},         // U+110000
      {"\xF4\xBF\xBF\xBF", false},
      {"\xF5\x80\x80\x80", false},
      {"\xC0\x80", false},      // overlong form
      {"\xED\xA0\x80", false},  // a surrogate
      {"\xE4\xEE\xEC", false},  // дом in code page 1251
      {"\xD0", false},          // a sequence cut by the end
  };
  for (const Case& c : cases) EXPECT_EQ(IsValidUtf8(c.bytes), c.valid) << c.bytes;
}

TEST(CodePage, ByteOrderMarkAndFiles) {
  EXPECT_EQ(WithoutByteOrderMark("\xEF\xBB\xBF"
                                 "abc"),
            "abc");
  EXPECT_EQ(WithoutByteOrderMark("abc\xEF\xBB\xBF"), "abc\xEF\xBB\xBF");
  EXPECT_EQ(WithoutByteOrderMark("\xEF\xBB"), "\xEF\xBB");
  const DecodedFile utf8 = DecodeTextFile("\xEF\xBB\xBF\xD0\x81\xD0\xB6");  // Ёж after a mark
  EXPECT_TRUE(utf8.was_utf8);
  EXPECT_EQ(utf8.cp1251, "\xA8\xE6");
  // A stray byte: code page 1251 for the library's files, UTF-8 by the other policy.
  const std::string stray =
      "\xD0\xB4\xD0\xBE\xD0\xBC\xD0\xB4\xD0\xBE\xD0\xBC\xD0\xB4\xD0\xBE\xD0\xBC\xD0\xB4\xD0\xBE\xD0\xBC\xFF";
  EXPECT_FALSE(DecodeTextFile(stray).was_utf8);
  EXPECT_EQ(DecodeTextFile(stray).cp1251, stray);
  EXPECT_TRUE(DecodeText(stray, StrayBytes::kFew).was_utf8);
  EXPECT_EQ(DecodeText(stray, StrayBytes::kFew).cp1251, "\xE4\xEE\xEC\xE4\xEE\xEC\xE4\xEE\xEC\xE4\xEE\xEC\x98");
}

TEST(CodePage, SubstitutesWhatTheCodePageCannotHold) {
  struct Case {
    std::string utf8;
    Cp1251Substitute substitute;
    std::string cp1251;
  };
  const Case cases[] = {
      {"a\xE4\xB8\xAD"
       "b\xFF",
       {},
       "a\x98"
       "b\x98"},                                                                   // CJK, a stray byte
      {"\xC2\x98", {}, "\x98"},                                                    // U+0098 itself
      {"\xC2\xAB\xD0\x81\xD0\xB6 \xD1\x96\xC2\xBB", {}, "\xAB\xA8\xE6 \xB3\xBB"},  // «Ёж і»
      {"\xC2\xAB\xD0\x81\xD0\xB6 \xD1\x96\xC2\xBB", {'?', true}, "?\xA8\xE6 ??"},
      {"\xD1\x91-\xE4\xB8\xAD\xFF", {'?', true}, "\xB8-??"},
  };
  for (const Case& c : cases) EXPECT_EQ(Utf8ToCp1251(c.utf8, c.substitute), c.cp1251) << c.utf8;
  int line = 0;
  InvalidBytes invalid;
  EXPECT_EQ(Utf8ToCp1251("a\n\xC2\x98", &line, &invalid), "a\n\x98");
  EXPECT_EQ(line, 1);  // U+0098 counts as a character the code page cannot hold
  EXPECT_EQ(invalid.count, 0u);
}

}  // namespace
}  // namespace vesk
