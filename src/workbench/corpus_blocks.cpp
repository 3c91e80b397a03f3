/*
 * Feeds a corpus to a run in blocks that end at sentence ends, from a file stream or from a text
 * in memory. SentenceBlocks pulls pieces through NextPiece, which picks the source, and cuts them
 * into blocks. CountSentences uses up the same blocks in a first pass and then restarts them, so
 * it comes before the run's own reading and not in the middle of it.
 */
#include "workbench/corpus_blocks.h"

#include <sys/stat.h>

#include <algorithm>
#include <vector>

#include "graphematics/graphematyk.h"
#include "workbench/encoding.h"
#include "workbench/files.h"

namespace vesk::workbench {

std::unique_ptr<CorpusBlocks> CorpusBlocks::Open(const std::string& path, Encoding encoding, size_t block_size) {
  if (block_size == 0) return nullptr;
  struct stat st {};
  // Checked before opening, because opening and reading a pipe here would use up what the caller
  // must still read whole.
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) ||
      static_cast<unsigned long long>(st.st_size) <= block_size)
    return nullptr;
  std::unique_ptr<CorpusStream> stream =
      CorpusStream::Open(path, encoding, std::min(block_size, CorpusStream::kPieceSize));
  if (!stream) return nullptr;  // read whole, which finds what is wrong
  return std::unique_ptr<CorpusBlocks>(new CorpusBlocks(std::move(stream), {}, block_size));
}

std::unique_ptr<CorpusBlocks> CorpusBlocks::OfText(std::string_view text, size_t block_size) {
  if (block_size == 0 || text.size() <= block_size) return nullptr;
  return std::unique_ptr<CorpusBlocks>(new CorpusBlocks(nullptr, text, block_size));
}

std::unique_ptr<CorpusBlocks> CorpusBlocks::OfStream(std::unique_ptr<CorpusStream> stream, size_t block_size) {
  // A block size of 0 is raised to 1, since this way of making blocks never declines.
  return std::unique_ptr<CorpusBlocks>(new CorpusBlocks(std::move(stream), {}, std::max<size_t>(block_size, 1)));
}

CorpusBlocks::CorpusBlocks(std::unique_ptr<CorpusStream> stream, std::string_view text, size_t block_size)
    : stream_(std::move(stream)), text_(text), block_size_(block_size) {
  Restart();
}

const DecodedText& CorpusBlocks::Survey() const {
  // Static, because a reference is returned and a text in memory has no stream to own the result.
  static const DecodedText kNothing;
  return stream_ ? stream_->Survey() : kNothing;
}

const std::string& CorpusBlocks::Error() const {
  static const std::string kNone;
  return stream_ ? stream_->Error() : kNone;
}

bool CorpusBlocks::NextPiece(std::string& piece) {
  if (stream_) return stream_->Next(piece);
  if (text_at_ >= text_.size()) return false;
  const size_t size = std::min(CorpusStream::kPieceSize, text_.size() - text_at_);
  piece.append(text_.substr(text_at_, size));
  text_at_ += size;
  return true;
}

void CorpusBlocks::Restart() {
  if (stream_) stream_->Rewind();
  else text_at_ = 0;
  // A new SentenceBlocks drops whatever the old one had read ahead. Its reader holds `this`, so
  // the object must stay at one address.
  blocks_ = std::make_unique<SentenceBlocks>([this](std::string& text) { return NextPiece(text); }, block_size_);
}

int CorpusBlocks::CountSentences(int max_sentence_tokens, const InPartsSink& cut, const std::function<bool()>& stop,
                                 bool continued, int* originals_found) {
  int sentences = 0;  // as the run numbers them
  int originals = 0;  // as the text has them
  std::string block;
  for (bool first = !continued; !(stop && stop()) && blocks_->Next(block); first = false) {
    CGraphematyk text(block);
    text.Analyse(nullptr);
    // Every block but the first starts after a cut between sentences; with `continued` the first
    // one does too.
    if (!first) ContinueAfterBoundary(text);
    // Taken before SplitLongSentences, which changes m_Sentences.
    const int found = static_cast<int>(text.m_Sentences.size());
    if (max_sentence_tokens > 0) {
      for (SentenceInParts told : SplitLongSentences(text.m_Sentences, text.m_Words, max_sentence_tokens)) {
        const std::string_view beginning = FirstPartBeginning(told, text.m_Sentences, text.m_Words);
        // Block numbers become corpus numbers, each with its own offset: after 10 original
        // sentences cut into 12, sentence 3 of this block is told as 13 and a first part 3 as 15.
        told.sentence += originals;
        told.first_part += sentences;
        if (cut) cut(told, beginning);
      }
    }
    originals += found;
    sentences += static_cast<int>(text.m_Sentences.size());
  }
  // Also after a stop, when the counts cover just the blocks read so far.
  Restart();
  if (originals_found) *originals_found = originals;
  return sentences;
}

int CountFileSentences(const std::string& path, Encoding encoding, size_t block_size, int max_sentence_tokens) {
  if (std::unique_ptr<CorpusBlocks> blocks = CorpusBlocks::Open(path, encoding, block_size))
    return blocks->CountSentences(max_sentence_tokens, {}, {});
  const std::optional<std::string> bytes = ReadFileBytes(path);
  if (!bytes) return 0;
  CGraphematyk text(DecodeInput(*bytes, encoding).cp1251);
  text.Analyse(nullptr);
  // Called for its effect on m_Sentences, which is counted next; the cuts it returns are not
  // needed.
  if (max_sentence_tokens > 0) SplitLongSentences(text.m_Sentences, text.m_Words, max_sentence_tokens);
  return static_cast<int>(text.m_Sentences.size());
}

}  // namespace vesk::workbench
