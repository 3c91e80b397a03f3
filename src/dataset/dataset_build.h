// build-data: makes a complete data directory (types.chn, end.mdl, main.dic,
// types.par, lists/*.ves, all code page 1251) from the source dictionary.
#pragma once

#include <string>
#include <vector>

namespace vesk::dataset {

struct DataSetSummary {
  int word_forms = 0;             // keys of the word graph read
  int skipped = 0;                // keys that fit no paradigm
  int entries = 0;                // lines of main.dic
  int models = 0;                 // lines of end.mdl
  int types = 0;                  // lines of types.chn
  int list_words[3] = {0, 0, 0};  // predl, vvodn, soyuz
  // On failure: one line each, "missing: PATH" for a source file that is not
  // there, otherwise what went wrong.
  std::vector<std::string> problems;
  bool unusable_source = false;  // a source file is there but cannot be read
  bool write_failed = false;     // an output file could not be written
};

// Builds the data directory out_dir (made when missing) from the source
// folder from_dir. Returns false, with problems filled, when a source file is
// missing or damaged or an output file cannot be written. The files are
// written into a temporary folder beside out_dir, put in its place only
// when all are complete: on failure out_dir is as it was.
bool BuildDataSet(const std::string& from_dir, const std::string& out_dir, DataSetSummary& summary);

}  // namespace vesk::dataset
