/*
 * Writes the commands' warnings and errors to standard error in one common form, and decides for
 * data files, data directories and file pairs whether a command can go on. Causes found by the
 * script engine arrive in code page 1251 with lines counted from 0; they are converted, given the
 * name of the file they lie in and passed down through the simpler ReportCause to ReportError.
 * Nothing here ends the program or keeps state: callers get a flag, an empty optional or an exit
 * status and must act on it.
 */
#include "cli/report.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "workbench/run_paths.h"
#include "workbench/shown_name.h"
#include "workbench/wide_text.h"

namespace vesk::cli {

// Prints the line number as it is given, while ReportCause adds 1 to its own, so the two can show
// different numbers for the same value.
void ReportPassError(int line, int pass) {
  std::cerr << "ошибка в строке " << line << "\nпроход №" << pass << '\n' << std::flush;
}

void Warn(std::string_view utf8_text) { std::cerr << "vesk: warning: " << workbench::ShownName(utf8_text) << '\n'; }

void WarnInvalidBytes(const std::string& script_path, const ScriptText& script) {
  // Independent of the check below: a script can get both warnings.
  if (script.wide != workbench::WideForm::kNone)
    std::cerr << "vesk: " << script_path << ": warning: " << workbench::WideFormNote("the script", script.wide) << '\n';
  if (script.invalid.count == 0) return;
  std::cerr << "vesk: " << workbench::ShownName(script_path) << ':' << script.invalid.first_line + 1
            << ": warning: " << workbench::InvalidBytesWarning("the script", script.invalid) << '\n';
}

bool ReportData(const workbench::DataFindings& findings) {
  // Warnings come out even when an error follows, and they do not affect the result.
  for (const std::string& warning : findings.warnings) Warn(warning);
  if (findings.error) ReportError(findings.error->path, findings.error->cause);
  return !findings.error;
}

std::optional<std::string> DataDirOf(const std::optional<std::string>& option) {
  std::string dir = ResolveDataDir(option);
  // Only a directory the user named is checked; the default one is returned as it is, and trouble
  // with it shows up when its files are loaded.
  if (workbench::DataDirNamed(option))
    if (std::optional<workbench::PathProblem> problem = workbench::CheckDataDir(dir)) {
      // Named as typed (ResolveDataDir adds a '/').
      const char* env = std::getenv("VESK_DATA");
      // An empty --data counts as not given, so the environment variable is named instead. The
      // test for null is needed because a std::string must not be built from a null pointer.
      ReportError(option && !option->empty() ? *option : std::string(env ? env : ""), problem->cause);
      return std::nullopt;
    }
  return dir;
}

void ReportError(std::string_view subject, std::string_view cause) {
  std::cerr << "vesk: " << workbench::ShownName(subject) << ": error: " << workbench::ShownName(cause) << '\n'
            << std::flush;
}

void ReportCause(std::string_view script, int line, std::string_view cause) {
  // Lets callers pass on a cause without first asking whether there is one.
  if (cause.empty()) return;
  ReportError(std::string(script) + ':' + std::to_string(line + 1), cause);
}

namespace {

// The file a located diagnostic is in: the script, or a file of shared
// functions in the script's folder.
std::string FileOf(const std::string& script, const Diagnostic& d) {
  // An empty file name stands for the script itself. Otherwise the name is joined to the script's
  // folder: for script a/s.vsk and file f.vsk the result is a/f.vsk, and for a script without a
  // folder just f.vsk.
  if (d.file.empty()) return script;
  return (std::filesystem::path(script).parent_path() / Cp1251ToUtf8(d.file)).string();
}

}  // namespace

void ReportCause(const std::string& script, const Diagnostic& cause) {
  if (cause.Empty()) return;
  ReportCause(FileOf(script, cause), cause.line, Cp1251ToUtf8(cause.text));
}

void ReportScriptWarnings(const std::string& script, const std::vector<Diagnostic>& warnings) {
  for (const Diagnostic& d : warnings)
    std::cerr << "vesk: " << workbench::ShownName(FileOf(script, d)) << ':' << (d.line + 1)
              << ": warning: " << workbench::ShownName(Cp1251ToUtf8(d.text)) << '\n';
  std::cerr << std::flush;
}

int ReportPairFailure(const workbench::PairFailure& failure) {
  // The line is printed without adding 1, and zero or less means that the failure has no line, so
  // only the path is shown.
  ReportError(failure.line > 0 ? failure.path + ':' + std::to_string(failure.line) : failure.path, failure.cause);
  return failure.unreadable ? kExitNoInput : kExitDataError;
}

}  // namespace vesk::cli
