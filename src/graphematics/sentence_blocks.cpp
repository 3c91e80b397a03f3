#include "graphematics/sentence_blocks.h"

#include <algorithm>
#include <utility>

#include "graphematics/classify.h"
#include "graphematics/graphematyk.h"
#include "graphematics/sentence_ends.h"

namespace vesk {

namespace {

uint8_t ClassAt(const std::string& text, size_t i) { return ClassOf(static_cast<unsigned char>(text[i])); }

// The first byte of the run of spaces, punctuation and marks before the
// last byte of the text. A look-ahead from a mark in that run reached the
// last byte of the text read so far, so whether the mark ends a sentence
// is known only once more text is there.
size_t OpenRunStart(const std::string& text) {
  size_t i = text.empty() ? 0 : text.size() - 1;
  while (i > 0) {
    const uint8_t c = ClassAt(text, i - 1);
    if (c != kClassSpace && c != kClassPunct && c != kClassMark) break;
    --i;
  }
  return i;
}

}  // namespace

void ContinueAfterCut(CGraphematyk& block) {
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
  size_t from = block_size_;  // the first sentence start that may end this block
  for (;;) {
    if (pending_.size() > from) {
      // A cut found here is one in the whole text too: its mark's look-ahead
      // stopped on a letter or digit before the last byte of what is read,
      // and the cut's own checks look no further.
      SentenceEnds ends(pending_);
      const size_t cut = ends.NextCut(from);
      if (cut < pending_.size()) {
        size_t end = cut;  // the spaces after the mark: the last token of the block
        while (end < pending_.size() && ClassAt(pending_, end) == kClassSpace) ++end;
        block.assign(pending_, 0, end);
        pending_.erase(0, cut);
        return true;
      }
      from = std::max(from, OpenRunStart(pending_));
    }
    if (ended_) break;
    // A sentence longer than what is read: read on, by half again as much.
    Fill(pending_.size() + std::max(block_size_, pending_.size() / 2));
  }
  block = std::move(pending_);
  pending_.clear();
  return true;
}

}  // namespace vesk
