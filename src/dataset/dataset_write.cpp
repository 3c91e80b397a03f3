// Writers of the data directory's files (code page 1251, LF line ends).
#include "dataset/dataset_gram.h"
#include "dataset/dataset_plan.h"
#include "morphology/data_file.h"

namespace vesk::dataset {

namespace {

std::optional<std::string> WriteFile(const std::string& path, const std::string& bytes) {
  return WriteDataFile(path, bytes);
}

}  // namespace

// One line per type: name, a description, 'x', the 15-digit code. Ending
// types stand before the dictionary types, so that a dictionary type
// overlays the code of the ending type.
std::optional<std::string> WriteTypes(const std::string& path, const DataSetPlan& plan) {
  std::string text;
  for (const PlannedType& type : plan.types)
    text += type.name + ' ' + DescribeValues(type.values) + " x" + GramCode(type.values) + '\n';
  return WriteFile(path, text);
}

// One line per model: "ending type form " for each entry.
std::optional<std::string> WriteModels(const std::string& path, const DataSetPlan& plan) {
  std::string text;
  for (const auto& model : plan.models) {
    for (const PlannedEntry& entry : model)
      text += entry.ending + ' ' + plan.types[entry.type].name + ' ' + std::to_string(entry.form) + ' ';
    text += '\n';
  }
  return WriteFile(path, text);
}

// One line per entry: "stem model type", sorted by stem.
std::optional<std::string> WriteDictionary(const std::string& path, const DataSetPlan& plan) {
  std::string text;
  text.reserve(plan.lines.size() * 16);
  for (const DicLine& line : plan.lines)
    text += line.stem + ' ' + std::to_string(line.model) + ' ' + plan.types[line.type].name + '\n';
  return WriteFile(path, text);
}

// One record per line: name, position, value name, code.
std::optional<std::string> WriteParTypes(const std::string& path) {
  std::string text;
  for (const ParRecord& r : ParRecords())
    text += r.name + ' ' + std::to_string(r.position) + ' ' + r.value_name + ' ' + std::to_string(r.code) + '\n';
  return WriteFile(path, text);
}

// The count of entries and 1 (one column), a separator line that a
// one-column list ignores, then one entry per line; no line end after the
// last, which would read as one more, empty entry.
std::optional<std::string> WriteList(const std::string& path, const std::set<std::string>& words) {
  std::string text = std::to_string(words.size()) + " 1\n-\n";
  bool first = true;
  for (const std::string& word : words) {
    if (!first) text += '\n';
    text += word;
    first = false;
  }
  return WriteFile(path, text);
}

}  // namespace vesk::dataset
