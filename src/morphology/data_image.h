// The binary image of a data directory's morphology (morphology.img):
// everything the analysis of a word reads, as parsing main.dic and end.mdl
// and building the index make it: the stem index, the runs of equal
// stems, the index of the models' endings, the tables of the readings
// (reading_tables.h: per entry its model, type number and normal form, per
// model entry its ending and type number, the type names, the
// characteristics of every pair of types), and what the records of the
// dictionary and the models hold beyond those tables (the size of each
// stem, the form of each model entry, the first entry of each ending of a
// model). A command that needs the morphology maps the
// image instead of parsing the text files and building the index, and
// reads it where it lies: nothing is copied at the start; the dictionary
// entries and the models as records of their own (CMorfology::Dic(),
// Models()) are made from it the first time something asks for them.
// `vesk build-data` writes it after the text files.
//
// The file: a header (magic, format version, byte order, the file's
// length, a checksum of everything after the checksum field (taken page by
// page of a megabyte, so that a few threads verify it beside the checks
// of the arrays), the size, a
// content hash and a stamp (size, modification and change times, inode)
// of main.dic and of end.mdl as the image was made from them, and the
// content hash of the types.chn the characteristics were worked out with),
// a table of sections, then the sections: arrays of numbers and pools of
// bytes. One format version covers the whole layout. The image is used
// only when main.dic and end.mdl are those it names: a file whose stamp is
// as recorded is taken to be so (any write moves its change time, whatever
// its modification time is set to); otherwise its content hash decides, so
// that a copied data directory keeps its image.
// Nothing read from the image is trusted before it is checked: its length
// against the file, the checksum (unless the image's seal vouches for the
// file as written: data_image_seal.h), each section against the file,
// every offset and number against the arrays it points into.
//
// types.chn is small and always read as text: when the process's type
// table is not the one the image's characteristics were worked out with,
// they are worked out again from the image's dictionary and models. An
// image is made only of text files that load without any note (damaged
// lines, an empty file), so that an image never hides a warning the text
// files would give.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "morphology/morfology.h"

namespace vesk {

inline constexpr char kDataImageName[] = "morphology.img";
inline constexpr uint32_t kDataImageVersion = 4;

class DataImage {
 public:
  enum class Verdict {
    kLoaded,        // the morphology holds what the image holds
    kMissing,       // there is no image
    kDamaged,       // not an image, cut short, a checksum that fails, arrays that do not hold together
    kOtherVersion,  // an image of another format version
    kStale,         // made from other text files than those there now
  };
  struct Outcome {
    Verdict verdict = Verdict::kMissing;
    std::string problem;          // why the image was not used
    bool checksum_taken = false;  // false when the image's seal vouched for it (data_image_seal.h)
  };

  // Why an image was not written.
  enum class WriteFailure {
    kTextFiles,   // main.dic or end.mdl missing, empty or with damaged lines
    kUnreadable,  // main.dic or end.mdl cannot be read (a directory, a FIFO, a device)
    kWrite,       // the image could not be written
  };

  // Writes the image of the data directory's main.dic and end.mdl (under
  // a temporary name, then renamed over the old one). nullopt, or why it
  // was not written (an unreadable text file named with the system's
  // reason); failure (when given) tells which kind of failure it was.
  static std::optional<std::string> WriteFor(const std::string& data_dir, WriteFailure* failure = nullptr);

  // The image of a morphology parsed from the given bytes of main.dic and
  // end.mdl (with no user dictionary).
  static std::string Make(const CMorfology& morfology, std::string_view dic_bytes, std::string_view model_bytes);

  // Loads the image at path into a morphology under construction when it
  // is sound and was made from the text files at model_path and dic_path as
  // they are (their stamps, else their hashes). Anything but kLoaded
  // leaves the morphology's dictionary, models and index empty. The image
  // stays mapped while the morphology lives: its tables are read there.
  static Outcome Load(const std::string& path, const std::string& model_path, const std::string& dic_path,
                      CMorfology& morfology);

  // Sets the checksum of an image to its bytes as they are: for tests and
  // fuzzing that change an image and want its arrays checked.
  static void Reseal(std::string& image);

 private:
  // The index and the runs read the image where it lies: holder keeps it.
  // vouched tells whether the image's seal vouches for an image of the
  // given checksum, whose own is then not taken.
  static Outcome LoadBytes(std::shared_ptr<const void> holder, std::string_view image,
                           const std::function<bool(uint64_t)>& vouched, const std::string& model_path,
                           const std::string& dic_path, CMorfology& morfology);
};

}  // namespace vesk
