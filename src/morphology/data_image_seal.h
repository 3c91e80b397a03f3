// The seal of a data image (morphology.img.seal beside it): the image's
// checksum and its stamp (size, inode, modification and change times) as
// `vesk build-data` left it. While the image's stamp is the one sealed, the
// image is the file that was written and checked then (any write, rename
// or copy gives it another change time or inode; the seal is written once
// the file system's clock has moved past the image's change time, so that
// no later write can leave it as it was), so its checksum is not
// taken again at every start; otherwise, or when the seal is missing,
// damaged or names another checksum, the checksum is taken as it always
// is. Its arrays are checked at every start all the same.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "morphology/data_image_layout.h"

namespace vesk {

inline constexpr char kDataImageSealSuffix[] = ".seal";

// Writes the seal of the image at image_path, whose checksum is given, as
// the file is now (under a temporary name, then renamed). nullopt, or why
// it was not written.
std::optional<std::string> WriteDataImageSeal(const std::string& image_path, uint64_t checksum);

// Whether the seal beside the image at image_path vouches for an image of
// that checksum whose file has that stamp.
bool DataImageSealVouches(const std::string& image_path, uint64_t checksum, const image_layout::Stamp& stamp);

}  // namespace vesk
