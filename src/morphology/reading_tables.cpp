/*
 * Flattens the dictionary and the endings models into plain arrays, so that a reading's model,
 * lemma and characteristics are found by number, or adopts such arrays ready made once they pass
 * its checks. Build numbers the type names and lays out the endings first, because the pair step
 * reads those numbers and the starts of the models. Both ways end by setting m_View, through which
 * the numeric lookups go. After Build it points into the object's own vectors, so a change to them
 * calls for setting it again; after Use it points into memory the caller keeps.
 */
#include "morphology/reading_tables.h"
#include "morphology/type_table.h"

namespace vesk {

namespace {

using TypeNumbers = std::unordered_map<std::string_view, int>;

// The next free number is the count of names so far, and try_emplace keeps the old number of a
// known name: A, B, A gives 0, 1, 0. The keys are views, so the strings behind them must outlive
// the map.
int Intern(TypeNumbers& numbers, std::vector<std::string_view>& names, std::string_view name) {
  auto [it, added] = numbers.try_emplace(name, static_cast<int>(names.size()));
  if (added) names.push_back(name);
  return it->second;
}

const EndingsModel& ModelAt(const std::vector<EndingsModel>& models, int number) {
  static const EndingsModel kEmpty;
  return number < 0 || static_cast<size_t>(number) >= models.size() ? kEmpty : models[number];
}

}  // namespace

// Type names are numbered in order of first use, the entries' and the
// endings' apart.
void ReadingTables::Build(const std::vector<CDicWord>& dic, const std::vector<EndingsModel>& models,
                          const CTypeTable& types) {
  TypeNumbers dic_numbers, end_numbers;
  std::vector<std::string_view> dic_names, end_names;
  m_EntryModels.resize(dic.size());
  m_DicTypes.resize(dic.size());
  for (size_t x = 0; x < dic.size(); ++x) {
    m_EntryModels[x] = dic[x].m_Model;
    m_DicTypes[x] = Intern(dic_numbers, dic_names, dic[x].m_TypeName);
  }
  m_ModelStarts.clear();
  m_EndTypes.clear();
  m_Endings.clear();
  m_EndingBytes.clear();
  for (const EndingsModel& model : models) {
    m_ModelStarts.push_back(static_cast<uint32_t>(m_EndTypes.size()));
    for (const EndingEntry& entry : model.m_Entries) {
      m_EndTypes.push_back(Intern(end_numbers, end_names, entry.m_TypeName));
      m_Endings.push_back({static_cast<uint32_t>(m_EndingBytes.size()), static_cast<uint32_t>(entry.m_Ending.size())});
      m_EndingBytes += entry.m_Ending;
    }
  }
  // The closing start lets a model's entry count be a difference of neighbours: models of 2, 0 and
  // 3 entries give 0, 2, 2, 5.
  m_ModelStarts.push_back(static_cast<uint32_t>(m_EndTypes.size()));
  m_OwnedNames.assign(dic_names.begin(), dic_names.end());
  m_OwnedNames.insert(m_OwnedNames.end(), end_names.begin(), end_names.end());
  // Views are taken only once m_OwnedNames has all its strings, since growing the vector could
  // move them and leave the views dangling.
  m_DicTypeNames.assign(m_OwnedNames.begin(), m_OwnedNames.begin() + dic_names.size());
  m_EndTypeNames.assign(m_OwnedNames.begin() + dic_names.size(), m_OwnedNames.end());
  MakeLemmas(dic, models);
  MakePairGrams(dic, models, end_names, types);
  // Set last: the steps above may reallocate the vectors these spans point into.
  m_View = {m_EntryModels, m_DicTypes, m_ModelStarts, m_EndTypes,  m_Endings,
            m_EndingBytes, m_Lemmas,   m_LemmaStarts, m_PairGrams, m_Grams};
}

// The normal form of every entry (its stem and its model's normal ending),
// one after another in one string.
void ReadingTables::MakeLemmas(const std::vector<CDicWord>& dic, const std::vector<EndingsModel>& models) {
  size_t total = 0;
  for (const CDicWord& entry : dic) total += entry.m_Stem.size() + ModelAt(models, entry.m_Model).NormalEnding().size();
  m_Lemmas.clear();
  m_Lemmas.reserve(total);
  m_LemmaStarts.clear();
  m_LemmaStarts.reserve(dic.size() + 1);
  for (const CDicWord& entry : dic) {
    m_LemmaStarts.push_back(static_cast<uint32_t>(m_Lemmas.size()));
    m_Lemmas += entry.m_Stem;
    m_Lemmas += ModelAt(models, entry.m_Model).NormalEnding();
  }
  // With lemmas of 3 and 1 bytes the starts are 0, 3, 4, so the last entry too finds its end at x
  // + 1.
  m_LemmaStarts.push_back(static_cast<uint32_t>(m_Lemmas.size()));
}

// GetGram of every pair of types an entry gives with the entries of its
// model, once per pair (each model and entry type looked at once).
void ReadingTables::MakePairGrams(const std::vector<CDicWord>& dic, const std::vector<EndingsModel>& models,
                                  const std::vector<std::string_view>& end_names, const CTypeTable& types) {
  const size_t dic_types = m_DicTypeNames.size();
  m_PairGrams.assign(end_names.size() * dic_types, -1);
  m_Grams.clear();
  std::vector<bool> seen(models.size() * dic_types);
  for (size_t x = 0; x < dic.size(); ++x) {
    const int number = dic[x].m_Model;
    const EndingsModel& model = ModelAt(models, number);
    // The count is tested first because a number outside the models gets the empty model, and must
    // not be used to index seen.
    if (model.m_Count == 0 || seen[number * dic_types + m_DicTypes[x]]) continue;
    seen[number * dic_types + m_DicTypes[x]] = true;
    for (int e = 0; e < model.m_Count; ++e) {
      // One row per ending type: with 3 dictionary types, ending type 2 and dictionary type 1 meet
      // at 2 * 3 + 1 = 7.
      int32_t& pair = m_PairGrams[m_EndTypes[m_ModelStarts[number] + e] * dic_types + m_DicTypes[x]];
      // Another model may share this ending type and have filled the pair already.
      if (pair >= 0) continue;
      pair = static_cast<int32_t>(m_Grams.size());
      m_Grams.push_back(types.GetGram(end_names[m_EndTypes[m_ModelStarts[number] + e]], m_DicTypeNames[m_DicTypes[x]]));
    }
  }
}

namespace {

bool InRange(std::span<const int32_t> values, int64_t low, int64_t high) {
  for (int32_t v : values)
    if (v < low || v >= high) return false;
  return true;
}

// Equal neighbours pass, as a model may have no entries. The size is compared first, which makes
// starts[0] and starts[count] readable.
bool Ascending(std::span<const uint32_t> starts, size_t count, size_t end) {
  if (starts.size() != count + 1 || starts[0] != 0 || starts[count] != end) return false;
  for (size_t i = 0; i < count; ++i)
    if (starts[i] > starts[i + 1]) return false;
  return true;
}

}  // namespace

bool ReadingTables::Use(const Arrays& a, std::vector<std::string_view> dic_type_names,
                        std::vector<std::string_view> end_type_names, size_t entries, size_t models) {
  for (auto* owned : {&m_EntryModels, &m_DicTypes, &m_EndTypes, &m_PairGrams}) owned->clear();
  m_ModelStarts.clear();
  m_LemmaStarts.clear();
  m_Lemmas.clear();
  m_Grams.clear();
  m_Endings.clear();
  m_EndingBytes.clear();
  m_OwnedNames.clear();
  m_DicTypeNames.clear();
  m_EndTypeNames.clear();
  m_View = {};
  const size_t dic_types = dic_type_names.size();
  // The test for zero dictionary types stands before the remainder and the division by that
  // number. A pair may be -1, but type numbers may not.
  if (a.entry_models.size() != entries || a.dic_types.size() != entries || !InRange(a.dic_types, 0, dic_types) ||
      !Ascending(a.model_starts, models, a.end_types.size()) || a.endings.size() != a.end_types.size() ||
      !Ascending(a.lemma_starts, entries, a.lemmas.size()) || dic_types == 0 || a.pair_grams.size() % dic_types != 0 ||
      !InRange(a.pair_grams, -1, a.grams.size()) || a.pair_grams.size() / dic_types != end_type_names.size() ||
      !InRange(a.end_types, 0, end_type_names.size()))
    return false;
  // Added in 64 bits, because a begin of 4294967295 and a size of 2 would wrap to 1 in 32 bits and
  // pass.
  for (const Piece& piece : a.endings)
    if (uint64_t{piece.begin} + piece.size > a.ending_bytes.size()) return false;
  m_DicTypeNames = std::move(dic_type_names);
  m_EndTypeNames = std::move(end_type_names);
  m_View = a;
  return true;
}

}  // namespace vesk
