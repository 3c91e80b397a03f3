/*
 * Loads the morphology, the tables or both, and gathers what went wrong into one list of warnings
 * and at most one error. LoadData builds each object and passes its notes through
 * DataFindings::Add; with both parts the morphology goes first, so its error is kept ahead of one
 * from the tables. LoadMorfology settles the user dictionary and calls LoadData, while
 * MorfologyWarnings draws the warnings again from an object already built.
 */
#include "workbench/data_load.h"

#include <string_view>

#include "analysis/veskax.h"
#include "morphology/morfology.h"
#include "workbench/shown_name.h"
#include "workbench/user_words.h"

namespace vesk::workbench {

namespace {

// A data file (and its line, when the problem has one).
std::string Where(const DataWarning& problem) {
  return problem.line > 0 ? problem.path + ':' + std::to_string(problem.line) : problem.path;
}

}  // namespace

void DataFindings::AddMissing(const std::string& path) {
  warnings.push_back("cannot read the data file '" + path + "'; its table is empty");
}

void DataFindings::AddErrors(const DataNotes& notes) {
  // The first problem over all calls becomes the error; once one is set, each further problem
  // joins the warnings, so none is dropped.
  for (const DataWarning& problem : notes.errors) {
    if (error) warnings.push_back(Where(problem) + ": " + problem.text);
    else error = PathProblem{Where(problem), problem.text};
  }
}

void DataFindings::Add(const DataNotes& notes) {
  for (const std::string& path : notes.missing) AddMissing(path);
  for (const DataWarning& warning : notes.warnings) warnings.push_back(Where(warning) + ": " + warning.text);
  AddErrors(notes);
}

// Defaulted here, where CMorfology and CVeskax are complete types: the unique_ptr members cannot
// delete types that are only declared, as in the header.
DataLoad::DataLoad() = default;
DataLoad::~DataLoad() = default;
DataLoad::DataLoad(DataLoad&&) noexcept = default;
DataLoad& DataLoad::operator=(DataLoad&&) noexcept = default;

DataLoad LoadData(const std::string& data_dir, DataPart part, const std::string& user_dic, bool user_dic_named) {
  DataLoad load;
  if (part != DataPart::kTables) {
    load.morfology = std::make_unique<CMorfology>(data_dir, user_dic.empty() ? UserDicPath({}, data_dir) : user_dic);
    load.Add(load.morfology->Notes());
    for (std::string& warning : UserDicWarnings(*load.morfology, user_dic_named))
      load.warnings.push_back(std::move(warning));
  }
  if (part != DataPart::kMorphology) {
    load.tables = std::make_unique<CVeskax>(std::string_view(), data_dir);
    load.Add(load.tables->Notes());
  }
  return load;
}

DataLoad LoadMorfology(const std::string& data_dir, const std::optional<std::string>& user_dic) {
  return LoadData(data_dir, DataPart::kMorphology, UserDicPath(user_dic, data_dir), user_dic.has_value());
}

std::vector<std::string> MorfologyWarnings(const CMorfology& morfology, bool user_dic_named) {
  DataFindings findings;
  // With the errors left empty, Add can set no error that would be lost on return.
  findings.Add(DataNotes{morfology.Notes().missing, morfology.Notes().warnings, {}});
  for (std::string& warning : UserDicWarnings(morfology, user_dic_named))
    findings.warnings.push_back(std::move(warning));
  for (std::string& warning : findings.warnings) warning = ShownName(warning);  // as a run tells every warning
  return findings.warnings;
}

}  // namespace vesk::workbench
