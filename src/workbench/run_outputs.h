// The output files of one run in its output folder: the listing (log.txt),
// the syntax groups (out) and the printed lines (print.txt), each converted
// to the output files' encoding and appended in whole lines. The first
// failure is kept; a failure while the script runs stops the run.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "workbench/output_file.h"

namespace vesk::workbench {

class RunControl;

class RunOutputs {
 public:
  // `out_dir` is "" (the current directory) or ends in '/'.
  RunOutputs(std::string out_dir, RunControl& control);
  ~RunOutputs();  // writes what is kept for out (a failure then goes unreported)
  RunOutputs(const RunOutputs&) = delete;
  RunOutputs& operator=(const RunOutputs&) = delete;

  // The output folder, checked (and created when missing) before the run.
  std::optional<OutputError> Prepare() const;
  // Nothing is written at all (a run that only looks inside, as the readings
  // view's): the folder is not checked, the listing and the syntax groups
  // are dropped, the printed lines are only handed over.
  void SetWriting(bool writing) { writing_ = writing; }
  // The output files are code page 1251 (else UTF-8).
  void SetCp1251(bool cp1251) { cp1251_ = cp1251; }
  bool Cp1251() const { return cp1251_; }
  bool Writing() const { return writing_; }

  // Appends the listing (code page 1251, CR LF) to log.txt.
  bool AppendListing(std::string_view cp1251);
  // Appends the lines of one "outveskax" call to out. The lines are kept
  // and written in blocks of whole lines (one write each, so runs sharing
  // the folder never tear a line); out is opened at the first call and
  // stays open. A failure stops the run before its next statement.
  void AppendSyntax(std::string_view cp1251);
  // The same for lines already in the output files' encoding.
  void AppendSyntaxConverted(std::string_view lines);
  // Writes the lines kept for out: before the run reports its result, at a
  // stop of the script (a debug view) and before out is measured. False
  // once out failed.
  bool FlushSyntax();
  // Writes them and closes out: when the script is done with it.
  bool FinishSyntax();

  // The printed lines at a normal end: each appended to print.txt (with CR
  // LF) and handed to `deliver` (without a line end) until it returns
  // false. `next` gives the lines in order, false after the last.
  // With `to_file` false the lines are only handed over (print.txt is
  // written from blocks, AppendPrintedBlocks).
  using NextLine = std::function<bool(std::string& cp1251)>;
  bool WritePrinted(const NextLine& next, const std::function<bool(std::string_view)>& deliver, bool to_file = true);
  // Appends to print.txt the printed lines already in its form (converted,
  // each with its CR LF), in blocks of whole lines that `next` gives in
  // order; print.txt is opened only for a first block.
  bool AppendPrintedBlocks(const NextLine& next);
  // The same, its failure handed back rather than kept: it leaves this
  // object as it is, so it may run on a thread of its own while the printed
  // lines are handed over (WritePrinted with `to_file` false).
  std::optional<OutputError> CopyPrintedBlocks(const NextLine& next) const;

  const std::optional<OutputError>& Error() const { return error_; }
  void Fail(OutputError error);

  static constexpr const char* kListing = "log.txt";
  static constexpr const char* kPrinted = "print.txt";
  static constexpr const char* kSyntax = "out";

 private:
  std::string out_dir_;
  RunControl& control_;
  bool cp1251_ = false;
  bool writing_ = true;
  std::optional<OutputError> error_;
  OutputFile syntax_file_;
  std::string syntax_pending_;  // whole lines not yet written to out
};

}  // namespace vesk::workbench
