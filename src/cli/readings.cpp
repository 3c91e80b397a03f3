// vesk readings [SCRIPT] --text CORPUS --sentence N [--data DIR]
// [--encoding E]: the readings of sentence N of the corpus, word by word, as
// "loadsent" loads it; with SCRIPT also as the script leaves it (readings
// withdrawn, groups built). The script runs as vesk run runs it, up to that
// sentence, and writes no file.
#include <iostream>
#include <string>

#include "analysis/readings_view.h"
#include "cli/args.h"
#include "cli/report.h"
#include "cli/subcommands.h"
#include "workbench/readings.h"

namespace vesk::cli {

namespace {

constexpr const char* kHelp =
    "Usage: vesk readings [SCRIPT] --text CORPUS --sentence N [--data DIR]\n"
    "                     [--encoding auto|utf-8|cp1251] [--all-words]\n"
    "\n"
    "Prints the readings of sentence N of CORPUS (counted from 1), as\n"
    "loadsent() loads it: each word with its position, its role flags and\n"
    "every reading (its index in the sentence's reading list, lemma, and the\n"
    "characteristics by the names and values of the data set's types.par).\n"
    "With SCRIPT, the script runs over the corpus as vesk run runs it, up to\n"
    "the moment it is done with sentence N, and the readings follow once more\n"
    "as the script left them (admitted or withdrawn), with the groups built\n"
    "on the sentence. Nothing is written to any file; the script's printed\n"
    "lines are not shown.\n"
    "\n"
    "Options:\n"
    "  --text CORPUS  the corpus\n"
    "  --sentence N   the sentence, counted from 1\n"
    "  --data DIR     the data directory (default $VESK_DATA, else data/\n"
    "                 beside the program, else ../share/vesk/data from it)\n"
    "  --encoding E   how to read SCRIPT and CORPUS: auto (default), utf-8 or\n"
    "                 cp1251\n"
    "  --all-words    give every token with letters or digits a position, as\n"
    "                 vesk run --all-words does\n"
    "  --help         show this text\n"
    "\n"
    "Exit status: 0 shown, 1 error in pass 1 of SCRIPT, 2 error in pass 2\n"
    "before the script was done with the sentence, 64 wrong command line,\n"
    "65 the corpus has no sentence N, 66 SCRIPT, CORPUS, DIR or a data file\n"
    "cannot be read.\n";

// Blanks for every run of white space, none at the ends.
std::string OneLine(const std::string& text) {
  std::string line;
  for (char c : text) {
    const bool space = c == ' ' || c == '\t' || c == '\r' || c == '\n';
    // Drops a blank at the start or after another blank, so at most one is left at the end for the
    // loop below to remove. For " a\t\n b " the first blank is skipped, the tab becomes a blank,
    // the newline and the next blank are skipped, and the result is "a b".
    if (space && (line.empty() || line.back() == ' ')) continue;
    line += space ? ' ' : c;
  }
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

// The words and readings (code page 1251 text; the caller converts).
std::string FormatWords(const SentenceView& view, const std::vector<std::string>& role_names) {
  std::string text;
  for (const WordView& word : view.words) {
    text += "word " + std::to_string(word.position) + " " + word.text;
    if (!word.roles.empty()) {
      text += "  roles:";
      // A role number is an index into role_names. The cast turns a negative number into a very
      // large one, so one comparison covers both ends of the range, and a role without a name
      // shows its number twice: with names A, B and C, role 2 prints "C(2)" and role 7 prints
      // "7(7)".
      for (int role : word.roles)
        text += " " + (static_cast<size_t>(role) < role_names.size() ? role_names[role] : std::to_string(role)) + "(" +
                std::to_string(role) + ")";
    }
    text += '\n';
    for (const ReadingView& r : word.readings) {
      // Both state words are padded to the same width, so the lemmas line up under each other as
      // long as the indexes have equally many digits.
      text += "  #" + std::to_string(r.index) + (r.active ? " admitted  " : " withdrawn ") + r.lemma + ":";
      for (const auto& [name, value] : r.characteristics) text += " " + name + "=" + value;
      text += '\n';
    }
  }
  return text;
}

// Lists the groups of a view in code page 1251, like FormatWords. The words must be the texts of
// the same view in the same order, because the members of a group are looked up in them by index.
std::string FormatGroups(const SentenceView& view, const std::vector<std::string>& words) {
  if (view.groups.empty()) return "no groups\n";
  std::string text = "groups:\n";
  for (const Group& g : view.groups) {
    const std::string type = CVeskax::GroupTypeNameOf(g.m_Type);  // quotes included
    // Cuts off the first and last character, the quotes: a name of four characters, quotes
    // included, keeps the two in the middle. A name shorter than two characters cannot hold both
    // quotes, and the type's number is printed instead.
    text += "  group " + std::to_string(g.m_Id) + " " +
            (type.size() < 2 ? std::to_string(g.m_Type) : type.substr(1, type.size() - 2)) + ":";
    // The test for a negative number comes before the cast to an unsigned type. A member outside
    // the word list is still shown, by its number alone.
    for (int w : g.m_Members)
      text += " " + std::to_string(w) + (w >= 0 && static_cast<size_t>(w) < words.size() ? " " + words[w] : "");
    // The main word and the parent group are optional; kUnset would otherwise be printed as if it
    // were a real number.
    if (g.m_Main != Group::kUnset) text += "; main word " + std::to_string(g.m_Main);
    if (g.m_Parent != Group::kUnset) text += "; parent group " + std::to_string(g.m_Parent);
    text += '\n';
  }
  return text;
}

// What the command line asks for. Whether script_path is set decides between running a script and
// only loading the sentence; the script's text is not in the request yet, CmdReadings reads it and
// puts it there.
struct ReadingsOptions {
  std::optional<std::string> script_path;
  workbench::RunRequest request;
  int sentence = 0;  // from 0
};

// Fills options and returns nothing when the command should go on; any status returned means stop
// now with it. That includes the zero after --help, so a caller must test whether there is a
// value, not whether it is zero.
std::optional<int> ParseReadingsArgs(const Words& words, ReadingsOptions& options) {
  Args args;
  std::string error;
  if (!args.Parse(words,
                  {{"text", true},
                   {"sentence", true},
                   {"data", true},
                   {"encoding", true},
                   {"all-words", false},
                   {"help", false}},
                  error))
    return UsageError("readings", error);
  if (args.Has("help")) {
    std::cout << kHelp << std::flush;
    return kExitOk;
  }
  if (args.positional().size() > 1) return UsageError("readings", "readings takes at most one SCRIPT");
  // Both options are required, and the lines below dereference their values without asking again.
  if (!args.Get("text") || !args.Get("sentence")) return UsageError("readings", "readings needs --text and --sentence");
  const std::string number = *args.Get("sentence");
  // The tests run from left to right, so std::stoi sees only one to nine digits: it cannot throw,
  // and 999999999 still fits an int. Signs, blanks and fractions fail the digit test, and "0"
  // fails the last one.
  if (number.empty() || number.size() > 9 || number.find_first_not_of("0123456789") != std::string::npos ||
      std::stoi(number) < 1)
    return UsageError("readings", "--sentence takes a number from 1");
  // Sentence 1 of the command line is index 0 from here on; messages add the 1 back.
  options.sentence = std::stoi(number) - 1;
  // Without --encoding the request keeps the default it was built with.
  if (auto value = args.Get("encoding")) {
    auto parsed = ParseEncoding(*value);
    if (!parsed) return UsageError("readings", "unknown encoding '" + *value + "'");
    options.request.encoding = *parsed;
  }
  if (!args.positional().empty()) options.script_path = args.positional()[0];
  options.request.corpus_path = args.Get("text");
  std::optional<std::string> data_dir = DataDirOf(args.Get("data"));
  if (!data_dir) return kExitNoInput;
  options.request.data_dir = *data_dir;
  options.request.all_words = args.Has("all-words");
  options.request.keep_morfology = true;  // the command exits after the run
  return std::nullopt;
}

// The report of a script that failed before it was done with the sentence,
// or of an input (the corpus, a data file) that cannot be used.
std::optional<int> ScriptFailed(const ReadingsOptions& options, const workbench::RunResult& run) {
  // An input that cannot be used has a path but no pass and no line, so it gets a plain error
  // line. This is the branch that matters when no script was given.
  if (run.outcome == workbench::RunOutcome::kInputError) {
    ReportError(run.failed_path, run.cause);
    return kExitNoInput;
  }
  if (run.outcome == workbench::RunOutcome::kPass1Error || run.outcome == workbench::RunOutcome::kPass2Error) {
    const int pass = run.outcome == workbench::RunOutcome::kPass1Error ? 1 : 2;
    ReportPassError(run.line, pass);
    // The cause may lie in another file than the script, or on another line than the one the pass
    // stopped at. An empty cause_file falls back to the script and a negative cause_line to
    // run.line. The fallback dereferences script_path, so a pass error without a cause_file needs
    // a script to have been given.
    ReportCause(run.cause_file.empty() ? *options.script_path : run.cause_file,
                run.cause_line >= 0 ? run.cause_line : run.line, run.cause);
    return pass == 1 ? kExitPass1 : kExitPass2;
  }
  // Any other outcome is no failure here, and the caller goes on.
  return std::nullopt;
}

}  // namespace

// Gets the readings in one of two ways, with the script or without, then prints both cases with
// the same code. readings.before is the sentence as loaded and readings.after, when set, the
// sentence as the script left it; all checks on before must pass ahead of the printing, which
// dereferences it.
int CmdReadings(const Words& words) {
  ReadingsOptions options;
  if (std::optional<int> status = ParseReadingsArgs(words, options)) return *status;
  workbench::RunEvents events;
  events.warning = [](const std::string& text) { Warn(text); };
  workbench::SentenceReadings readings;
  if (options.script_path) {
    // Read with the encoding from the command line, which is why the arguments are parsed first.
    std::optional<ScriptText> script = ReadScriptFile(*options.script_path, options.request.encoding);
    if (!script) {
      std::cerr << "vesk: readings: cannot read '" << ShownName(*options.script_path) << "'\n";
      return kExitNoInput;
    }
    options.request.script = std::move(*script);
    readings = workbench::RunToSentence(options.request, nullptr, options.sentence, events);
    // Errors of pass 1 and of the input end the command here. An error of pass 2 does so only if
    // the sentence was never loaded; otherwise it is held back until the readings have been
    // printed, and reported at the end.
    if (readings.run.outcome == workbench::RunOutcome::kPass1Error ||
        readings.run.outcome == workbench::RunOutcome::kInputError || !readings.before)
      if (std::optional<int> status = ScriptFailed(options, readings.run)) return *status;
  } else {
    readings = workbench::ReadSentence(options.request, nullptr, options.sentence, events);
    // With no script to stop halfway, a failure can be reported at once.
    if (std::optional<int> status = ScriptFailed(options, readings.run)) return *status;
  }
  // Reached without a reported failure, so the sentence was simply not met. With a script the
  // message says so more narrowly, since the script decides what it loads.
  if (!readings.before) {
    std::cerr << "vesk: readings: the corpus has no sentence " << options.sentence + 1
              << (options.script_path ? " that the script loads" : "") << '\n';
    return kExitNoSentence;
  }
  const SentenceView& before = *readings.before;
  const std::vector<std::string>& role_names = before.role_names;
  std::string text = "sentence " + std::to_string(options.sentence + 1) + ": " + OneLine(before.text) + "\n";
  // The headings are needed only to tell two listings apart; without a script there is just one.
  if (readings.after) text += "before the script:\n";
  text += FormatWords(before, role_names);
  if (readings.after) {
    // Taken from the view after the script, because the groups belong to that view and their
    // members index its words.
    std::vector<std::string> word_texts;
    for (const WordView& w : readings.after->words) word_texts.push_back(w.text);
    text += "after the script:\n" + FormatWords(*readings.after, role_names) +
            FormatGroups(*readings.after, word_texts);
  }
  // All the text was put together in code page 1251 and is converted once, here. The flush sends
  // it out before an error line that may follow on standard error.
  std::cout << Cp1251ToUtf8(text) << std::flush;
  // An error while the script worked on the sentence: the view shows where
  // it stopped.
  if (options.script_path)
    if (std::optional<int> status = ScriptFailed(options, readings.run)) return *status;
  return kExitOk;
}

}  // namespace vesk::cli
