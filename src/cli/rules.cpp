// vesk rules [--markdown]: the builtins of the rule library, from the
// library's own table (engine/rule_entries.h): how each call is written,
// the kind of its result, and what it answers and does.
#include <iostream>
#include <string>

#include "cli/args.h"
#include "cli/report.h"
#include "cli/standard_output.h"
#include "cli/subcommands.h"
#include "engine/rule_entries.h"

namespace vesk::cli {

namespace {

// CmdRules prints this text unchanged. The exit numbers in it are typed by hand, so they must be
// kept in step with the kExit constants.
constexpr const char* kHelp =
    "Usage: vesk rules [--markdown]\n"
    "\n"
    "Prints the builtins of the rule library, which a script may call beside\n"
    "the core builtins (a function the script defines of the same name is\n"
    "called instead): how a call is written ([..] may be left out), the kind\n"
    "of its result, and what it answers and does:\n"
    "  CALL  -> KIND\n"
    "      WHAT IT ANSWERS AND DOES\n"
    "w is a word position (default the current word), OFFSET a number of\n"
    "words from it (to the left as a text: '-1'), PATTERN a pattern in double\n"
    "quotes or a role number where a word is asked about.\n"
    "\n"
    "Options:\n"
    "  --markdown   the same as a Markdown table (as in docs/guide.md)\n"
    "  --help       show this text\n"
    "\n"
    "Exit status: 0 done, 64 wrong command line, 74 standard output cannot be\n"
    "written.\n";

// The result type is used directly as an index, so kTypeKeywords needs an entry at the position of
// every type a rule can give.
std::string KindOf(const RuleEntry& entry) { return std::string(kTypeKeywords[entry.result_type]); }

std::string PlainText() {
  std::string text;
  for (const RuleEntry& entry : kRuleEntries)
    text += std::string(entry.synopsis) + "  -> " + KindOf(entry) + "\n      " + std::string(entry.summary) + "\n";
  return text;
}

// A text in a table cell (a bar would end the cell).
std::string Cell(std::string_view text) {
  std::string cell;
  // Both branches build a std::string because the conditional needs one common type. For example,
  // "a|b" becomes "a\|b", and every other character passes through unchanged.
  for (char c : text) cell += c == '|' ? std::string("\\|") : std::string(1, c);
  return cell;
}

// The kind is not passed through Cell, so a type keyword must not contain a bar, which would split
// the row.
std::string MarkdownText() {
  std::string text = "| call | gives | answers and does |\n|---|---|---|\n";
  for (const RuleEntry& entry : kRuleEntries)
    text += "| `" + Cell(entry.synopsis) + "` | `" + KindOf(entry) + "` | " + Cell(entry.summary) + " |\n";
  return text;
}

}  // namespace

int CmdRules(const Words& words) {
  Args args;
  std::string error;
  if (!args.Parse(words, {{"markdown", false}, {"help", false}}, error)) return UsageError("rules", error);
  // Help is answered before the positional check, so "vesk rules --help x" prints the text and
  // succeeds, while "vesk rules x" is a usage error.
  if (args.Has("help")) {
    std::cout << kHelp << std::flush;
    return kExitOk;
  }
  if (!args.positional().empty()) return UsageError("rules", "rules takes no arguments");
  StandardOutput out;
  out.Add(args.Has("markdown") ? MarkdownText() : PlainText());
  // Whether the text could be written is known only from Finish, so the exit status is decided
  // here and not after Add.
  return out.Finish() ? kExitOk : kExitIoError;
}

}  // namespace vesk::cli
