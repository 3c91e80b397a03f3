#include "cli/report.h"

#include <iostream>

namespace vesk::cli {

void ReportPassError(int line, int pass) {
  std::cerr << "ошибка в строке " << line << "\nпроход №" << pass << '\n' << std::flush;
}

void Warn(std::string_view utf8_text) {
  std::cerr << "vesk: warning: " << utf8_text << '\n';
}

namespace {

void ScriptLine(const std::string& script, const Diagnostic& d, const char* severity) {
  std::cerr << "vesk: " << script << ':' << (d.line + 1) << ": " << severity << ": " << Cp1251ToUtf8(d.text)
            << '\n';
}

}  // namespace

void ReportCause(const std::string& script, const Diagnostic& cause) {
  if (cause.Empty()) return;
  ScriptLine(script, cause, "error");
  std::cerr << std::flush;
}

void ReportScriptWarnings(const std::string& script, const std::vector<Diagnostic>& warnings) {
  for (const Diagnostic& warning : warnings) ScriptLine(script, warning, "warning");
  std::cerr << std::flush;
}

}  // namespace vesk::cli
