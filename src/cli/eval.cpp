// vesk eval RESULTS GOLD: the results of a run (vesk run --results, CoNLL-U)
// scored against a gold file in Universal Dependencies CoNLL-U: the
// readings left and the relations the groups make (workbench/eval.h).
#include <charconv>
#include <iostream>
#include <string>

#include "cli/args.h"
#include "cli/report.h"
#include "cli/subcommands.h"
#include "workbench/eval.h"

namespace vesk::cli {

namespace {

constexpr const char* kHelp =
    "Usage: vesk eval RESULTS GOLD [--format text|json] [--show N]\n"
    "                 [--relation GOLD=OURS]...\n"
    "\n"
    "Scores RESULTS, the CoNLL-U file of vesk run --results, against GOLD, the\n"
    "same text annotated by hand in Universal Dependencies CoNLL-U. The files\n"
    "are read in step, sentence by sentence, by their text (# text, or the\n"
    "forms; blanks, and ё against е, do not count); a sentence only one file\n"
    "has is counted and left out, and one whose tokens differ is misaligned:\n"
    "a warning names it and it is left out, never scored.\n"
    "\n"
    "Readings, over the words of GOLD (its tokens but PUNCT): the accuracy of\n"
    "the lemma (case and ё aside), UPOS and features of the first admitted\n"
    "reading, whether the gold reading is among the admitted ones (MISC\n"
    "Readings=), and the readings left per word.\n"
    "Relations (HEAD and DEPREL; root, dep and punct, which no group made,\n"
    "are not counted on either side): precision, recall and F1 per relation,\n"
    "and in all, labelled (head and relation) and unlabelled (head).\n"
    "\n"
    "Options:\n"
    "  --format F          text (default: a table) or json (one object)\n"
    "  --show N            after the table, up to N examples of each kind of\n"
    "                      error, with their sentence (default 0)\n"
    "  --relation G=O      count the gold relation G as the relation O of the\n"
    "                      results (e.g. nsubj=подлежащее); may be repeated\n"
    "  --help              show this text\n"
    "\n"
    "Exit status: 0 scored, 64 wrong command line, 65 a file is not CoNLL-U\n"
    "(its line and the rule it breaks are named), is empty, or the files hold\n"
    "different texts, 66 a file cannot be read, 74 standard output cannot be\n"
    "written.\n";

// Accepts text only if the whole of it is a number from 0 up to the largest int. For "12x"
// from_chars reads 12 and stops at the x, so end falls short and the text is refused. Empty text
// and a number too large for int set ec, a leading '+' is not read at all, and "-3" parses but
// fails the last test.
bool Count(const std::string& text, int& value) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size() && value >= 0;
}

}  // namespace

int CmdEval(const Words& words) {
  Args args;
  std::string error;
  // The third value makes relation the one option that may be repeated; giving format or show
  // twice is an error.
  if (!args.Parse(words, {{"format", true}, {"show", true}, {"relation", true, true}, {"help", false}}, error))
    return UsageError("eval", error);
  if (args.Has("help")) {
    std::cout << kHelp << std::flush;
    return kExitOk;
  }
  if (args.positional().size() != 2) return UsageError("eval", "eval takes the results file and the gold file");
  const std::string format = args.Get("format").value_or("text");
  if (format != "text" && format != "json") return UsageError("eval", "--format is text or json, not '" + format + "'");
  workbench::EvalOptions options;
  // Has comes first because Get returns no value for an absent option, and options.show then keeps
  // its default. Count writes straight into options.show and may leave a number there even when it
  // refuses the text, which does no harm since the command ends at once.
  if (args.Has("show") && !Count(*args.Get("show"), options.show))
    return UsageError("eval", "--show takes a count, not '" + *args.Get("show") + "'");
  for (const std::string& pair : args.GetAll("relation")) {
    const size_t eq = pair.find('=');
    // Both sides have to be non-empty: "=obj", "nsubj=" and a plain "nsubj" are all refused. The
    // split is at the first '=', so any further ones belong to the right side.
    if (eq == 0 || eq == std::string::npos || eq + 1 == pair.size())
      return UsageError("eval", "--relation takes GOLD=OURS, not '" + pair + "'");
    // Keyed by the gold name, so several gold relations may map to one name of ours, while a gold
    // name given twice keeps its last mapping. "--relation=nsubj=подлежащее" works too: Parse cuts
    // at its first '=' and leaves "nsubj=подлежащее" to be split here.
    options.relation_names[pair.substr(0, eq)] = pair.substr(eq + 1);
  }
  const std::string& results = args.positional()[0];
  const std::string& gold = args.positional()[1];
  // The callback is called for a misaligned sentence and only warns, so scoring goes on with the
  // next one. Problems that concern the files as a whole come back in outcome.failure instead.
  const workbench::EvalOutcome outcome =
      workbench::Evaluate(results, gold, options, [](const std::string& path, int line, const std::string& why) {
        Warn(path + ':' + std::to_string(line) + ": the sentence is misaligned with the gold, left out: " + why);
      });
  // Has to come before the scores are used: with a failure set no table is printed, and
  // ReportPairFailure gives the exit status.
  if (outcome.failure) return ReportPairFailure(*outcome.failure);
  // Only the table is given the two paths; the JSON object is made from the scores alone.
  std::cout << (format == "json" ? workbench::EvalJson(outcome.scores)
                                 : workbench::EvalTable(outcome.scores, results, gold));
  return kExitOk;
}

}  // namespace vesk::cli
