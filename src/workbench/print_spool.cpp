/*
 * Keeps lines as length-prefixed records in a file, with one buffer serving first for writing and
 * then for reading. Add gathers records and Flush writes them out; Rewind flushes the rest, seeks
 * to the start and switches to reading, after which Next cuts lines out of what Fill reads ahead.
 * Open must come first, and after a successful Rewind, Add ignores further lines. The first error
 * is kept, and from then on Add, Rewind and Next do nothing.
 */
#include "workbench/print_spool.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace vesk::workbench {

// A line is its length (8 bytes, little-endian) and its bytes.
namespace {

constexpr size_t kLengthBytes = 8;

// Low byte first: a length of 300 becomes 2C 01 and six zero bytes.
void PutLength(std::string& out, uint64_t length) {
  for (size_t i = 0; i < kLengthBytes; ++i) out += static_cast<char>((length >> (8 * i)) & 0xFF);
}

uint64_t GetLength(const char* in) {
  uint64_t length = 0;
  for (size_t i = 0; i < kLengthBytes; ++i) length |= static_cast<uint64_t>(static_cast<unsigned char>(in[i])) << (8 * i);
  return length;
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
  // mkostemp writes the chosen name over the X's, so it needs a writable copy ending in a null
  // byte.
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
    if (n <= 0) {
      Fail(n < 0 ? errno : EIO, "cannot write");
      break;
    }
    done += static_cast<size_t>(n);
  }
  buffer_.clear();
  return !error_;
}

void PrintSpool::Add(std::string_view line) {
  if (error_ || fd_ < 0 || reading_) return;
  PutLength(buffer_, line.size());
  buffer_.append(line);
  ++lines_;
  if (buffer_.size() >= kBuffer) Flush();
}

bool PrintSpool::Rewind() {
  if (error_ || fd_ < 0) return false;
  // When already reading, the buffer holds bytes read ahead, which must not be written to the file
  // again.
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
  // Drops the bytes already consumed, so the size of the buffer is again the count of unread
  // bytes.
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

bool PrintSpool::Next(std::string& line) {
  if (error_ || !reading_) return false;
  if (buffer_.size() - read_pos_ < kLengthBytes && !Fill(kLengthBytes)) return false;
  const uint64_t length = GetLength(buffer_.data() + read_pos_);
  // A 5-byte line needs 13 unread bytes. Fill may move read_pos_ back to 0, so the lines below use
  // its current value.
  if (buffer_.size() - read_pos_ < kLengthBytes + length && !Fill(kLengthBytes + length)) return false;
  line.assign(buffer_, read_pos_ + kLengthBytes, length);
  read_pos_ += kLengthBytes + length;
  return true;
}

}  // namespace vesk::workbench
