// Where the sentences of a text begin, found without tokenising the text.
// Whether a sentence ends at a sentence mark depends only on the bytes
// around it (the rule of sentence_end_rule.h), so boundaries between blocks
// or shards of a text can be found at sentence ends from any position,
// where the graphematic analysis would end a sentence.
//
//   SentenceEnds ends(text);
//   size_t start = ends.NextStart(text.size() / 2);  // a sentence begins there
//   int before = ends.CountBefore(start);            // sentences before it
#pragma once

#include <cstddef>
#include <string_view>

#include "graphematics/sentence_end_rule.h"

namespace vesk {

class SentenceEnds {
 public:
  // The text as the graphematic analysis reads it (code page 1251);
  // `complete` false for the beginning of a text whose end is still to
  // come (a boundary then never depends on where what is there ends).
  explicit SentenceEnds(std::string_view text, bool complete = true) : text_(text), complete_(complete), rule_(text) {}

  // The first position at or after `from` where a sentence other than the
  // first begins (the byte after the mark that ended the one before), or
  // the size of the text when there is none.
  size_t NextStart(size_t from);
  // The first position at or after `from` where a sentence other than the
  // first begins and the text can be parted there (a boundary of blocks or
  // shards) without changing a sentence on either side, or the size of the
  // text. A boundary is refused where, after the last letter or digit
  // before it, another mark would end a sentence: its look-ahead runs on
  // past the boundary, so the part before it alone would not end a sentence
  // there. It is refused too where anything but spaces comes between the
  // boundary and the letter or digit that begins the next
  // sentence, or where the word that begins it holds ".-": how the bytes
  // there split depends on what follows them.
  size_t NextBoundary(size_t from);
  // The sentences other than the first that begin at positions from `from`
  // up to but not including `to`.
  int CountStarts(size_t from, size_t to);
  // The sentences that begin before `position`, the first one included
  // (0 for position 0 or an empty text).
  int CountBefore(size_t position) { return position == 0 || text_.empty() ? 0 : 1 + CountStarts(0, position); }

 private:
  // Whether a sentence start `k` is a boundary that NextBoundary takes.
  bool CleanBoundary(size_t k) const;

  std::string_view text_;
  bool complete_;
  CSentenceEndRule rule_;  // where sentences end (sentence_end_rule.h)
};

}  // namespace vesk
