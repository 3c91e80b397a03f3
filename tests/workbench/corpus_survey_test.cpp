// A corpus file surveyed in parts side by side (corpus_survey.h) finds what
// one pass finds: the counts that decide the encoding, the first stray
// byte's line and column and the first character code page 1251 cannot
// hold (parts beginning inside a line, next to a sequence cut by a part's
// end), whether there is a byte above 0x7F, the size of the text; and each
// checkpoint is a place to decode afresh from.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "support/files.h"
#include "workbench/corpus_stream.h"
#include "workbench/corpus_survey.h"
#include "workbench/encoding.h"

namespace vesk::testing {
namespace {

using workbench::Encoding;

TEST(CorpusSurvey, PartsFindWhatOnePassFinds) {
  std::string utf8;
  for (int i = 0; i < 40; ++i) utf8 += i % 6 == 2 ? "Ёж ушёл → домой.\n" : "Мама мыла раму. ";
  const struct {
    const char* what;
    std::string bytes;
  } corpora[] = {
      {"UTF-8", utf8},
      {"UTF-8 with stray bytes late on a line", "\xEF\xBB\xBF" + utf8 + "Ещё \xFF, \xE2\x86 и \xD0.\nДа \x80."},
      {"stray bytes only on the first line", "Да \xC0\xC1 нет" + std::string(300, 'a') + "\n" + utf8},
      {"code page 1251", workbench::Utf8ToCp1251(utf8)},
  };
  TempFolder dir;
  for (const auto& corpus : corpora) {
    const std::string path = dir.Write("corpus.txt", corpus.bytes);
    const std::unique_ptr<workbench::CorpusStream> one = workbench::CorpusStream::Open(path, Encoding::kAuto, 50);
    ASSERT_NE(one, nullptr);
    const workbench::DecodedText& survey = one->Survey();
    const bool utf8_text = one->Utf8();
    const std::string text = workbench::DecodeInput(corpus.bytes, Encoding::kAuto).cp1251;
    const int fd = ::open(path.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    for (const int parts : {1, 2, 3, 7, 16, 61}) {
      for (const size_t piece : {size_t{5}, size_t{64}, size_t{4096}}) {
        const std::string what = std::string(corpus.what) + ", " + std::to_string(parts) + " parts of pieces of " +
                                 std::to_string(piece);
        const workbench::SurveyFindings found = workbench::SurveyInParts(fd, corpus.bytes.size(), true, parts, piece);
        EXPECT_EQ(found.error, "") << what;
        EXPECT_EQ(found.read, corpus.bytes.size()) << what;
        EXPECT_EQ(workbench::Utf8ByCounts(found.multibyte, found.invalid.count), utf8_text) << what;
        EXPECT_EQ(utf8_text ? found.decoded_high : found.raw_high, survey.has_high_byte) << what;
        EXPECT_EQ(utf8_text ? found.utf8_size : found.cp1251_size, text.size()) << what;
        if (utf8_text) {
          EXPECT_EQ(found.invalid.count, survey.invalid.count) << what;
          EXPECT_EQ(found.invalid.first_line, survey.invalid.first_line) << what;
          EXPECT_EQ(found.invalid.first_column, survey.invalid.first_column) << what;
          EXPECT_EQ(found.first_unmappable_line, survey.first_unmappable_line) << what;
        }
        for (const workbench::CorpusStream::Checkpoint& point : utf8_text ? found.as_utf8 : found.as_cp1251) {
          const std::string rest = corpus.bytes.substr(static_cast<size_t>(point.byte));
          EXPECT_EQ(utf8_text ? workbench::Utf8ToCp1251(rest) : rest, text.substr(static_cast<size_t>(point.text)))
              << what << ", checkpoint at byte " << point.byte;
        }
      }
    }
    ::close(fd);
  }
}

}  // namespace
}  // namespace vesk::testing
