// Where the lines of a loaded program come from. A script may name files of
// shared functions (`#use 'common.vsk'` lines at its top); the loaded text
// is then those files, in the order named, followed by the script, and the
// lines of the loaded program are counted through all of them. Without
// shared files the loaded text is the script and every line is its own.
//
// The report lines ("ошибка в строке N") always name a line of the script:
// a line of a shared file is reported at the `#use` line that names it.
// Causes and warnings name the shared file and its own line.
#pragma once

#include <string>
#include <vector>

#include "engine/diagnostics.h"

namespace vesk {

struct SharedFile {
  std::string name;    // as the script names it (code page 1251)
  int first_line = 0;  // its first line in the loaded text (from 0)
  int lines = 0;       // the lines it takes there
  int use_line = 0;    // the script's line that names it (from 0)
};

struct SourceMap {
  std::vector<SharedFile> shared;  // in load order
  int script_first_line = 0;       // the script's first line in the loaded text
  std::string folder;              // where they were found, as given (UTF-8; "" the current folder)

  bool Empty() const { return shared.empty(); }
  // The shared file that holds line `line` of the loaded text, or null for
  // the script's own lines.
  const SharedFile* FileOf(int line) const;
  // The line (from 0) within its own file of line `line` of the loaded text.
  int LineInFile(int line) const;
  // The script's line the report lines give for line `line`: its own line,
  // or the `#use` line of the shared file that holds it. -1 stays -1.
  int ReportLine(int line) const;
  // Whether a file (a shared one, or the script after them) begins at line
  // `line` of the loaded text; never for line 0.
  bool StartsFile(int line) const;
  // A line as a text names it, counted from 1: "12" for the script's, "3 of
  // common.vsk" for a shared file's.
  std::string LineName(int line) const;
  // The diagnostic with its line made the line in its own file and `file`
  // set for a shared file's line.
  Diagnostic Locate(Diagnostic diagnostic) const;
};

}  // namespace vesk
