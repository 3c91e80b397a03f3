// A text in memory handed on in blocks (CorpusBlocks::OfText, as the shards
// of a corpus read whole are): the blocks follow each other through the
// text, each but the last at least a block, the sentences counted are those of the
// whole text, and counting leaves the blocks at the start.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "graphematics/graphematyk.h"
#include "workbench/corpus_blocks.h"
#include "workbench/encoding.h"

namespace vesk::testing {
namespace {

int SentencesOf(const std::string& cp1251) {
  CGraphematyk text(cp1251);
  text.Analyse(nullptr);
  return static_cast<int>(text.m_Sentences.size());
}

TEST(CorpusBlocksOfText, TheBlocksAreTheTextAndCountItsSentences) {
  std::string utf8;
  for (int i = 0; i < 40; ++i)
    utf8 += i % 9 == 4 ? "Очень " + std::string(150, 'x') + " длинное.\r\n" : "Мама мыла раму. ";
  const std::string text = workbench::Utf8ToCp1251(utf8);
  for (const size_t block_size : {size_t{8}, size_t{64}, size_t{500}}) {
    std::unique_ptr<workbench::CorpusBlocks> blocks = workbench::CorpusBlocks::OfText(text, block_size);
    ASSERT_NE(blocks, nullptr) << block_size;
    EXPECT_TRUE(blocks->Error().empty());
    EXPECT_EQ(blocks->CountSentences(0, nullptr, nullptr), SentencesOf(text)) << block_size;
    // Each block lies in the text where the one before it ended, or on the
    // spaces it ended with (they end one block and begin the next).
    std::string block;
    size_t end = 0;  // where the last block ended in the text
    int count = 0;
    while (blocks->Next(block)) {
      size_t at = end;
      while (at > 0 && count > 0 && std::string_view(" \r\n\t").find(text[at - 1]) != std::string_view::npos) --at;
      while (at <= end && text.compare(at, block.size(), block) != 0) ++at;
      ASSERT_LE(at, end) << block_size << ", block " << count;
      end = at + block.size();
      ++count;
      if (end < text.size()) {
        EXPECT_GE(block.size(), block_size) << block_size << ", block " << count;
      }
    }
    EXPECT_EQ(end, text.size()) << block_size;
    EXPECT_GT(count, 1) << block_size;
  }
}

TEST(CorpusBlocksOfText, ATextOfOneBlockIsReadWhole) {
  EXPECT_EQ(workbench::CorpusBlocks::OfText("Мама мыла раму.", 64), nullptr);
  EXPECT_EQ(workbench::CorpusBlocks::OfText(std::string(100, 'a'), 0), nullptr);
}

}  // namespace
}  // namespace vesk::testing
