// A text that arrives in pieces, handed on in blocks that end at sentence
// ends, so that a corpus of any size is tokenised one block at a time.
// Each block ends at a boundary that changes no sentence
// (SentenceEnds::NextBoundary) and takes in the spaces after it, as the
// shards of a corpus do (workbench/shards.h); the next block begins at the
// boundary.
// The tokens and sentences of the blocks, one after another, are those of
// the whole text: the last sentence of a block ends with the spaces token
// its first one shares with the next block's first sentence, as sentences
// next to each other share it in the whole text.
//
//   SentenceBlocks blocks([&](std::string& piece) { return ReadMore(piece); }, 4 << 20);
//   std::string block;
//   while (blocks.Next(block)) Analyse(block);
//
// A block is at least the block size (but the last) unless no sentence
// ends at or after it; a sentence longer than the block size makes its
// block as long as needed.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace vesk {

class CGraphematyk;

// Makes the analysis of a block after the first read as the whole text
// reads there. Such a block begins with the spaces token the block before
// ended with, and the split of a text that begins with a space begins with
// an empty token, which the whole text does not have there: it is dropped,
// and the sentences are moved to the tokens that stay.
void ContinueAfterBoundary(CGraphematyk& block);

class SentenceBlocks {
 public:
  // Appends the next piece of the text (code page 1251) to its argument;
  // false when the text has ended (nothing was appended).
  using Pieces = std::function<bool(std::string& text)>;

  SentenceBlocks(Pieces pieces, size_t block_size);

  // The next block in `block`; false when the whole text has been handed
  // on. An empty text gives no block.
  bool Next(std::string& block);

 private:
  // Reads pieces until the pending text holds `size` bytes or the text ends.
  void Fill(size_t size);

  Pieces pieces_;
  size_t block_size_;
  std::string pending_;  // the text not handed on yet (from the next block's first byte)
  bool ended_ = false;
};

}  // namespace vesk
