// Reading the data directory's text files: whole files split into lines as
// text mode gives them, and whole numbers read the lenient way the formats
// need (leading digits count, anything else reads as 0).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vesk {

// A whole file as raw bytes; nullopt when it cannot be opened or read.
std::optional<std::string> ReadDataFile(const std::string& path);

// The lines of a file, line ends removed (LF, or CR LF). A last line without
// a line end counts; a file ending in a line end has no extra empty line.
// nullopt when the file cannot be opened or read.
std::optional<std::vector<std::string>> ReadDataLines(const std::string& path);

// Calls fn(line) for every line of text, with the same rules as ReadDataLines.
template <typename Fn>
void ForEachLine(std::string_view text, Fn&& fn) {
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    fn(line);
    pos = end + 1;
  }
}

// Whole number as a C library would read it: optional blanks, an optional
// sign, then digits up to the first non-digit. No digits read as 0; values
// beyond the int range are clamped.
int ReadWholeNumber(std::string_view text);

// A path inside a directory: dir + "/" + name (no doubled separator).
std::string JoinDataPath(const std::string& dir, const std::string& name);

}  // namespace vesk
