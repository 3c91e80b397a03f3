// A script from its lines, as every script reaches the scanner: lines joined
// with CR LF. The last line gets no line end of its own (end the list with ""
// for one), so tests can show what a script without a final line break does.
#pragma once

#include <string>
#include <vector>

namespace vesk::testing {

inline std::string Script(const std::vector<std::string>& lines) {
  std::string text;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text += "\r\n";
    text += lines[i];
  }
  return text;
}

}  // namespace vesk::testing
