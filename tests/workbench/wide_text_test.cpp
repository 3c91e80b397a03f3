// UTF-16 and UTF-32 inputs, known by their byte-order mark, read converted
// to UTF-8: whole, in pieces cut anywhere, as a corpus stream and as a
// script, each as its UTF-8 text reads; a code page 1251 text that begins
// with the bytes of a mark stays code page 1251.
#include "workbench/wide_text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/wide.h"
#include "workbench/corpus_stream.h"
#include "workbench/script_input.h"

namespace vesk::workbench {
namespace {

// UTF-8 text in a wide form, with its byte-order mark unless told not to.
std::string Wide(std::string_view utf8, WideForm form, bool mark = true) {
  const bool little = form == WideForm::kUtf16Le || form == WideForm::kUtf32Le;
  const bool is32 = form == WideForm::kUtf32Le || form == WideForm::kUtf32Be;
  return testing::InWideForm(utf8, is32 ? 4 : 2, little, mark);
}

const WideForm kForms[] = {WideForm::kUtf16Le, WideForm::kUtf16Be, WideForm::kUtf32Le, WideForm::kUtf32Be};
const std::string kText = "Мама мыла раму.\nПапа — «дома» 😀 ok\r\n";

TEST(WideText, TheMarkIsTakenWhenTheTextReadsInItsForm) {
  for (WideForm form : kForms) {
    EXPECT_EQ(WideFormOf(Wide(kText, form), Encoding::kAuto), form) << WideFormName(form);
    EXPECT_EQ(WideFormOf(Wide(kText, form), Encoding::kUtf8), form) << WideFormName(form);
    EXPECT_EQ(WideFormOf(Wide(kText, form), Encoding::kCp1251), WideForm::kNone) << WideFormName(form);
    EXPECT_EQ(WideFormOf(Wide("", form), Encoding::kAuto), form) << WideFormName(form);  // the mark alone
    EXPECT_EQ(WideFormOf(Wide(kText, form, false), Encoding::kAuto), WideForm::kNone) << WideFormName(form);
  }
  struct Case {
    std::string bytes;
    Encoding encoding;
    WideForm form;
  };
  const Case cases[] = {
      {"\xFF\xFE\xE0\xE1\xE2 \xE3\xE4\xE5", Encoding::kAuto, WideForm::kNone},  // яюабв где in code page 1251
      {"\xFE\xFF\xE0\xE1\xE2 \xE3\xE4\xE5", Encoding::kAuto, WideForm::kNone},  // юяабв где
      {"\xFF\xFE\xE0\xE1\xE2 \xE3\xE4\xE5", Encoding::kUtf8, WideForm::kUtf16Le},
      {std::string("\xFF\xFE\x00\xDC", 4), Encoding::kAuto, WideForm::kNone},  // a lone low surrogate
      {std::string("\xFF\xFEq\x00", 4), Encoding::kAuto, WideForm::kUtf16Le},
      {"\xEF\xBB\xBF\xD0\xB4", Encoding::kAuto, WideForm::kNone},  // UTF-8's own mark
  };
  for (const Case& c : cases) EXPECT_EQ(WideFormOf(c.bytes, c.encoding), c.form) << c.bytes;
  EXPECT_EQ(WideFormNote("the corpus 'c.txt'", WideForm::kUtf16Le),
            "the corpus 'c.txt' is UTF-16 LE (it begins with that byte-order mark); it is read converted to UTF-8");
  EXPECT_EQ(WideFormNote("x", WideForm::kNone), "");
}

// Pieces cut anywhere (inside a unit, between the halves of a surrogate
// pair) convert as the whole does; broken units become U+FFFD.
TEST(WideText, ConvertingInPiecesConvertsAsTheWhole) {
  for (WideForm form : kForms) {
    const std::string bytes = Wide(kText, form);
    ASSERT_EQ(WideToUtf8(bytes, form), kText) << WideFormName(form);
    const std::string body = bytes.substr(WideMarkSize(form));
    for (size_t piece : {1, 2, 3, 5, 7}) {
      WideDecoder decoder(form);
      std::string out;
      for (size_t at = 0; at < body.size(); at += piece)
        decoder.Feed(std::string_view(body).substr(at, piece), at + piece >= body.size(), out);
      EXPECT_EQ(out, kText) << WideFormName(form) << " / " << piece;
    }
  }
  const std::string replacement = "\xEF\xBF\xBD";
  EXPECT_EQ(WideToUtf8(std::string("\xFF\xFE"
                                   "a\x00\x00\xD8"
                                   "b\x00",
                                   8),
                       WideForm::kUtf16Le),
            "a" + replacement + "b");  // a high surrogate alone
  EXPECT_EQ(WideToUtf8(std::string("\xFF\xFE"
                                   "a\x00"
                                   "b",
                                   5),
                       WideForm::kUtf16Le),
            "a" + replacement);                                                                      // cut
  EXPECT_EQ(WideToUtf8(std::string("\0\0\xFE\xFF\0\x11\0\0", 8), WideForm::kUtf32Be), replacement);  // past U+10FFFF
}

TEST(WideText, AWideInputDecodesAsItsUtf8) {
  const DecodedText utf8 = DecodeInput(kText, Encoding::kAuto);
  for (WideForm form : kForms) {
    const DecodedText wide = DecodeInput(Wide(kText, form), Encoding::kAuto);
    EXPECT_EQ(wide.cp1251, utf8.cp1251) << WideFormName(form);
    EXPECT_EQ(wide.wide, form);
    EXPECT_FALSE(wide.was_cp1251);
    EXPECT_EQ(wide.first_unmappable_line, utf8.first_unmappable_line);  // the emoji, on line 2
    EXPECT_FALSE(OutputFilesInCp1251(Encoding::kAuto, &wide));
  }
  EXPECT_EQ(utf8.wide, WideForm::kNone);
  // A second mark after the first is a character (U+FEFF), not a mark.
  EXPECT_EQ(DecodeInput(Wide("\xEF\xBB\xBF"
                             "abc",
                             WideForm::kUtf16Le),
                        Encoding::kAuto)
                .cp1251,
            "\x98"
            "abc");
}

TEST(WideText, AWideCorpusStreamsAsItDecodesWhole) {
  const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                     ("vesk_wide_" + std::to_string(::getpid()) + ".txt");
  for (WideForm form : kForms) {
    std::string text;
    for (int i = 0; i < 200; ++i) text += kText;
    const std::string bytes = Wide(text, form);
    std::ofstream(path, std::ios::binary) << bytes;
    const DecodedText whole = DecodeInput(bytes, Encoding::kAuto);
    for (size_t piece : {4, 5, 7, 4096}) {
      std::unique_ptr<CorpusStream> stream = CorpusStream::Open(path.string(), Encoding::kAuto, piece);
      ASSERT_NE(stream, nullptr);
      EXPECT_EQ(stream->Survey().wide, form);
      EXPECT_EQ(stream->Survey().first_unmappable_line, whole.first_unmappable_line);
      std::string streamed;
      while (stream->Next(streamed)) {
      }
      EXPECT_TRUE(streamed == whole.cp1251) << WideFormName(form) << " / " << piece;
    }
  }
  std::filesystem::remove(path);
}

TEST(WideText, AWideScriptPreparesAsItsUtf8) {
  const std::string script = "main()\nprint('дом')\n";
  const ScriptText utf8 = PrepareScript(script, Encoding::kAuto);
  for (WideForm form : kForms) {
    const ScriptText wide = PrepareScript(Wide(script, form), Encoding::kAuto);
    EXPECT_EQ(wide.cp1251, utf8.cp1251) << WideFormName(form);
    EXPECT_EQ(wide.refused_line, -1);  // no zero bytes left
    EXPECT_EQ(wide.wide, form);
  }
}

}  // namespace
}  // namespace vesk::workbench
