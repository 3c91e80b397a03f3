// Files of shared functions. A script names them with `#use` lines at its
// top, one file a line, before its first statement or label (blank and
// comment lines may stand among them):
//
//   #use 'common.vsk'
//   #use 'rules/nouns.vsk'
//
// No script that loads without them can hold such a line: a line that
// begins with `#` is an error of pass 1. A name is a path inside the
// script's folder (no `..`, no absolute path; a symbolic link must not lead
// outside it). The files are loaded before the script, in the order named,
// each from the global scope; they hold globals and function definitions,
// never `main()`, and name no other files. The `#use` lines themselves load
// as empty lines.
#pragma once

#include <optional>
#include <string>

#include "engine/diagnostics.h"
#include "workbench/encoding.h"

namespace vesk {
class CParser;
}

namespace vesk::workbench {

struct ScriptText;

// Reads the files the script's `#use` lines name from `folder` (the
// script's folder, as given; nullopt when the script has none, as an
// editor's unsaved text) and makes script.cp1251 the loaded text, with
// script.sources saying where its lines come from. A `#use` line that is
// malformed or names a file that cannot be used refuses the script at that
// line, naming the file. A script already refused, or naming no files, is
// left as it is.
void UseSharedFiles(ScriptText& script, const std::optional<std::string>& folder, Encoding encoding);

// After pass 1 over a loaded text with shared files: the first fault that
// comes before `error_line` (-1: none) of the loaded text and that pass 1
// does not know of (a shared file that calls or defines `main`, a function
// defined again), or a better cause for the error at a line that begins
// with `#`. The diagnostic counts lines of the loaded text.
std::optional<Diagnostic> SharedFilesFault(const CParser& loaded, const std::string& text, int error_line);

}  // namespace vesk::workbench
