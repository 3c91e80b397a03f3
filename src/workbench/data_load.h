// Loading the data directory, by one rule for every command and the editor.
// Its two parts are loaded on their own, as a command needs them: the
// morphology (main.dic, end.mdl, types.chn, the image, the user
// dictionary) and the analysis tables (types.par and the word lists of
// lists/). Whatever loads them, what was found is told the same way:
//
// - a file that is not there: a warning, "cannot read the data file
//   'PATH'; its table is empty", and the table is empty;
// - a damaged line or an empty file: a warning "PATH:LINE: TEXT", and the
//   table is loaded as the format reads it;
// - a file that cannot be used at all (a directory, a FIFO or a device in
//   its place, a types.par cut short): the error of the load, naming it
//   (the command exits 66, a run does not start); any further one is a
//   warning.
//
//   DataLoad data = LoadData(dir, DataPart::kTables);
//   for (const std::string& w : data.warnings) Warn(w);
//   if (data.error) ... data.error->path, data.error->cause
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "morphology/data_file.h"
#include "workbench/run_paths.h"

namespace vesk {
class CMorfology;
class CVeskax;
}  // namespace vesk

namespace vesk::workbench {

// What loading found, as the rule above tells it.
struct DataFindings {
  std::vector<std::string> warnings;  // UTF-8, the text after "vesk: warning: "
  std::optional<PathProblem> error;   // PATH or PATH:LINE, and what is wrong

  // Adds what `notes` hold: the missing files, the damaged lines, the
  // files that cannot be used, in this order.
  void Add(const DataNotes& notes);
  // A missing file (the analysis object of a run tells its files one by one).
  void AddMissing(const std::string& path);
  // Adds the files that cannot be used only.
  void AddErrors(const DataNotes& notes);
};

enum class DataPart { kMorphology, kTables, kBoth };

struct DataLoad : DataFindings {
  DataLoad();
  ~DataLoad();
  DataLoad(DataLoad&&) noexcept;
  DataLoad& operator=(DataLoad&&) noexcept;

  std::unique_ptr<CMorfology> morfology;  // kMorphology, kBoth
  std::unique_ptr<CVeskax> tables;        // kTables, kBoth: over an empty text
};

// Loads the parts of the data directory `data_dir`. The morphology joins
// the user dictionary `user_dic` (UserDicPath; a file the user named that
// cannot be read, `user_dic_named`, is a warning, and so is each line of
// it that gives no entry).
DataLoad LoadData(const std::string& data_dir, DataPart part, const std::string& user_dic = {},
                  bool user_dic_named = false);

// The morphology of a run, by one rule for the command line and the editor:
// from `data_dir` with the user dictionary the user named (`user_dic`: a
// warning when it cannot be read), else user.dic of the data directory.
DataLoad LoadMorfology(const std::string& data_dir, const std::optional<std::string>& user_dic);

// The warnings of a built morphology, as its load told them: the missing
// files, the damaged lines and those of the user dictionary (named: the
// user named it). Not its files that cannot be used: whatever uses the
// morphology tells those as the error of its load. The names in them are
// escaped as in every warning of a run (shown_name.h).
std::vector<std::string> MorfologyWarnings(const CMorfology& morfology, bool user_dic_named);

}  // namespace vesk::workbench
