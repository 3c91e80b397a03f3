// Reading the data directory's text files: whole files split into lines as
// text mode gives them, and whole numbers read the lenient way the formats
// need (leading digits count, anything else reads as 0).
//
// A data file is read only when it is a regular file: a directory, a FIFO
// or a device in its place is an error naming it (never a wait or an
// endless read). What loading finds wrong is noted, never printed: files
// that are not there (an empty table each), damaged lines (loaded as the
// format reads them, with a warning naming file and line) and files that
// cannot be used at all.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vesk {

// A problem of a data file: the file, the line (from 1; 0 for the file as
// a whole) and what is wrong.
struct DataWarning {
  std::string path;
  int line = 0;
  std::string text;
};

// What loading data files found.
struct DataNotes {
  std::vector<std::string> missing;   // not there: an empty table each
  std::vector<DataWarning> warnings;  // empty or damaged: loaded as far as they go
  std::vector<DataWarning> errors;    // cannot be used: loading cannot go on
};

// Notes the damaged lines of one file: the first few each with its line,
// then how many more there were.
class DamagedLines {
 public:
  DamagedLines(DataNotes* notes, std::string path) : notes_(notes), path_(std::move(path)) {}
  ~DamagedLines();
  DamagedLines(const DamagedLines&) = delete;
  DamagedLines& operator=(const DamagedLines&) = delete;

  void Add(int line, std::string text);

  static constexpr int kShown = 3;

 private:
  DataNotes* notes_;
  std::string path_;
  int count_ = 0;
};

// A whole regular file as raw bytes; nullopt when it cannot be opened or
// read, or is no regular file.
std::optional<std::string> ReadDataFile(const std::string& path);

// The same, noting in `notes` (when given) a file that is not there, one
// that cannot be used (with the system's reason), and an empty one.
std::optional<std::string> ReadDataFile(const std::string& path, DataNotes* notes);

// Writes a whole file (created or emptied first); nullopt, or why it could
// not be opened, written or closed (the system's reason).
std::optional<std::string> WriteDataFile(const std::string& path, std::string_view bytes);

// Whether a field is a whole number as the formats write one (digits only).
bool IsDigits(std::string_view field);

// Calls fn(line) for every line of text, line ends removed (LF, or CR LF).
// A last line without a line end counts; a text ending in a line end has no
// extra empty line.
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

// A directory's path as the start of the paths inside it: with a '/' at the
// end unless it has one already or is empty (the current directory).
std::string DirWithSlash(std::string dir);

// A path inside a directory: dir + "/" + name (no doubled separator).
std::string JoinDataPath(const std::string& dir, const std::string& name);

}  // namespace vesk
