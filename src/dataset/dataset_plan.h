// The data set being built: endings models, type names and dictionary lines
// derived from the source dictionary, ready to be written.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "dataset/dataset_source.h"
#include "morphology/type_table.h"

namespace vesk::dataset {

struct PlannedEntry {
  std::string ending;  // code page 1251, ё made е
  int type = 0;        // index into DataSetPlan::types
  int form = 0;        // form number
};

struct PlannedType {
  std::string name;  // two bytes of code page 1251
  GramValues values{};
};

struct DicLine {
  std::string stem;
  int model = 0;
  int type = 0;
};

struct DataSetPlan {
  std::vector<PlannedType> types;  // ending types, then dictionary types
  std::vector<std::vector<PlannedEntry>> models;
  // model_of[paradigm][form]: the model of each form of a paradigm.
  std::vector<std::vector<int>> model_of;
  // lemma_of[paradigm][form]: the form that is its lemma (dataset_lemmas.h).
  std::vector<std::vector<int>> lemma_of;
  std::vector<int> dic_type_of;    // per paradigm: its dictionary type
  std::vector<DicLine> lines;      // sorted by stem, then model, then type
  std::set<std::string> lists[3];  // predl, vvodn, soyuz normal forms
};

// Models and types from the paradigms (no word forms yet). False when there
// are more distinct types than two-byte names.
bool PlanModels(const SourceDictionary& source, DataSetPlan& plan);

// Dictionary lines and word lists from the word graph; counts in forms and
// skipped. False when the graph is damaged.
bool PlanDictionary(const SourceDictionary& source, DataSetPlan& plan, int& forms, int& skipped);

// The writers return nullopt, or why the file could not be written.
std::optional<std::string> WriteTypes(const std::string& path, const DataSetPlan& plan);
std::optional<std::string> WriteModels(const std::string& path, const DataSetPlan& plan);
std::optional<std::string> WriteDictionary(const std::string& path, const DataSetPlan& plan);
std::optional<std::string> WriteParTypes(const std::string& path);
std::optional<std::string> WriteList(const std::string& path, const std::set<std::string>& words);

// Writes the planned files and their image into a temporary folder beside
// out_dir and puts it in out_dir's place only when all are complete (see
// dataset_folder.h). False, with what went wrong in problems, when out_dir
// cannot be made or a file cannot be written: out_dir is then as it was.
bool WriteDataSet(const DataSetPlan& plan, const std::string& out_dir, std::vector<std::string>& problems);

}  // namespace vesk::dataset
