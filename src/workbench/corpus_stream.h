// A corpus file read a piece at a time, for corpora of any size. A first
// pass reads the file through and finds what reading it whole would find:
// the encoding `auto` decides on, the bytes that are no UTF-8, the first
// character code page 1251 cannot hold, whether the output files are in
// code page 1251 (DecodeInput). The file is then decoded to code page 1251
// piece by piece, exactly as DecodeInput decodes it whole.
//
//   auto corpus = CorpusStream::Open(path, Encoding::kAuto);
//   if (!corpus) ...                       // no regular file that can be read
//   corpus->Survey().invalid ...           // warnings, as for a whole file
//   std::string text;
//   while (corpus->Next(text)) ...         // text grows by a piece
//   if (!corpus->Error().empty()) ...      // a read failed on the way
//
// A regular file must stay as it was while it is read: one that shrinks,
// grows or is written to meanwhile (its size or its time of change moves)
// is a failed read, so that a run never goes on over a part of its corpus
// or a mix of two versions. (Pipes and devices are read as they come.)
#pragma once

#include <sys/types.h>
#include <time.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "workbench/encoding.h"
#include "workbench/wide_text.h"

namespace vesk::workbench {

// A corpus file read whole, with the same check: `error` is empty when
// `bytes` is the whole file; `opened` tells a file that could not be opened
// at all (missing, a directory) from one whose read failed.
struct CorpusBytes {
  std::string bytes;
  std::string error;
  bool opened = false;
};
CorpusBytes ReadCorpusFile(const std::string& path);

class CorpusStream {
 public:
  // Bytes of the file read at a time.
  static constexpr size_t kPieceSize = size_t{1} << 20;

  // The file at `path` surveyed; null when it is no regular file or cannot
  // be opened. A survey that failed (Error()) leaves the stream failed.
  // With `threads` > 1 a large file is surveyed in parts side by side
  // (corpus_survey.h), with the same findings.
  static std::unique_ptr<CorpusStream> Open(const std::string& path, Encoding encoding, size_t piece_size = kPieceSize,
                                            int threads = 1);
  // Bytes [begin, end) of the file `surveyed` read, decoded as that file
  // (no second survey): a part of a corpus that begins where decoding
  // starts afresh (a byte of ASCII in UTF-8; any byte in code page 1251),
  // in pieces of `piece_size`. Null when the file cannot be opened again,
  // or is UTF-16 or UTF-32. Its end, like the whole file's, fails the read
  // when the file changed since the survey.
  static std::unique_ptr<CorpusStream> OpenRange(const std::string& path, const CorpusStream& surveyed,
                                                 unsigned long long begin, unsigned long long end,
                                                 size_t piece_size = kPieceSize);
  ~CorpusStream();
  CorpusStream(const CorpusStream&) = delete;
  CorpusStream& operator=(const CorpusStream&) = delete;

  // What decoding the whole file gives, but the text (cp1251 is empty).
  const DecodedText& Survey() const { return survey_; }
  // The file's size when it was surveyed, in bytes.
  unsigned long long Size() const { return size_; }
  // The text is decoded from UTF-8 (else it is read as code page 1251).
  bool Utf8() const { return utf8_; }
  // Places where decoding the file afresh gives the text from there on, one
  // after each piece surveyed (and the start): the byte of the file and the
  // characters of the text before it. None for a UTF-16 or UTF-32 file.
  struct Checkpoint {
    unsigned long long byte = 0;
    unsigned long long text = 0;
  };
  const std::vector<Checkpoint>& Checkpoints() const { return checkpoints_; }
  // The characters of the whole text (code page 1251).
  unsigned long long TextSize() const { return text_size_; }

  // Appends the next piece of the text in code page 1251; false when the
  // file has been read to its end, or a read failed (Error()).
  bool Next(std::string& text);
  // The system's reason when a read failed; empty when none did.
  const std::string& Error() const { return error_; }
  // Back to the start of the file, to read it through again; false when
  // that fails (Error()).
  bool Rewind();

 private:
  CorpusStream(int fd, size_t piece_size) : fd_(fd), piece_size_(piece_size) {}
  // Reads up to piece_size_ bytes into raw; false on a failed read (or a
  // file that changed).
  bool ReadPiece(std::string& raw);
  // At the end of the file: false, with the reason, when it changed.
  bool Unchanged();
  bool SurveyWhole(Encoding encoding);
  bool SurveyParts(Encoding encoding, int threads);
  bool Convert(std::string& raw, bool first, WideDecoder& wide) const;

  int fd_;
  size_t piece_size_;
  unsigned long long size_ = 0;
  unsigned long long begin_ = 0;    // the first byte read (a range's)
  unsigned long long end_ = ~0ULL;  // and one past the last; past the size for the whole file
  timespec changed_{};              // the file's time of change when it was opened
  unsigned long long offset_ = 0;   // the next byte of the file to read
  bool regular_ = false;
  DecodedText survey_;
  bool utf8_ = false;
  bool started_ = false;  // the first piece (and its byte-order mark) is read
  bool ended_ = false;
  Utf8Decoder decoder_;
  WideForm wide_ = WideForm::kNone;  // a UTF-16 or UTF-32 file, read converted
  WideDecoder wide_decoder_{WideForm::kNone};
  std::string raw_;
  std::string error_;
  std::vector<Checkpoint> checkpoints_;
  unsigned long long text_size_ = 0;
};

}  // namespace vesk::workbench
