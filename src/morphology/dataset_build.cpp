/*
 * Builds the data directory in stages: folders, source, a plan in memory, the text files, and last
 * the binary image. No data file is touched until the source has loaded and both planning steps
 * have succeeded, so a bad source leaves an earlier data set as it was. The stages report into the
 * one problems list of the summary, and a failed stage ends the build.
 */
#include "morphology/dataset_build.h"

#include <filesystem>

#include "morphology/data_file.h"
#include "morphology/data_image.h"
#include "morphology/dataset_plan.h"

namespace vesk::dataset {

namespace {

// The output folder and its lists folder, made before the long work.
bool MakeFolders(const std::string& out_dir, std::vector<std::string>& problems) {
  std::error_code error;
  // Making lists also makes out_dir, its parent. Folders that are already there are no error, so a
  // rebuild into the same place works.
  std::filesystem::create_directories(JoinDataPath(out_dir, "lists"), error);
  if (error) problems.push_back("cannot create " + JoinDataPath(out_dir, "lists") + ": " + error.message());
  return !error;
}

bool WriteAll(const std::string& out_dir, const DataSetPlan& plan, std::vector<std::string>& problems) {
  // Notes a failure and goes on, so one run names every file that failed. The result is read off
  // the shared list, which must therefore be empty on entry.
  auto check = [&problems, &out_dir](std::optional<std::string> failure, const char* name) {
    if (failure) problems.push_back("cannot write " + JoinDataPath(out_dir, name) + ": " + *failure);
  };
  check(WriteTypes(JoinDataPath(out_dir, "types.chn"), plan), "types.chn");
  check(WriteModels(JoinDataPath(out_dir, "end.mdl"), plan), "end.mdl");
  check(WriteDictionary(JoinDataPath(out_dir, "main.dic"), plan), "main.dic");
  check(WriteParTypes(JoinDataPath(out_dir, "types.par")), "types.par");
  const char* lists[3] = {"lists/predl.ves", "lists/vvodn.ves", "lists/soyuz.ves"};
  for (int l = 0; l < 3; ++l) check(WriteList(JoinDataPath(out_dir, lists[l]), plan.lists[l]), lists[l]);
  return problems.empty();
}

}  // namespace

bool BuildDataSet(const std::string& from_dir, const std::string& out_dir, DataSetSummary& summary) {
  summary = DataSetSummary{};
  if (!MakeFolders(out_dir, summary.problems)) {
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
  summary.entries = static_cast<int>(plan.lines.size());
  summary.models = static_cast<int>(plan.models.size());
  summary.types = static_cast<int>(plan.types.size());
  for (int l = 0; l < 3; ++l) summary.list_words[l] = static_cast<int>(plan.lists[l].size());
  summary.write_failed = !WriteAll(out_dir, plan, summary.problems);
  // The image of the files just written, for the commands' quick start.
  if (!summary.write_failed) {
    // Reads main.dic and end.mdl back from out_dir, so it must follow a successful WriteAll. With
    // nullptr the kind of failure is not asked for: either kind counts as write_failed.
    if (std::optional<std::string> failure = DataImage::WriteFor(out_dir, nullptr)) {
      summary.problems.push_back("cannot write " + JoinDataPath(out_dir, kDataImageName) + ": " + *failure);
      summary.write_failed = true;
    }
  }
  return !summary.write_failed;
}

}  // namespace vesk::dataset
