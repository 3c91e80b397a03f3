// The word-form analysis: every cut of the form into a dictionary stem and an
// ending that the stem's endings model allows gives readings.
#include <algorithm>
#include <string_view>
#include <utility>

#include "morphology/guesser.h"
#include "morphology/morfology.h"
#include "morphology/morfology_tables.h"
#include "morphology/type_table.h"

namespace vesk {

bool LowerCaseForm(std::string& form) {
  bool latin = false;
  for (char& c : form) {
    unsigned char b = static_cast<unsigned char>(c);
    if (b >= 0xC0 && b <= 0xDF) c = static_cast<char>(b + 0x20);
    else if (b >= 'a' && b <= 'z') latin = true;
  }
  return !latin;
}

// The records of the run of dictionary entries with equal stems that starts
// at x, the stem being the first depth bytes of form: entry by entry, in
// dictionary order.
void MorfologyTables::AppendRun(const std::string& form, size_t depth, int x, const AnalysisInto& into) const {
  std::string_view ending = std::string_view(form).substr(depth);
  if (const StemRuns::Candidates* candidates = m_Runs.Find(x, ending)) {
    for (auto [entry, first] : *candidates) AppendReadings(form, depth, entry, first, into);
    return;
  }
  for (int entry = x; entry < m_Runs.RunEnd(x); ++entry) {
    int first = m_EndingIndex.FirstEntry(m_Readings.EntryModel(entry), ending);
    if (first >= 0) AppendReadings(form, depth, entry, first, into);
  }
}

// The records of one dictionary entry: one per model entry in the run of
// entries whose ending equals the rest of the form, starting at the first
// match (first). What it takes of the entry comes from the tables of the
// readings (its stem is the start of its normal form), not the dictionary.
void MorfologyTables::AppendReadings(const std::string& form, size_t depth, int entry, int first,
                                     const AnalysisInto& into) const {
  const int model = m_Readings.EntryModel(entry);
  const int count = m_Readings.EntryCount(model);
  std::string_view ending = std::string_view(form).substr(depth);
  const std::string_view lemma = m_Readings.LemmaOf(entry);
  const std::string_view stem = lemma.substr(0, depth);
  const int dic_type = m_Readings.DicType(entry);
  const std::string_view dic_type_name = m_Readings.DicTypeName(dic_type);
  for (int e = first; e < count && m_Readings.Ending(model, e) == ending; ++e) {
    const int end_type = m_Readings.EndType(model, e);
    const std::string_view end_type_name = m_Readings.EndTypeName(end_type);
    CMorfologyWord& record = into.results.emplace_back();
    record.m_Type = into.graph_type;
    record.m_Index = into.token_index;
    record.m_Variant = static_cast<int>(into.results.size()) - 1 - into.base;
    record.m_DicIndex = entry;
    record.ViewText(CMorfologyWord::kLemma, lemma);
    record.ViewText(CMorfologyWord::kStem, stem);
    record.ViewText(CMorfologyWord::kEnding, m_Readings.Ending(model, e));
    record.ViewText(CMorfologyWord::kEndType, end_type_name);
    record.ViewText(CMorfologyWord::kDicType, dic_type_name);
    const GramValues* pair = m_Readings.Pair(end_type, dic_type);
    GramValues lacking;
    // A pair the tables lack (an image whose tables were changed to other
    // sound ones): from the type table.
    if (!pair) lacking = ProcessTypeTable().GetGram(end_type_name, dic_type_name);
    const GramValues& gram = pair ? *pair : lacking;
    for (int p = 0; p < 14; ++p) record.m_Gram[p] = gram[p];
  }
}

// The guessed readings of a form without readings: for each paradigm the
// guesser gives, one record per model entry in the run of its ending, as
// AppendReadings makes them, with the guess's dictionary type. A reading
// equal to an earlier one in lemma and characteristics is left out. The
// guesser keeps what it worked out, so it is used under the lock.
void CMorfology::AppendGuesses(const std::string& form, const AnalysisInto& into) const {
  std::lock_guard<std::mutex> lock(m_GuessLock);
  if (!m_Guesser) m_Guesser = std::make_unique<CGuesser>(*this);
  std::vector<CMorfologyWord>& results = into.results;
  int shared = 0;
  for (const CGuesser::Candidate& guess : m_Guesser->Guess(form, shared)) {
    const CDicWord& like = Dic()[guess.entry];
    const EndingsModel& model = ModelOf(like.m_Model);
    const std::string& ending = model.m_Entries[guess.first].m_Ending;
    // Stem and lemma are the form's own: kept in the morphology's store.
    const std::string_view stem = m_Texts.Keep(std::string_view(form).substr(0, form.size() - ending.size()));
    const std::string_view lemma = m_Texts.Keep(std::string(stem) + model.NormalEnding());
    for (int e = guess.first; e < model.m_Count && model.m_Entries[e].m_Ending == ending; ++e) {
      const std::string& end_type = model.m_Entries[e].m_TypeName;
      const ReadingTables& readings = m_Tables->m_Readings;
      const uint64_t key = static_cast<uint64_t>(static_cast<uint32_t>(readings.EndType(like.m_Model, e))) << 32 |
                           static_cast<uint32_t>(readings.DicType(guess.entry));
      std::unordered_map<uint64_t, GramValues>& cache = m_Tables->m_GuessGramCache;
      auto gram = cache.find(key);
      if (gram == cache.end())
        gram = cache.emplace(key, ProcessTypeTable().GetGram(end_type, like.m_TypeName, kGuessTypeName)).first;
      const bool repeated = std::any_of(results.begin() + into.base, results.end(), [&](const CMorfologyWord& r) {
        return r.Lemma() == lemma && std::equal(gram->second.begin(), gram->second.end(), r.m_Gram);
      });
      if (repeated) continue;
      CMorfologyWord& record = results.emplace_back();
      record.m_Type = into.graph_type;
      record.m_Index = into.token_index;
      record.m_Variant = static_cast<int>(results.size()) - 1 - into.base;
      record.m_DicIndex = guess.entry;
      record.ViewText(CMorfologyWord::kLemma, lemma);
      record.ViewText(CMorfologyWord::kStem, stem);
      record.ViewText(CMorfologyWord::kEnding, ending);
      record.ViewText(CMorfologyWord::kEndType, end_type);
      record.ViewText(CMorfologyWord::kDicType, kGuessTypeName);
      std::copy(gram->second.begin(), gram->second.end(), record.m_Gram);
    }
  }
}

void MorfologyTables::AppendDictionaryReadings(const std::string& form, const AnalysisInto& into) const {
  int node = m_Root;  // the node of the index the walk has reached
  for (size_t depth = 0; node >= 0; ++depth) {
    int element = m_Index.FindKey(node, '\0');
    if (element >= 0) AppendRun(form, depth, m_Index.Start(node, element), into);
    if (depth == form.size()) break;
    element = m_Index.FindKey(node, form[depth]);
    node = element < 0 ? -1 : m_Index.Child(node, element);
  }
}

void CMorfology::AnalyseWord(std::string form, int token_index, int graph_type) {
  AnalyseInto(std::move(form), token_index, graph_type, m_Results);
}

void CMorfology::AnalyseWord(std::string form, int token_index, int graph_type,
                             std::vector<CMorfologyWord>& results) const {
  AnalyseInto(std::move(form), token_index, graph_type, results);
}

void CMorfology::AnalyseInto(std::string form, int token_index, int graph_type,
                             std::vector<CMorfologyWord>& results) const {
  const int base = static_cast<int>(results.size());
  if (!LowerCaseForm(form)) return;
  const AnalysisInto into{results, token_index, graph_type, base};
  m_Tables->AppendDictionaryReadings(form, into);
  if (m_Guessing && static_cast<int>(results.size()) == base) AppendGuesses(form, into);
  const int count = static_cast<int>(results.size()) - base;
  for (int i = base; i < static_cast<int>(results.size()); ++i) results[i].m_VariantCount = count;
}

}  // namespace vesk
