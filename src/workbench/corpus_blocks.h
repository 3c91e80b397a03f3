// A corpus file (or a part of a text in memory, a shard of a corpus read
// whole) that a run reads in blocks ending at sentence ends
// (graphematics/sentence_blocks.h), so that the run's memory is bounded by
// the block size and the longest sentence, not by the corpus. Everything a
// run tells about its corpus is what reading it whole tells: the warnings
// about its bytes, the long sentences cut (counted in a first pass, before
// the script runs, in corpus order), the number of its sentences for
// progress, the encoding of the output files.
//
//   std::unique_ptr<CorpusBlocks> blocks = CorpusBlocks::Open(request);
//   if (blocks) {
//     blocks->Survey() ...                         // as DecodeInput's result
//     int total = blocks->CountSentences(limit, tell_cut);
//     setup.next_block = [&](std::string& b) { return blocks->Next(b); };
//   }
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "graphematics/sentence_blocks.h"
#include "graphematics/long_sentences.h"
#include "workbench/corpus_stream.h"
#include "workbench/run.h"

namespace vesk::workbench {

class CorpusBlocks {
 public:
  using InPartsSink = std::function<void(const SentenceInParts& cut, std::string_view beginning)>;

  // The corpus file at `path` in blocks of about `block_size` bytes, or null
  // when it is read whole: a block size of 0, a file that is not regular (a
  // pipe is read once) or not larger than one block.
  static std::unique_ptr<CorpusBlocks> Open(const std::string& path, Encoding encoding, size_t block_size);
  // The same for the corpus of a request (null without a corpus file).
  static std::unique_ptr<CorpusBlocks> Open(const RunRequest& request) {
    return request.corpus_path ? Open(*request.corpus_path, request.encoding, request.block_size) : nullptr;
  }
  // A text in memory (code page 1251, which must outlive the blocks) in
  // blocks of about `block_size` bytes, or null when it is not larger than
  // one block (or the block size is 0): a shard of a corpus read whole is
  // handed on as a corpus file of that text would be.
  static std::unique_ptr<CorpusBlocks> OfText(std::string_view text, size_t block_size);
  // A stream (a range of a corpus file, CorpusStream::OpenRange) in blocks
  // of about `block_size` bytes (at least 1), however small it is.
  static std::unique_ptr<CorpusBlocks> OfStream(std::unique_ptr<CorpusStream> stream, size_t block_size);

  // What decoding the whole file gives, but the text (for a text in
  // memory, nothing: it was told when it was decoded).
  const DecodedText& Survey() const;

  // The sentences of the corpus as a run numbers them (sentences of more
  // than `max_sentence_tokens` tokens cut into parts; 0: never), each cut
  // told to `cut` as the analysis object tells it. Reads the file through
  // once (or until `stop` says so) and leaves the blocks at the start.
  // `continued`: the text begins after a cut between sentences, with the
  // spaces token of the sentence before it (VeskaxSetup::continued).
  // `originals_found` is told the sentences as the text has them, before any is cut.
  int CountSentences(int max_sentence_tokens, const InPartsSink& cut, const std::function<bool()>& stop,
                     bool continued = false, int* originals_found = nullptr);

  // The next block (code page 1251); false after the last, or when a read
  // failed (Error()).
  bool Next(std::string& block) { return blocks_->Next(block); }
  // The system's reason when a read failed; empty when none did.
  const std::string& Error() const;

 private:
  CorpusBlocks(std::unique_ptr<CorpusStream> stream, std::string_view text, size_t block_size);
  void Restart();
  // Appends the next piece of the text; false at its end.
  bool NextPiece(std::string& piece);

  std::unique_ptr<CorpusStream> stream_;  // the file; null for a text in memory
  std::string_view text_;                 // the text in memory
  size_t text_at_ = 0;                    // its first byte not handed on yet
  size_t block_size_;
  std::unique_ptr<SentenceBlocks> blocks_;
};

// The sentences of the corpus file at `path` as a run over it numbers them
// (read in blocks or whole, as the run reads it; long sentences cut into
// parts of `max_sentence_tokens`, 0: never); 0 for a file that cannot be
// read, which the run itself then reports.
int CountFileSentences(const std::string& path, Encoding encoding, size_t block_size, int max_sentence_tokens);

}  // namespace vesk::workbench
