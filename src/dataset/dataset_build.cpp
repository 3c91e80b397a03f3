/*
 * Builds a data directory in a build folder and puts it in place only after its files and their
 * image are written. Both public functions open the folder for out_dir first and end in WriteInto,
 * which writes the plan and commits. WriteDataSet is given its plan, while BuildDataSet makes one
 * by loading the source, planning the models and then the dictionary. A failing step ends the work
 * and is told in the list of problems.
 */
#include "dataset/dataset_build.h"

#include "dataset/dataset_folder.h"
#include "dataset/dataset_plan.h"
#include "morphology/data_file.h"
#include "morphology/data_image.h"

namespace vesk::dataset {

namespace {

// The files of the plan and the image of them into the build folder, named
// in problems by their place in out_dir.
bool WriteAll(const std::string& dir, const std::string& out_dir, const DataSetPlan& plan,
              std::vector<std::string>& problems) {
  // Turns a writer's result round: the writers return a failure text or nothing, and check returns
  // true for nothing. `name` serves the message only.
  auto check = [&problems, &out_dir](std::optional<std::string> failure, const char* name) {
    if (failure) problems.push_back("cannot write " + JoinDataPath(out_dir, name) + ": " + *failure);
    return !failure;
  };
  // The && chain stops at the first failure, so one call adds at most one "cannot write" line and
  // the image is not made from an incomplete set.
  bool written = check(WriteTypes(JoinDataPath(dir, "types.chn"), plan), "types.chn") &&
                 check(WriteModels(JoinDataPath(dir, "end.mdl"), plan), "end.mdl") &&
                 check(WriteDictionary(JoinDataPath(dir, "main.dic"), plan), "main.dic") &&
                 check(WriteParTypes(JoinDataPath(dir, "types.par")), "types.par");
  const char* lists[3] = {"lists/predl.ves", "lists/vvodn.ves", "lists/soyuz.ves"};
  for (int l = 0; l < 3 && written; ++l)
    written = check(WriteList(JoinDataPath(dir, lists[l]), plan.lists[l]), lists[l]);
  // The image of the files just written, for the commands' quick start.
  return written && check(DataImage::WriteFor(dir), kDataImageName);
}

// Writes the plan through the opened build folder and puts it in place.
bool WriteInto(CBuildFolder& folder, const std::string& out_dir, const DataSetPlan& plan,
               std::vector<std::string>& problems) {
  std::optional<std::string> failure;
  // Commit runs only when WriteAll succeeded. `failure` is therefore set by a failed commit alone;
  // what WriteAll could not write is already in the problems and is not told twice.
  if (WriteAll(folder.Path(), out_dir, plan, problems) && !(failure = folder.Commit())) return true;
  if (failure) problems.push_back(*failure);
  problems.push_back(out_dir + " is left as it was");
  return false;
}

}  // namespace

bool WriteDataSet(const DataSetPlan& plan, const std::string& out_dir, std::vector<std::string>& problems) {
  CBuildFolder folder;
  if (std::optional<std::string> failure = folder.Open(out_dir)) {
    problems.push_back(*failure);
    return false;
  }
  return WriteInto(folder, out_dir, plan, problems);
}

bool BuildDataSet(const std::string& from_dir, const std::string& out_dir, DataSetSummary& summary) {
  summary = DataSetSummary{};
  CBuildFolder folder;  // made before the long work
  if (std::optional<std::string> failure = folder.Open(out_dir)) {
    summary.problems.push_back(*failure);
    // Tells trouble with the output from trouble with the source: the returns after a failed load
    // or plan leave this flag as the reset above set it.
    summary.write_failed = true;
    return false;
  }
  SourceDictionary source;
  if (!LoadSource(from_dir, source, summary.problems, &summary.unusable_source)) return false;
  DataSetPlan plan;
  if (!PlanModels(source, plan)) {
    summary.problems.push_back("more grammatical types than two-byte names");
    return false;
  }
  if (!PlanDictionary(source, plan, summary.word_forms, summary.skipped)) {
    summary.problems.push_back("damaged: words.dawg (the word graph breaks off)");
    return false;
  }
  // The counts are taken before the writing, so they are filled in even when it fails.
  summary.entries = static_cast<int>(plan.lines.size());
  summary.models = static_cast<int>(plan.models.size());
  summary.types = static_cast<int>(plan.types.size());
  for (int l = 0; l < 3; ++l) summary.list_words[l] = static_cast<int>(plan.lists[l].size());
  summary.write_failed = !WriteInto(folder, out_dir, plan, summary.problems);
  return !summary.write_failed;
}

}  // namespace vesk::dataset
