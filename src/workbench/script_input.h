// A script as the workbench runs it: read from a file, decoded to code page
// 1251, every line end made CR LF. A script longer than the 999,999
// characters the Run command takes, or holding a zero byte, is refused as a
// whole (an error of pass 1 at the line where it goes wrong), never cut. The
// characters are counted as the script was given: a line end given as LF
// (or CR) is one character, one given as CR LF two.
// Shared by the command line and the editor.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/sources.h"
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
  char32_t unmappable = 0;       // that character
  size_t unmappable_column = 0;  // its column, from 1, in characters
  // A refused script: the line (from 0) of its first zero byte or of its
  // first character past the limit, and why (UTF-8); -1 otherwise.
  int refused_line = -1;
  std::string refusal;
  // Bytes of a UTF-8 script that are no UTF-8 (each read as 0x98).
  InvalidBytes invalid;
  // A UTF-16 or UTF-32 script, read converted to UTF-8 (kNone otherwise).
  WideForm wide = WideForm::kNone;
  // The files of shared functions the script names (shared_files.h): once
  // they are read, cp1251 is the loaded text (they, then the script) and
  // unmappable_line counts its lines; refused_line and refusal stay the
  // script's (a file that cannot be used is refused at its `#use` line).
  SourceMap sources;
};

// Prepares a script from a file's bytes; `read_whole` false when they are
// only the start of a longer file (which is then refused as too long).
ScriptText PrepareScript(std::string_view bytes, Encoding encoding);
ScriptText PrepareScript(std::string_view bytes, Encoding encoding, bool read_whole);

// Reads and prepares the script file at `path`, with the files of shared
// functions it names (shared_files.h) from its folder; nullopt when it
// cannot be read (the caller reports it and exits 66).
std::optional<ScriptText> ReadScriptFile(const std::string& path, Encoding encoding);
// The same without the files of shared functions: the file alone.
std::optional<ScriptText> ReadScriptText(const std::string& path, Encoding encoding);

// Loads a prepared script into a parser built over script.cp1251: the
// tables and the check pass. Returns -1, or the line of the script the
// report lines give for the first error of pass 1 (a character code page
// 1251 cannot hold is one, at its line, named by its code and column: on
// its own line it is the cause, whatever the scanner made of it); the
// parser's m_LoadCause then says why, located in its file
// (SourceMap::Locate). A refused script is not loaded: the result is its
// refused line (ScriptText::refusal says why).
int LoadScript(CParser& parser, const ScriptText& script);

// The path of a file of shared functions as the user finds it (UTF-8): the
// script's folder joined with `name` (code page 1251, as the script names it).
std::string SharedFilePath(const SourceMap& sources, const std::string& name);

}  // namespace vesk::workbench
