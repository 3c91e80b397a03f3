// The printed lines of a run, spooled to a temporary file in the output
// folder instead of being kept in memory: a run over a large corpus that
// prints a line per sentence runs in bounded memory. The file has no name
// from the start (it is removed as soon as it is made), so it disappears
// with the run whatever way the run ends. At a normal end the lines are
// read back in order. Each line keeps a number beside it (the sentence
// the script had loaded when it printed the line), so that a front end can
// go from a line to its sentence without a table of its own.
//
//   PrintSpool spool;
//   if (auto error = spool.Open(out_dir)) ...;
//   parser.m_PrintSink = [&spool](std::string_view line) { spool.Add(line); };
//   ... at a normal end:
//   spool.Rewind();  std::string line;  while (spool.Next(line)) ...;
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "workbench/output_file.h"

namespace vesk::workbench {

class PrintSpool {
 public:
  PrintSpool() = default;
  ~PrintSpool();
  PrintSpool(const PrintSpool&) = delete;
  PrintSpool& operator=(const PrintSpool&) = delete;

  // Makes the spool in `folder` ("" is the current directory, else it ends
  // in '/'); the error when it cannot be made.
  std::optional<OutputError> Open(const std::string& folder);
  // Adds a line (any bytes) and its sentence (0: none); a failure to write
  // is kept (Error()).
  void Add(std::string_view line, int32_t sentence = 0);
  // Writes what is buffered and goes back to the first line; false on a
  // failure.
  bool Rewind();
  // The next line (and its sentence, when asked for); false after the last
  // one or on a failure.
  bool Next(std::string& line, int32_t* sentence = nullptr);

  // Writes what is buffered; the bytes written so far, where the next line
  // will begin (a SpoolSection reads the lines between two marks).
  uint64_t Mark();

  const std::optional<OutputError>& Error() const { return error_; }
  uint64_t Lines() const { return lines_; }

 private:
  friend class SpoolSection;

  bool Flush();
  bool Fill(size_t needed);
  void Fail(int error_number, const char* doing);

  static constexpr size_t kBuffer = size_t{1} << 16;
  int fd_ = -1;
  std::string name_;    // the name it had, for messages
  std::string buffer_;  // lines not yet written, or read ahead
  size_t read_pos_ = 0;
  bool reading_ = false;
  bool at_end_ = false;
  uint64_t lines_ = 0;
  uint64_t written_ = 0;  // bytes in the file
  std::optional<OutputError> error_;
};

// The lines a spool holds between two of its marks, read on another thread
// while the spool's own goes on adding lines after them (the marks handed
// over under a lock). It reads at its own place in the file and leaves the
// spool as it is.
class SpoolSection {
 public:
  SpoolSection(const PrintSpool& spool, uint64_t begin, uint64_t end);
  // The next line; false after the last one or on a failure (Error()).
  bool Next(std::string& line);
  const std::optional<OutputError>& Error() const { return error_; }

 private:
  bool Fill(size_t needed);

  int fd_;
  const std::string& name_;
  uint64_t at_;  // the next byte of the file to read
  uint64_t end_;
  std::string buffer_;
  size_t read_pos_ = 0;
  std::optional<OutputError> error_;
};

}  // namespace vesk::workbench
