#include "workbench/corpus_stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>

#include "base/memory_budget.h"
#include "base/read_all.h"
#include "workbench/wide_text.h"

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

bool SameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

std::string Bytes(unsigned long long n) { return std::to_string(n) + (n == 1 ? " byte" : " bytes"); }

// Why a regular file of `size` bytes, changed last at `changed` when it was
// opened, is not the file read (`read` bytes, then its state `now`); empty
// when it is.
std::string ChangeOf(unsigned long long size, const timespec& changed, unsigned long long read,
                     const struct stat& now) {
  if (read < size) return "it shrank while it was read (" + Bytes(size) + " when it was opened, " + Bytes(read) + " read)";
  if (read > size) return "it grew while it was read (" + Bytes(size) + " when it was opened)";
  if (static_cast<unsigned long long>(now.st_size) != size || !SameTime(now.st_mtim, changed))
    return "it was changed while it was read";
  return {};
}

}  // namespace

CorpusBytes ReadCorpusFile(const std::string& path) {
  CorpusBytes read;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  struct stat st {};
  if (fd < 0 || ::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    read.error = fd < 0 ? std::strerror(errno) : "it is a directory";
    if (fd >= 0) ::close(fd);
    return read;
  }
  read.opened = true;
  if (S_ISREG(st.st_mode)) {
    memory_budget::Grow(static_cast<uint64_t>(st.st_size));
    read.bytes.reserve(static_cast<size_t>(st.st_size));
  }
  if (const int failed = ReadToEnd(fd, read.bytes); failed != 0) {
    read.error = std::strerror(failed);
  } else if (S_ISREG(st.st_mode)) {
    struct stat now {};
    if (::fstat(fd, &now) != 0) now = st;
    read.error = ChangeOf(static_cast<unsigned long long>(st.st_size), st.st_mtim, read.bytes.size(), now);
  }
  ::close(fd);
  return read;
}

std::unique_ptr<CorpusStream> CorpusStream::Open(const std::string& path, Encoding encoding, size_t piece_size) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return nullptr;
  std::unique_ptr<CorpusStream> stream(new CorpusStream(fd, piece_size < 4 ? 4 : piece_size));
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return nullptr;
  stream->size_ = static_cast<unsigned long long>(st.st_size);
  stream->changed_ = st.st_mtim;
  stream->regular_ = true;
  std::string start(kWideMarkMax + kWideSample, '\0');
  const ssize_t got = ::pread(fd, start.data(), start.size(), 0);
  if (got < 0) return nullptr;
  start.resize(static_cast<size_t>(got));
  stream->wide_ = WideFormOf(start, encoding);
  stream->wide_decoder_ = WideDecoder(stream->wide_);
  if (stream->wide_ != WideForm::kNone) encoding = Encoding::kUtf8;
  if (stream->SurveyWhole(encoding)) stream->Rewind();
  return stream;
}

bool CorpusStream::Unchanged() {
  struct stat now {};
  if (::fstat(fd_, &now) != 0) {
    error_ = std::strerror(errno);
    return false;
  }
  error_ = ChangeOf(size_, changed_, offset_, now);
  return error_.empty();
}

CorpusStream::~CorpusStream() { ::close(fd_); }

bool CorpusStream::ReadPiece(std::string& raw) {
  if (!error_.empty()) {  // a failed read stays failed
    raw.clear();
    return false;
  }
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
    offset_ += static_cast<unsigned long long>(n);
    if (regular_ && offset_ > size_) break;  // growing: no need to read on
  }
  raw.resize(got);
  if (regular_ && (got < piece_size_ || offset_ > size_) && !Unchanged()) {
    raw.clear();
    return false;
  }
  return true;
}

// Reads the file through as DecodeInput would read it whole, keeping
// only what it finds.
bool CorpusStream::SurveyWhole(Encoding encoding) {
  Utf8Decoder decoder;
  WideDecoder wide(wide_);
  std::string decoded;
  bool raw_high = false, decoded_high = false, first = true;
  const bool decode = encoding != Encoding::kCp1251;
  for (;;) {
    if (!ReadPiece(raw_)) return false;
    const bool end = Convert(raw_, first, wide);
    first = false;
    raw_high = raw_high || HasHighByte(raw_);
    if (decode) {
      decoded.clear();
      decoder.Feed(raw_, end, decoded);
      decoded_high = decoded_high || HasHighByte(decoded);
    }
    if (end) break;
  }
  utf8_ = encoding == Encoding::kUtf8 ||
          (encoding == Encoding::kAuto && Utf8ByCounts(decoder.Multibyte(), decoder.Invalid().count));
  survey_.was_cp1251 = !utf8_;
  survey_.wide = wide_;
  survey_.has_high_byte = utf8_ ? decoded_high : raw_high;
  if (utf8_) {
    survey_.first_unmappable_line = decoder.FirstUnmappableLine();
    survey_.invalid = decoder.Invalid();
  }
  return true;
}

// A piece as DecodeInput reads the file: a UTF-16 or UTF-32 file's bytes
// converted to UTF-8 (its mark dropped), else the UTF-8 byte-order mark at
// the start dropped. True when the read was the end of the file (an empty
// piece; a converted piece may be empty before the end, when it holds only
// a cut unit).
bool CorpusStream::Convert(std::string& raw, bool first, WideDecoder& wide) const {
  if (wide_ == WideForm::kNone) {
    if (first) DropByteOrderMark(raw);
    return raw.empty();
  }
  const bool end = raw.empty();
  std::string utf8;
  wide.Feed(std::string_view(raw).substr(first ? std::min(raw.size(), WideMarkSize(wide_)) : 0), end, utf8);
  raw = std::move(utf8);
  return end;
}

bool CorpusStream::Rewind() {
  if (!error_.empty()) return false;  // a failed read (or a changed file) stays failed
  if (::lseek(fd_, 0, SEEK_SET) != 0) {
    error_ = std::strerror(errno);
    return false;
  }
  offset_ = 0;
  decoder_ = Utf8Decoder();
  wide_decoder_ = WideDecoder(wide_);
  started_ = ended_ = false;
  return true;
}

bool CorpusStream::Next(std::string& text) {
  if (ended_) return false;
  if (!ReadPiece(raw_)) {
    ended_ = true;
    return false;
  }
  const bool end = Convert(raw_, !started_, wide_decoder_);
  started_ = true;
  memory_budget::Grow(raw_.size());
  if (!utf8_) {
    if (end) ended_ = true;
    text += raw_;
    return !end;
  }
  const size_t before = text.size();
  decoder_.Feed(raw_, end, text);  // an empty read: the end, and any cut sequence with it
  if (end) ended_ = true;
  return text.size() > before || !ended_;
}

}  // namespace vesk::workbench
