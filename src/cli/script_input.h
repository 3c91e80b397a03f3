// A script as the workbench runs it: read from a file, decoded to code page
// 1251, every line end made CR LF, cut to what the editor's Run takes (at
// most 999,999 characters, and only the text before the first zero byte).
// Shared by `vesk check` and `vesk run`.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "cli/text_io.h"

namespace vesk {
class CParser;
}

namespace vesk::cli {

// The most characters of a script the Run command takes.
inline constexpr size_t kMaxScriptChars = 999'999;

struct ScriptText {
  std::string cp1251;  // the script: code page 1251, CR LF line ends
  // The line (from 0) of the first character that code page 1251 cannot
  // hold, within the text taken; -1 when there is none.
  int unmappable_line = -1;
};

// Prepares a script from a file's bytes.
ScriptText PrepareScript(std::string_view bytes, Encoding encoding);

// Reads and prepares the script file at `path`; nullopt when it cannot be
// read (the caller reports it and exits 66).
std::optional<ScriptText> ReadScriptFile(const std::string& path, Encoding encoding);

// Loads a prepared script into a parser built over script.cp1251: the
// tables and the check pass. Returns -1, or the line of the first error of
// pass 1 (a character code page 1251 cannot hold is one, at its line).
int LoadScript(CParser& parser, const ScriptText& script);

// Writes the two report lines "ошибка в строке N" and "проход №P" (UTF-8,
// LF-terminated) to standard error.
void ReportPassError(int line, int pass);

// Appends code page 1251 text to a file, converted for the output files'
// encoding (the listing to log.txt, for instance). The file is created when
// missing. False when it cannot be opened or written (callers stay silent).
bool AppendOutputFile(const std::string& path, std::string_view cp1251, bool in_cp1251);

}  // namespace vesk::cli
