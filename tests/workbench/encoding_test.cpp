#include "workbench/encoding.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace vesk::workbench {
namespace {

TEST(Encoding, AutoDetectsEachFileOnItsOwn) {
  struct Case {
    std::string bytes;
    bool utf8;
  };
  const Case cases[] = {
      {"plain ascii", false},              // reads the same either way
      {"\xD0\xB4\xD0\xBE\xD0\xBC", true},  // дом in UTF-8
      {"\xE4\xEE\xEC", false},             // дом in code page 1251
      {"\xD0", false},                     // cut sequence
      {"\xC0\x80", false},                 // overlong form
  };
  for (const Case& c : cases) EXPECT_EQ(LooksLikeUtf8(c.bytes), c.utf8) << c.bytes;
}

// A UTF-8 text with a few stray bytes stays UTF-8: at most one stray byte
// for every ten multi-byte characters. A code page 1251 text never passes.
TEST(Encoding, AFewStrayBytesLeaveUtf8Utf8) {
  const std::string ten = "\xD0\xB4\xD0\xBE\xD0\xBC\xD0\xB4\xD0\xBE\xD0\xBC\xD0\xB4\xD0\xBE\xD0\xBC\xD0\xB4";
  struct Case {
    std::string bytes;
    bool utf8;
  };
  const Case cases[] = {
      {ten + "\xFF", true},             // 10 characters, 1 stray byte
      {ten.substr(2) + "\xFF", false},  // 9 characters, 1 stray byte
      {ten + ten + "\xFF\xD0", true},   // 20 characters, a stray byte and a cut one
      {ten + "\xFF\xFE", false},        // 10 characters, 2 stray bytes
      {"\xCC\xE0\xEC\xE0 \xEC\xFB\xEB\xE0 \xF0\xE0\xEC\xF3 \xAB\xDF\xBB", false},  // Мама мыла раму «Я» in cp1251
  };
  for (const Case& c : cases) EXPECT_EQ(LooksLikeUtf8(c.bytes), c.utf8) << c.bytes;
}

TEST(Encoding, StrayBytesAreReplacedCountedAndLocated) {
  // дом, a line end, д, a stray byte, ом, a cut sequence at the end.
  DecodedText t =
      DecodeInput(std::string("\xD0\xB4\xD0\xBE\xD0\xBC\n\xD0\xB4\xFF\xD0\xBE\xD0\xBC\xD0"), Encoding::kUtf8);
  EXPECT_EQ(t.cp1251, "\xE4\xEE\xEC\n\xE4\x98\xEE\xEC\x98");
  EXPECT_EQ(t.invalid.count, 2u);
  EXPECT_EQ(t.invalid.first_line, 1);
  EXPECT_EQ(t.invalid.first_column, 2u);   // in characters: д is two bytes, one character
  EXPECT_EQ(t.first_unmappable_line, -1);  // stray bytes are no characters
  EXPECT_EQ(InvalidBytesWarning("the corpus 'c.txt'", t.invalid),
            "the corpus 'c.txt' is read as UTF-8, but 2 bytes in it are not UTF-8 (the first at line 2, "
            "column 2); each reads as the byte 0x98, a space to the analysis");
  EXPECT_EQ(InvalidBytesWarning("x", DecodeInput("\xD0\xB4", Encoding::kAuto).invalid), "");
}

TEST(Encoding, DecodesToCp1251AndBack) {
  DecodedText t = DecodeInput("\xEF\xBB\xBF\xD0\x81\xD0\xB6 \xD1\x91", Encoding::kAuto);
  EXPECT_EQ(t.cp1251, "\xA8\xE6 \xB8");  // BOM dropped; Ёж ё
  EXPECT_FALSE(t.was_cp1251);
  EXPECT_EQ(t.first_unmappable_line, -1);
  EXPECT_EQ(Cp1251ToUtf8(t.cp1251), "\xD0\x81\xD0\xB6 \xD1\x91");

  DecodedText raw = DecodeInput("\xE4\xEE\xEC", Encoding::kAuto);
  EXPECT_TRUE(raw.was_cp1251);
  EXPECT_EQ(raw.cp1251, "\xE4\xEE\xEC");
}

TEST(Encoding, UnmappableCharacterBecomes0x98AndIsLocated) {
  // Line 1 holds a CJK character that code page 1251 cannot hold.
  DecodedText t = DecodeInput("a\n\xE4\xB8\xAD", Encoding::kUtf8);
  EXPECT_EQ(t.cp1251, "a\n\x98");
  EXPECT_EQ(t.first_unmappable_line, 1);
  EXPECT_EQ(Utf8ToCp1251(Cp1251ToUtf8("\x98")), "\x98");  // round trip
}

// Decoding in pieces gives what decoding the whole does, wherever the
// pieces are cut: inside a sequence, between a lead byte and the rest.
TEST(Encoding, DecodingInPiecesDecodesAsTheWhole) {
  const std::string parts[] = {"a",
                               "\n",
                               "\r\n",
                               "\xD0\x96",
                               "\xD1\x91",
                               "\xE2\x80\xA6",
                               "\xE2\x82\xAC",
                               "\xF0\x9F\x98\x80",
                               "\xE4\xB8\xAD",
                               "\xD0",
                               "\xE2\x80",
                               "\x80",
                               "\xFF",
                               "\xC0\xAF"};
  std::mt19937 random(7);
  for (int n = 0; n < 300; ++n) {
    std::string text;
    for (int i = static_cast<int>(random() % 40); i > 0; --i) text += parts[random() % std::size(parts)];
    int whole_line = 0;
    InvalidBytes whole_invalid;
    const std::string whole = Utf8ToCp1251(text, &whole_line, &whole_invalid);
    for (size_t piece : {1, 2, 3, 5}) {
      Utf8Decoder decoder;
      std::string out;
      for (size_t at = 0; at < text.size(); at += piece)
        decoder.Feed(std::string_view(text).substr(at, piece), at + piece >= text.size(), out);
      if (text.empty()) decoder.Feed({}, true, out);
      ASSERT_EQ(out, whole) << n << " / " << piece;
      EXPECT_EQ(decoder.FirstUnmappableLine(), whole_line);
      EXPECT_EQ(decoder.Invalid().count, whole_invalid.count);
      EXPECT_EQ(decoder.Invalid().first_line, whole_invalid.first_line);
      EXPECT_EQ(decoder.Invalid().first_column, whole_invalid.first_column);
      EXPECT_EQ(Utf8ByCounts(decoder.Multibyte(), decoder.Invalid().count), LooksLikeUtf8(text));
    }
  }
}

TEST(Encoding, LineEndsBecomeCrLf) {
  EXPECT_EQ(NormaliseLineEnds("a\nb\rc\r\nd\n\r"), "a\r\nb\r\nc\r\nd\r\n\r\n");
  EXPECT_EQ(NormaliseLineEnds(""), "");
}

TEST(Encoding, OutputFilesFollowTheCorpus) {
  DecodedText cp = DecodeInput("\xE4\xEE\xEC", Encoding::kAuto);
  DecodedText ascii = DecodeInput("dom", Encoding::kAuto);
  EXPECT_TRUE(OutputFilesInCp1251(Encoding::kAuto, &cp));
  EXPECT_FALSE(OutputFilesInCp1251(Encoding::kAuto, &ascii));
  EXPECT_FALSE(OutputFilesInCp1251(Encoding::kAuto, nullptr));
  EXPECT_TRUE(OutputFilesInCp1251(Encoding::kCp1251, nullptr));
}

}  // namespace
}  // namespace vesk::cli
