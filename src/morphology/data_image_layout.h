// The layout of the data image (data_image.h), shared by what writes it
// and what reads it: the header, the sections, the records, the checksum
// by pages and the readers of sections whose bounds are checked.
#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <future>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <utility>
#include <vector>

#include "morphology/content_hash.h"

namespace vesk::image_layout {

inline constexpr char kMagic[8] = {'V', 'E', 'S', 'K', '-', 'I', 'M', 'G'};
inline constexpr uint32_t kByteOrder = 0x01020304;

// What the readings take of an entry or a model entry (its model, type,
// ending, normal form) is in the tables of the readings once; the records
// of the dictionary and the models hold only the rest.
enum Section {
  kDic,
  kModels,
  kEndings,
  kFirsts,  // the records
  kNodes,
  kChars,
  kStarts,
  kChildren,  // the stem index
  kRuns,
  kTables,
  kSlots,
  kPairs,
  kKeys,  // the runs of equal stems
  kEntryModels,
  kDicTypes,
  kModelStarts,
  kEndTypes,
  kLemmas,  // the tables of the readings
  kLemmaStarts,
  kPairGrams,
  kGrams,
  kDicTypeNames,
  kModelEndings,
  kModelEndingBytes,
  kEndTypeNames,
  kEndingLengths,
  kEndingSlots,
  kEndingKeys,
  kEndingBytes,  // the index of the models' endings
  kPool,         // the type names
  kSectionCount
};

// What the image knows of a text file without reading it: when all of it
// is as it was, the file is taken to be the one the image was made from
// (its change time moves with any write, whatever its modification time
// is set to); otherwise its content hash decides.
struct Stamp {
  uint64_t size, inode;
  int64_t mtime_sec, mtime_nsec, ctime_sec, ctime_nsec;
  bool operator==(const Stamp&) const = default;
};

// The magic and the version stay where they are in every format version.
struct Header {
  char magic[8];
  uint32_t version;
  uint32_t byte_order;
  uint64_t file_size;
  uint64_t checksum;  // ContentHash of every byte after this field
  uint64_t dic_size, dic_hash, model_size, model_hash;
  Stamp dic_stamp, model_stamp;  // all zero: none taken (the hash decides)
  uint64_t types_hash;           // of the types.chn the characteristics of the pairs were worked out with
  uint64_t section_count;
  struct Span {
    uint64_t offset, size;  // in bytes, from the start of the file
  } sections[kSectionCount];
};
static_assert(std::is_trivially_copyable_v<Header>);
static_assert(sizeof(std::pair<int, int>) == 8 && alignof(std::pair<int, int>) == 4);
inline constexpr size_t kSealed = offsetof(Header, checksum) + sizeof(uint64_t);

struct Text {  // a piece of the pool
  uint32_t begin, size;
};
struct DicRecord {
  uint32_t stem_size;  // its stem is the start of its normal form
};
struct ModelRecord {
  uint32_t distinct_first, distinct_count;  // the first entry of each of its endings, in kFirsts
};
struct EndingRecord {  // one per model entry, in the order of the tables of the readings
  int32_t form;
};
struct PairRecord {
  int32_t entry, first;
};

// The checksum of an image: the content hash of the content hashes of its
// sealed bytes (all after the checksum field) page by page, so that the
// pages can be hashed on several threads at once.
inline constexpr size_t kSealPage = size_t{1} << 20;

inline uint64_t PageHash(std::string_view sealed, size_t page) {
  return ContentHash(sealed.substr(page * kSealPage, kSealPage));
}

inline uint64_t SealOf(const std::vector<uint64_t>& pages) {
  return ContentHash({reinterpret_cast<const char*>(pages.data()), pages.size() * sizeof(uint64_t)});
}

// The pages of an image hashed by a few threads (at once when no thread
// can be had), to be compared with its checksum once they are done.
class SealCheck {
 public:
  static constexpr size_t kThreads = 3;
  explicit SealCheck(std::string_view sealed) : sealed_(sealed), pages_((sealed.size() + kSealPage - 1) / kSealPage) {
    for (size_t t = 0; t < kThreads; ++t) {
      auto hash = [this, t] {
        for (size_t page = t; page < pages_.size(); page += kThreads) pages_[page] = PageHash(sealed_, page);
      };
      try {
        parts_.push_back(std::async(std::launch::async, hash));
      } catch (const std::system_error&) {
        parts_.push_back(std::async(std::launch::deferred, hash));
      }
    }
  }
  SealCheck(const SealCheck&) = delete;
  SealCheck& operator=(const SealCheck&) = delete;
  ~SealCheck() {
    for (std::future<void>& part : parts_)
      if (part.valid()) part.wait();
  }
  bool Fits(uint64_t checksum) {
    for (std::future<void>& part : parts_) part.get();
    return SealOf(pages_) == checksum;
  }

 private:
  std::string_view sealed_;
  std::vector<uint64_t> pages_;
  std::vector<std::future<void>> parts_;
};

// An array of records in a section of the image, read one by one (the file
// promises no alignment).
template <typename T>
class Records {
 public:
  Records() = default;
  Records(const char* data, size_t count) : data_(data), count_(count) {}
  size_t size() const { return count_; }
  T operator[](size_t i) const {
    T record;
    std::memcpy(&record, data_ + i * sizeof(T), sizeof(T));
    return record;
  }
  // The records where they lie, as U (of the same layout); the section's
  // alignment is checked when it is read.
  template <typename U>
  std::span<const U> As() const {
    static_assert(sizeof(U) == sizeof(T) && alignof(U) <= alignof(T));
    return {reinterpret_cast<const U*>(data_), count_};
  }

 private:
  const char* data_ = nullptr;
  size_t count_ = 0;
};

// The sections of an image whose header is checked.
class Reader {
 public:
  Reader(std::string_view image, const Header& header) : image_(image), header_(header) {}

  // False when the section lies outside the file or is no whole number of records.
  template <typename T>
  bool Get(Section section, Records<T>& records) const {
    const Header::Span span = header_.sections[section];
    if (span.offset < sizeof(Header) || span.offset > image_.size() || span.size > image_.size() - span.offset ||
        span.size % sizeof(T) != 0 || reinterpret_cast<uintptr_t>(image_.data() + span.offset) % alignof(T) != 0)
      return false;
    records = Records<T>(image_.data() + span.offset, span.size / sizeof(T));
    return true;
  }
  std::string_view Pool() const { return pool_; }
  bool ReadPool() {
    Records<char> pool;
    if (!Get(kPool, pool)) return false;
    pool_ = image_.substr(header_.sections[kPool].offset, pool.size());
    return true;
  }
  bool InPool(Text text) const { return uint64_t{text.begin} + text.size <= pool_.size(); }
  std::string_view Piece(Text text) const { return pool_.substr(text.begin, text.size); }

 private:
  std::string_view image_;
  const Header& header_;
  std::string_view pool_;
};

// The stamp of a file as it is now; all zero when it cannot be had.
inline Stamp StampOf(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return Stamp{};
  return {static_cast<uint64_t>(st.st_size),
          static_cast<uint64_t>(st.st_ino),
          st.st_mtim.tv_sec,
          st.st_mtim.tv_nsec,
          st.st_ctim.tv_sec,
          st.st_ctim.tv_nsec};
}

}  // namespace vesk::image_layout
