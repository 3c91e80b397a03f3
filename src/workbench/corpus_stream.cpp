#include "workbench/corpus_stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>

#include "base/memory_budget.h"
#include "base/read_all.h"
#include "workbench/corpus_survey.h"
#include "workbench/wide_text.h"

namespace vesk::workbench {

namespace {

// A file of this many bytes or more is surveyed in parts when threads are given.
constexpr unsigned long long kSurveyInParts = 8ULL << 20;

bool HasHighByte(std::string_view bytes) {
  for (char c : bytes)
    if (static_cast<unsigned char>(c) > 0x7F) return true;
  return false;
}

// The byte-order mark at the start of the file goes, as DecodeInput drops it.
void DropByteOrderMark(std::string& raw) {
  if (StartsWithByteOrderMark(raw)) raw.erase(0, kUtf8ByteOrderMark.size());
}

bool SameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

std::string Bytes(unsigned long long n) { return std::to_string(n) + (n == 1 ? " byte" : " bytes"); }

// Why a regular file of `size` bytes, changed last at `changed` when it was
// opened, is not the file read (`read` bytes, then its state `now`); empty
// when it is.
std::string ChangeOf(unsigned long long size, const timespec& changed, unsigned long long read,
                     const struct stat& now) {
  if (read < size)
    return "it shrank while it was read (" + Bytes(size) + " when it was opened, " + Bytes(read) + " read)";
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

std::unique_ptr<CorpusStream> CorpusStream::Open(const std::string& path, Encoding encoding, size_t piece_size,
                                                 int threads) {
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
  const bool in_parts = threads > 1 && stream->wide_ == WideForm::kNone && stream->size_ >= kSurveyInParts;
  if (in_parts ? stream->SurveyParts(encoding, threads) : stream->SurveyWhole(encoding)) stream->Rewind();
  return stream;
}

std::unique_ptr<CorpusStream> CorpusStream::OpenRange(const std::string& path, const CorpusStream& surveyed,
                                                      unsigned long long begin, unsigned long long end,
                                                      size_t piece_size) {
  if (surveyed.wide_ != WideForm::kNone || !surveyed.regular_ || begin > end || end > surveyed.size_) return nullptr;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return nullptr;
  std::unique_ptr<CorpusStream> stream(new CorpusStream(fd, piece_size < 4 ? 4 : piece_size));
  stream->size_ = surveyed.size_;
  stream->changed_ = surveyed.changed_;
  stream->regular_ = true;
  stream->survey_ = surveyed.survey_;
  stream->utf8_ = surveyed.utf8_;
  stream->begin_ = begin;
  stream->end_ = end;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return nullptr;
  if (static_cast<unsigned long long>(st.st_size) != stream->size_ || !SameTime(st.st_mtim, stream->changed_))
    stream->error_ = "it was changed while it was read";
  stream->Rewind();
  return stream;
}

// The survey of SurveyWhole, in parts on `threads` threads.
bool CorpusStream::SurveyParts(Encoding encoding, int threads) {
  const bool decode = encoding != Encoding::kCp1251;
  SurveyFindings found = SurveyInParts(fd_, size_, decode, threads, piece_size_);
  if (!found.error.empty()) {
    error_ = found.error;
    return false;
  }
  offset_ = found.read;
  struct stat now {};
  if (::fstat(fd_, &now) == 0 && static_cast<unsigned long long>(now.st_size) > size_) ++offset_;  // told as it grew
  if (!Unchanged()) return false;
  utf8_ = encoding == Encoding::kUtf8 ||
          (encoding == Encoding::kAuto && Utf8ByCounts(found.multibyte, found.invalid.count));
  survey_.was_cp1251 = !utf8_;
  survey_.wide = wide_;
  survey_.has_high_byte = utf8_ ? found.decoded_high : found.raw_high;
  if (utf8_) {
    survey_.first_unmappable_line = found.first_unmappable_line;
    survey_.invalid = found.invalid;
  }
  checkpoints_ = {{0, 0}};
  const std::vector<Checkpoint>& points = utf8_ ? found.as_utf8 : found.as_cp1251;
  checkpoints_.insert(checkpoints_.end(), points.begin(), points.end());
  text_size_ = utf8_ ? found.utf8_size : found.cp1251_size;
  return true;
}

bool CorpusStream::Unchanged() {
  struct stat now {};
  if (::fstat(fd_, &now) != 0) {
    error_ = std::strerror(errno);
    return false;
  }
  // A range read to its end is as good as the whole file read: the file is
  // what it was when it was surveyed.
  error_ = ChangeOf(size_, changed_, end_ <= size_ && offset_ == end_ ? size_ : offset_, now);
  return error_.empty();
}

CorpusStream::~CorpusStream() { ::close(fd_); }

bool CorpusStream::ReadPiece(std::string& raw) {
  if (!error_.empty()) {  // a failed read stays failed
    raw.clear();
    return false;
  }
  // A range stops at its end; the whole file is read on past its size, to
  // see it grow.
  const bool range = end_ <= size_;
  const size_t want = range ? static_cast<size_t>(std::min<unsigned long long>(piece_size_, end_ - offset_))
                            : piece_size_;
  raw.resize(want);
  size_t got = 0;
  while (got < want) {  // a whole piece, so that the byte-order mark is seen whole
    const ssize_t n = ::read(fd_, raw.data() + got, want - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error_ = std::strerror(errno);
      raw.clear();
      return false;
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
    offset_ += static_cast<unsigned long long>(n);
    if (!range && regular_ && offset_ > size_) break;  // growing: no need to read on
  }
  raw.resize(got);
  const bool at_end = range ? got < want || (want > 0 && offset_ == end_) : got < piece_size_ || offset_ > size_;
  if (regular_ && at_end && !Unchanged()) {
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
  std::vector<Checkpoint> as_utf8{{0, 0}}, as_cp1251{{0, 0}};
  unsigned long long utf8_size = 0, cp1251_size = 0;
  for (;;) {
    if (!ReadPiece(raw_)) return false;
    const bool end = Convert(raw_, first, wide);
    first = false;
    raw_high = raw_high || HasHighByte(raw_);
    cp1251_size += raw_.size();
    if (decode) {
      decoded.clear();
      decoder.Feed(raw_, end, decoded);
      decoded_high = decoded_high || HasHighByte(decoded);
      utf8_size += decoded.size();
    }
    if (end) break;
    as_cp1251.push_back({offset_, cp1251_size});
    if (decode) as_utf8.push_back({offset_ - decoder.Pending(), utf8_size});
  }
  utf8_ = encoding == Encoding::kUtf8 ||
          (encoding == Encoding::kAuto && Utf8ByCounts(decoder.Multibyte(), decoder.Invalid().count));
  survey_.was_cp1251 = !utf8_;
  if (wide_ == WideForm::kNone) checkpoints_ = std::move(utf8_ ? as_utf8 : as_cp1251);
  text_size_ = utf8_ ? utf8_size : cp1251_size;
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
  const off_t begin = static_cast<off_t>(begin_);
  if (::lseek(fd_, begin, SEEK_SET) != begin) {
    error_ = std::strerror(errno);
    return false;
  }
  offset_ = begin_;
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
  const bool end = Convert(raw_, !started_ && begin_ == 0, wide_decoder_);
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
