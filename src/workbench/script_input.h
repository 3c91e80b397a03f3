// A script as the workbench runs it: read from a file, decoded to code page
// 1251, every line end made CR LF, cut to what the editor's Run takes (at
// most 999,999 characters, and only the text before the first zero byte).
// Shared by the command line and the editor.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "workbench/encoding.h"

namespace vesk {
class CParser;
}

namespace vesk::workbench {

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
// pass 1 (a character code page 1251 cannot hold is one, at its line); the
// parser's m_LoadCause then says why.
int LoadScript(CParser& parser, const ScriptText& script);

}  // namespace vesk::workbench
