#include "morphology/data_image_seal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "morphology/content_hash.h"
#include "morphology/data_file.h"

namespace vesk {

using namespace image_layout;

namespace {

constexpr char kSealMagic[8] = {'V', 'E', 'S', 'K', '-', 'S', 'E', 'L'};

struct Seal {
  char magic[8];
  uint64_t checksum;  // the image's
  Stamp stamp;        // the image's file
  uint64_t own;       // ContentHash of the fields before it
};
static_assert(std::is_trivially_copyable_v<Seal>);

uint64_t OwnHash(const Seal& seal) { return ContentHash({reinterpret_cast<const char*>(&seal), offsetof(Seal, own)}); }

bool Later(const struct timespec& a, int64_t sec, int64_t nsec) {
  return a.tv_sec > sec || (a.tv_sec == sec && a.tv_nsec > nsec);
}

// Writes the seal at path with a modification time later than the image's
// change time: the file system's clock moves in steps (of a few
// milliseconds, or of seconds), and a write to the image within the step
// of its stamp would leave the stamp as it was. Once the seal's time is
// later, any later write gives the image a later change time. Gives up
// (nothing written) when the clock does not move within a few seconds.
std::optional<std::string> WriteLater(const std::string& path, const Seal& seal) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return "cannot create " + path + ": " + std::strerror(errno);
  std::optional<std::string> failure;
  if (::write(fd, &seal, sizeof seal) != static_cast<ssize_t>(sizeof seal))
    failure = "cannot write " + path + ": " + std::strerror(errno);
  struct stat st {};
  for (int wait = 0; !failure; ++wait) {
    if (::fstat(fd, &st) != 0) failure = "cannot read " + path + ": " + std::strerror(errno);
    else if (Later(st.st_mtim, seal.stamp.ctime_sec, seal.stamp.ctime_nsec)) break;
    else if (wait == 3000) failure = "the clock of " + path + " does not move";
    else {
      ::usleep(1000);
      ::futimens(fd, nullptr);  // now
    }
  }
  if (::close(fd) != 0 && !failure) failure = "cannot close " + path + ": " + std::strerror(errno);
  return failure;
}

}  // namespace

std::optional<std::string> WriteDataImageSeal(const std::string& image_path, uint64_t checksum) {
  Seal seal;
  std::memset(&seal, 0, sizeof seal);
  std::memcpy(seal.magic, kSealMagic, sizeof kSealMagic);
  seal.checksum = checksum;
  seal.stamp = StampOf(image_path);
  if (seal.stamp == Stamp{}) return "cannot read " + image_path;
  seal.own = OwnHash(seal);
  const std::string path = image_path + kDataImageSealSuffix, temporary = path + ".tmp";
  std::optional<std::string> failure = WriteLater(temporary, seal);
  if (!failure && std::rename(temporary.c_str(), path.c_str()) != 0)
    failure = "cannot rename " + temporary + ": " + std::strerror(errno);
  if (failure) std::remove(temporary.c_str());
  return failure;
}

// The seal's own time must be later than the image's change time (as
// WriteLater makes it), else a write in the same step of the clock could
// have left the image's stamp as it was.
bool DataImageSealVouches(const std::string& image_path, uint64_t checksum, const Stamp& stamp) {
  const std::string path = image_path + kDataImageSealSuffix;
  const std::optional<std::string> bytes = ReadDataFile(path);
  Seal seal;
  if (!bytes || bytes->size() != sizeof seal || stamp == Stamp{}) return false;
  std::memcpy(&seal, bytes->data(), sizeof seal);
  const Stamp own = StampOf(path);
  const bool later = own.mtime_sec > stamp.ctime_sec ||
                     (own.mtime_sec == stamp.ctime_sec && own.mtime_nsec > stamp.ctime_nsec);
  return std::memcmp(seal.magic, kSealMagic, sizeof kSealMagic) == 0 && seal.own == OwnHash(seal) &&
         seal.checksum == checksum && seal.stamp == stamp && later;
}

}  // namespace vesk
