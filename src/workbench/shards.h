// A corpus cut into shards at sentence ends, and what joins the outputs of
// runs over shards again. A shard is run as if it were a corpus of its own;
// the outputs of the shards are joined in corpus order.
//
//   std::vector<Shard> shards = CutIntoShards(corpus_cp1251, 4);
//   ... shard i is corpus_cp1251.substr(shards[i].begin, shards[i].size())
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vesk::workbench {

// (A byte range of a corpus file, shard_ranges.h, counts in bytes of the file.)
struct Shard {
  size_t begin = 0;        // its first byte in the corpus
  size_t end = 0;          // one past its last byte
  int first_sentence = 0;  // sentences of the corpus before it
  size_t size() const { return end - begin; }
};

// Cuts a corpus (code page 1251) into `count` shards (count >= 1) of about
// equal size: shard i begins where the first sentence begins at or after
// byte i * size / count (shard 0 at byte 0), at a cut that changes no
// sentence (SentenceEnds::NextBoundary). It ends where the next shard
// begins, and takes in the spaces there too: a sentence's range reaches one
// token past its mark, so the last sentence of a shard reads as it does in
// the whole corpus. A shard may be empty (a corpus of fewer sentences than
// shards); then so are the shards after it up to the next one with text.
std::vector<Shard> CutIntoShards(std::string_view corpus, int count);

// The syntax groups of a shard in the joined output file: each line's group
// number (the decimal number it begins with) raised by `offset`, the number
// of groups the shards before it created. A line that does not begin with
// a number stays as it is. `lines` is whole lines.
std::string RaiseGroupNumbers(std::string_view lines, long long offset);

}  // namespace vesk::workbench
