// What the script engine tells its user beyond the two report lines: the
// cause of an error of pass 1 or pass 2, and the warnings about a script
// that loads but is almost surely not what its author meant. Front ends
// show them as "SCRIPT:LINE: error: TEXT" / "SCRIPT:LINE: warning: TEXT",
// LINE counted from 1 as editors count.
//
// Texts are plain English sentences in code page 1251 (they quote the
// script's names, literals and texts as written); line numbers inside a text
// are counted from 1, as the user's editor shows them.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace vesk {

struct Diagnostic {
  Diagnostic() = default;
  Diagnostic(int at, std::string says, std::string in = {}) : line(at), text(std::move(says)), file(std::move(in)) {}

  int line = -1;     // the source line, counted from 0 (-1: none)
  std::string text;  // code page 1251
  // The file of shared functions (engine/sources.h) the line is in, as the
  // script names it (code page 1251); empty for the script itself. Set only
  // once the line is located (SourceMap::Locate): the engine's own
  // diagnostics count the lines of the loaded text.
  std::string file;
  bool Empty() const { return text.empty(); }
};

// Text after the "]" of an array declaration, which the declaration ignores
// (`ling a[2],b[2]` declares only a).
struct IgnoredText {
  int line = 0;       // from 0
  std::string array;  // the array the line declares
  std::string text;   // what followed its "]", as written
};

// Line numbers as the user reads them inside a text.
inline std::string LineNumber(int line) { return std::to_string(line + 1); }

// `text` in backquotes, as every diagnostic quotes the script.
inline std::string Quote(const std::string& text) { return "`" + text + "`"; }

}  // namespace vesk
