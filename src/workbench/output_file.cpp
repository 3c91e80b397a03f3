#include "workbench/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vesk::workbench {

std::string SystemReason(int error_number) { return std::strerror(error_number); }

namespace {

// The length of the next write: the whole lines that fit in a block, or the
// first line alone when it is longer than a block.
size_t BlockEnd(std::string_view text) {
  if (text.size() <= OutputFile::kBlock) return text.size();
  const size_t last = text.substr(0, OutputFile::kBlock).rfind('\n');
  if (last != std::string_view::npos) return last + 1;
  const size_t first = text.find('\n');
  return first == std::string_view::npos ? text.size() : first + 1;
}

}  // namespace

OutputFile::~OutputFile() {
  if (fd_ >= 0 && owned_) ::close(fd_);
}

void OutputFile::Fail(int error_number, const char* doing) {
  if (!error_) error_ = OutputError{name_, std::string(doing) + ": " + SystemReason(error_number)};
}

bool OutputFile::OpenForAppend(const std::string& path) {
  name_ = path;
  // Non-blocking only for the open: a FIFO nobody reads fails at once.
  fd_ = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
  if (fd_ < 0) {
    Fail(errno, "cannot open");
    return false;
  }
  owned_ = true;
  const int flags = ::fcntl(fd_, F_GETFL);
  if (flags >= 0) ::fcntl(fd_, F_SETFL, flags & ~O_NONBLOCK);
  return true;
}

void OutputFile::Borrow(int fd, std::string name) {
  fd_ = fd;
  owned_ = false;
  name_ = std::move(name);
}

// A write that stopped short (a full disk, a file size limit) may have left
// the start of a line at the end of the file. When nothing was appended
// after it, the file is cut back to the end of the last whole line.
void OutputFile::TakeBackTornLine(size_t written, std::string_view block) {
  if (written == 0 || !owned_) return;
  const size_t last_end = block.substr(0, written).rfind('\n');
  const size_t keep = last_end == std::string_view::npos ? 0 : last_end + 1;
  if (keep == written) return;
  struct stat st {};
  const off_t end = ::lseek(fd_, 0, SEEK_CUR);
  if (end < 0 || ::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size != end) return;
  if (::ftruncate(fd_, end - static_cast<off_t>(written - keep)) != 0) return;  // best effort
}

bool OutputFile::WriteBlock(std::string_view block) {
  size_t done = 0;
  while (done < block.size()) {
    const ssize_t n = ::write(fd_, block.data() + done, block.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      Fail(n < 0 ? errno : EIO, "cannot write");
      TakeBackTornLine(done, block);
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

bool OutputFile::WriteLines(std::string_view text) {
  if (error_) return false;
  if (fd_ < 0) {
    Fail(EBADF, "cannot write");
    return false;
  }
  while (!text.empty()) {
    if (!WriteBlock(text.substr(0, BlockEnd(text)))) return false;
    text.remove_prefix(BlockEnd(text));
  }
  return true;
}

bool OutputFile::Close() {
  if (fd_ >= 0 && owned_ && ::close(fd_) != 0) Fail(errno, "cannot close");
  fd_ = -1;
  return !error_;
}

bool LineWriter::Add(std::string_view line) {
  if (pending_.size() + line.size() > OutputFile::kBlock && !Flush()) return false;
  if (line.size() > OutputFile::kBlock) return file_.WriteLines(line);  // a long line goes out as it is
  pending_.append(line);
  return !file_.Failed();
}

bool LineWriter::Flush() {
  const bool ok = pending_.empty() || file_.WriteLines(pending_);
  pending_.clear();
  return ok && !file_.Failed();
}

std::optional<OutputError> AppendLines(const std::string& path, std::string_view lines) {
  OutputFile file;
  if (file.OpenForAppend(path)) file.WriteLines(lines);
  file.Close();
  return file.Error();
}

namespace {

const char* KindOf(mode_t mode) {
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a file";
}

std::optional<OutputError> Problem(const std::string& path, const std::string& reason) {
  return OutputError{path, reason};
}

}  // namespace

std::optional<OutputError> PrepareOutputFolder(const std::string& out_dir, const std::vector<std::string>& names) {
  std::string folder = out_dir.empty() ? "." : out_dir;
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0) {
    if (errno != ENOENT) return Problem(folder, "cannot use the output folder: " + SystemReason(errno));
    if (::mkdir(folder.c_str(), 0777) == 0) return std::nullopt;
    // Another run sharing the folder may have made it meanwhile: then it is
    // checked as one that was there.
    if (errno != EEXIST || ::stat(folder.c_str(), &st) != 0)
      return Problem(folder, "cannot create the output folder: " + SystemReason(errno));
  }
  if (!S_ISDIR(st.st_mode)) return Problem(folder, "the output folder is not a folder");
  if (::access(folder.c_str(), W_OK | X_OK) != 0)
    return Problem(folder, "cannot write in the output folder: " + SystemReason(errno));
  for (const std::string& name : names) {
    const std::string path = out_dir + name;
    if (::stat(path.c_str(), &st) != 0) continue;  // created when first written
    if (S_ISDIR(st.st_mode)) return Problem(path, "cannot write: " + SystemReason(EISDIR));
    // A FIFO would hold the run or take what it writes away; a device
    // (/dev/full, /dev/null) would lose it: an output is a regular file.
    if (!S_ISREG(st.st_mode))
      return Problem(path, std::string("cannot write: not a regular file (") + KindOf(st.st_mode) + ")");
    if (::access(path.c_str(), W_OK) != 0) return Problem(path, "cannot write: " + SystemReason(errno));
  }
  return std::nullopt;
}

}  // namespace vesk::workbench
