#include "graphematics/sentence_ends.h"

#include "graphematics/classify.h"
#include "graphematics/sentence_end_rule.h"

namespace vesk {

namespace {

bool IsLetterOrDigit(uint8_t m) { return m >= kClassLowerCyr && m <= kClassDigit; }

}  // namespace

size_t SentenceEnds::NextStart(size_t from) {
  // A sentence begins at k when the mark at k - 1 ends one.
  for (size_t k = from < 1 ? 1 : from; k < text_.size(); ++k)
    if (rule_.EndsAt(k - 1)) return k;
  return text_.size();
}

bool SentenceEnds::CleanBoundary(size_t k) const {
  auto cls = [this](size_t i) { return ClassOf(static_cast<unsigned char>(text_[i])); };
  // Only spaces up to the letter or digit that begins the next sentence:
  // punctuation or a mark there would make one token of the spaces and
  // what follows (".-"), or change the type of the spaces token after it.
  size_t after = k;
  while (after < text_.size() && cls(after) == kClassSpace) ++after;
  if (after == text_.size() || !BeginsSentence(cls(after))) return false;
  // Nor where the word there holds ".-": the full stop joins the word, and
  // the hyphen after it changes the type of the spaces token too.
  size_t word_end = after;
  while (word_end < text_.size() && (IsLetterOrDigit(cls(word_end)) || text_[word_end] == '-')) ++word_end;
  // A word up to the end of a complete text ends there; of a beginning, it
  // may go on.
  if (word_end == text_.size() || (text_[word_end] == '.' && word_end + 1 == text_.size())) {
    if (!complete_) return false;
  } else if (text_[word_end] == '.' && text_[word_end + 1] == '-') {
    return false;
  }
  for (size_t i = k - 1; i-- > 0;) {
    const uint8_t c = cls(i);
    if (!PassedOverAfterMark(c)) return true;
    if (c == kClassMark && cls(i + 1) == kClassSpace) return false;
  }
  return true;
}

size_t SentenceEnds::NextBoundary(size_t from) {
  size_t k = NextStart(from);
  while (k < text_.size() && !CleanBoundary(k)) k = NextStart(k + 1);
  return k;
}

int SentenceEnds::CountStarts(size_t from, size_t to) {
  int count = 0;
  for (size_t k = from < 1 ? 1 : from; k < to && k < text_.size(); ++k)
    if (rule_.EndsAt(k - 1)) ++count;
  return count;
}

}  // namespace vesk
