#include "morphology/data_image_seal.h"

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

uint64_t OwnHash(const Seal& seal) {
  return ContentHash({reinterpret_cast<const char*>(&seal), offsetof(Seal, own)});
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
  std::optional<std::string> failure =
      WriteDataFile(temporary, std::string_view(reinterpret_cast<const char*>(&seal), sizeof seal));
  if (!failure && std::rename(temporary.c_str(), path.c_str()) != 0)
    failure = "cannot rename " + temporary + ": " + std::strerror(errno);
  if (failure) std::remove(temporary.c_str());
  return failure;
}

bool DataImageSealVouches(const std::string& image_path, uint64_t checksum, const Stamp& stamp) {
  const std::optional<std::string> bytes = ReadDataFile(image_path + kDataImageSealSuffix);
  Seal seal;
  if (!bytes || bytes->size() != sizeof seal || stamp == Stamp{}) return false;
  std::memcpy(&seal, bytes->data(), sizeof seal);
  return std::memcmp(seal.magic, kSealMagic, sizeof kSealMagic) == 0 && seal.own == OwnHash(seal) &&
         seal.checksum == checksum && seal.stamp == stamp;
}

}  // namespace vesk
