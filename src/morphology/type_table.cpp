#include "morphology/type_table.h"

#include <algorithm>
#include <cstring>

#include "morphology/content_hash.h"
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
    for (int k = 0; k < kCodeLength; ++k) chars[k] = k < static_cast<int>(code.size()) ? code[k] : '\0';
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
  m_Hash = ContentHash(*bytes);
  DamagedLines damaged(notes, path);
  int number = 0;
  ForEachLine(*bytes, [this, &damaged, &number](std::string_view line) {
    if (std::string problem = LineDamage(line); !problem.empty()) damaged.Add(number + 1, std::move(problem));
    ++number;
    m_Entries.push_back(ParseTypeLine(line));
  });
  for (size_t i = 0; i < m_Entries.size(); ++i) m_ByName[m_Entries[i].m_Name].push_back(static_cast<int>(i));
  return true;
}

uint64_t CTypeTable::ContentHashOf() const { return m_Hash != 0 ? m_Hash : ContentHash({}); }

const std::vector<int>& CTypeTable::LinesOf(std::string_view name) const {
  static const std::vector<int> kNone;
  const auto it = m_ByName.find(name);
  return it == m_ByName.end() ? kNone : it->second;
}

// Walks the entries in file order: an entry named end_type replaces the code;
// an entry named dic_type (or mark_type) then overlays a code that is not
// empty. So the last entry named end_type gives the base, and dic_type
// entries after it overlay. Only the lines of the names given are visited:
// their lists of lines merged in file order (a line may bear several of
// the names: it does what each of them does, in that order).
GramValues CTypeTable::GetGram(std::string_view end_type, std::string_view dic_type) const {
  return Walk(end_type, dic_type, nullptr);
}

GramValues CTypeTable::GetGram(std::string_view end_type, std::string_view dic_type, std::string_view mark_type) const {
  return Walk(end_type, dic_type, &mark_type);
}

GramValues CTypeTable::Walk(std::string_view end_type, std::string_view dic_type, const std::string_view* mark) const {
  static const std::vector<int> kNone;
  const std::string_view mark_type = mark ? *mark : std::string_view();
  const std::vector<int>& ends = LinesOf(end_type);
  if (ends.empty()) return ParseGramCode(CodeBuffer{}.chars);
  const std::vector<int>& dics = dic_type == end_type ? kNone : LinesOf(dic_type);
  const std::vector<int>& marks = !mark || mark_type == end_type || mark_type == dic_type ? kNone : LinesOf(mark_type);
  const bool dic_is_end = dic_type == end_type;
  const bool mark_is_end = mark && mark_type == end_type;
  const bool mark_is_dic = mark && !mark_is_end && mark_type == dic_type;
  CodeBuffer code;
  size_t a = 0, b = 0, c = 0;
  const int kEnd = static_cast<int>(m_Entries.size());
  while (true) {
    const int pa = a < ends.size() ? ends[a] : kEnd, pb = b < dics.size() ? dics[b] : kEnd;
    const int pc = c < marks.size() ? marks[c] : kEnd;
    const int line = std::min({pa, pb, pc});
    if (line == kEnd) break;
    const std::string& text = m_Entries[line].m_Code;
    if (line == pa) {  // named end_type, and perhaps the others too
      code.Replace(text);
      if (dic_is_end && !code.Empty()) code.Overlay(text);
      if (mark_is_end && !code.Empty()) code.Overlay(text);
      ++a;
    } else if (line == pb) {  // named dic_type, and perhaps mark_type
      if (!code.Empty()) code.Overlay(text);
      if (mark_is_dic && !code.Empty()) code.Overlay(text);
      ++b;
    } else {
      if (!code.Empty()) code.Overlay(text);
      ++c;
    }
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
