// The outputs of a command: the files a run appends to (log.txt, print.txt,
// out) and standard output. Nothing is lost silently: every failure to open,
// write or close names the output and the system's reason. Text goes out in
// whole lines, each line inside one write() on a file opened for appending,
// so the lines of runs that share an output folder never tear; when a write
// stops short (a full disk), the piece of a line it left is taken back.
//
//   OutputFile file;
//   if (!file.OpenForAppend("out/print.txt")) Report(*file.Error());
//   file.WriteLines("one\r\ntwo\r\n");
//   file.Close();
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vesk::workbench {

// An output that failed: the file (or "standard output") and why, in UTF-8.
struct OutputError {
  std::string path;
  std::string reason;
};

// The name outputs use for file descriptor 1.
inline constexpr const char* kStandardOutput = "standard output";

class OutputFile {
 public:
  OutputFile() = default;
  ~OutputFile();  // closes without reporting (call Close to know)
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Opens a file for appending, creating it when missing. A FIFO without a
  // reader is refused instead of waited for.
  bool OpenForAppend(const std::string& path);
  // Writes to a descriptor the caller owns (standard output); Close leaves
  // it open.
  void Borrow(int fd, std::string name);

  // Writes text made of whole lines (each ending in '\n'; a last line
  // without one is written whole as well). Lines are grouped into writes of
  // at most kBlock bytes, a longer line alone. False once anything failed.
  bool WriteLines(std::string_view text);
  // Closes the file; false when closing (or anything before) failed.
  bool Close();

  bool Failed() const { return error_.has_value(); }
  const std::optional<OutputError>& Error() const { return error_; }
  const std::string& Name() const { return name_; }

  static constexpr size_t kBlock = size_t{1} << 16;

 private:
  bool WriteBlock(std::string_view block);
  void TakeBackTornLine(size_t written, std::string_view block);
  void Fail(int error_number, const char* doing);

  int fd_ = -1;
  bool owned_ = false;
  std::string name_;
  std::optional<OutputError> error_;
};

// Collects whole lines and writes them in blocks through an OutputFile.
class LineWriter {
 public:
  explicit LineWriter(OutputFile& file) : file_(file) {}
  ~LineWriter() = default;
  LineWriter(const LineWriter&) = delete;
  LineWriter& operator=(const LineWriter&) = delete;

  // Adds one line; `line` must hold its own line end.
  bool Add(std::string_view line);
  bool Flush();

 private:
  OutputFile& file_;
  std::string pending_;
};

// Appends whole lines to a file (opened, written and closed). nullopt when
// it all went well.
std::optional<OutputError> AppendLines(const std::string& path, std::string_view lines);

// Makes sure a run can write its output files into `out_dir` ("" is the
// current directory, else it ends in '/'): a missing folder is created when
// its parent exists; the folder must be writable, and each of `names` that
// exists there must be a regular file that can be written (a FIFO or a
// device, /dev/full for one, is refused). The first problem found, or
// nullopt.
std::optional<OutputError> PrepareOutputFolder(const std::string& out_dir, const std::vector<std::string>& names);

// The text of errno `error_number` ("No space left on device").
std::string SystemReason(int error_number);

}  // namespace vesk::workbench
