/*
 * Converts a run's output and appends it to the files of its folder, each kind by its own route:
 * the listing at once, the syntax lines through a buffer that FlushSyntax empties, the printed
 * lines one by one or as ready blocks. Failures meet in Fail, and the kept error blocks further
 * syntax writes. A failing syntax flush also stops the run through the control.
 */
#include "workbench/run_outputs.h"

#include "base/memory_budget.h"
#include "workbench/encoding.h"
#include "workbench/run.h"

namespace vesk::workbench {

RunOutputs::RunOutputs(std::string out_dir, RunControl& control) : out_dir_(std::move(out_dir)), control_(control) {}

std::optional<OutputError> RunOutputs::Prepare() const {
  if (!writing_) return std::nullopt;
  return PrepareOutputFolder(out_dir_, {kListing, kPrinted, kSyntax});
}

void RunOutputs::Fail(OutputError error) {
  if (!error_) error_ = std::move(error);
}

bool RunOutputs::AppendListing(std::string_view cp1251) {
  if (!writing_) return true;
  if (auto error = AppendLines(out_dir_ + kListing, ForOutputFile(cp1251, cp1251_))) Fail(std::move(*error));
  // False also when this append went well but an earlier output had failed.
  return !error_;
}

// A flush that fails here still calls control_.Stop(), so the RunControl must outlive this object.
RunOutputs::~RunOutputs() { FlushSyntax(); }

void RunOutputs::AppendSyntax(std::string_view cp1251) {
  if (error_ || !writing_) return;
  AppendSyntaxConverted(ForOutputFile(cp1251, cp1251_));
}

void RunOutputs::AppendSyntaxConverted(std::string_view lines) {
  if (error_ || !writing_) return;
  syntax_pending_ += lines;
  // Checked only after a whole call's lines are added, so a block may exceed kBlock but is not cut
  // inside a call.
  if (syntax_pending_.size() >= OutputFile::kBlock) FlushSyntax();
}

bool RunOutputs::FlushSyntax() {
  if (syntax_pending_.empty() || error_) return !error_;
  if (syntax_file_.Name().empty()) syntax_file_.OpenForAppend(out_dir_ + kSyntax);
  syntax_file_.WriteLines(syntax_pending_);
  syntax_pending_.clear();
  if (syntax_file_.Failed()) {
    Fail(*syntax_file_.Error());
    control_.Stop();
  }
  return !error_;
}

bool RunOutputs::FinishSyntax() {
  FlushSyntax();
  if (!syntax_file_.Close() && !error_) Fail(*syntax_file_.Error());
  return !error_;
}

bool RunOutputs::WritePrinted(const NextLine& next, const std::function<bool(std::string_view)>& deliver,
                              bool to_file) {
  OutputFile file;
  LineWriter writer(file);
  bool opened = false;  // the file is opened only when something was printed
  bool delivering = true;
  std::string line;
  while (next(line)) {
    memory_budget::Grow(line.size() * 4);  // the line in UTF-8, for the file and for the front end
    if (!to_file) {
      if (delivering) delivering = deliver(line);
      continue;
    }
    if (!opened && writing_) {
      // Set before the open, so a failed open is not tried again for each line; the lines still go
      // to `deliver`, and the error is picked up after the loop.
      opened = true;
      file.OpenForAppend(out_dir_ + kPrinted);
    }
    line += "\r\n";
    if (writing_ && !file.Failed()) writer.Add(ForOutputFile(line, cp1251_));
    // Takes the CR LF off again: the file needs it, `deliver` gets the bare line.
    line.resize(line.size() - 2);
    if (delivering) delivering = deliver(line);
  }
  if (!opened) return !error_;
  writer.Flush();
  file.Close();
  if (file.Error()) Fail(*file.Error());
  return !error_;
}

bool RunOutputs::AppendPrintedBlocks(const NextLine& next) {
  if (std::optional<OutputError> error = CopyPrintedBlocks(next)) Fail(*error);
  return !error_;
}

std::optional<OutputError> RunOutputs::CopyPrintedBlocks(const NextLine& next) const {
  if (!writing_) return std::nullopt;
  OutputFile file;
  bool opened = false;
  std::string block;
  while (next(block)) {
    if (!opened) {
      opened = true;
      file.OpenForAppend(out_dir_ + kPrinted);
    }
    if (!file.Failed()) file.WriteLines(block);
  }
  if (!opened) return std::nullopt;
  file.Close();
  return file.Error();
}

}  // namespace vesk::workbench
