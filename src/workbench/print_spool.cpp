/*
 * Keeps lines as length-prefixed records in a temporary file and reads them back in order. A
 * PrintSpool first writes, with Add filling a buffer that Flush empties into the file; Rewind then
 * switches it to reading, where the same buffer holds bytes read ahead. A SpoolSection reads a
 * marked range with pread at its own offset, so the file position used for writing does not move.
 * In both classes the first error is kept and ends further work.
 */
#include "workbench/print_spool.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <vector>

namespace vesk::workbench {

// A line is its length (8 bytes, little-endian), its sentence (4 bytes,
// little-endian) and its bytes.
namespace {

constexpr size_t kLengthBytes = 8;
constexpr size_t kSentenceBytes = 4;
// Where each record's text starts: the line "ab" takes 12 + 2 = 14 bytes.
constexpr size_t kHeadBytes = kLengthBytes + kSentenceBytes;

// Lowest byte first on any machine: 300 in 4 bytes becomes 2C 01 00 00. `bytes` must not exceed 8,
// the width of the number.
void PutNumber(std::string& out, uint64_t number, size_t bytes) {
  for (size_t i = 0; i < bytes; ++i) out += static_cast<char>((number >> (8 * i)) & 0xFF);
}

uint64_t GetNumber(const char* in, size_t bytes) {
  uint64_t number = 0;
  // Without the step through unsigned char, a byte of 0x80 or more could be sign-extended and set
  // all the higher bits.
  for (size_t i = 0; i < bytes; ++i) number |= static_cast<uint64_t>(static_cast<unsigned char>(in[i])) << (8 * i);
  return number;
}

}  // namespace

PrintSpool::~PrintSpool() {
  if (fd_ >= 0) ::close(fd_);
}

void PrintSpool::Fail(int error_number, const char* doing) {
  if (!error_) error_ = OutputError{name_, std::string(doing) + " the print spool: " + SystemReason(error_number)};
}

std::optional<OutputError> PrintSpool::Open(const std::string& folder) {
  std::string pattern = (folder.empty() ? "./" : folder) + ".vesk-print-XXXXXX";
  // mkostemp overwrites the X's in place, so it needs a writable, null-terminated copy.
  std::vector<char> path(pattern.begin(), pattern.end());
  path.push_back('\0');
  name_ = pattern;
  fd_ = ::mkostemp(path.data(), O_CLOEXEC);
  if (fd_ < 0) {
    Fail(errno, "cannot make");
    return error_;
  }
  name_.assign(path.data());
  ::unlink(path.data());  // nameless from now on: gone with the run
  return std::nullopt;
}

bool PrintSpool::Flush() {
  size_t done = 0;
  while (done < buffer_.size()) {
    const ssize_t n = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
    if (n < 0 && errno == EINTR) continue;
    // A write of 0 bytes is treated as an I/O error, so the loop cannot spin without progress.
    if (n <= 0) {
      Fail(n < 0 ? errno : EIO, "cannot write");
      break;
    }
    done += static_cast<size_t>(n);
  }
  // Counts what reached the file even when a later write failed.
  written_ += done;
  buffer_.clear();
  return !error_;
}

void PrintSpool::Add(std::string_view line, int32_t sentence) {
  // Lines are ignored once reading has begun, because the buffer then holds read-ahead data.
  if (error_ || fd_ < 0 || reading_) return;
  PutNumber(buffer_, line.size(), kLengthBytes);
  PutNumber(buffer_, static_cast<uint32_t>(sentence), kSentenceBytes);
  buffer_.append(line);
  ++lines_;
  if (buffer_.size() >= kBuffer) Flush();
}

bool PrintSpool::Rewind() {
  if (error_ || fd_ < 0) return false;
  // A second Rewind must not flush: the buffer then holds bytes read from the file, which would be
  // written to it again.
  if (!reading_ && !Flush()) return false;
  if (::lseek(fd_, 0, SEEK_SET) != 0) {
    Fail(errno, "cannot read");
    return false;
  }
  buffer_.clear();
  read_pos_ = 0;
  reading_ = true;
  at_end_ = false;
  return true;
}

// Makes at least `needed` unread bytes available; false at the end of the
// file or on a failure.
bool PrintSpool::Fill(size_t needed) {
  // Drops the consumed bytes so that the buffer size counts unread bytes alone. This shifts the
  // data, so callers must use `read_pos_` afresh afterwards.
  if (read_pos_ > 0) {
    buffer_.erase(0, read_pos_);
    read_pos_ = 0;
  }
  char chunk[kBuffer];
  while (buffer_.size() < needed && !at_end_) {
    const ssize_t n = ::read(fd_, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      Fail(errno, "cannot read");
      return false;
    }
    if (n == 0) at_end_ = true;
    buffer_.append(chunk, static_cast<size_t>(n));
  }
  return buffer_.size() >= needed;
}

bool PrintSpool::Next(std::string& line, int32_t* sentence) {
  if (error_ || !reading_) return false;
  if (buffer_.size() - read_pos_ < kHeadBytes && !Fill(kHeadBytes)) return false;
  const uint64_t length = GetNumber(buffer_.data() + read_pos_, kLengthBytes);
  if (sentence)
    *sentence = static_cast<int32_t>(
        static_cast<uint32_t>(GetNumber(buffer_.data() + read_pos_ + kLengthBytes, kSentenceBytes)));
  // The header stays in the buffer until the whole record is there, so `read_pos_` still points at
  // its start after a Fill.
  if (buffer_.size() - read_pos_ < kHeadBytes + length && !Fill(kHeadBytes + length)) return false;
  line.assign(buffer_, read_pos_ + kHeadBytes, length);
  read_pos_ += kHeadBytes + length;
  return true;
}

// The flush makes the marked bytes visible to a SpoolSection. Lines of 3 and 5 bytes in a new
// spool give marks 0, 15 and 32.
uint64_t PrintSpool::Mark() {
  if (!reading_ && fd_ >= 0 && !error_) Flush();
  return written_;
}

// Borrows the spool's descriptor and refers to its name, so the spool must outlive the section.
// Both bounds must be marks, or a header would be read from the middle of a record.
SpoolSection::SpoolSection(const PrintSpool& spool, uint64_t begin, uint64_t end)
    : fd_(spool.fd_), name_(spool.name_), at_(begin), end_(end) {}

// Makes at least `needed` unread bytes available from the section; false
// at its end or on a failure.
bool SpoolSection::Fill(size_t needed) {
  if (read_pos_ > 0) {
    buffer_.erase(0, read_pos_);
    read_pos_ = 0;
  }
  char chunk[PrintSpool::kBuffer];
  while (buffer_.size() < needed && at_ < end_) {
    // Capped at the end mark, so bytes of later lines are never read.
    const size_t want = static_cast<size_t>(std::min<uint64_t>(sizeof chunk, end_ - at_));
    const ssize_t n = ::pread(fd_, chunk, want, static_cast<off_t>(at_));
    if (n < 0 && errno == EINTR) continue;
    // The end of the file before the end mark is an error here, since the marked bytes should
    // already be written.
    if (n <= 0) {
      if (!error_) error_ = OutputError{name_, "cannot read the print spool: " + SystemReason(n < 0 ? errno : EIO)};
      return false;
    }
    at_ += static_cast<uint64_t>(n);
    buffer_.append(chunk, static_cast<size_t>(n));
  }
  return buffer_.size() >= needed;
}

bool SpoolSection::Next(std::string& line) {
  if (error_ || fd_ < 0) return false;
  if (buffer_.size() - read_pos_ < kHeadBytes && !Fill(kHeadBytes)) return false;
  const uint64_t length = GetNumber(buffer_.data() + read_pos_, kLengthBytes);
  if (buffer_.size() - read_pos_ < kHeadBytes + length && !Fill(kHeadBytes + length)) return false;
  line.assign(buffer_, read_pos_ + kHeadBytes, length);
  read_pos_ += kHeadBytes + length;
  return true;
}

}  // namespace vesk::workbench
