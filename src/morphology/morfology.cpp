/*
 * Loads the dictionary, the endings models and the type table, and answers questions about entries
 * and readings. Load takes the data image or the text files, merges the user's entries into the
 * sorted dictionary, and builds the index and reading tables unless those of the image still fit.
 * Entries are known by their position in the dictionary, so a merge makes every table built on
 * positions stale. Data from an image may be filled in on first use, which is why code here reads
 * through Dic and Models.
 */
#include "morphology/morfology.h"

#include <algorithm>

#include "morphology/data_file.h"
#include "morphology/data_image.h"
#include "morphology/dictionary.h"
#include "morphology/guesser.h"
#include "morphology/morfology_tables.h"
#include "morphology/type_table.h"
#include "morphology/user_dictionary.h"

namespace vesk {

CMorfology::CMorfology(const std::string& dic_path, const std::string& model_path, const std::string& types_path,
                       const std::string& user_dic_path)
    : m_Tables(std::make_unique<MorfologyTables>()) {
  // The empty image path sends Load straight to the text files.
  Load(dic_path, model_path, types_path, user_dic_path, {});
}

CMorfology::CMorfology(const std::string& data_dir) : CMorfology(data_dir, std::string()) {}

CMorfology::CMorfology() : m_Tables(std::make_unique<MorfologyTables>()) {}
// Defined here because unique_ptr needs the complete MorfologyTables to destroy it.
CMorfology::~CMorfology() = default;

CMorfology::CMorfology(const std::string& data_dir, const std::string& user_dic_path)
    : m_Tables(std::make_unique<MorfologyTables>()) {
  Load(JoinDataPath(data_dir, "main.dic"), JoinDataPath(data_dir, "end.mdl"), JoinDataPath(data_dir, "types.chn"),
       user_dic_path, JoinDataPath(data_dir, kDataImageName));
}

// With an image that matches the text files, the dictionary, models, index
// and type numbers come from it; a user dictionary with entries then joins
// the dictionary as it would join the parsed one, and the index and type
// numbers are made again over the whole.
void CMorfology::Load(const std::string& dic_path, const std::string& model_path, const std::string& types_path,
                      const std::string& user_dic_path, const std::string& image_path) {
  CTypeTable& types = ProcessTypeTable();
  // The table does not belong to this object: if it already holds types, types_path is not read.
  // It must be filled before BuildIndex, which hands it to the readings.
  if (types.Count() == 0) types.LoadTypes(types_path, &m_Notes);
  bool from_image = false;
  if (!image_path.empty()) {
    const DataImage::Outcome image = DataImage::Load(image_path, model_path, dic_path, *this);
    // A missing image passes silently; any other failure leaves a warning.
    from_image = m_FromImage = image.verdict == DataImage::Verdict::kLoaded;
    if (!from_image && image.verdict != DataImage::Verdict::kMissing)
      m_Notes.warnings.push_back({image_path, 0, image.problem + "; the text files are read instead"});
  }
  if (!from_image) {
    ParseModels(ReadText(model_path));
    ParseDictionary(ReadText(dic_path));
  }
  const int main_count = m_DicCount;
  if (!user_dic_path.empty()) MergeUserDictionary(user_dic_path);
  // A merge only adds entries, so an equal count means the positions in the image's tables still
  // hold.
  if (from_image && m_DicCount == main_count) return;  // the image held the tables of the readings too
  BuildIndex();
}

const std::vector<CDicWord>& CMorfology::Dic() const {
  // The fill runs once even with concurrent callers, who wait for it; if it throws, the next call
  // tries again. After a text load there is no filler and m_Dic stays as parsed.
  std::call_once(m_DicOnce, [this] {
    if (m_DicFromImage) m_DicFromImage(m_Dic);
  });
  return m_Dic;
}

const std::vector<EndingsModel>& CMorfology::Models() const {
  std::call_once(m_ModelsOnce, [this] {
    if (m_ModelsFromImage) m_ModelsFromImage(m_Models);
  });
  return m_Models;
}

std::vector<CDicWord>& CMorfology::WholeDic() {
  // The fill has to come before any change, or a later Dic() would run it over the changed
  // entries.
  Dic();
  return m_Dic;
}

CMorfology::TextFile CMorfology::ReadText(const std::string& path) {
  TextFile file;
  file.path = path;
  file.bytes = ReadDataFile(path, &file.notes);
  return file;
}

void CMorfology::AddNotes(const DataNotes& notes) {
  m_Notes.missing.insert(m_Notes.missing.end(), notes.missing.begin(), notes.missing.end());
  m_Notes.warnings.insert(m_Notes.warnings.end(), notes.warnings.begin(), notes.warnings.end());
  m_Notes.errors.insert(m_Notes.errors.end(), notes.errors.begin(), notes.errors.end());
}

void CMorfology::ParseDictionary(const TextFile& file) {
  AddNotes(file.notes);
  m_Dic.clear();
  if (file.bytes) vesk::ParseDictionary(*file.bytes, file.path, m_Dic, &m_Notes);
  m_DicCount = static_cast<int>(m_Dic.size());
}

void CMorfology::ParseModels(const TextFile& file) {
  AddNotes(file.notes);
  m_Models.clear();
  if (!file.bytes) return;
  DamagedLines damaged(&m_Notes, file.path);
  ForEachLine(*file.bytes, [this, &damaged](std::string_view line) {
    // Each line adds one model, damaged or not, so with four models read the current line is 5.
    // Skipping a damaged line would shift the numbers by which entries refer to later models.
    if (std::string problem = ModelLineDamage(line); !problem.empty())
      damaged.Add(static_cast<int>(m_Models.size()) + 1, std::move(problem));
    m_Models.push_back(ParseModel(line));
  });
}

// The user's entries, sorted by stem (stably, so in file order), merged into
// the sorted dictionary after the entries of main.dic with the same stem:
// in place, from the back.
void CMorfology::MergeUserDictionary(const std::string& path) {
  m_UserDicPath = path;
  UserDictionary user = ReadUserDictionary(path, *this);
  m_UserDicFound = user.found;
  m_UserDicWarnings = std::move(user.warnings);
  m_Notes.errors.insert(m_Notes.errors.end(), user.errors.begin(), user.errors.end());
  // Leaves m_DicCount as it was, which Load relies on to keep the image's tables.
  if (user.entries.empty()) return;
  std::vector<std::string_view> stems;
  stems.reserve(user.entries.size());
  for (const CDicWord& entry : user.entries) stems.push_back(entry.m_Stem);
  const std::vector<int> order = SortedOrder(stems);
  WholeDic();
  // The gap between next and main is the number of user entries still to place, so no unread entry
  // is overwritten. With stems a, c, c and user stems b, c: next starts at 5, the user's c goes to
  // 4, both old c move to 3 and 2, b goes to 1, and a stays at 0.
  size_t main = m_Dic.size(), next = main + order.size();
  m_Dic.resize(next);
  // Runs parallel to m_Dic; 0 marks an entry that is not the user's.
  m_UserLines.assign(next, 0);
  for (size_t u = order.size(); u-- > 0;) {
    CDicWord& entry = user.entries[order[u]];
    while (main > 0 && StemLess(entry.m_Stem, m_Dic[main - 1].m_Stem)) m_Dic[--next] = std::move(m_Dic[--main]);
    m_UserLines[--next] = user.lines[order[u]];
    m_Dic[next] = std::move(entry);
  }
  m_DicCount = static_cast<int>(m_Dic.size());
  m_UserEntryCount = static_cast<int>(order.size());
}

CMorfology::Origin CMorfology::OriginOf(const CMorfologyWord& reading) const {
  Origin origin;
  const CDicWord& entry = Dic()[reading.m_DicIndex];
  origin.model = entry.m_Model;
  origin.ending = reading.Ending();
  // A guessed reading points to an entry it is modelled on, so the two types differ. This test
  // comes first: a guess modelled on a user's entry counts as a guess, with user_line not looked
  // up.
  if (reading.DicType() == kGuessTypeName && entry.m_TypeName != kGuessTypeName) {
    origin.source = Origin::Source::kGuess;
    origin.like = entry.m_Stem + ModelOf(entry.m_Model).NormalEnding();
    origin.like_type = entry.m_TypeName;
  } else if ((origin.user_line = UserLineOf(reading.m_DicIndex)) > 0) {
    origin.source = Origin::Source::kUser;
  }
  return origin;
}

std::vector<CMorfologyWord> CMorfology::FormsOf(const CDicWord& entry) {
  const EndingsModel& model = ModelOf(entry.m_Model);
  // The forms hold views, and the joined lemma is a temporary, so they view the texts m_Texts
  // returns. Endings and their types are viewed in the model itself, which must therefore outlive
  // the forms.
  const std::string_view stem = m_Texts.Keep(entry.m_Stem);
  const std::string_view lemma = m_Texts.Keep(entry.m_Stem + model.NormalEnding());
  const std::string_view dic_type = m_Texts.Keep(entry.m_TypeName);
  std::vector<CMorfologyWord> forms;
  for (int e = 0; e < model.m_Count; ++e) {
    const EndingEntry& ending = model.m_Entries[e];
    CMorfologyWord& form = forms.emplace_back();
    form.m_Variant = e;
    form.ViewText(CMorfologyWord::kLemma, lemma);
    form.ViewText(CMorfologyWord::kStem, stem);
    form.ViewText(CMorfologyWord::kEnding, ending.m_Ending);
    form.ViewText(CMorfologyWord::kEndType, ending.m_TypeName);
    form.ViewText(CMorfologyWord::kDicType, dic_type);
    const GramValues gram = ProcessTypeTable().GetGram(ending.m_TypeName, entry.m_TypeName);
    std::copy(gram.begin(), gram.end(), form.m_Gram);
  }
  return forms;
}

void CMorfology::BuildIndex() {
  MorfologyTables& t = *m_Tables;
  // WholeDic also makes sure m_Dic is filled, so the next line can use it directly.
  t.m_Index.BuildIndex(WholeDic(), m_DicCount);
  t.m_Runs.Build(m_Dic, m_DicCount, [this](int number) -> const EndingsModel& { return ModelOf(number); });
  t.m_Root = t.m_Index.Root();
  {
    // The guesser keeps entry positions and counts from the old dictionary, so it is dropped. The
    // block ends the lock before PrepareReadings, which takes the same non-recursive mutex.
    std::lock_guard<std::mutex> lock(m_GuessLock);
    m_Guesser.reset();
  }
  PrepareReadings();
}

const EndingsModel& CMorfology::ModelOf(int number) const {
  static const EndingsModel kEmpty;
  const std::vector<EndingsModel>& models = Models();
  // An unknown number gives a shared model with no entries and an empty normal ending, so callers
  // such as FormsOf need no check of their own.
  if (number < 0 || number >= static_cast<int>(models.size())) return kEmpty;
  return models[number];
}

// Needs the dictionary, models and types in their final state, since all three go into the
// readings.
void CMorfology::PrepareReadings() {
  m_Tables->m_Readings.Build(Dic(), Models(), ProcessTypeTable());
  m_Tables->m_EndingIndex.Build(Models());
  std::lock_guard<std::mutex> lock(m_GuessLock);
  m_Tables->m_GuessGramCache.clear();
}

std::string_view CMorfology::LemmaOf(int x) const { return m_Tables->m_Readings.LemmaOf(x); }

CMorfology& KeepToExit(std::unique_ptr<CMorfology> morfology) {
  static std::mutex lock;
  // The vector and the released objects are never deleted, so the returned reference stays valid
  // even while other statics are destroyed at exit. Each call keeps one more morphology in memory.
  static std::vector<CMorfology*>* kept = new std::vector<CMorfology*>;
  std::lock_guard<std::mutex> hold(lock);
  kept->push_back(morfology.release());
  return *kept->back();
}

}  // namespace vesk
