/*
 * Splits syntax output text into rows of number, type and words, appended to the caller's list.
 */
#include "app/run_output.h"

namespace vesk::app {

void AddSyntaxLines(std::string_view lines, int sentence, std::vector<SyntaxGroupRow>& rows) {
  while (!lines.empty()) {
    const size_t end = lines.find('\n');
    std::string_view line = lines.substr(0, end);
    lines = end == std::string_view::npos ? std::string_view() : lines.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) continue;
    SyntaxGroupRow row;
    row.m_Sentence = sentence;
    // "12 AB one  two " gives number "12", type "AB" and words "one  two": only the first two
    // blanks separate fields, and trailing ones are dropped. A line with no blank is all number.
    const size_t first = line.find(' ');
    row.m_Number = std::string(line.substr(0, first));
    if (first != std::string_view::npos) {
      line = line.substr(first + 1);
      const size_t second = line.find(' ');
      row.m_Type = std::string(line.substr(0, second));
      if (second != std::string_view::npos) row.m_Words = std::string(line.substr(second + 1));
      while (!row.m_Words.empty() && row.m_Words.back() == ' ') row.m_Words.pop_back();
    }
    rows.push_back(std::move(row));
  }
}

}  // namespace vesk::app
