// A fast 64-bit hash of bytes, the same on every machine: the data image's
// checksum and its record of the text files it was made from. Not meant to
// withstand a deliberate collision, only to notice any change made by
// accident or by hand.
// Internal to the morphology.
#pragma once

#include <cstdint>
#include <string_view>

namespace vesk {

uint64_t ContentHash(std::string_view bytes);

}  // namespace vesk
