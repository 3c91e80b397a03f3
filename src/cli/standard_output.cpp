/*
 * Sends whole lines through a LineWriter to the borrowed descriptor 1, after emptying the stream
 * buffers so that earlier output keeps its place.
 */
#include "cli/standard_output.h"

#include <unistd.h>

#include <cstdio>
#include <iostream>

#include "cli/report.h"

namespace vesk::cli {

StandardOutput::StandardOutput() {
  std::cout.flush();
  std::fflush(stdout);
  file_.Borrow(STDOUT_FILENO, workbench::kStandardOutput);
}

bool StandardOutput::Add(std::string_view lines) { return writer_.Add(lines); }

bool StandardOutput::Finish() {
  // Must precede the Failed test, which would otherwise miss an error in writing the last lines.
  writer_.Flush();
  if (!file_.Failed()) return true;
  ReportError(file_.Error()->path, file_.Error()->reason);
  return false;
}

}  // namespace vesk::cli
