/*
 * Turns the trace and profile options into settings and writes what the run reports back. The
 * ranges read from the command line pass through InsideOptions into the trace settings, whose sink
 * writes each line to the file that TraceFile holds. The file must be opened before the sink is
 * used and closed after the last line, because a failed write is only remembered until Close
 * reports it. The profile takes a separate path: it is formatted once, from finished figures
 * joined with the script's text.
 */
#include "cli/run_inside.h"

#include <cerrno>
#include <cstring>
#include <iostream>

#include "cli/report.h"

namespace vesk::cli {

namespace {

// "A-B" or "A", numbers from `lowest`; false for anything else.
bool ReadRange(const std::string& text, int lowest, int& first, int& last) {
  auto number = [](const std::string& digits, int& out) {
    // At most nine digits are accepted, so the largest value is 999999999, which fits an int and
    // keeps std::stoi from throwing.
    if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos)
      return false;
    out = std::stoi(digits);
    return true;
  };
  // The split is at the first dash: "3-8" gives 3 and 8, "7" gives 7 to 7, and "3-" or "1-2-3"
  // fails because the second part is empty or holds a dash.
  const size_t dash = text.find('-');
  if (dash == std::string::npos) {
    if (!number(text, first)) return false;
    last = first;
  } else if (!number(text.substr(0, dash), first) || !number(text.substr(dash + 1), last)) {
    return false;
  }
  return first >= lowest && first <= last;
}

// The script's lines (code page 1251, CR LF), for the source column.
std::vector<std::string> SourceLines(const std::string& script) {
  std::vector<std::string> lines;
  size_t pos = 0;
  // The comparison includes the end, so "a\r\n" gives "a" and an empty last line, and an empty
  // script gives one empty line. Index i is thus always line i counted from 0.
  while (pos <= script.size()) {
    const size_t end = script.find("\r\n", pos);
    lines.push_back(script.substr(pos, end == std::string::npos ? std::string::npos : end - pos));
    if (end == std::string::npos) break;
    pos = end + 2;
  }
  return lines;
}

std::string Trimmed(std::string text) {
  for (char& c : text)
    if (c == '\t') c = ' ';
  const size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : text.substr(first);
}

}  // namespace

std::optional<std::string> ReadInsideOptions(const Args& args, InsideOptions& options) {
  options.trace_path = args.Get("trace");
  options.profile = args.Has("profile");
  if (auto lines = args.Get("trace-lines"))
    if (!ReadRange(*lines, 1, options.first_line, options.last_line))
      return "--trace-lines takes A-B, lines counted from 1";
  if (auto sentences = args.Get("trace-sentences"))
    if (!ReadRange(*sentences, 1, options.first_sentence, options.last_sentence))
      return "--trace-sentences takes A-B, sentences counted from 1";
  // Checked after the ranges are parsed, so a malformed range is reported before a missing
  // --trace.
  if (!options.trace_path && (args.Has("trace-lines") || args.Has("trace-sentences")))
    return "--trace-lines and --trace-sentences limit --trace";
  return std::nullopt;
}

// Covers a caller that returns before Close. Close clears file_, so nothing is closed twice, and
// standard error is never closed because own_ stays false for it.
TraceFile::~TraceFile() {
  if (own_ && file_) std::fclose(file_);
}

bool TraceFile::Open(const std::string& path, std::string& error) {
  if (path == "-") {
    file_ = stderr;
    return true;
  }
  file_ = std::fopen(path.c_str(), "wb");
  if (!file_) {
    error = "cannot write the trace '" + path + "': " + std::strerror(errno);
    return false;
  }
  own_ = true;
  return true;
}

workbench::TraceSettings TraceFile::Settings(const InsideOptions& options) {
  workbench::TraceSettings settings;
  settings.first_line = options.first_line;
  settings.last_line = options.last_line;
  settings.first_sentence = options.first_sentence;
  settings.last_sentence = options.last_sentence;
  // The sink captures this object, so the TraceFile must outlive the settings and stay open while
  // lines may still arrive.
  settings.sink = [this](std::string_view line) {
    if (failed_) return;
    if (std::fwrite(line.data(), 1, line.size(), file_) != line.size()) {
      // The first failure is kept with its errno, since later calls may overwrite errno, and the
      // lines after it are dropped.
      failed_ = true;
      errno_ = errno;
    }
  };
  return settings;
}

bool TraceFile::Close(std::string& error) {
  if (!file_) return true;
  // The explicit flush brings out errors in buffered data for standard error too, which is not
  // closed below.
  if (std::fflush(file_) != 0 && !failed_) {
    failed_ = true;
    errno_ = errno;
  }
  // fclose stands before the failed_ test so that an owned file is closed even after an earlier
  // failure, whose reason is then kept.
  if (own_ && std::fclose(file_) != 0 && !failed_) {
    failed_ = true;
    errno_ = errno;
  }
  file_ = nullptr;
  if (failed_) error = std::string("cannot write the trace: ") + std::strerror(errno_);
  return !failed_;
}

void WriteProfile(const workbench::Profile& profile, const std::string& script) {
  const std::vector<std::string> source = SourceLines(script);
  char row[256];
  std::snprintf(row, sizeof row, "vesk: profile: %lld statements in %.3f ms, lines by time:\n", profile.statements,
                static_cast<double>(profile.nanoseconds) / 1e6);
  std::string text = row;
  text +=
      "vesk:   line       runs    time ms   share      calls         #2         #1         #0      other"
      "     failed  source\n";
  for (const workbench::LineProfile& line : profile.lines) {
    // A total of zero would divide by zero, so the share is then 0. Otherwise 2.5 ms of 10 ms
    // gives 25.0%.
    const double share = profile.nanoseconds > 0
                             ? 100.0 * static_cast<double>(line.nanoseconds) / static_cast<double>(profile.nanoseconds)
                             : 0.0;
    std::snprintf(row, sizeof row, "vesk: %6d %10lld %10.3f %6.1f%% %10lld %10lld %10lld %10lld %10lld %10lld  ",
                  line.line + 1, line.runs, static_cast<double>(line.nanoseconds) / 1e6, share, line.calls, line.yes,
                  line.partly, line.no, line.other, line.failed);
    text += row;
    // The stored line counts from 0, which suits the index here, while the table shows it plus
    // one. A line beyond the source gets an empty text.
    const size_t at = static_cast<size_t>(line.line);
    text += Cp1251ToUtf8(at < source.size() ? Trimmed(source[at]) : std::string()) + "\n";
  }
  std::cerr << text << std::flush;
}

}  // namespace vesk::cli
