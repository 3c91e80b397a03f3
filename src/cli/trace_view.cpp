// vesk trace FILE|-: a trace written by vesk run --trace, readably: one line
// per statement (line, function, statement, what it did), the builtin calls
// indented below it, and the readings a call looked at as a small table.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "cli/args.h"
#include "cli/subcommands.h"
#include "workbench/shown_name.h"

namespace vesk::cli {

namespace {

using Json = nlohmann::json;

// No trace event nests deeper than a few levels (a builtin call, its words,
// their readings, their characteristics); a line nesting deeper than this
// is refused before it is parsed, as the parser and the printer of the JSON
// library go down one level of the machine's stack for each level.
constexpr int kMaxDepth = 64;

constexpr const char* kHelp =
    "Usage: vesk trace FILE|-\n"
    "\n"
    "Prints a trace written by vesk run --trace (FILE, or standard input for\n"
    "'-') readably: one line per statement executed (its line, function,\n"
    "statement and what it did), the builtin calls it made indented below it\n"
    "with their arguments and results, and the readings check, find, sinhro\n"
    "and del looked at, one per line.\n"
    "\n"
    "Exit status: 0 shown, 64 wrong command line, 65 a line that is no trace\n"
    "event, 66 FILE cannot be read.\n";

// Whether the JSON text `line` opens more than kMaxDepth objects and arrays
// inside one another (brackets inside strings do not count).
bool NestsTooDeep(std::string_view line) {
  // A plain scan that only counts brackets and does not judge the JSON; a wrong or unclosed
  // bracket is left to the parser. The limit itself passes: 64 open brackets are accepted, the
  // 65th returns true.
  int depth = 0;
  bool in_string = false;
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (in_string) {
      // The character after a backslash is skipped, so that an escaped quote does not end the
      // string; otherwise brackets in the rest of the string would be counted.
      if (c == '\\') ++i;
      else if (c == '"') in_string = false;
    } else if (c == '"') {
      in_string = true;
    } else if (c == '{' || c == '[') {
      if (++depth > kMaxDepth) return true;
    } else if (c == '}' || c == ']') {
      --depth;
    }
  }
  return false;
}

// A missing key gives an empty text, a string comes without its quotes, and another value comes as
// JSON: the number 5 gives "5".
std::string Text(const Json& object, const char* key) {
  const auto it = object.find(key);
  if (it == object.end()) return {};
  return it->is_string() ? it->get<std::string>() : it->dump();
}

std::string Pad(std::string text, size_t width) {
  size_t chars = 0;  // UTF-8 characters
  // Continuation bytes have the form 10xxxxxx and are not counted: "да" is four bytes but two
  // characters, so width 5 adds three spaces. A text wider than its column is left whole and
  // pushes the rest of the line right.
  for (unsigned char c : text) chars += (c & 0xC0) != 0x80;
  if (chars < width) text.append(width - chars, ' ');
  return text;
}

std::string StatementLine(const Json& e) {
  std::string line = Pad(std::to_string(e.value("line", 0)), 5) + " " + Pad(Text(e, "function"), 14) + " " +
                     Pad(Text(e, "code"), 34);
  std::string did;
  if (e.contains("assigned")) {
    // Name a, element 3 and value x give "a[3] = x".
    const Json& a = e["assigned"];
    did += Text(a, "name") + (a.contains("element") ? "[" + a["element"].dump() + "]" : "") + " = " + Text(a, "value");
  }
  if (e.contains("condition"))
    did += Text(e, "condition") + (e.value("taken", false) ? ": the block runs" : ": skipped");
  if (e.contains("printed")) did += "printed: " + Text(e, "printed");
  if (e.contains("parameters"))
    for (const auto& [name, value] : e["parameters"].items()) did += name + " = " + value.get<std::string>() + "  ";
  if (e.contains("returns")) did += "returns " + Text(e, "returns");
  if (e.contains("enters")) did += (did.empty() ? "" : "  ") + std::string("-> enters ") + Text(e, "enters");
  if (e.contains("jump")) did += (did.empty() ? "" : "  ") + std::string("-> line ") + e["jump"].dump();
  return line + " " + did + "\n";
}

std::string Readings(const Json& words) {
  std::string text;
  for (const Json& w : words) {
    text += "          word " + w["position"].dump() + " " + Text(w, "text");
    if (w.contains("answer")) text += "  answer " + Text(w, "answer");
    if (w.contains("role_condition"))
      text += "  role " + w["role_condition"].dump() + (w.value("role_passes", false) ? " yes" : " no");
    text += "\n";
    for (const Json& r : w["readings"]) {
      // Both states are nine characters and both fit marks ten, so the columns stay aligned.
      // Without "active" a reading counts as admitted. When "withdrawn now" follows a fit mark,
      // the marks take 34 characters, more than the 24 padded to below, and the characteristics
      // move right.
      std::string marks = r.value("active", true) ? "admitted " : "withdrawn";
      if (r.contains("fits")) marks += r["fits"].get<bool>() ? "  fits    " : "  no fit  ";
      if (r.value("withdrawn_now", false)) marks += "  withdrawn now";
      if (r.contains("agrees_with")) marks += "  agrees with " + r["agrees_with"].dump();
      std::string characteristics;
      for (const auto& [name, value] : r["characteristics"].items())
        characteristics += " " + name + "=" + value.get<std::string>();
      text += "            #" + Pad(r["index"].dump(), 5) + Pad(Text(r, "lemma"), 16) + " " + Pad(marks, 24) +
              characteristics + "\n";
    }
  }
  return text;
}

std::string BuiltinLines(const Json& e) {
  std::string args;
  for (const Json& a : e["args"]) args += (args.empty() ? "" : ", ") + a.get<std::string>();
  std::string text = "        " + Text(e, "name") + "(" + args + ")";
  // Without an "ok" key the call counts as failed.
  text += e.value("ok", false) ? " = " + Text(e, "result") : " failed: " + Text(e, "cause");
  if (e.contains("sentence")) text += "  sentence " + e["sentence"].dump() + ": " + Text(e, "text");
  text += "\n";
  if (e.contains("question")) text += "          " + Text(e, "question") + "\n";
  if (e.contains("words")) text += Readings(e["words"]);
  if (e.contains("pairs") && !e["pairs"].empty()) text += "          pairs " + e["pairs"].dump() + "\n";
  return text;
}

std::string EventLines(const Json& e) {
  const std::string kind = Text(e, "event");
  if (kind == "statement") return StatementLine(e);
  if (kind == "builtin") return BuiltinLines(e);
  if (kind == "end") {
    std::string text = "end: " + Text(e, "outcome");
    if (e.contains("line")) text += " at line " + e["line"].dump();
    if (e.contains("cause")) text += ": " + Text(e, "cause");
    return text + "\n";
  }
  // A kind not handled above, or an object with no "event" at all, is shown as its JSON. The
  // result is thus never empty, which matters to CmdTrace, as it takes an empty text for a line to
  // refuse.
  return e.dump() + "\n";
}

}  // namespace

int CmdTrace(const Words& words) {
  Args args;
  std::string error;
  if (!args.Parse(words, {{"help", false}}, error)) return UsageError("trace", error);
  if (args.Has("help")) {
    std::cout << kHelp << std::flush;
    return kExitOk;
  }
  if (args.positional().size() != 1) return UsageError("trace", "trace takes one FILE");
  const std::string& path = args.positional()[0];
  std::ifstream file;
  if (path != "-") {
    file.open(path, std::ios::binary);
    if (!file) {
      std::cerr << "vesk: trace: cannot read '" << workbench::ShownName(path) << "'\n";
      return kExitNoInput;
    }
  }
  std::istream& in = path == "-" ? std::cin : file;
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    // Counted before the blank-line test, so that the number in a message matches the line in the
    // file.
    ++number;
    if (line.empty()) continue;
    if (NestsTooDeep(line)) {
      std::cerr << "vesk: trace: line " << number << " of '" << path << "' is no trace event (it nests more than "
                << kMaxDepth << " levels deep)\n";
      return kExitDataError;
    }
    // With false as the last argument the parser does not throw on bad JSON but returns a
    // discarded value. That is no object, so it is refused below together with lines such as 12 or
    // [1].
    const Json event = Json::parse(line, nullptr, false);
    std::string shown;
    if (event.is_object()) {
      // A value of an unexpected type, such as a parameter that is not a string, makes the library
      // throw. The line is then refused as a whole instead of the exception ending the process.
      try {
        shown = EventLines(event);
      } catch (const Json::exception&) {
        shown.clear();
      }
    }
    // The first bad line ends the command, but the events before it have already gone to
    // std::cout.
    if (shown.empty()) {
      std::cerr << "vesk: trace: line " << number << " of '" << workbench::ShownName(path) << "' is no trace event\n";
      return kExitDataError;
    }
    std::cout << shown;
    if (!std::cout) break;  // standard output cannot be written (told at the end)
  }
  std::cout << std::flush;
  return kExitOk;
}

}  // namespace vesk::cli
