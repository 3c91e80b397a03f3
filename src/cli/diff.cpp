// vesk diff OLD NEW: the sentences whose readings or groups differ between
// two results files of the same text (workbench/results_diff.h).
#include <filesystem>
#include <iostream>
#include <string>

#include "cli/args.h"
#include "cli/report.h"
#include "cli/subcommands.h"
#include "workbench/group_lines_diff.h"
#include "workbench/json_line.h"
#include "workbench/results_diff.h"

namespace vesk::cli {

namespace {

constexpr const char* kHelp =
    "Usage: vesk diff OLD NEW [--format text|json]\n"
    "\n"
    "Compares two results files of the same text, as vesk run --results\n"
    "writes them in CoNLL-U (say before and after a change of the rules),\n"
    "sentence by sentence by their text, and prints each sentence whose\n"
    "readings or groups differ, with the words that changed:\n"
    "  sentence ID: TEXT\n"
    "    TOKEN FORM: readings OLD -> NEW   (the admitted readings)\n"
    "    TOKEN FORM: groups OLD -> NEW     (HEAD DEPREL, and the types of the\n"
    "                                       other groups it is in)\n"
    "then the totals. OLD and NEW may be output folders: the one .conllu\n"
    "file in each is taken; folders without one are compared by their out\n"
    "files (the groups outveskax() wrote), which know no sentences: each\n"
    "group only one of them has, by its type and words, is printed as\n"
    "  - TYPE WORDS   (only in OLD)\n"
    "  + TYPE WORDS   (only in NEW)\n"
    "then the totals.\n"
    "\n"
    "Options:\n"
    "  --format F   text (default, the lines above) or json: one object per\n"
    "               sentence that differs on a line (sent_id, text, and its\n"
    "               words: token, form, old_readings and new_readings,\n"
    "               old_groups and new_groups, of what changed), then one\n"
    "               object with the totals\n"
    "  --help       show this text\n"
    "\n"
    "Exit status: 0 compared (whether or not they differ), 64 wrong command\n"
    "line, 65 a file is not CoNLL-U (its line and the rule it breaks are\n"
    "named), is empty, or the files hold different texts, 66 a file cannot\n"
    "be read, 74 standard output cannot be written.\n";

// The results file a path names: itself, or the one .conllu file of a
// folder; the folder's out file when it holds no .conllu file (`out` set);
// "" and `error` set when there is neither.
std::string ResultsFile(const std::string& path, bool& out, std::string& error) {
  // Passing an error code keeps these file system calls from throwing when they fail. A path that
  // does not exist is then simply no folder: it is returned unchanged, and the failure shows up
  // when the comparison opens it.
  std::error_code ec;
  out = false;
  if (!std::filesystem::is_directory(path, ec)) return path;
  std::string found;
  // Looks at the folder's own entries only, not into folders below it. If the folder cannot be
  // opened the loop runs zero times and the search goes on to the out file.
  for (const auto& entry : std::filesystem::directory_iterator(path, ec)) {
    if (entry.path().extension() != ".conllu") continue;
    // Entries come in no particular order, so picking one of several would make the result depend
    // on chance. The second match ends the search with an error instead.
    if (!found.empty()) {
      error = "the folder holds more than one .conllu file; name one";
      return "";
    }
    found = entry.path().string();
  }
  if (!found.empty()) return found;
  const std::filesystem::path groups = std::filesystem::path(path) / "out";
  if (std::filesystem::is_regular_file(groups, ec)) {
    // Tells the caller that the path names a file of groups, which has to go to DiffOutFiles and
    // not to DiffResults.
    out = true;
    return groups.string();
  }
  error = "the folder holds no .conllu file (vesk run --results FILE.conllu writes one) and no out file";
  return "";
}

// The out files of two output folders, group by group.
int DiffOutFiles(const std::string& old_path, const std::string& new_path, bool json) {
  workbench::GroupDiffTotals totals;
  // The callback prints each group during the comparison, while the totals are complete only once
  // the call has returned. In JSON the group is written without quotes around it here, so
  // JsonUtf8Text has to supply them along with the escapes; "new" and "old" are fixed words and
  // need none.
  const auto failure = workbench::DiffGroupLines(old_path, new_path, totals, [json](bool in_new, const std::string& g) {
    if (json)
      std::cout << "{\"only\":\"" << (in_new ? "new" : "old") << "\",\"group\":" << workbench::JsonUtf8Text(g) << "}\n";
    else std::cout << (in_new ? "+ " : "- ") << g << '\n';
  });
  // Leaves before the totals are printed, so a totals line at the end means the comparison ran
  // through. Lines the callback has already printed stay in the output.
  if (failure) return ReportPairFailure(*failure);
  // With 10 groups in both files, 2 only in the old and 1 only in the new, this prints
  // {"totals":{"same":10,"only_old":2,"only_new":1}} as the last line.
  if (json)
    std::cout << "{\"totals\":{\"same\":" << totals.same << ",\"only_old\":" << totals.only_old
              << ",\"only_new\":" << totals.only_new << "}}\n";
  else
    std::cout << "Groups: " << totals.same << " in both, " << totals.only_old << " only in " << old_path << ", "
              << totals.only_new << " only in " << new_path << '\n';
  return kExitOk;
}

}  // namespace

// First settles which file each argument stands for, then picks the comparison by the kind of the
// two files. Both have to be of the same kind, as results files and out files are read by
// different functions.
int CmdDiff(const Words& words) {
  Args args;
  std::string error;
  if (!args.Parse(words, {{"format", true}, {"help", false}}, error)) return UsageError("diff", error);
  if (args.Has("help")) {
    std::cout << kHelp << std::flush;
    return kExitOk;
  }
  if (args.positional().size() != 2) return UsageError("diff", "diff takes the old and the new results file");
  const std::string format = args.Get("format").value_or("text");
  // Refusing other names here lets the rest of the command work with a single bool, where not json
  // means text.
  if (format != "text" && format != "json") return UsageError("diff", "--format is text or json, not '" + format + "'");
  std::string paths[2];
  bool out[2];
  for (int i = 0; i < 2; ++i) {
    // ResultsFile sets out[i] before it can return, so both flags hold a value by the time they
    // are compared below. The loop stops at the first argument that fails, and the message names
    // it as it was typed.
    paths[i] = ResultsFile(args.positional()[static_cast<size_t>(i)], out[i], error);
    if (paths[i].empty()) {
      ReportError(args.positional()[static_cast<size_t>(i)], error);
      return kExitNoInput;
    }
  }
  const bool json = format == "json";
  // Exactly one flag is set here, so out[0] alone tells the sides apart. If OLD has only an out
  // file and NEW a .conllu file, out[0] is true: the message is filed under argument 0, OLD, and
  // names paths[1] as the file it cannot be compared with.
  if (out[0] != out[1]) {
    ReportError(args.positional()[out[0] ? 0 : 1],
                "the folder holds no results file to compare with " + paths[out[0] ? 1 : 0] + " (only its out file)");
    return kExitNoInput;
  }
  // The flags are equal from here on, so testing one covers both.
  if (out[0]) return DiffOutFiles(paths[0], paths[1], json);
  workbench::DiffTotals totals;
  // Works like the callback in DiffOutFiles: sentences are printed one by one during the call, and
  // totals is filled for the line after it.
  const auto failure = workbench::DiffResults(paths[0], paths[1], totals, [json](const workbench::DiffSentence& s) {
    std::cout << (json ? workbench::DiffSentenceJson(s) : workbench::DiffSentenceText(s));
  });
  if (failure) return ReportPairFailure(*failure);
  std::cout << (json ? workbench::DiffTotalsJson(totals) : workbench::DiffTotalsText(totals, paths[0], paths[1]));
  return kExitOk;
}

}  // namespace vesk::cli
