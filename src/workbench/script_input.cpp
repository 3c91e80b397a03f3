#include "workbench/script_input.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <utility>

#include "base/read_all.h"
#include "engine/parser.h"
#include "workbench/wide_text.h"
#include "workbench/shared_files.h"

namespace vesk::workbench {

namespace {

// Only the start of a script is ever used; reading stops here, so that a
// device or a huge binary file given as a script cannot exhaust memory.
constexpr size_t kReadLimit = size_t{64} << 20;

// Reads at most kReadLimit bytes. When the file was longer (`whole` false),
// a UTF-8 sequence cut at the end is dropped, so the encoding is judged on
// whole characters.
std::optional<std::string> ReadLimited(const std::string& path, bool& whole) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return std::nullopt;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return std::nullopt;
  std::string bytes;
  const int error = ReadToEnd(fd, bytes, kReadLimit);
  ::close(fd);
  if (error != 0) return std::nullopt;
  whole = bytes.size() < kReadLimit;
  if (!whole) {
    size_t cut = bytes.size();
    for (int back = 0; back < 3 && cut > 0 && (static_cast<unsigned char>(bytes[cut - 1]) & 0xC0) == 0x80; ++back)
      --cut;
    if (cut > 0 && static_cast<unsigned char>(bytes[cut - 1]) >= 0xC0) --cut;
    bytes.resize(cut);
  }
  return bytes;
}

// The offset of the start of line `line` (lines end in CR LF), or npos.
size_t LineStart(std::string_view text, int line) {
  size_t pos = 0;
  for (int i = 0; i < line; ++i) {
    const size_t cr = text.find("\r\n", pos);
    if (cr == std::string_view::npos) return std::string_view::npos;
    pos = cr + 2;
  }
  return pos;
}

// Line (from 0) and column (from 1) of a position in a text with CR LF ends
// (the LF of a line end belongs to its line).
std::pair<int, size_t> LineAndColumn(std::string_view text, size_t pos) {
  int line = 0;
  size_t start = 0;
  for (size_t cr = text.find("\r\n"); cr != std::string_view::npos && cr + 1 < pos; cr = text.find("\r\n", start)) {
    ++line;
    start = cr + 2;
  }
  return {line, pos - start + 1};
}

// The characters of a script counted as it was given, before its line
// ends were made CR LF: a CR LF given as such is two characters, a lone LF
// or a lone CR one, every other character (a byte of the prepared text)
// one. `end` is where the first `limit` of them end in the prepared text.
struct GivenLength {
  size_t total = 0;
  size_t end = std::string_view::npos;
};

GivenLength MeasureGiven(std::string_view prepared, std::string_view given, size_t limit) {
  GivenLength length;
  size_t at = 0;        // in the prepared text
  size_t given_at = 0;  // in the bytes given: where to look for the next line end
  while (at < prepared.size()) {
    const size_t cr = prepared.find("\r\n", at);
    const size_t plain = (cr == std::string_view::npos ? prepared.size() : cr) - at;
    if (length.end == std::string_view::npos && length.total + plain >= limit) length.end = at + (limit - length.total);
    length.total += plain;
    if (cr == std::string_view::npos) break;
    // The line ends of the prepared text are those given, in order (CR and
    // LF are never part of a longer character).
    given_at = given.find_first_of("\r\n", given_at);
    const bool pair = given_at != std::string_view::npos && given.substr(given_at, 2) == "\r\n";
    given_at = given_at == std::string_view::npos ? given_at : given_at + (pair ? 2 : 1);
    if (length.end == std::string_view::npos && pair && length.total + 1 == limit) length.end = cr + 1;
    length.total += pair ? 2 : 1;
    at = cr + 2;
  }
  if (length.end == std::string_view::npos) length.end = prepared.size();
  return length;
}

// A script the Run command cannot take whole: the first zero byte, or the
// first character past the limit (given.end, in the prepared text),
// whichever comes first.
void CheckWhole(ScriptText& script, const GivenLength& given, bool read_whole) {
  const std::string& text = script.cp1251;
  const size_t zero = text.find('\0');
  const bool too_long = given.total > kMaxScriptChars || !read_whole;
  if (zero != std::string::npos && (!too_long || zero < given.end)) {
    const auto [line, column] = LineAndColumn(text, zero);
    script.refused_line = line;
    script.refusal = "the script holds a zero byte (line " + std::to_string(line + 1) + ", column " +
                     std::to_string(column) + "); a script is text";
  } else if (too_long) {
    script.refused_line = LineAndColumn(text, given.end).first;
    script.refusal = "the script is longer than the 999,999 characters a script may hold; line " +
                     std::to_string(script.refused_line + 1) + " goes past them";
  }
}

// The characters that show nothing, by name: a cause that only gave their
// code would leave one looking for nothing.
const char* InvisibleName(char32_t cp) {
  switch (cp) {
    case 0xFEFF: return "a byte-order mark (a second one at the start, or one inside the text)";
    case 0x2028: return "a line separator";
    case 0x2029: return "a paragraph separator";
    case 0x200B: return "a zero-width space";
    case 0x200C: return "a zero-width non-joiner";
    case 0x200D: return "a zero-width joiner";
    case 0x2060: return "a word joiner";
    default: break;
  }
  if (cp < 0xA0 || (cp >= 0x2000 && cp <= 0x206F) || (cp >= 0xFFF0 && cp <= 0xFFFF)) return "an invisible character";
  return nullptr;
}

// Why a script with a character code page 1251 cannot hold does not load
// (code page 1251, as the parser's causes are): the character by its code
// (and its name when it shows nothing) and its column.
std::string UnmappableCause(const ScriptText& script) {
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(script.unmappable));
  std::string what = code;
  if (const char* name = InvisibleName(script.unmappable)) what += std::string(", ") + name;
  return "a character that code page 1251 cannot hold (" + what + ", at column " +
         std::to_string(script.unmappable_column) +
         "): a script holds Latin and Cyrillic letters, digits and the usual signs";
}

}  // namespace

ScriptText PrepareScript(std::string_view bytes, Encoding encoding) { return PrepareScript(bytes, encoding, true); }

ScriptText PrepareScript(std::string_view bytes, Encoding encoding, bool read_whole) {
  // A UTF-16 or UTF-32 script is UTF-8 first. Line ends are made CR LF
  // before decoding (CR and LF are the same bytes in both encodings), so
  // the line of an unmappable character is counted as the scanner counts
  // it; the limit counts the characters as they were given.
  const WideForm wide = WideFormOf(bytes, encoding);
  std::string utf8;
  if (wide != WideForm::kNone) {
    utf8 = WideToUtf8(bytes, wide);
    bytes = utf8;
    encoding = Encoding::kUtf8;
  }
  DecodedText decoded = DecodeInput(NormaliseLineEnds(bytes), encoding);
  ScriptText script;
  script.wide = wide;
  script.cp1251 = std::move(decoded.cp1251);
  script.invalid = decoded.invalid;
  const GivenLength given = MeasureGiven(script.cp1251, bytes, kMaxScriptChars);
  const size_t zero = script.cp1251.find('\0');
  size_t taken = std::min(zero == std::string::npos ? script.cp1251.size() : zero, given.end);
  if (decoded.first_unmappable_line >= 0) {
    // The character is at or after its line's start; it counts only when
    // it is within the text taken.
    const size_t start = LineStart(script.cp1251, decoded.first_unmappable_line);
    size_t at = start == std::string::npos ? std::string::npos : script.cp1251.find(kUnmappableByte, start);
    if (at != std::string::npos && at < taken) {
      script.unmappable_line = decoded.first_unmappable_line;
      script.unmappable = decoded.first_unmappable;
      script.unmappable_column = decoded.first_unmappable_column;
    }
  }
  CheckWhole(script, given, read_whole);
  script.cp1251.resize(taken);
  return script;
}

std::optional<ScriptText> ReadScriptText(const std::string& path, Encoding encoding) {
  bool whole = true;
  std::optional<std::string> bytes = ReadLimited(path, whole);
  if (!bytes) return std::nullopt;
  return PrepareScript(*bytes, encoding, whole);
}

std::optional<ScriptText> ReadScriptFile(const std::string& path, Encoding encoding) {
  std::optional<ScriptText> script = ReadScriptText(path, encoding);
  if (script) UseSharedFiles(*script, std::filesystem::path(path).parent_path().string(), encoding);
  return script;
}

int LoadScript(CParser& parser, const ScriptText& script) {
  if (script.refused_line >= 0) {
    parser.m_LoadCause = {script.refused_line, Utf8ToCp1251(script.refusal)};
    return script.refused_line;
  }
  parser.m_Sources = script.sources;
  parser.InitTables();
  int line = parser.CheckPass();
  const int bad = script.unmappable_line;
  if (bad >= 0 && (line < 0 || bad <= line)) {
    parser.m_LoadCause = {bad, UnmappableCause(script)};
    line = bad;
  }
  if (std::optional<Diagnostic> fault = SharedFilesFault(parser, script.cp1251, line)) {
    parser.m_LoadCause = std::move(*fault);
    line = parser.m_LoadCause.line;
  }
  if (line < 0) return -1;
  parser.m_LoadCause = parser.m_Sources.Locate(std::move(parser.m_LoadCause));
  return parser.m_Sources.ReportLine(line);
}

std::string SharedFilePath(const SourceMap& sources, const std::string& name) {
  const std::string file = Cp1251ToUtf8(name);
  const std::string& folder = sources.folder;
  if (folder.empty()) return file;
  return folder.back() == '/' ? folder + file : folder + '/' + file;
}

}  // namespace vesk::workbench
