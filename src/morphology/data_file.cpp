/*
 * Loads whole data files into memory and writes them out, reporting file errors as values. A read
 * ends one of three ways: a missing file and an unusable one go to separate lists of the notes,
 * and a readable one is returned. Without notes the caller learns only that nothing came back.
 * Warnings about damaged lines pass through an object that caps them and adds the remainder when
 * it is destroyed.
 */
#include "morphology/data_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

#include "base/memory_budget.h"
#include "base/read_all.h"

namespace vesk {

namespace {

enum class ReadStatus { kRead, kMissing, kUnusable };

const char* KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

// Reads the whole of a regular file. The open does not block, so a FIFO is
// refused at once instead of waited for; a device is never read.
ReadStatus ReadRegular(const std::string& path, std::string& bytes, std::string& reason) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  // Closes the descriptor on every way out; a failed open leaves -1, which is skipped.
  struct Closer {
    int fd;
    ~Closer() {
      if (fd >= 0) ::close(fd);
    }
  } closer{fd};
  if (fd < 0) {
    // ENOTDIR means a parent in the path is no directory, so the file counts as missing too.
    if (errno == ENOENT || errno == ENOTDIR) return ReadStatus::kMissing;
    reason = std::string("cannot open: ") + std::strerror(errno);
    return ReadStatus::kUnusable;
  }
  struct stat st {};
  ReadStatus status = ReadStatus::kRead;
  // Checks the opened descriptor, not the path, so the kind tested is that of the very file read.
  if (::fstat(fd, &st) != 0) {
    reason = std::string("cannot read: ") + std::strerror(errno);
    status = ReadStatus::kUnusable;
  } else if (!S_ISREG(st.st_mode)) {
    reason = std::string("not a regular file (") + KindOf(st.st_mode) + ")";
    status = ReadStatus::kUnusable;
  } else {
    bytes.clear();
    memory_budget::Grow(static_cast<uint64_t>(st.st_size));  // before the memory is taken
    bytes.reserve(static_cast<size_t>(st.st_size));
    if (const int error = ReadToEnd(fd, bytes)) {
      reason = std::string("cannot read: ") + std::strerror(error);
      status = ReadStatus::kUnusable;
    }
  }
  return status;
}

}  // namespace

// The notes must outlive this object: with kShown + 3 lines added, the last warning reads "3 more
// damaged lines".
DamagedLines::~DamagedLines() {
  if (notes_ && count_ > kShown)
    notes_->warnings.push_back({path_, 0, std::to_string(count_ - kShown) + " more damaged lines"});
}

void DamagedLines::Add(int line, std::string text) {
  if (notes_ && ++count_ <= kShown) notes_->warnings.push_back({path_, line, std::move(text)});
}

std::optional<std::string> ReadDataFile(const std::string& path) { return ReadDataFile(path, nullptr); }

std::optional<std::string> ReadDataFile(const std::string& path, DataNotes* notes) {
  std::string bytes, reason;
  switch (ReadRegular(path, bytes, reason)) {
    case ReadStatus::kMissing:
      if (notes) notes->missing.push_back(path);
      return std::nullopt;
    case ReadStatus::kUnusable:
      if (notes) notes->errors.push_back({path, 0, reason});
      return std::nullopt;
    case ReadStatus::kRead: break;
  }
  // A blank file is still returned as read, not as a failure.
  if (notes && bytes.find_first_not_of(" \t\r\n") == std::string::npos)
    notes->warnings.push_back({path, 0, "the file is empty; its table is empty"});
  return bytes;
}

std::optional<std::string> WriteDataFile(const std::string& path, std::string_view bytes) {
  // Truncation happens at open, so a later failure leaves the old contents lost.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
  if (fd < 0) return std::string("cannot open: ") + std::strerror(errno);
  std::optional<std::string> failure;
  // A write may take only part of the bytes, so the loop resumes at done; a zero return becomes
  // EIO instead of looping forever.
  for (size_t done = 0; done < bytes.size() && !failure;) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) failure = std::string("cannot write: ") + std::strerror(n < 0 ? errno : EIO);
    else done += static_cast<size_t>(n);
  }
  // A close error counts as failure, but never replaces an earlier one.
  if (::close(fd) != 0 && !failure) failure = std::string("cannot close: ") + std::strerror(errno);
  return failure;
}

bool IsDigits(std::string_view field) {
  return !field.empty() && field.find_first_not_of("0123456789") == std::string_view::npos;
}

// An empty directory stays empty, so joining "" and "a.txt" gives "a.txt", not "/a.txt".
std::string DirWithSlash(std::string dir) {
  if (!dir.empty() && dir.back() != '/') dir += '/';
  return dir;
}

std::string JoinDataPath(const std::string& dir, const std::string& name) { return DirWithSlash(dir) + name; }

}  // namespace vesk
