/*
 * Loads whole inputs into memory, empties a file and decides which folders a run uses. Sizes are
 * reported to memory_budget before the bytes are stored. The data folder is sought in order: the
 * option, the environment, then folders placed relative to the executable. Folder results are
 * prefixes to which a file name can be appended directly.
 */
#include "workbench/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "base/memory_budget.h"
#include "base/read_all.h"
#include "morphology/data_file.h"
#include "workbench/encoding.h"

namespace vesk::workbench {

std::optional<std::string> ReadFileBytes(const std::string& path) {
  struct stat st {};
  // Directories are refused here because open() with O_RDONLY succeeds on them.
  if (::stat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return std::nullopt;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return std::nullopt;
  // Closes the descriptor on every way out, an exception from the allocation below included.
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  std::string bytes;
  // Asked again of the open file, since the path may name another one by now. The size only serves
  // to reserve room, and only a regular file has a useful one; ReadToEnd settles the content.
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    memory_budget::Grow(static_cast<uint64_t>(st.st_size));
    bytes.reserve(static_cast<size_t>(st.st_size));
  }
  if (ReadToEnd(fd, bytes) != 0) return std::nullopt;
  return bytes;
}

std::string ReadStdinBytes() {
  std::string bytes;
  char chunk[1 << 16];
  size_t n;
  // The length of standard input is not known ahead, so it is taken in pieces of up to 64 KiB,
  // each reported before it is appended.
  while ((n = std::fread(chunk, 1, sizeof chunk, stdin)) > 0) {
    memory_budget::Grow(n);
    bytes.append(chunk, n);
  }
  return bytes;
}

namespace {

std::string ExecutableDir() {
  char buf[4096];
  ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return "./";
  // readlink writes no terminating zero, so the length must come from n.
  std::string path(buf, static_cast<size_t>(n));
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? "./" : path.substr(0, slash + 1);
}

bool IsDirectory(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

std::string DefaultDataDir(const std::string& exe_dir) {
  const std::string beside = exe_dir + "data/";
  if (IsDirectory(beside)) return beside;
  // The ".." is resolved on the text alone: /usr/bin/ gives /usr/share/vesk/data/.
  const std::filesystem::path installed = (std::filesystem::path(exe_dir) / "../share/vesk/data/").lexically_normal();
  if (IsDirectory(installed.string())) return DirWithSlash(installed.string());
  return beside;
}

// An empty option or variable counts as not given. DataDirNamed repeats these tests and must
// change together with them.
std::string ResolveDataDir(const std::optional<std::string>& option) {
  if (option && !option->empty()) return DirWithSlash(*option);
  if (const char* env = std::getenv("VESK_DATA"); env != nullptr && *env != '\0') return DirWithSlash(env);
  return DefaultDataDir(ExecutableDir());
}

bool DataDirNamed(const std::optional<std::string>& option) {
  if (option && !option->empty()) return true;
  const char* env = std::getenv("VESK_DATA");
  return env != nullptr && *env != '\0';
}

std::string ResolveOutDir(const std::optional<std::string>& option) {
  if (option && !option->empty()) return DirWithSlash(*option);
  return "";
}

void EmptyFile(const std::string& path) {
  // O_NONBLOCK makes the open fail at once on a FIFO without a reader.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
  if (fd >= 0) ::close(fd);  // failure ignored
}

}  // namespace vesk::workbench
