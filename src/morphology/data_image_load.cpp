// Reading a data image: the checks of its header, of the text files it was
// made from and of every array, and the morphology's parts that read it.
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
#include <optional>
#include <span>
#include <system_error>
#include <type_traits>
#include <utility>

#include "morphology/data_file.h"
#include "morphology/data_image_layout.h"
#include "morphology/data_image_seal.h"
#include "morphology/morfology_tables.h"
#include "morphology/ending_index.h"
#include "morphology/reading_tables.h"
#include "morphology/type_table.h"

namespace vesk {

using namespace image_layout;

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
      stamp_ = {static_cast<uint64_t>(st.st_size),
                static_cast<uint64_t>(st.st_ino),
                st.st_mtim.tv_sec,
                st.st_mtim.tv_nsec,
                st.st_ctim.tv_sec,
                st.st_ctim.tv_nsec};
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
  const Stamp& StampOfFile() const { return stamp_; }  // as the file mapped was

 private:
  Stamp stamp_{};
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
  std::vector<std::string_view> dic_type_names;
  Records<DicRecord> dic;              // checked: each stem inside its normal form
  Records<ModelRecord> model_records;  // checked by ReadModels
  Records<EndingRecord> ending_records;
  Records<int32_t> firsts;
  std::vector<std::string_view> end_type_names;
  ReadingTables::Arrays readings;
  EndingIndex::Arrays ending_index;
  StemIndex index;
  StemRuns runs;
};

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

// The stems inside the normal forms of the entries (as many as the
// tables of the readings have, whose own order ReadingTables::Use checks).
bool ReadDictionary(const Reader& r, Loaded& out) {
  Records<DicRecord> dic;
  const std::span<const uint32_t> starts = out.readings.lemma_starts;
  if (!r.Get(kDic, dic) || dic.size() > static_cast<size_t>(INT32_MAX) || starts.size() != dic.size() + 1) return false;
  for (size_t x = 0; x < dic.size(); ++x)
    if (starts[x] > starts[x + 1] || dic[x].stem_size > starts[x + 1] - starts[x]) return false;
  out.dic = dic;
  return true;
}

// The entries of checked records and tables, made when they are first
// asked for: each stem the start of its normal form, its model and type
// from the tables of the readings.
std::function<void(std::vector<CDicWord>&)> DicMaker(const Loaded& loaded) {
  return [records = loaded.dic, tables = loaded.readings, names = loaded.dic_type_names](std::vector<CDicWord>& dic) {
    dic.reserve(records.size());
    Prefault(dic);
    for (size_t x = 0; x < records.size(); ++x)
      dic.emplace_back(std::string(tables.lemmas.substr(tables.lemma_starts[x], records[x].stem_size)),
                       tables.entry_models[x], std::string(names[tables.dic_types[x]]));
  };
}

// The model records checked: a form for every entry of the tables of the
// readings, each first entry of an ending inside its model.
bool ReadModels(const Reader& r, Loaded& out) {
  Records<ModelRecord> models;
  Records<EndingRecord> endings;
  Records<int32_t> firsts;
  if (!r.Get(kModels, models) || !r.Get(kEndings, endings) || !r.Get(kFirsts, firsts)) return false;
  const std::span<const uint32_t> starts = out.readings.model_starts;
  if (starts.size() != models.size() + 1 || endings.size() != out.readings.end_types.size()) return false;
  for (size_t k = 0; k < models.size(); ++k) {
    const ModelRecord record = models[k];
    if (uint64_t{record.distinct_first} + record.distinct_count > firsts.size() || starts[k] > starts[k + 1])
      return false;
    const uint32_t count = starts[k + 1] - starts[k];
    for (uint32_t d = 0; d < record.distinct_count; ++d)
      if (firsts[record.distinct_first + d] < 0 || static_cast<uint32_t>(firsts[record.distinct_first + d]) >= count)
        return false;
  }
  out.model_records = models;
  out.ending_records = endings;
  out.firsts = firsts;
  return true;
}

// The models of checked records and tables, made when they are first
// asked for: each ending and type from the tables of the readings.
std::function<void(std::vector<EndingsModel>&)> ModelsMaker(const Loaded& loaded) {
  return [models = loaded.model_records, forms = loaded.ending_records, firsts = loaded.firsts,
          tables = loaded.readings, names = loaded.end_type_names](std::vector<EndingsModel>& out) {
    out.resize(models.size());
    for (size_t k = 0; k < models.size(); ++k) {
      const ModelRecord record = models[k];
      EndingsModel& model = out[k];
      const uint32_t start = tables.model_starts[k];
      model.m_Entries.resize(tables.model_starts[k + 1] - start);
      for (size_t e = 0; e < model.m_Entries.size(); ++e) {
        const ReadingTables::Piece ending = tables.endings[start + e];
        EndingEntry& entry = model.m_Entries[e];
        entry.m_Form = forms[start + e].form;
        entry.m_Ending.assign(tables.ending_bytes.substr(ending.begin, ending.size));
        entry.m_TypeName = names[tables.end_types[start + e]];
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
  out.readings = {entry_models.As<int32_t>(),
                  dic_types.As<int32_t>(),
                  model_starts.As<uint32_t>(),
                  end_types.As<int32_t>(),
                  model_endings.As<ReadingTables::Piece>(),
                  std::string_view(model_bytes.data(), model_bytes.size()),
                  std::string_view(lemma_bytes.data(), lemma_bytes.size()),
                  lemma_starts.As<uint32_t>(),
                  pair_grams.As<int32_t>(),
                  grams.As<GramValues>()};
  out.ending_index = {lengths.As<uint64_t>(), slots.As<uint64_t>(), keys.As<EndingIndex::Key>(),
                      std::string_view(endings.data(), endings.size())};
  return true;
}

// The tables: type names, dictionary, endings models.
std::optional<Outcome> ReadTables(Reader reader, Loaded& loaded) {
  if (!reader.ReadPool()) return Damaged("its type names do not hold together");
  if (!ReadReadings(reader, loaded)) return Damaged("its tables of readings do not hold together");
  if (!ReadDictionary(reader, loaded)) return Damaged("its dictionary does not hold together");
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
                                        const std::function<bool(uint64_t)>& vouched, const std::string& model_path,
                                        const std::string& dic_path, CMorfology& m) {
  Header header;
  if (std::optional<Outcome> problem = CheckHeader(image, header)) return *problem;
  std::optional<SealCheck> seal;
  if (!vouched(header.checksum)) seal.emplace(image.substr(kSealed));
  Loaded loaded;  // before `links`, which fills part of it until it is joined
  std::future<Links> reading = StartLinks(image, header, loaded);
  std::optional<Outcome> problem = CheckSources(header, model_path, dic_path);
  if (!problem) problem = ReadTables(Reader(image, header), loaded);
  const Links links = reading.get();
  if (seal && !seal->Fits(header.checksum)) return Damaged("its checksum fails");
  if (problem) return *problem;
  if (links.problem) return *links.problem;
  const size_t entries = loaded.dic.size();
  if (!m.m_Tables->m_Readings.Use(loaded.readings, loaded.dic_type_names, loaded.end_type_names, entries,
                                  loaded.model_records.size()))
    return Damaged("its tables of readings do not hold together");
  if (!m.m_Tables->m_EndingIndex.Use(loaded.ending_index, loaded.readings.model_starts)) {
    m.m_Tables->m_Readings.Use({}, {}, {}, 0, 0);
    return Damaged("its index of endings does not hold together");
  }
  m.m_Dic.clear();
  m.m_Models.clear();
  m.m_ModelsFromImage = ModelsMaker(loaded);
  m.m_DicFromImage = DicMaker(loaded);
  m.m_DicCount = static_cast<int>(entries);
  m.m_Tables->m_Index = std::move(loaded.index);
  m.m_Tables->m_Runs = std::move(loaded.runs);
  m.m_Tables->m_Root = m.m_Tables->m_Index.Root();
  m.m_ImageHold = std::move(holder);
  // Characteristics worked out with another types.chn than the process's
  // table: worked out again (the image is sound, the table changed).
  if (header.types_hash != ProcessTypeTable().ContentHashOf()) m.PrepareReadings();
  return {Verdict::kLoaded, {}, seal.has_value()};
}

DataImage::Outcome DataImage::Load(const std::string& path, const std::string& model_path, const std::string& dic_path,
                                   CMorfology& m) {
  auto mapping = std::make_shared<Mapping>();
  if (std::optional<std::string> failure = mapping->Map(path)) {
    if (mapping->Missing()) return {Verdict::kMissing, "there is no image"};
    return Damaged(*failure);
  }
  const std::string_view bytes = mapping->Bytes();
  const Stamp stamp = mapping->StampOfFile();
  auto vouched = [&path, &stamp](uint64_t checksum) { return DataImageSealVouches(path, checksum, stamp); };
  return LoadBytes(std::move(mapping), bytes, vouched, model_path, dic_path, m);
}

}  // namespace vesk
