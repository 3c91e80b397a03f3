/*
 * Turns the `#use` lines at the top of a script into one loaded text, and later explains faults
 * found in such a text. UseSharedFiles scans the script's lines; for each name ReadUse checks the
 * path, resolves it inside the folder and reads the file. Join then puts the files before the
 * script and fills the source map. The first fault ends the scan and becomes the script's refusal,
 * with its text left unjoined. SharedFilesFault runs on the parsed program and relies on that
 * source map to tell shared lines from the script's own.
 */
#include "workbench/shared_files.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <string_view>
#include <vector>

#include "engine/parser.h"
#include "workbench/script_input.h"

namespace vesk::workbench {

namespace {

namespace fs = std::filesystem;

// One line of a text with CR LF ends: where it starts and ends (before its CR).
struct LineSpan {
  size_t start = 0;
  size_t end = 0;
};

// A text that ends in CR LF yields a last, empty span, and an empty text yields one span, so the
// result is never empty: "a\r\nb" gives {0, 1} and {3, 4}. A CR or LF on its own does not end a
// line.
std::vector<LineSpan> LinesOf(std::string_view text) {
  std::vector<LineSpan> lines;
  size_t start = 0;
  for (;;) {
    const size_t cr = text.find("\r\n", start);
    lines.push_back({start, cr == std::string_view::npos ? text.size() : cr});
    if (cr == std::string_view::npos) return lines;
    start = cr + 2;
  }
}

// The result is a view into `text` and must not outlive it.
std::string_view TrimLeft(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t");
  return first == std::string_view::npos ? std::string_view() : text.substr(first);
}

// The name of a `#use 'NAME'` line (leading blanks already gone), after
// which blanks and a comment may stand; nullopt for any other line.
std::optional<std::string> UseName(std::string_view line) {
  constexpr std::string_view kUse = "#use";
  if (line.substr(0, kUse.size()) != kUse) return std::nullopt;
  line.remove_prefix(kUse.size());
  // A blank has to follow the word, so `#used 'a'` and `#use'a'` are both turned down here.
  if (line.empty() || (line[0] != ' ' && line[0] != '\t')) return std::nullopt;
  line = TrimLeft(line);
  // For `'a.vsk' // x` the closing quote is at 6, so the name is the 5 characters from 1. An empty
  // name, `''`, is accepted here and reported by PathFault.
  const size_t close = line.size() > 1 && line[0] == '\'' ? line.find('\'', 1) : std::string_view::npos;
  if (close == std::string_view::npos) return std::nullopt;
  const std::string_view rest = TrimLeft(line.substr(close + 1));
  if (!rest.empty() && rest.substr(0, 2) != "//") return std::nullopt;
  return std::string(line.substr(1, close - 1));
}

// Why `name` (UTF-8) is no path inside a folder; empty when it is one.
std::string PathFault(const std::string& name) {
  const std::string quoted = "'" + name + "'";
  if (name.empty()) return "`#use ''` names no file";
  bool up = false;
  // Whole components are compared, so `a..b.vsk` passes while `x/../y.vsk` does not.
  for (const auto& part : fs::path(name)) up = up || part == "..";
  // name[0] can be read because the empty name has already returned. A zero byte would cut the
  // name short in a system call that takes a C string.
  if (name[0] == '/' || name.find('\\') != std::string::npos || up || name.find('\0') != std::string::npos)
    return quoted +
           " is no path inside the script's folder: a file of shared functions is named by its path "
           "from the script's folder, without `..` and not from `/`";
  return {};
}

// The file `name` inside `folder`, its real path (symbolic links resolved)
// lying inside the folder's; else empty, with the fault.
std::string FindInside(const std::string& folder, const std::string& name, std::string& fault) {
  const std::string quoted = "the file of shared functions '" + name + "'";
  const std::string shown = folder.empty() ? std::string() : " (" + folder + ")";
  std::error_code error;
  // Root and file are both made canonical so that they can be compared part by part below. An
  // empty folder stands for the current directory. Errors come back in `error` rather than as
  // exceptions.
  const fs::path root = fs::canonical(folder.empty() ? std::string(".") : folder, error);
  if (error || !fs::exists(root / name, error)) {
    fault = "cannot find " + quoted + " in the script's folder" + shown;
    return {};
  }
  const fs::path file = fs::canonical(root / name, error);
  if (error) {
    fault = "cannot read " + quoted + ": " + error.message();
    return {};
  }
  // Comparing components rather than characters keeps the root `/a/b` from matching `/a/bc/f`. The
  // whole root must match and the file must have a part left over: the name `.` resolves to the
  // root itself and fails the second test.
  const auto [in_root, in_file] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
  if (in_root != root.end() || in_file == file.end()) {
    fault = quoted + " leads outside the script's folder" + shown +
            ": a file of shared functions lies inside the script's folder (a symbolic link must not lead out)";
    return {};
  }
  if (fs::is_directory(file, error)) {
    fault = quoted + " is a folder";
    return {};
  }
  return file.string();
}

// A `#use` line of the script and the file it names, once read.
struct Use {
  // Counted from 0 in the script before joining; Join uses it to find the span to empty.
  int line = 0;
  std::string name;  // code page 1251, as written
  ScriptText text;
};

// Reads the file a `#use` line names; false, with the fault, when it cannot be used.
bool ReadUse(Use& use, const std::string& folder, Encoding encoding, std::vector<std::string>& seen,
             std::string& fault) {
  // The script holds the name in code page 1251, while the path checks and the messages need
  // UTF-8.
  const std::string name = Cp1251ToUtf8(use.name);
  if (fault = PathFault(name); !fault.empty()) return false;
  const std::string path = FindInside(folder, name, fault);
  if (path.empty()) return false;
  // The path is canonical, so `a.vsk`, `./a.vsk` and a symbolic link to the same file count as one
  // file named twice.
  if (std::find(seen.begin(), seen.end(), path) != seen.end()) {
    fault = "the file of shared functions '" + name + "' is named twice";
    return false;
  }
  seen.push_back(path);
  std::optional<ScriptText> text = ReadScriptText(path, encoding);
  if (!text) {
    fault = "cannot read the file of shared functions '" + name + "'";
    return false;
  }
  // Only the reason is passed on; the caller places the refusal at the script's `#use` line, not
  // at the line inside the shared file.
  if (text->refused_line >= 0) {
    fault = "the file of shared functions '" + name + "' cannot be loaded: " + text->refusal;
    return false;
  }
  use.text = std::move(*text);
  return true;
}

// The loaded text: the files, each ending in a line end, then the script
// with its `#use` lines made empty.
void Join(ScriptText& script, std::vector<Use>& uses, const std::vector<LineSpan>& lines) {
  std::string text;
  SourceMap sources;
  int unmappable = -1;
  int line = 0;
  for (Use& use : uses) {
    std::string& own = use.text.cp1251;
    // Text after the last CR LF is one more line, and gets its line end below: "a\r\n" counts as 1
    // line, "a\r\nb" as 2, and an empty file as 1 empty line.
    const int count = static_cast<int>(std::count(own.begin(), own.end(), '\n'));
    const bool ended = own.size() >= 2 && own.compare(own.size() - 2, 2, "\r\n") == 0;
    if (unmappable < 0 && use.text.unmappable_line >= 0) unmappable = line + use.text.unmappable_line;
    sources.shared.push_back({use.name, line, ended ? count : count + 1, use.line});
    line += sources.shared.back().lines;
    text += own;
    if (!ended) text += "\r\n";
  }
  sources.script_first_line = line;
  if (unmappable < 0 && script.unmappable_line >= 0) unmappable = line + script.unmappable_line;
  std::string own = std::move(script.cp1251);
  // The spans were measured on the unchanged script, so erasing goes from the last to the first to
  // keep the earlier ones valid. Each CR LF stays, which keeps the script's line count and lets
  // script_first_line map its lines.
  for (auto use = uses.rbegin(); use != uses.rend(); ++use) {
    const LineSpan& span = lines[static_cast<size_t>(use->line)];
    own.erase(span.start, span.end - span.start);
  }
  script.cp1251 = std::move(text) + own;
  script.unmappable_line = unmappable;
  script.sources = std::move(sources);
}

}  // namespace

void UseSharedFiles(ScriptText& script, const std::optional<std::string>& folder, Encoding encoding) {
  if (script.refused_line >= 0) return;
  // These spans, and the views taken below, refer to script.cp1251, which must not change before
  // Join.
  const std::vector<LineSpan> lines = LinesOf(script.cp1251);
  std::vector<Use> uses;
  std::vector<std::string> seen;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string_view line =
        TrimLeft(std::string_view(script.cp1251).substr(lines[i].start, lines[i].end - lines[i].start));
    if (line.empty() || line.substr(0, 2) == "//") continue;
    // A `#use` line further down stays in the text for pass 1 to reject, and SharedFilesFault then
    // gives the cause.
    if (line[0] != '#') break;  // the script's first statement or label
    std::optional<std::string> name = UseName(line);
    std::string fault;
    if (!name) {
      fault = "a line that begins with `#` names a file of shared functions, as `#use 'common.vsk'`";
    } else if (!folder) {
      fault = "the script is not saved yet, so it has no folder to find '" + Cp1251ToUtf8(*name) +
              "' in: save it first";
    } else {
      // Added before reading, since ReadUse fills the entry in place; on a fault the function
      // returns and the entry goes with the vector.
      uses.push_back({static_cast<int>(i), *name, {}});
      if (ReadUse(uses.back(), *folder, encoding, seen, fault)) continue;
    }
    script.refused_line = static_cast<int>(i);
    script.refusal = fault;
    return;
  }
  if (uses.empty()) return;
  Join(script, uses, lines);
  // Set after Join, which replaces script.sources as a whole. An entry in `uses` exists only if
  // `folder` had a value, so the dereference holds.
  script.sources.folder = *folder;
}

namespace {

// Counts lines from 0 by CR LF, as LinesOf does; a text with too few lines gives an empty view.
std::string_view LineText(std::string_view text, int line) {
  size_t start = 0;
  for (int i = 0; i < line && start != std::string_view::npos; ++i) {
    start = text.find("\r\n", start);
    if (start != std::string_view::npos) start += 2;
  }
  if (start == std::string_view::npos) return {};
  const size_t cr = text.find("\r\n", start);
  return text.substr(start, cr == std::string_view::npos ? std::string_view::npos : cr - start);
}

// A shared file that calls or defines `main`, or a function defined again
// where one of the two definitions is in a shared file.
std::optional<Diagnostic> StatementFault(const CParser& loaded, int error_line) {
  const SourceMap& sources = loaded.m_Sources;
  std::map<std::string, int> defined;  // function name: line of its first definition
  for (const Statement& s : loaded.m_Statements) {
    // A fault at or after the line of the error is left out, so pass 1's own error stands.
    if (error_line >= 0 && s.m_Line >= error_line) break;
    if (s.m_Tokens.empty() || (s.m_Kind != kKindCall && s.m_Kind != kKindDefinition)) continue;
    const std::string& head = s.m_Tokens[0];
    const SharedFile* file = sources.FileOf(s.m_Line);
    if (file && head == "@main")
      return Diagnostic{s.m_Line, "'" + file->name + "' " + (s.m_Kind == kKindCall ? "calls" : "defines") +
                                      " `main`: a file of shared functions holds globals and functions only; "
                                      "the main program is the script's"};
    if (s.m_Kind != kKindDefinition) continue;
    // emplace keeps an entry that is already there, so `first` is the earliest definition either
    // way. Two definitions that both stand in the script are not reported here.
    const auto [first, inserted] = defined.emplace(head.substr(1), s.m_Line);
    if (!inserted && (file || sources.FileOf(first->second)))
      return Diagnostic{s.m_Line, "the function " + Quote(first->first) + " is already defined on line " +
                                      sources.LineName(first->second) +
                                      ": a function of a shared file cannot be defined again"};
  }
  return std::nullopt;
}

}  // namespace

std::optional<Diagnostic> SharedFilesFault(const CParser& loaded, const std::string& text, int error_line) {
  // This also runs when pass 1 found no error; an error_line of -1 then lets the scan cover the
  // whole program.
  if (!loaded.m_Sources.Empty())
    if (std::optional<Diagnostic> fault = StatementFault(loaded, error_line)) return fault;
  if (error_line < 0) return std::nullopt;
  const std::string_view line = TrimLeft(LineText(text, error_line));
  // Only four characters are compared, so a malformed `#use` line gets these causes too.
  if (line.substr(0, 4) != "#use") return std::nullopt;
  if (loaded.m_Sources.FileOf(error_line))
    return Diagnostic{error_line,
                      "a file of shared functions names no other files: the script names every file "
                      "it uses with `#use`"};
  // Join has emptied the `#use` lines at the top, so one that remains in the script stands below
  // its first statement.
  return Diagnostic{error_line, "`#use` lines stand at the top of the script, above its first statement or label"};
}

}  // namespace vesk::workbench
