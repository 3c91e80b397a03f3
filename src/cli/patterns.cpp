// vesk patterns [--data DIR] [--markdown] [--all-words]: every name a
// pattern can use, with its values and their codes, and the role numbers,
// from the data directory's types.par (code page 1251), printed in UTF-8;
// with --all-words also the values of the readings of all words.
#include <iostream>
#include <string>

#include "analysis/pattern_table.h"
#include "cli/args.h"
#include "cli/report.h"
#include "cli/standard_output.h"
#include "cli/subcommands.h"

namespace vesk::cli {

namespace {

constexpr const char* kHelp =
    "Usage: vesk patterns [--data DIR] [--markdown] [--all-words]\n"
    "\n"
    "Prints every characteristic a pattern can name (\"морф NAME=VALUE ...\"),\n"
    "with its position in a reading and its values with their codes, then the\n"
    "roles with the numbers check() and find() take, as the data directory's\n"
    "types.par gives them:\n"
    "  NAME (position P)\n"
    "    CODE VALUE  UD             (one line per value)\n"
    "where UD is what the value stands for in the results written as CoNLL-U\n"
    "and JSON (the Universal Dependencies part of speech and features).\n"
    "\n"
    "Options:\n"
    "  --data DIR   the data directory (default $VESK_DATA, else data/\n"
    "               beside the program, else ../share/vesk/data from it)\n"
    "  --markdown   the same as two Markdown tables (as in docs/guide.md)\n"
    "  --all-words  with the values of часть_речи that vesk run --all-words\n"
    "               gives the tokens without readings\n"
    "  --help       show this text\n"
    "\n"
    "Exit status: 0 done, 64 wrong command line, 66 DIR or one of its files\n"
    "(types.par, a word list) cannot be used, 74 standard output cannot be\n"
    "written.\n";

// Builds the listing as one string in the code page of the table; CmdPatterns converts the whole
// of it to UTF-8 once, so nothing in UTF-8 may be mixed in here.
std::string PlainText(const PatternTable& table) {
  std::string text;
  // Captures text by reference, so both loops below add to the same string. The heading is a
  // parameter because characteristics show their position and roles have none to show.
  auto list = [&text](const PatternCharacteristic& c, const std::string& heading) {
    text += c.name + " (" + heading + ")\n";
    // The two blanks before the Universal Dependencies names are added only when there are names:
    // code 3 with value X and no names gives "  3 X", with no blanks at the end.
    for (const PatternValue& v : c.values)
      text += "  " + std::to_string(v.code) + " " + v.name + (v.ud.empty() ? "" : "  " + v.ud) + "\n";
  };
  for (const PatternCharacteristic& c : table.characteristics) list(c, "position " + std::to_string(c.position));
  for (const PatternCharacteristic& c : table.roles) list(c, "roles");
  return text;
}

// A value's Universal Dependencies names in a table cell (a bar would end
// the cell).
std::string UdCell(const std::string& ud) {
  // Without this a value that has no names would show an empty pair of backquotes instead of a
  // blank cell.
  if (ud.empty()) return "";
  std::string cell = "`";
  // Each bar gets a backslash, the other bytes are copied: A=1|B=2 becomes A=1\|B=2 between the
  // backquotes.
  for (char c : ud) cell += c == '|' ? std::string("\\|") : std::string(1, c);
  return cell + "`";
}

// Repeats position and name in each row, as a table row has no heading above it. A characteristic
// without values therefore gives no row at all, while PlainText still prints its heading.
std::string MarkdownText(const PatternTable& table) {
  std::string text = "| position | name | code | value | Universal Dependencies |\n|---|---|---|---|---|\n";
  for (const PatternCharacteristic& c : table.characteristics)
    for (const PatternValue& v : c.values)
      text += "| " + std::to_string(c.position) + " | " + c.name + " | " + std::to_string(v.code) + " | " + v.name +
              " | " + UdCell(v.ud) + " |\n";
  // The newline in front makes an empty line, which ends the first table; without it the second
  // header would be taken for one more row.
  text += "\n| role | number |\n|---|---|\n";
  for (const PatternCharacteristic& c : table.roles)
    for (const PatternValue& v : c.values) text += "| " + v.name + " | " + std::to_string(v.code) + " |\n";
  return text;
}

}  // namespace

int CmdPatterns(const Words& words) {
  Args args;
  std::string error;
  if (!args.Parse(words, {{"data", true}, {"markdown", false}, {"all-words", false}, {"help", false}}, error))
    return UsageError("patterns", error);
  if (args.Has("help")) {
    std::cout << kHelp << std::flush;
    return kExitOk;
  }
  if (!args.positional().empty()) return UsageError("patterns", "patterns takes no arguments");
  // DataDirOf has written the error line by the time it returns nothing, so only the status is
  // left to give.
  const std::optional<std::string> data_dir = DataDirOf(args.Get("data"));
  if (!data_dir) return kExitNoInput;
  const workbench::DataLoad data = workbench::LoadData(*data_dir, workbench::DataPart::kTables);
  // Has to come before data.tables is used: it prints the warnings of a good load too, and returns
  // false only when a file cannot be used.
  if (!ReportData(data)) return kExitNoInput;
  // Must precede BuildPatternTable, which reads the types once; values added later would be
  // missing from the printed table.
  if (args.Has("all-words")) data.tables->SetAllWords();
  const PatternTable table = BuildPatternTable(data.tables->m_ParTypes);
  StandardOutput out;
  out.Add(Cp1251ToUtf8(args.Has("markdown") ? MarkdownText(table) : PlainText(table)));
  // Finish tells whether the text went out, so a failed write ends in an error status and not in
  // success.
  return out.Finish() ? kExitOk : kExitIoError;
}

}  // namespace vesk::cli
