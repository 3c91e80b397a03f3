// CMorfology: the morphological processor. It owns the dictionary of stems,
// the endings models and the stem index, and gives every word form its
// readings (AnalyseWord), appended to m_Results.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "graphematics/lingvo.h"
#include "graphematics/word.h"
#include "morphology/data_file.h"
#include "morphology/endings_model.h"
#include "morphology/stem_index.h"
#include "morphology/stem_runs.h"
#include "morphology/type_table.h"

namespace vesk {

class CMorfology : public CLingvo {
 public:
  std::vector<CMorfologyWord> m_Results;  // readings appended by AnalyseWord
  int m_Root = -1;                        // root node of m_Index; -1 before BuildIndex
  int m_Node = -1;                        // node reached by the current walk
  std::vector<CDicWord> m_Dic;            // dictionary entries, sorted by stem
  int m_DicCount = 0;
  std::vector<EndingsModel> m_Models;     // model k is line k of end.mdl
  StemIndex m_Index;

  // Loads the type table of the process (if it is still empty), the endings
  // models, the dictionary, and builds the index. A file that is not there
  // gives an empty table; it is noted in MissingFiles(). Damaged lines are
  // noted as warnings, a file that cannot be used at all (a directory, a
  // FIFO, a device) as an error: Notes().
  CMorfology(const std::string& dic_path, const std::string& model_path,
             const std::string& types_path);
  // The same with main.dic, end.mdl and types.chn of a data directory.
  explicit CMorfology(const std::string& data_dir);

  // The data files that could not be opened, as the paths given.
  const std::vector<std::string>& MissingFiles() const { return m_Notes.missing; }
  // Everything loading found wrong with the data files.
  const DataNotes& Notes() const { return m_Notes; }

  // Builds the stem index over m_Dic[0, m_DicCount) and sets m_Root.
  void BuildIndex();

  // Appends one record per reading of form to m_Results (none for a form
  // holding a lower-case Latin letter or matching nothing). token_index goes
  // to m_Index and graph_type to m_Type of every record.
  void AnalyseWord(std::string form, int token_index, int graph_type);

  // The model of a dictionary entry; an empty model for a number with no line.
  const EndingsModel& ModelOf(int number) const;

 private:
  DataNotes m_Notes;
  StemRuns m_Runs;
  // Type names interned to numbers, so that GetGram runs once per pair.
  std::unordered_map<std::string, int> m_TypeIds;
  std::vector<int> m_DicTypeIds;                 // per dictionary entry
  std::vector<std::vector<int>> m_EndTypeIds;    // per model, per entry
  std::unordered_map<uint64_t, GramValues> m_GramCache;

  void LoadModels(const std::string& path);
  int InternType(const std::string& name);
  void InternTypes();
  const GramValues& GramOf(int end_type_id, int dic_type_id, const std::string& end_type,
                           const std::string& dic_type);
  void AppendRun(const std::string& form, size_t depth, int x, int token_index, int graph_type,
                 int base);
  void AppendReadings(const std::string& form, size_t depth, int entry, int first, int token_index,
                      int graph_type, int base);
};

// Lower-cases a word form as the analysis does: bytes 0xC0..0xDF (А..Я) become
// 0xE0..0xFF (а..я); nothing else changes. Returns false when the result holds
// a lower-case Latin letter.
bool LowerCaseForm(std::string& form);

}  // namespace vesk
