/*
 * Reads a regular file twice in pieces, without holding it whole. Open makes the first pass, which
 * settles the encoding and gathers the survey, then seeks back to the start. Next makes the second
 * pass and appends text in code page 1251, relying on the encoding already settled. In both passes
 * an empty piece marks the end and lets the decoder finish a sequence cut short.
 */
#include "workbench/corpus_stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "graphematics/memory_budget.h"

namespace vesk::workbench {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool HasHighByte(std::string_view bytes) {
  for (char c : bytes)
    if (static_cast<unsigned char>(c) > 0x7F) return true;
  return false;
}

// The byte-order mark at the start of the file goes, as DecodeInput drops it.
void DropByteOrderMark(std::string& raw) {
  if (raw.compare(0, kByteOrderMark.size(), kByteOrderMark) == 0) raw.erase(0, kByteOrderMark.size());
}

}  // namespace

std::unique_ptr<CorpusStream> CorpusStream::Open(const std::string& path, Encoding encoding, size_t piece_size) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return nullptr;
  // At least 4 bytes, since a piece of 3 could be just the byte-order mark; dropping it would
  // leave an empty piece, taken for the end of the file. From here on the stream owns the
  // descriptor, so the early returns below close it.
  std::unique_ptr<CorpusStream> stream(new CorpusStream(fd, piece_size < 4 ? 4 : piece_size));
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return nullptr;
  stream->size_ = static_cast<unsigned long long>(st.st_size);
  if (!stream->SurveyWhole(encoding) || ::lseek(fd, 0, SEEK_SET) != 0) return nullptr;
  return stream;
}

CorpusStream::~CorpusStream() { ::close(fd_); }

// True with raw empty means the end of the file; false means a failed read, with the reason in
// error_.
bool CorpusStream::ReadPiece(std::string& raw) {
  raw.resize(piece_size_);
  size_t got = 0;
  while (got < piece_size_) {  // a whole piece, so that the byte-order mark is seen whole
    const ssize_t n = ::read(fd_, raw.data() + got, piece_size_ - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error_ = std::strerror(errno);
      raw.clear();
      return false;
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  raw.resize(got);
  return true;
}

// Reads the file through as DecodeInput would read it whole, keeping
// only what it finds.
bool CorpusStream::SurveyWhole(Encoding encoding) {
  Utf8Decoder decoder;
  std::string decoded;
  // High bytes are tracked both raw and decoded, because with kAuto the encoding is known only
  // after the last piece.
  bool raw_high = false, decoded_high = false, first = true;
  const bool decode = encoding != Encoding::kCp1251;
  for (;;) {
    if (!ReadPiece(raw_)) return false;
    if (first) DropByteOrderMark(raw_);
    first = false;
    raw_high = raw_high || HasHighByte(raw_);
    if (decode) {
      decoded.clear();
      decoder.Feed(raw_, raw_.empty(), decoded);
      decoded_high = decoded_high || HasHighByte(decoded);
    }
    if (raw_.empty()) break;
  }
  utf8_ = encoding == Encoding::kUtf8 ||
          (encoding == Encoding::kAuto && Utf8ByCounts(decoder.Multibyte(), decoder.Invalid().count));
  survey_.was_cp1251 = !utf8_;
  survey_.has_high_byte = utf8_ ? decoded_high : raw_high;
  if (utf8_) {
    survey_.first_unmappable_line = decoder.FirstUnmappableLine();
    survey_.invalid = decoder.Invalid();
  }
  return true;
}

bool CorpusStream::Rewind() {
  if (::lseek(fd_, 0, SEEK_SET) != 0) {
    error_ = std::strerror(errno);
    return false;
  }
  // A new decoder forgets a sequence left half read.
  decoder_ = Utf8Decoder();
  started_ = ended_ = false;
  return true;
}

bool CorpusStream::Next(std::string& text) {
  if (ended_) return false;
  if (!ReadPiece(raw_)) {
    ended_ = true;
    return false;
  }
  if (!started_) DropByteOrderMark(raw_);
  started_ = true;
  memory_budget::Grow(raw_.size());
  if (!utf8_) {
    if (raw_.empty()) ended_ = true;
    text += raw_;
    return !raw_.empty();
  }
  const size_t before = text.size();
  decoder_.Feed(raw_, raw_.empty(), text);  // an empty read: the end, and any cut sequence with it
  if (raw_.empty()) ended_ = true;
  // True with nothing added is possible: the piece may hold only the start of a character. Text
  // released at the end is still reported, and the following call returns false.
  return text.size() > before || !ended_;
}

}  // namespace vesk::workbench
