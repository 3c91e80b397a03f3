#include "cli/report.h"

#include <iostream>
#include <string>

namespace vesk::cli {

void ReportPassError(int line, int pass) {
  std::cerr << "ошибка в строке " << line << "\nпроход №" << pass << '\n' << std::flush;
}

void Warn(std::string_view utf8_text) {
  std::cerr << "vesk: warning: " << utf8_text << '\n';
}

void WarnInvalidBytes(const std::string& script_path, const ScriptText& script) {
  if (script.invalid.count == 0) return;
  std::cerr << "vesk: " << script_path << ':' << script.invalid.first_line + 1 << ": warning: "
            << workbench::InvalidBytesWarning("the script", script.invalid) << '\n';
}

bool ReportDataNotes(const DataNotes& notes) {
  auto where = [](const DataWarning& problem) {
    return problem.line > 0 ? problem.path + ':' + std::to_string(problem.line) : problem.path;
  };
  for (const DataWarning& warning : notes.warnings) Warn(where(warning) + ": " + warning.text);
  for (const DataWarning& error : notes.errors) ReportError(where(error), error.text);
  return notes.errors.empty();
}

void ReportError(std::string_view subject, std::string_view cause) {
  std::cerr << "vesk: " << subject << ": error: " << cause << '\n' << std::flush;
}

void ReportCause(std::string_view script, int line, std::string_view cause) {
  if (cause.empty()) return;
  ReportError(std::string(script) + ':' + std::to_string(line + 1), cause);
}

void ReportCause(const std::string& script, const Diagnostic& cause) {
  if (cause.Empty()) return;
  ReportCause(script, cause.line, Cp1251ToUtf8(cause.text));
}

void ReportScriptWarnings(const std::string& script, const std::vector<Diagnostic>& warnings) {
  for (const Diagnostic& d : warnings)
    std::cerr << "vesk: " << script << ':' << (d.line + 1) << ": warning: " << Cp1251ToUtf8(d.text) << '\n';
  std::cerr << std::flush;
}

int ReportPairFailure(const workbench::PairFailure& failure) {
  ReportError(failure.line > 0 ? failure.path + ':' + std::to_string(failure.line) : failure.path, failure.cause);
  return failure.unreadable ? 66 : 65;
}

}  // namespace vesk::cli
