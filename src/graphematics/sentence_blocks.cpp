#include "graphematics/sentence_blocks.h"

#include <algorithm>
#include <utility>

#include "graphematics/classify.h"
#include "graphematics/graphematyk.h"
#include "graphematics/sentence_ends.h"

namespace vesk {

namespace {

uint8_t ClassAt(const std::string& text, size_t i) { return ClassOf(static_cast<unsigned char>(text[i])); }

}  // namespace

void ContinueAfterBoundary(CGraphematyk& block) {
  std::vector<CGrWord>& words = block.m_Words;
  if (words.empty() || words.front().m_Length != 0) return;
  words.erase(words.begin());
  for (CGrSentense& sentence : block.m_Sentences) {
    if (sentence.m_FirstWord > 0) --sentence.m_FirstWord;
    else --sentence.m_LastOffset;
  }
}

SentenceBlocks::SentenceBlocks(Pieces pieces, size_t block_size)
    : pieces_(std::move(pieces)), block_size_(std::max<size_t>(block_size, 1)) {}

void SentenceBlocks::Fill(size_t size) {
  while (!ended_ && pending_.size() < size)
    if (!pieces_(pending_)) ended_ = true;
}

bool SentenceBlocks::Next(std::string& block) {
  Fill(block_size_ + 1);
  if (pending_.empty()) return false;
  const size_t from = block_size_;  // the first sentence start that may end this block
  for (;;) {
    if (pending_.size() > from) {
      // A boundary found here is one in the whole text too: its mark's
      // look-ahead stopped on a letter or digit before the last byte of what
      // is read, and the boundary's own checks look no further.
      SentenceEnds ends(pending_, ended_);
      const size_t boundary = ends.NextBoundary(from);
      if (boundary < pending_.size()) {
        size_t end = boundary;  // the spaces after the mark: the last token of the block
        while (end < pending_.size() && ClassAt(pending_, end) == kClassSpace) ++end;
        block.assign(pending_, 0, end);
        pending_.erase(0, boundary);
        return true;
      }
    }
    if (ended_) break;
    // No boundary in what is read: read on, by half again as much (so that the
    // scans from `from` add up to a few times the text).
    Fill(pending_.size() + std::max(block_size_, pending_.size() / 2));
  }
  block = std::move(pending_);
  pending_.clear();
  return true;
}

}  // namespace vesk
