// The warnings before a run (engine/warnings.h) with the script's pattern
// literals checked against the data set's types.par, for both front ends,
// and the check of a script that loads it without running it.
#pragma once

#include <string>
#include <vector>

#include "engine/diagnostics.h"

namespace vesk {
class CParser;
class CVeskax;
}

namespace vesk::workbench {

struct ScriptText;

// The warnings about a script loaded without error, each located in its
// file (SourceMap::Locate: a shared file's name their `file`). Patterns are read with
// the parser's analysis object when it has one, else with the types.par of
// `data_dir` (and, with `all_words`, the values of the readings of all
// words, analysis/all_words.h); without a types.par they are not checked.
std::vector<Diagnostic> LoadedScriptWarnings(const CParser& loaded, const std::string& data_dir,
                                             bool all_words = false);
// The same with the analysis tables loaded already (data_load.h; null: the
// patterns are not checked); with `all_words` they are given the values of
// the readings of all words.
std::vector<Diagnostic> LoadedScriptWarnings(const CParser& loaded, CVeskax* tables, bool all_words = false);
// The same with the tables of the run's analysis object `own`, or, when
// null, those of `data_dir`.
std::vector<Diagnostic> LoadedScriptWarnings(const CParser& loaded, CVeskax* own, const std::string& data_dir,
                                             bool all_words = false);

// What loading a script says, as the check command and the editor's check
// show it: the first error of pass 1, or the warnings.
struct ScriptCheck {
  int line = -1;      // the line of the first error (from 0), -1 when it loaded
  std::string cause;  // UTF-8, may be empty
  // A cause in a file of shared functions: its path (SharedFilePath) and
  // its line there (from 0); else empty and -1.
  std::string cause_file;
  int cause_line = -1;
  std::vector<Diagnostic> warnings;  // when it loaded
  // A data file of `data_dir` that cannot be used (a types.par cut short):
  // "PATH:LINE: TEXT"; the patterns are then not checked, and the script
  // is not blamed for what the file lacks.
  std::string data_error;
};

// Loads `script` (the tables and the check pass, no corpus, no analysis
// object, no file written) and tells what is wrong with it; the data
// directory's tables are loaded as every command loads them (data_load.h);
// `all_words` as for the warnings.
ScriptCheck CheckScript(const ScriptText& script, const std::string& data_dir, bool all_words = false);

}  // namespace vesk::workbench
