#include "morphology/type_table.h"

#include <cstring>

#include "morphology/data_file.h"

namespace vesk {

namespace {

int Digit(char c) { return c >= '0' && c <= '9' ? c - '0' : 0; }

// The code buffer of the walk: 15 characters, zero bytes beyond the end of a
// shorter code.
struct CodeBuffer {
  char chars[kCodeLength] = {};

  bool Empty() const { return chars[0] == '\0'; }

  void Replace(const std::string& code) {
    for (int k = 0; k < kCodeLength; ++k)
      chars[k] = k < static_cast<int>(code.size()) ? code[k] : '\0';
  }

  // Every character of the overlaying code that is not '0' (zero bytes past
  // its end included) replaces the character at its place.
  void Overlay(const std::string& code) {
    for (int k = 0; k < kCodeLength; ++k) {
      char c = k < static_cast<int>(code.size()) ? code[k] : '\0';
      if (c != '0') chars[k] = c;
    }
  }
};

// What is wrong with a line of types.chn ("" when nothing): a line that is
// not empty holds an 'x' followed by the 15-digit code.
std::string LineDamage(std::string_view line) {
  if (line.empty()) return {};
  const size_t x = line.find('x');
  if (x == std::string_view::npos) return "no 'x' before the code";
  const std::string_view code = line.substr(x + 1);
  if (code.size() != static_cast<size_t>(kCodeLength) || !IsDigits(code)) return "the code after 'x' is not 15 digits";
  return {};
}

}  // namespace

TypeEntry CTypeTable::ParseTypeLine(std::string_view line) {
  TypeEntry entry;
  size_t space = line.find(' ');
  if (space != std::string_view::npos) entry.m_Name = std::string(line.substr(0, space));
  size_t x = line.find('x');
  entry.m_Code = std::string(x == std::string_view::npos ? line : line.substr(x + 1));
  return entry;
}

bool CTypeTable::LoadTypes(const std::string& path, DataNotes* notes) {
  if (!m_Entries.empty()) return true;
  std::optional<std::string> bytes = ReadDataFile(path, notes);
  if (!bytes) return false;
  DamagedLines damaged(notes, path);
  int number = 0;
  ForEachLine(*bytes, [this, &damaged, &number](std::string_view line) {
    if (std::string problem = LineDamage(line); !problem.empty()) damaged.Add(number + 1, std::move(problem));
    ++number;
    m_Entries.push_back(ParseTypeLine(line));
  });
  return true;
}

// Walks the entries in file order: an entry named end_type replaces the code;
// an entry named dic_type then overlays a code that is not empty. So the last
// entry named end_type gives the base, and dic_type entries after it overlay.
GramValues CTypeTable::GetGram(std::string_view end_type, std::string_view dic_type) const {
  CodeBuffer code;
  for (const TypeEntry& entry : m_Entries) {
    if (entry.m_Name == end_type) code.Replace(entry.m_Code);
    if (entry.m_Name == dic_type && !code.Empty()) code.Overlay(entry.m_Code);
  }
  return ParseGramCode(code.chars);
}

GramValues CTypeTable::GetGram(std::string_view end_type, std::string_view dic_type,
                               std::string_view mark_type) const {
  CodeBuffer code;
  for (const TypeEntry& entry : m_Entries) {
    if (entry.m_Name == end_type) code.Replace(entry.m_Code);
    if (entry.m_Name == dic_type && !code.Empty()) code.Overlay(entry.m_Code);
    if (entry.m_Name == mark_type && !code.Empty()) code.Overlay(entry.m_Code);
  }
  return ParseGramCode(code.chars);
}

GramValues ParseGramCode(const char (&code)[kCodeLength]) {
  GramValues values{};
  values[0] = static_cast<int16_t>(Digit(code[0]) * 10 + Digit(code[1]));
  for (int p = 2; p <= 14; ++p) values[p - 1] = static_cast<int16_t>(Digit(code[p]));
  return values;
}

CTypeTable& ProcessTypeTable() {
  static CTypeTable table;
  return table;
}

}  // namespace vesk
