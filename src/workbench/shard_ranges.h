// Shards of one corpus file as byte ranges of the file, so that a run over
// shards never holds or decodes the text whole. The file is surveyed once
// (CorpusStream::Open: its encoding, the bytes that are no UTF-8); each
// shard then reads and decodes its own range in blocks, on its worker, and
// counts its sentences there. A shard's first sentence is numbered in the
// corpus once the shards before it have counted theirs (ShardTally).
//
//   std::unique_ptr<CorpusStream> corpus = CorpusStream::Open(path, encoding);
//   std::vector<Shard> shards = CutFileIntoShards(path, *corpus, 4);
//   ... on worker i:
//   CountedRange range = CountRange(path, *corpus, shards[i], block_size, limit, stop);
//   shards[i].first_sentence = tally.Publish(i, range.originals);
#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "graphematics/long_sentences.h"
#include "workbench/corpus_blocks.h"
#include "workbench/corpus_stream.h"
#include "workbench/shards.h"

namespace vesk::workbench {

// Cuts the file `surveyed` (at `path`) into `count` shards of about equal
// size by the rule CutIntoShards follows over a text, in bytes of the file:
// shard i begins at the first cut between sentences (SentenceEnds::NextBoundary)
// found at or after byte i * size / count, in a window of the file read
// there and decoded from its first byte where decoding starts afresh. A
// shard ends where the next begins, and takes in the spaces there too.
// first_sentence is left 0 (it is known only once the shards before are
// read). Empty when the file cannot be cut so (it is UTF-16 or UTF-32, or a
// read failed): the run then reads the text whole.
std::vector<Shard> CutFileIntoShards(const std::string& path, const CorpusStream& surveyed, int count);

// One shard's range opened in blocks and its sentences counted.
struct CountedRange {
  std::unique_ptr<CorpusBlocks> blocks;  // at its start
  int sentences = 0;                     // as the run numbers them (long ones cut into parts)
  int originals = 0;                     // as the text has them
  // The first few long sentences (numbered in the shard) with the text they
  // begin with, and how many there are.
  std::vector<std::pair<SentenceInParts, std::string>> cuts;
  int cut_count = 0;
  std::string error;  // why the range could not be read; empty when it could
};
CountedRange CountRange(const std::string& path, const CorpusStream& surveyed, const Shard& shard, size_t block_size,
                        int max_sentence_tokens, const std::function<bool()>& stop);

// The sentences of each shard as they become known, from the workers.
class ShardTally {
 public:
  explicit ShardTally(size_t shards) : counts_(shards, -1) {}
  // Shard `index` holds `sentences`; waits until every shard before it has
  // told its own and returns the sentences before it. Each shard tells
  // once; every shard must tell (0 for one that does not run) so that none
  // waits for ever.
  int Publish(size_t index, int sentences);

 private:
  std::mutex lock_;
  std::condition_variable told_;
  std::vector<int> counts_;  // -1: not told yet
};

}  // namespace vesk::workbench
