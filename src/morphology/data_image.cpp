#include "morphology/data_image.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <functional>
#include <future>
#include <memory>
#include <span>
#include <system_error>
#include <type_traits>
#include <utility>
#include <unordered_map>

#include "morphology/content_hash.h"
#include "morphology/data_file.h"
#include "morphology/ending_index.h"
#include "morphology/reading_tables.h"

namespace vesk {

namespace {

constexpr char kMagic[8] = {'V', 'E', 'S', 'K', '-', 'I', 'M', 'G'};
constexpr uint32_t kByteOrder = 0x01020304;

enum Section {
  kNames, kDic, kModels, kEndings, kFirsts,                         // the tables
  kNodes, kChars, kStarts, kChildren,                               // the stem index
  kRuns, kTables, kSlots, kPairs, kKeys,                            // the runs of equal stems
  kEntryModels, kDicTypes, kModelStarts, kEndTypes, kLemmas,        // the tables of the readings
  kLemmaStarts, kPairGrams, kGrams, kDicTypeNames,
  kModelEndings, kModelEndingBytes, kEndTypeNames,
  kEndingLengths, kEndingSlots, kEndingKeys, kEndingBytes,          // the index of the models' endings
  kPool,                                                            // stems, endings and type names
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
constexpr size_t kSealed = offsetof(Header, checksum) + sizeof(uint64_t);

struct Text {  // a piece of the pool
  uint32_t begin, size;
};
struct DicRecord {
  Text stem;
  int32_t model;
  uint32_t type;
};
struct ModelRecord {
  uint32_t first, count;                // its entries in the kEndings section
  uint32_t distinct_first, distinct_count;  // the first entry of each of its endings, in kFirsts
};
struct EndingRecord {
  Text ending;
  uint32_t type;
  int32_t form;
};
struct PairRecord {
  int32_t entry, first;
};

// The sections of an image being made.
class Maker {
 public:
  Maker() { std::memset(&header_, 0, sizeof header_); }

  Text Pool(std::string_view text) {
    Text t{static_cast<uint32_t>(pool_.size()), static_cast<uint32_t>(text.size())};
    pool_ += text;
    return t;
  }
  template <typename T>
  void Put(Section section, const T* data, size_t count) {
    static_assert(std::is_trivially_copyable_v<T>);
    body_.resize((body_.size() + 7) / 8 * 8, '\0');
    header_.sections[section] = {sizeof(Header) + body_.size(), count * sizeof(T)};
    body_.append(reinterpret_cast<const char*>(data), count * sizeof(T));
  }
  template <typename T>
  void Put(Section section, std::span<const T> items) {
    Put(section, items.data(), items.size());
  }
  template <typename T>
  void Put(Section section, const std::vector<T>& items) {
    Put(section, items.data(), items.size());
  }
  Header& header() { return header_; }

  std::string Finish() {
    Put(kPool, pool_.data(), pool_.size());
    std::memcpy(header_.magic, kMagic, sizeof kMagic);
    header_.version = kDataImageVersion;
    header_.byte_order = kByteOrder;
    header_.section_count = kSectionCount;
    header_.file_size = sizeof(Header) + body_.size();
    std::string image(reinterpret_cast<const char*>(&header_), sizeof header_);
    image += body_;
    DataImage::Reseal(image);
    return image;
  }

 private:
  Header header_;
  std::string body_;
  std::string pool_;
};

// The checksum of an image: the content hash of the content hashes of its
// sealed bytes (all after the checksum field) page by page, so that the
// pages can be hashed on several threads at once.
constexpr size_t kSealPage = size_t{1} << 20;

uint64_t PageHash(std::string_view sealed, size_t page) {
  return ContentHash(sealed.substr(page * kSealPage, kSealPage));
}

uint64_t SealOf(const std::vector<uint64_t>& pages) {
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
Stamp StampOf(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return Stamp{};
  return {static_cast<uint64_t>(st.st_size), static_cast<uint64_t>(st.st_ino), st.st_mtim.tv_sec,
          st.st_mtim.tv_nsec, st.st_ctim.tv_sec, st.st_ctim.tv_nsec};
}

// Writes the stamps of main.dic and end.mdl, taken before and after they
// were read, and the hash of types.chn into a made image: a stamp that changed while the file was
// read is left out (all zero), so that the hash decides.
void SetSources(std::string& image, const Stamp (&dic)[2], const Stamp (&model)[2], uint64_t types_hash) {
  Header header;
  std::memcpy(&header, image.data(), sizeof header);
  header.types_hash = types_hash;
  header.dic_stamp = dic[0] == dic[1] ? dic[0] : Stamp{};
  header.model_stamp = model[0] == model[1] ? model[0] : Stamp{};
  std::memcpy(image.data(), &header, sizeof header);
  DataImage::Reseal(image);
}

}  // namespace

void DataImage::Reseal(std::string& image) {
  if (image.size() < sizeof(Header)) return;
  const std::string_view sealed = std::string_view(image).substr(kSealed);
  std::vector<uint64_t> pages((sealed.size() + kSealPage - 1) / kSealPage);
  for (size_t page = 0; page < pages.size(); ++page) pages[page] = PageHash(sealed, page);
  const uint64_t checksum = SealOf(pages);
  std::memcpy(image.data() + offsetof(Header, checksum), &checksum, sizeof checksum);
}

std::string DataImage::Make(const CMorfology& m, std::string_view dic_bytes, std::string_view model_bytes) {
  Maker maker;
  // The type names of the entries and the endings, numbered together.
  std::vector<std::string_view> names;
  std::unordered_map<std::string_view, uint32_t> numbers;
  auto number = [&names, &numbers](std::string_view name) {
    auto [it, added] = numbers.try_emplace(name, static_cast<uint32_t>(names.size()));
    if (added) names.push_back(name);
    return it->second;
  };
  const std::vector<CDicWord>& entries = m.Dic();
  for (const CDicWord& entry : entries) number(entry.m_TypeName);
  for (const EndingsModel& model : m.m_Models)
    for (const EndingEntry& ending : model.m_Entries) number(ending.m_TypeName);
  std::vector<Text> name_texts;
  for (std::string_view name : names) name_texts.push_back(maker.Pool(name));
  maker.Put(kNames, name_texts);
  std::vector<DicRecord> dic;
  dic.reserve(entries.size());
  for (const CDicWord& entry : entries) dic.push_back({maker.Pool(entry.m_Stem), entry.m_Model, number(entry.m_TypeName)});
  maker.Put(kDic, dic);
  std::vector<ModelRecord> models;
  std::vector<EndingRecord> endings;
  std::vector<int32_t> firsts;
  for (size_t k = 0; k < m.Models().size(); ++k) {
    const EndingsModel& model = m.Models()[k];
    const std::vector<int>& distinct = model.DistinctEndings();
    models.push_back({static_cast<uint32_t>(endings.size()), static_cast<uint32_t>(model.m_Count),
                      static_cast<uint32_t>(firsts.size()), static_cast<uint32_t>(distinct.size())});
    firsts.insert(firsts.end(), distinct.begin(), distinct.end());
    for (int e = 0; e < model.m_Count; ++e)
      endings.push_back({maker.Pool(model.m_Entries[e].m_Ending), number(model.m_Entries[e].m_TypeName),
                         model.m_Entries[e].m_Form});
  }
  maker.Put(kModels, models);
  maker.Put(kEndings, endings);
  maker.Put(kFirsts, firsts);
  const StemIndex::Arrays index = m.m_Index.GetArrays();
  maker.Put(kNodes, index.nodes);
  maker.Put(kChars, index.chars);
  maker.Put(kStarts, index.starts);
  maker.Put(kChildren, index.children);
  const StemRuns::Arrays& runs = m.m_Runs.GetArrays();
  maker.Put(kRuns, runs.runs);
  maker.Put(kTables, runs.tables);
  maker.Put(kSlots, runs.ending_slots);
  std::vector<PairRecord> pairs;
  pairs.reserve(runs.pairs.size());
  for (const auto& [entry, first] : runs.pairs) pairs.push_back({entry, first});
  maker.Put(kPairs, pairs);
  maker.Put(kKeys, runs.keys.data(), runs.keys.size());
  const ReadingTables::Arrays& readings = m.m_Readings.GetArrays();
  maker.Put(kEntryModels, readings.entry_models);
  maker.Put(kDicTypes, readings.dic_types);
  maker.Put(kModelStarts, readings.model_starts);
  maker.Put(kEndTypes, readings.end_types);
  maker.Put(kLemmas, readings.lemmas.data(), readings.lemmas.size());
  maker.Put(kLemmaStarts, readings.lemma_starts);
  maker.Put(kPairGrams, readings.pair_grams);
  maker.Put(kGrams, readings.grams);
  std::vector<Text> dic_type_names;
  for (std::string_view name : m.m_Readings.DicTypeNames()) dic_type_names.push_back(maker.Pool(name));
  maker.Put(kDicTypeNames, dic_type_names);
  maker.Put(kModelEndings, readings.endings);
  maker.Put(kModelEndingBytes, readings.ending_bytes.data(), readings.ending_bytes.size());
  std::vector<Text> end_type_names;
  for (std::string_view name : m.m_Readings.EndTypeNames()) end_type_names.push_back(maker.Pool(name));
  maker.Put(kEndTypeNames, end_type_names);
  const EndingIndex::Arrays& ending_index = m.m_EndingIndex.GetArrays();
  maker.Put(kEndingLengths, ending_index.lengths);
  maker.Put(kEndingSlots, ending_index.slots);
  maker.Put(kEndingKeys, ending_index.keys);
  maker.Put(kEndingBytes, ending_index.endings.data(), ending_index.endings.size());
  Header& header = maker.header();
  header.dic_size = dic_bytes.size();
  header.dic_hash = ContentHash(dic_bytes);
  header.model_size = model_bytes.size();
  header.model_hash = ContentHash(model_bytes);
  return maker.Finish();
}

std::optional<std::string> DataImage::WriteFor(const std::string& data_dir, WriteFailure* kind) {
  auto fail = [kind](WriteFailure what, std::string why) {
    if (kind) *kind = what;
    return std::optional<std::string>(std::move(why));
  };
  CMorfology m;
  const std::string model_path = JoinDataPath(data_dir, "end.mdl"), dic_path = JoinDataPath(data_dir, "main.dic");
  Stamp model_stamps[2] = {StampOf(model_path)}, dic_stamps[2] = {StampOf(dic_path)};
  const CMorfology::TextFile models = CMorfology::ReadText(model_path);
  const CMorfology::TextFile dic = CMorfology::ReadText(dic_path);
  model_stamps[1] = StampOf(model_path);
  dic_stamps[1] = StampOf(dic_path);
  m.ParseModels(models);
  m.ParseDictionary(dic);
  const DataNotes& notes = m.m_Notes;
  if (!notes.errors.empty())
    return fail(WriteFailure::kUnreadable, notes.errors.front().path + ": " + notes.errors.front().text);
  if (!notes.missing.empty() || !notes.warnings.empty())
    return fail(WriteFailure::kTextFiles, "main.dic or end.mdl is missing, empty or has damaged lines");
  m.BuildIndex();
  CTypeTable types;  // the data directory's own, whatever table the process has
  types.LoadTypes(JoinDataPath(data_dir, "types.chn"));
  m.m_Readings.Build(m.Dic(), m.Models(), types);
  std::string image = Make(m, *dic.bytes, *models.bytes);
  SetSources(image, dic_stamps, model_stamps, types.ContentHashOf());
  const std::string path = JoinDataPath(data_dir, kDataImageName);
  const std::string temporary = path + ".tmp";
  std::optional<std::string> failure = WriteDataFile(temporary, image);
  if (!failure && std::rename(temporary.c_str(), path.c_str()) != 0)
    failure = "cannot rename " + temporary + ": " + std::strerror(errno);
  if (!failure) return std::nullopt;
  std::remove(temporary.c_str());
  return fail(WriteFailure::kWrite, *failure);
}

namespace {

// A data file (the image, a text file) mapped into memory for reading.
class Mapping {
 public:
  ~Mapping() {
    if (data_) ::munmap(data_, size_);
  }
  // nullopt when mapped (or missing: Missing()), else why it cannot be read.
  std::optional<std::string> Map(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
      missing_ = errno == ENOENT || errno == ENOTDIR;
      return std::string("cannot open: ") + std::strerror(errno);
    }
    std::optional<std::string> failure;
    struct stat st {};
    if (::fstat(fd, &st) != 0) failure = std::string("cannot read: ") + std::strerror(errno);
    else if (!S_ISREG(st.st_mode)) failure = "not a regular file";
    else if (st.st_size == 0) failure = "it is empty";
    if (!failure) {
      size_ = static_cast<size_t>(st.st_size);
      void* data = ::mmap(nullptr, size_, PROT_READ, MAP_PRIVATE, fd, 0);
      if (data == MAP_FAILED) failure = std::string("cannot map: ") + std::strerror(errno);
      else data_ = data;
    }
    ::close(fd);
    return failure;
  }
  bool Missing() const { return missing_; }
  std::string_view Bytes() const { return {static_cast<const char*>(data_), size_}; }

 private:
  void* data_ = nullptr;
  size_t size_ = 0;
  bool missing_ = false;
};

using Outcome = DataImage::Outcome;
using Verdict = DataImage::Verdict;

Outcome Damaged(std::string why) { return {Verdict::kDamaged, "the image is damaged (" + why + ")"}; }

// The header's own checks: what it is, its version, its byte order, its length.
std::optional<Outcome> CheckHeader(std::string_view image, Header& header) {
  uint32_t version = 0;
  if (image.size() < sizeof kMagic + sizeof version || std::memcmp(image.data(), kMagic, sizeof kMagic) != 0)
    return Damaged("it is no data image");
  std::memcpy(&version, image.data() + sizeof kMagic, sizeof version);
  if (version != kDataImageVersion)
    return Outcome{Verdict::kOtherVersion, "the image has format version " + std::to_string(version) +
                                               ", this vesk reads version " + std::to_string(kDataImageVersion)};
  if (image.size() < sizeof header) return Damaged("it is cut short");
  std::memcpy(&header, image.data(), sizeof header);
  if (header.byte_order != kByteOrder) return Damaged("it was made on a machine of another byte order");
  if (header.file_size != image.size())
    return Damaged(header.file_size > image.size() ? "it is cut short" : "it is too long");
  if (header.section_count != kSectionCount) return Damaged("its table of sections is wrong");
  return std::nullopt;
}

// main.dic and end.mdl as the image was made from them: the same stamp,
// or else the same size and content hash (read where the file lies).
std::optional<Outcome> CheckSources(const Header& header, const std::string& model_path, const std::string& dic_path) {
  auto same = [](const std::string& path, const Stamp& stamp, uint64_t size, uint64_t hash) {
    if (stamp != Stamp{} && StampOf(path) == stamp) return true;
    Mapping file;
    return !file.Map(path) && file.Bytes().size() == size && ContentHash(file.Bytes()) == hash;
  };
  if (!same(dic_path, header.dic_stamp, header.dic_size, header.dic_hash))
    return Outcome{Verdict::kStale, "the image was made from another main.dic"};
  if (!same(model_path, header.model_stamp, header.model_size, header.model_hash))
    return Outcome{Verdict::kStale, "the image was made from another end.mdl"};
  return std::nullopt;
}

// The parts of a morphology that an image holds, filled before any of them
// goes into the morphology.
struct Loaded {
  std::vector<std::string> names;
  std::vector<std::string_view> dic_type_names;
  Records<DicRecord> dic;  // checked: each stem in the pool, each type a name
  std::string_view pool;
  Records<ModelRecord> model_records;  // checked by ReadModels
  Records<EndingRecord> ending_records;
  Records<int32_t> firsts;
  std::vector<std::string_view> end_type_names;
  ReadingTables::Arrays readings;
  EndingIndex::Arrays ending_index;
  StemIndex index;
  StemRuns runs;
};

bool ReadNames(const Reader& r, Loaded& out) {
  Records<Text> names;
  if (!r.Get(kNames, names)) return false;
  out.names.reserve(names.size());
  for (size_t i = 0; i < names.size(); ++i) {
    if (!r.InPool(names[i])) return false;
    out.names.emplace_back(r.Piece(names[i]));
  }
  return true;
}

// Asks the system for the pages of a vector's reserved memory at once
// rather than one fault at a time as it is filled (where the system can).
template <typename T>
void Prefault(const std::vector<T>& items) {
#ifdef MADV_POPULATE_WRITE
  const uintptr_t page = static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE));
  const uintptr_t begin = (reinterpret_cast<uintptr_t>(items.data()) + page - 1) / page * page;
  const uintptr_t end = (reinterpret_cast<uintptr_t>(items.data() + items.capacity())) / page * page;
  if (end > begin) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
#else
  (void)items;
#endif
}

bool ReadDictionary(const Reader& r, Loaded& out) {
  Records<DicRecord> dic;
  if (!r.Get(kDic, dic) || dic.size() > static_cast<size_t>(INT32_MAX)) return false;
  for (size_t x = 0; x < dic.size(); ++x) {
    const DicRecord record = dic[x];
    if (!r.InPool(record.stem) || record.type >= out.names.size()) return false;
  }
  out.dic = dic;
  out.pool = r.Pool();
  return true;
}

// The entries of checked records, made when they are first asked for.
std::function<void(std::vector<CDicWord>&)> DicMaker(Records<DicRecord> records, std::string_view pool,
                                                     std::vector<std::string> names) {
  return [records, pool, names = std::move(names)](std::vector<CDicWord>& dic) {
    dic.reserve(records.size());
    Prefault(dic);
    for (size_t x = 0; x < records.size(); ++x) {
      const DicRecord record = records[x];
      dic.emplace_back(std::string(pool.substr(record.stem.begin, record.stem.size)), record.model,
                       names[record.type]);
    }
  };
}

// The model records checked: their entries inside the arrays, each ending
// in the pool, each type a name, each first entry of an ending inside its
// model, as many entries as the tables of the readings give the model.
bool ReadModels(const Reader& r, Loaded& out) {
  Records<ModelRecord> models;
  Records<EndingRecord> endings;
  Records<int32_t> firsts;
  if (!r.Get(kModels, models) || !r.Get(kEndings, endings) || !r.Get(kFirsts, firsts)) return false;
  const std::span<const uint32_t> starts = out.readings.model_starts;
  if (starts.size() != models.size() + 1) return false;
  for (size_t k = 0; k < models.size(); ++k) {
    const ModelRecord record = models[k];
    if (uint64_t{record.first} + record.count > endings.size() ||
        uint64_t{record.distinct_first} + record.distinct_count > firsts.size() ||
        starts[k + 1] - starts[k] != record.count)
      return false;
    for (uint32_t e = 0; e < record.count; ++e) {
      const EndingRecord ending = endings[record.first + e];
      if (!r.InPool(ending.ending) || ending.type >= out.names.size()) return false;
    }
    for (uint32_t d = 0; d < record.distinct_count; ++d)
      if (firsts[record.distinct_first + d] < 0 || static_cast<uint32_t>(firsts[record.distinct_first + d]) >= record.count)
        return false;
  }
  out.model_records = models;
  out.ending_records = endings;
  out.firsts = firsts;
  return true;
}

// The models of checked records, made when they are first asked for.
std::function<void(std::vector<EndingsModel>&)> ModelsMaker(const Loaded& loaded, std::vector<std::string> names) {
  return [models = loaded.model_records, endings = loaded.ending_records, firsts = loaded.firsts, pool = loaded.pool,
          names = std::move(names)](std::vector<EndingsModel>& out) {
    out.resize(models.size());
    for (size_t k = 0; k < models.size(); ++k) {
      const ModelRecord record = models[k];
      EndingsModel& model = out[k];
      model.m_Entries.resize(record.count);
      for (uint32_t e = 0; e < record.count; ++e) {
        const EndingRecord ending = endings[record.first + e];
        EndingEntry& entry = model.m_Entries[e];
        entry.m_Form = ending.form;
        entry.m_Ending.assign(pool.substr(ending.ending.begin, ending.ending.size));
        entry.m_TypeName = names[ending.type];
      }
      const std::span<const int> distinct = firsts.As<int>().subspan(record.distinct_first, record.distinct_count);
      model.Prepare(std::vector<int>(distinct.begin(), distinct.end()));
    }
  };
}

bool ReadIndex(const Reader& r, StemIndex& index, int count) {
  Records<StemIndex::Node> nodes;
  Records<char> chars;
  Records<int32_t> starts, children;
  if (!r.Get(kNodes, nodes) || !r.Get(kChars, chars) || !r.Get(kStarts, starts) || !r.Get(kChildren, children))
    return false;
  const StemIndex::Arrays arrays{nodes.As<StemIndex::Node>(), chars.As<char>(), starts.As<int>(), children.As<int>()};
  return index.Use(arrays, count);
}

bool ReadRuns(const Reader& r, StemRuns& stem_runs, int count) {
  Records<StemRuns::Run> runs;
  Records<StemRuns::Table> tables;
  Records<StemRuns::Slot> slots;
  Records<PairRecord> pairs;
  Records<char> keys;
  if (!r.Get(kRuns, runs) || !r.Get(kTables, tables) || !r.Get(kSlots, slots) || !r.Get(kPairs, pairs) ||
      !r.Get(kKeys, keys))
    return false;
  const std::span<const char> key_bytes = keys.As<char>();
  const StemRuns::Arrays arrays{runs.As<StemRuns::Run>(), tables.As<StemRuns::Table>(), slots.As<StemRuns::Slot>(),
                                pairs.As<std::pair<int, int>>(), std::string_view(key_bytes.data(), key_bytes.size())};
  return stem_runs.Use(arrays, count);
}

// The arrays of the tables of the readings and of the index of endings,
// checked when they are used.
bool ReadReadings(const Reader& r, Loaded& out) {
  Records<int32_t> entry_models, dic_types, end_types, pair_grams;
  Records<uint32_t> model_starts, lemma_starts;
  Records<char> lemmas, ending_bytes;
  Records<GramValues> grams;
  Records<Text> names, end_names;
  Records<ReadingTables::Piece> model_endings;
  Records<char> model_ending_bytes;
  Records<uint64_t> lengths, slots;
  Records<EndingIndex::Key> keys;
  if (!r.Get(kEntryModels, entry_models) || !r.Get(kDicTypes, dic_types) || !r.Get(kModelStarts, model_starts) ||
      !r.Get(kEndTypes, end_types) || !r.Get(kLemmas, lemmas) || !r.Get(kLemmaStarts, lemma_starts) ||
      !r.Get(kPairGrams, pair_grams) || !r.Get(kGrams, grams) || !r.Get(kDicTypeNames, names) ||
      !r.Get(kEndingLengths, lengths) || !r.Get(kEndingSlots, slots) || !r.Get(kEndingKeys, keys) ||
      !r.Get(kEndingBytes, ending_bytes) || !r.Get(kModelEndings, model_endings) ||
      !r.Get(kModelEndingBytes, model_ending_bytes) || !r.Get(kEndTypeNames, end_names))
    return false;
  for (size_t i = 0; i < end_names.size(); ++i) {
    if (!r.InPool(end_names[i])) return false;
    out.end_type_names.push_back(r.Piece(end_names[i]));
  }
  for (size_t i = 0; i < names.size(); ++i) {
    if (!r.InPool(names[i])) return false;
    out.dic_type_names.push_back(r.Piece(names[i]));
  }
  const std::span<const char> lemma_bytes = lemmas.As<char>(), endings = ending_bytes.As<char>();
  const std::span<const char> model_bytes = model_ending_bytes.As<char>();
  out.readings = {entry_models.As<int32_t>(), dic_types.As<int32_t>(), model_starts.As<uint32_t>(),
                  end_types.As<int32_t>(), model_endings.As<ReadingTables::Piece>(),
                  std::string_view(model_bytes.data(), model_bytes.size()),
                  std::string_view(lemma_bytes.data(), lemma_bytes.size()),
                  lemma_starts.As<uint32_t>(), pair_grams.As<int32_t>(), grams.As<GramValues>()};
  out.ending_index = {lengths.As<uint64_t>(), slots.As<uint64_t>(), keys.As<EndingIndex::Key>(),
                      std::string_view(endings.data(), endings.size())};
  return true;
}

// The tables: type names, dictionary, endings models.
std::optional<Outcome> ReadTables(Reader reader, Loaded& loaded) {
  if (!reader.ReadPool() || !ReadNames(reader, loaded)) return Damaged("its type names do not hold together");
  if (!ReadDictionary(reader, loaded)) return Damaged("its dictionary does not hold together");
  if (!ReadReadings(reader, loaded)) return Damaged("its tables of readings do not hold together");
  if (!ReadModels(reader, loaded)) return Damaged("its endings models do not hold together");
  return std::nullopt;
}

// What is wrong with the index and the runs over the dictionary's entries
// (read where they lie, each array checked).
struct Links {
  std::optional<Outcome> problem;
};

// Work for a thread of its own beside ReadTables, which fills other parts
// of the Loaded.
Links ReadLinks(std::string_view image, const Header& header, StemIndex& index, StemRuns& runs) {
  Links links;
  const Reader reader(image, header);
  Records<DicRecord> dic;
  const bool counted = reader.Get(kDic, dic) && dic.size() <= static_cast<size_t>(INT32_MAX);
  const int count = counted ? static_cast<int>(dic.size()) : 0;
  if (!ReadIndex(reader, index, count)) links.problem = Damaged("its stem index does not hold together");
  else if (!ReadRuns(reader, runs, count)) links.problem = Damaged("its runs of stems do not hold together");
  return links;
}

// ReadLinks on a thread of its own, or at once when no thread can be had.
std::future<Links> StartLinks(std::string_view image, const Header& header, Loaded& loaded) {
  auto read = [image, &header, &loaded] { return ReadLinks(image, header, loaded.index, loaded.runs); };
  try {
    return std::async(std::launch::async, read);
  } catch (const std::system_error&) {
    return std::async(std::launch::deferred, read);
  }
}

}  // namespace

DataImage::Outcome DataImage::LoadBytes(std::shared_ptr<const void> holder, std::string_view image,
                                        const std::string& model_path, const std::string& dic_path, CMorfology& m) {
  Header header;
  if (std::optional<Outcome> problem = CheckHeader(image, header)) return *problem;
  SealCheck seal(image.substr(kSealed));
  Loaded loaded;  // before `links`, which fills part of it until it is joined
  std::future<Links> reading = StartLinks(image, header, loaded);
  std::optional<Outcome> problem = CheckSources(header, model_path, dic_path);
  if (!problem) problem = ReadTables(Reader(image, header), loaded);
  const Links links = reading.get();
  if (!seal.Fits(header.checksum)) return Damaged("its checksum fails");
  if (problem) return *problem;
  if (links.problem) return *links.problem;
  const size_t entries = loaded.dic.size();
  if (!m.m_Readings.Use(loaded.readings, std::move(loaded.dic_type_names), std::move(loaded.end_type_names), entries,
                        loaded.model_records.size()))
    return Damaged("its tables of readings do not hold together");
  if (!m.m_EndingIndex.Use(loaded.ending_index, loaded.readings.model_starts)) {
    m.m_Readings.Use({}, {}, {}, 0, 0);
    return Damaged("its index of endings does not hold together");
  }
  m.m_Dic.clear();
  m.m_Models.clear();
  m.m_ModelsFromImage = ModelsMaker(loaded, loaded.names);
  m.m_DicFromImage = DicMaker(loaded.dic, loaded.pool, std::move(loaded.names));
  m.m_DicCount = static_cast<int>(entries);
  m.m_Index = std::move(loaded.index);
  m.m_Runs = std::move(loaded.runs);
  m.m_Root = m.m_Index.Root();
  m.m_ImageHold = std::move(holder);
  // Characteristics worked out with another types.chn than the process's
  // table: worked out again (the image is sound, the table changed).
  if (header.types_hash != ProcessTypeTable().ContentHashOf()) m.PrepareReadings();
  return {Verdict::kLoaded, {}};
}

DataImage::Outcome DataImage::Load(const std::string& path, const std::string& model_path,
                                   const std::string& dic_path, CMorfology& m) {
  auto mapping = std::make_shared<Mapping>();
  if (std::optional<std::string> failure = mapping->Map(path)) {
    if (mapping->Missing()) return {Verdict::kMissing, "there is no image"};
    return Damaged(*failure);
  }
  const std::string_view bytes = mapping->Bytes();
  return LoadBytes(std::move(mapping), bytes, model_path, dic_path, m);
}

}  // namespace vesk
