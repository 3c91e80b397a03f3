// Shards of one corpus file as byte ranges of it (shard_ranges.h): each
// range decodes to the very part of the text that cutting the decoded text
// gives (CutIntoShards), wherever i * size / N falls (inside a character
// of two bytes, inside a CR LF, in a sentence longer than a shard), in
// UTF-8, with stray bytes and a byte-order mark, and in code page 1251;
// its sentences are counted on its own and numbered in the corpus once the
// shards before it have counted theirs.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "support/files.h"
#include "workbench/corpus_stream.h"
#include "workbench/encoding.h"
#include "workbench/shard_ranges.h"
#include "workbench/shards.h"

namespace vesk::testing {
namespace {

using workbench::Encoding;

std::string Sentences(int count) {
  std::string utf8;
  for (int i = 0; i < count; ++i)
    utf8 += i % 7 == 3   ? "Ёж " + std::string(90, 'a') + " ушёл.\r\n"
            : i % 5 == 1 ? "Я шёл домой!\nОн "
                         : "Мама мыла раму. ";
  return utf8;
}

struct Corpus {
  const char* what;
  std::string bytes;
  Encoding encoding;
};

std::vector<Corpus> Corpora() {
  const std::string utf8 = Sentences(60);
  return {
      {"UTF-8", utf8, Encoding::kAuto},
      {"UTF-8 with a mark and stray bytes",
       "\xEF\xBB\xBF" + utf8 + "\xFF\xFE. \xD0 Ещё \xE2\x86\x92 одно. \xC2\xA0\xE0Да.", Encoding::kAuto},
      {"code page 1251", workbench::Utf8ToCp1251(utf8), Encoding::kCp1251},
      {"code page 1251 after a mark", "\xEF\xBB\xBF" + workbench::Utf8ToCp1251(utf8), Encoding::kCp1251},
      {"code page 1251 by its bytes", workbench::Utf8ToCp1251(utf8), Encoding::kAuto},
      {"one long sentence", "Начало " + std::string(3000, 'x') + " конец. Всё.", Encoding::kUtf8},
      {"marks and spaces only, for long",
       "Да. " + std::string(900, '.') + std::string(900, ' ') + "! Нет. " + std::string(700, '?') + " Да. Нет.",
       Encoding::kUtf8},
      {"the real corpus", ReadFile(VESK_REAL_CORPUS), Encoding::kAuto},
  };
}

// The text of bytes [begin, end) of the file, decoded afresh.
std::string Decoded(const std::string& bytes, const workbench::Shard& shard, const workbench::CorpusStream& stream) {
  const std::string part = bytes.substr(shard.begin, shard.size());
  if (shard.begin == 0) return workbench::DecodeInput(part, stream.Utf8() ? Encoding::kUtf8 : Encoding::kCp1251).cp1251;
  return stream.Utf8() ? workbench::Utf8ToCp1251(part) : part;
}

TEST(ShardRanges, EachRangeDecodesToTheShardOfTheText) {
  TempFolder dir;
  for (const Corpus& corpus : Corpora()) {
    const std::string path = dir.Write("corpus.txt", corpus.bytes);
    const std::string text = workbench::DecodeInput(corpus.bytes, corpus.encoding).cp1251;
    for (const size_t piece : {size_t{7}, size_t{100}, size_t{1} << 20}) {
      if (piece < 100 && corpus.bytes.size() > 100000) continue;
      std::unique_ptr<workbench::CorpusStream> stream = workbench::CorpusStream::Open(path, corpus.encoding, piece);
      ASSERT_NE(stream, nullptr);
      ASSERT_EQ(stream->TextSize(), text.size()) << corpus.what;
      for (const int count : {1, 2, 3, 5, 8, 40, 200}) {
        if (count > 8 && corpus.bytes.size() > 100000) continue;
        const std::string what = std::string(corpus.what) + ", pieces of " + std::to_string(piece) + ", " +
                                 std::to_string(count) + " shards";
        const std::vector<workbench::Shard> expected = workbench::CutIntoShards(text, count);
        const std::vector<workbench::Shard> ranges = workbench::CutFileIntoShards(path, *stream, count);
        ASSERT_EQ(ranges.size(), expected.size()) << what;
        for (size_t i = 0; i < ranges.size(); ++i) {
          EXPECT_EQ(Decoded(corpus.bytes, ranges[i], *stream), text.substr(expected[i].begin, expected[i].size()))
              << what << ", shard " << i;
          if (i > 0) {
            EXPECT_LE(ranges[i - 1].begin, ranges[i].begin) << what << ", shard " << i;
          }
        }
      }
    }
  }
}

// A UTF-16 file is not cut so: the run reads it whole.
TEST(ShardRanges, AWideFileIsNotCut) {
  TempFolder dir;
  const std::string path = dir.Write("wide.txt", std::string("\xFF\xFE", 2) + std::string("A\0.\0 \0B\0.\0", 10));
  std::unique_ptr<workbench::CorpusStream> stream = workbench::CorpusStream::Open(path, Encoding::kAuto);
  ASSERT_NE(stream, nullptr);
  EXPECT_TRUE(workbench::CutFileIntoShards(path, *stream, 2).empty());
}

// Counted on their own, the ranges hold the sentences of the text, and a
// long sentence is told once, by the shard it begins in, numbered there.
TEST(ShardRanges, CountedRangesAddUpToTheText) {
  TempFolder dir;
  const std::string utf8 = Sentences(60);
  const std::string path = dir.Write("corpus.txt", utf8);
  std::unique_ptr<workbench::CorpusStream> stream = workbench::CorpusStream::Open(path, Encoding::kUtf8);
  ASSERT_NE(stream, nullptr);
  const std::string text = workbench::Utf8ToCp1251(utf8);
  std::unique_ptr<workbench::CorpusBlocks> whole = workbench::CorpusBlocks::OfText(text, 64);
  int whole_cuts = 0;
  const int sentences = whole->CountSentences(5, [&](const SentenceInParts&, std::string_view) { ++whole_cuts; }, {});
  for (const int count : {2, 7, 100}) {
    const std::vector<workbench::Shard> ranges = workbench::CutFileIntoShards(path, *stream, count);
    int parts = 0, cuts = 0, originals = 0;
    for (const workbench::Shard& shard : ranges) {
      workbench::CountedRange counted = workbench::CountRange(path, *stream, shard, 64, 5, {});
      ASSERT_TRUE(counted.error.empty()) << counted.error;
      parts += counted.sentences;
      cuts += counted.cut_count;
      originals += counted.originals;
    }
    EXPECT_EQ(parts, sentences) << count;
    EXPECT_EQ(cuts, whole_cuts) << count;
    EXPECT_EQ(originals, 60) << count;
  }
}

// A file that changed after its survey is no file to read a part of: the
// range's read fails, naming why, as a whole file's read would.
TEST(ShardRanges, ARangeOfAChangedFileFailsItsRead) {
  TempFolder dir;
  const std::string path = dir.Write("corpus.txt", Sentences(30));
  std::unique_ptr<workbench::CorpusStream> stream = workbench::CorpusStream::Open(path, Encoding::kUtf8);
  ASSERT_NE(stream, nullptr);
  const std::vector<workbench::Shard> ranges = workbench::CutFileIntoShards(path, *stream, 3);
  ASSERT_EQ(ranges.size(), 3u);
  EXPECT_TRUE(workbench::CountRange(path, *stream, ranges[1], 64, 0, {}).error.empty());
  dir.Write("corpus.txt", Sentences(30) + "Ещё.");
  for (const workbench::Shard& shard : ranges) {
    const workbench::CountedRange counted = workbench::CountRange(path, *stream, shard, 64, 0, {});
    EXPECT_EQ(counted.error, "it was changed while it was read");
    EXPECT_EQ(counted.sentences, 0);
  }
}

// Each shard learns the sentences before it once those shards have told
// theirs, in whatever order the workers get there.
TEST(ShardTally, EachShardWaitsForTheShardsBeforeIt) {
  workbench::ShardTally tally(4);
  std::vector<int> before(4, -1);
  std::vector<std::thread> workers;
  for (const size_t shard : {size_t{3}, size_t{1}, size_t{2}, size_t{0}})
    workers.emplace_back([&, shard] { before[shard] = tally.Publish(shard, static_cast<int>(shard + 1) * 10); });
  for (std::thread& worker : workers) worker.join();
  EXPECT_EQ(before, (std::vector<int>{0, 10, 30, 60}));
}

}  // namespace
}  // namespace vesk::testing
