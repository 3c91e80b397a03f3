/*
 * Builds the binary image of a data directory from its text files and puts it on disk. WriteFor
 * drives the work: it parses main.dic and end.mdl, builds the index and the tables of the
 * readings, and hands the result to Make, which turns the arrays into sections through a Maker.
 * The sections lie one after another behind a header, whose table of offsets is how the loader
 * finds them. The checksum covers the later header fields too, so SetSources, which changes some
 * of them, must reseal the image.
 */
#include "morphology/data_image.h"

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <span>
#include <type_traits>
#include <utility>

#include "morphology/content_hash.h"
#include "morphology/data_file.h"
#include "morphology/data_image_layout.h"
#include "morphology/data_image_seal.h"
#include "morphology/morfology_tables.h"
#include "morphology/reading_tables.h"
#include "morphology/type_table.h"

namespace vesk {

using namespace image_layout;

namespace {

// The sections of an image being made.
class Maker {
 public:
  // Zeroed stamps mean that none were taken, so an image straight from Make is matched to its text
  // files by size and hash until SetSources fills them in.
  Maker() { std::memset(&header_, 0, sizeof header_); }

  // Offsets count from the start of the pool, not of the file: with 5 bytes pooled, a name of 3
  // gives {5, 3}. Equal names are not merged.
  Text Pool(std::string_view text) {
    Text t{static_cast<uint32_t>(pool_.size()), static_cast<uint32_t>(text.size())};
    pool_ += text;
    return t;
  }
  // A section has to be put exactly once, even when empty: one left out keeps offset 0, which
  // Reader::Get refuses because it lies inside the header.
  template <typename T>
  void Put(Section section, const T* data, size_t count) {
    static_assert(std::is_trivially_copyable_v<T>);
    // Rounds up to a multiple of 8 (13 bytes become 16), since Reader::Get refuses a section whose
    // address does not suit its records' alignment. The offset below is taken after this padding.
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
    // The pool goes in last because names are added to it while the other sections are made; text
    // pooled after this would not reach the image.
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

// Writes the stamps of main.dic and end.mdl, taken before and after they
// were read, and the hash of types.chn into a made image: a stamp that changed while the file was
// read is left out (all zero), so that the hash decides.
void SetSources(std::string& image, const Stamp (&dic)[2], const Stamp (&model)[2], uint64_t types_hash) {
  // Copied out and back because the bytes of a string promise no alignment for a Header.
  Header header;
  std::memcpy(&header, image.data(), sizeof header);
  header.types_hash = types_hash;
  header.dic_stamp = dic[0] == dic[1] ? dic[0] : Stamp{};
  header.model_stamp = model[0] == model[1] ? model[0] : Stamp{};
  std::memcpy(image.data(), &header, sizeof header);
  // The stamps and the types hash lie behind the checksum field, so the checksum set by Finish no
  // longer fits.
  DataImage::Reseal(image);
}

}  // namespace

void DataImage::Reseal(std::string& image) {
  if (image.size() < sizeof(Header)) return;
  const std::string_view sealed = std::string_view(image).substr(kSealed);
  // Rounded up, so a short last page is hashed too: 2.5 pages of bytes give 3 hashes. The division
  // into pages must stay the same as in SealCheck, or no image would load.
  std::vector<uint64_t> pages((sealed.size() + kSealPage - 1) / kSealPage);
  for (size_t page = 0; page < pages.size(); ++page) pages[page] = PageHash(sealed, page);
  const uint64_t checksum = SealOf(pages);
  std::memcpy(image.data() + offsetof(Header, checksum), &checksum, sizeof checksum);
}

std::string DataImage::Make(const CMorfology& m, std::string_view dic_bytes, std::string_view model_bytes) {
  Maker maker;
  // The records hold what the tables of the readings do not: the size of
  // each stem, the form of each model entry, the first entry of each
  // ending of a model.
  const std::vector<CDicWord>& entries = m.Dic();
  std::vector<DicRecord> dic;
  dic.reserve(entries.size());
  for (const CDicWord& entry : entries) dic.push_back({static_cast<uint32_t>(entry.m_Stem.size())});
  maker.Put(kDic, dic);
  std::vector<ModelRecord> models;
  std::vector<EndingRecord> endings;
  std::vector<int32_t> firsts;
  for (const EndingsModel& model : m.Models()) {
    const std::vector<int>& distinct = model.DistinctEndings();
    // Taken before the insert below, so it is where this model's part of firsts begins: models
    // with 3 and 2 distinct endings get {0, 3} and {3, 2}.
    models.push_back({static_cast<uint32_t>(firsts.size()), static_cast<uint32_t>(distinct.size())});
    firsts.insert(firsts.end(), distinct.begin(), distinct.end());
    for (const EndingEntry& entry : model.m_Entries) endings.push_back({entry.m_Form});
  }
  maker.Put(kModels, models);
  maker.Put(kEndings, endings);
  maker.Put(kFirsts, firsts);
  const StemIndex::Arrays index = m.m_Tables->m_Index.GetArrays();
  maker.Put(kNodes, index.nodes);
  maker.Put(kChars, index.chars);
  maker.Put(kStarts, index.starts);
  maker.Put(kChildren, index.children);
  const StemRuns::Arrays& runs = m.m_Tables->m_Runs.GetArrays();
  maker.Put(kRuns, runs.runs);
  maker.Put(kTables, runs.tables);
  maker.Put(kSlots, runs.ending_slots);
  // Copied into plain records because Put takes only trivially copyable types, which std::pair is
  // not promised to be.
  std::vector<PairRecord> pairs;
  pairs.reserve(runs.pairs.size());
  for (const auto& [entry, first] : runs.pairs) pairs.push_back({entry, first});
  maker.Put(kPairs, pairs);
  maker.Put(kKeys, runs.keys.data(), runs.keys.size());
  const ReadingTables::Arrays& readings = m.m_Tables->m_Readings.GetArrays();
  maker.Put(kEntryModels, readings.entry_models);
  maker.Put(kDicTypes, readings.dic_types);
  maker.Put(kModelStarts, readings.model_starts);
  maker.Put(kEndTypes, readings.end_types);
  maker.Put(kLemmas, readings.lemmas.data(), readings.lemmas.size());
  maker.Put(kLemmaStarts, readings.lemma_starts);
  maker.Put(kPairGrams, readings.pair_grams);
  maker.Put(kGrams, readings.grams);
  // The order must be kept: a type number in kDicTypes is a position in this list.
  std::vector<Text> dic_type_names;
  for (std::string_view name : m.m_Tables->m_Readings.DicTypeNames()) dic_type_names.push_back(maker.Pool(name));
  maker.Put(kDicTypeNames, dic_type_names);
  maker.Put(kModelEndings, readings.endings);
  maker.Put(kModelEndingBytes, readings.ending_bytes.data(), readings.ending_bytes.size());
  std::vector<Text> end_type_names;
  for (std::string_view name : m.m_Tables->m_Readings.EndTypeNames()) end_type_names.push_back(maker.Pool(name));
  maker.Put(kEndTypeNames, end_type_names);
  const EndingIndex::Arrays& ending_index = m.m_Tables->m_EndingIndex.GetArrays();
  maker.Put(kEndingLengths, ending_index.lengths);
  maker.Put(kEndingSlots, ending_index.hash_slots);
  maker.Put(kEndingKeys, ending_index.keys);
  maker.Put(kEndingBytes, ending_index.endings.data(), ending_index.endings.size());
  Header& header = maker.header();
  // Set before Finish, which takes the checksum over these fields.
  header.dic_size = dic_bytes.size();
  header.dic_hash = ContentHash(dic_bytes);
  header.model_size = model_bytes.size();
  header.model_hash = ContentHash(model_bytes);
  return maker.Finish();
}

std::optional<std::string> DataImage::WriteFor(const std::string& data_dir, WriteFailure* kind) {
  // Sets the kind only on failure and only when the caller asked for it; on success the caller's
  // variable stays untouched.
  auto fail = [kind](WriteFailure what, std::string why) {
    if (kind) *kind = what;
    return std::optional<std::string>(std::move(why));
  };
  CMorfology m;
  const std::string model_path = JoinDataPath(data_dir, "end.mdl"), dic_path = JoinDataPath(data_dir, "main.dic");
  // The second stamp of each pair is taken after both files are read; a file written to in between
  // then shows two different stamps, and SetSources drops them.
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
  // Built with the same table whose hash SetSources records, so the loader can tell when the
  // process's types differ and work the characteristics out again.
  m.m_Tables->m_Readings.Build(m.Dic(), m.Models(), types);
  std::string image = Make(m, *dic.bytes, *models.bytes);
  SetSources(image, dic_stamps, model_stamps, types.ContentHashOf());
  const std::string path = JoinDataPath(data_dir, kDataImageName);
  // In the same directory, so that the rename replaces the old image in one step and a reader
  // finds either the old file or the whole new one.
  const std::string temporary = path + ".tmp";
  std::remove((path + kDataImageSealSuffix).c_str());  // an old one vouches for no new image; gone all the same
  std::optional<std::string> failure = WriteDataFile(temporary, image);
  if (!failure && std::rename(temporary.c_str(), path.c_str()) != 0)
    failure = "cannot rename " + temporary + ": " + std::strerror(errno);
  if (!failure) {
    // Without its seal the image is only checked in full at every start.
    Header header;
    // Read back from the finished bytes, since SetSources changed the checksum after Make. The
    // seal is written only now that the image is at its final path.
    std::memcpy(&header, image.data(), sizeof header);
    WriteDataImageSeal(path, header.checksum);
    return std::nullopt;
  }
  // An older image stays in place after a failure, but its seal is already gone, so its checksum
  // is taken at the next load.
  std::remove(temporary.c_str());
  return fail(WriteFailure::kWrite, *failure);
}

}  // namespace vesk
