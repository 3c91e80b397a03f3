// The tables the analysis of a word form walks, built from the dictionary
// and the models or read from a data image: the stem index and its root,
// the runs of entries with equal stems, the first entry of each ending of a
// model, and what the readings take from the dictionary and the models.
// CMorfology holds them behind one pointer, which the analysis of a form
// follows once; the walk itself is theirs.
// Internal to the morphology.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "graphematics/word.h"
#include "morphology/ending_index.h"
#include "morphology/reading_tables.h"
#include "morphology/stem_index.h"
#include "morphology/stem_runs.h"
#include "morphology/type_table.h"

namespace vesk {

// Where one analysis appends its readings.
struct AnalysisInto {
  std::vector<CMorfologyWord>& results;
  int token_index;
  int graph_type;
  int base;  // the form's first reading in results
};

struct MorfologyTables {
  int m_Root = -1;  // root node of m_Index; -1 before it is built
  StemIndex m_Index;
  StemRuns m_Runs;
  EndingIndex m_EndingIndex;  // FirstEntry of every model, for the scan of a short run
  ReadingTables m_Readings;   // what the readings take from the dictionary and the models
  // The characteristics of guessed readings, by the pair of type numbers:
  // used under the morphology's lock of the guesser.
  std::unordered_map<uint64_t, GramValues> m_GuessGramCache;

  // The readings from the dictionary of a lower-cased form: every cut into a
  // stem of the index and an ending its model allows.
  void AppendDictionaryReadings(const std::string& form, const AnalysisInto& into) const;

 private:
  void AppendRun(const std::string& form, size_t depth, int x, const AnalysisInto& into) const;
  void AppendReadings(const std::string& form, size_t depth, int entry, int first, const AnalysisInto& into) const;
};

}  // namespace vesk
