// The subcommands of vesk. Each takes the words after its name, parses them
// itself (answering --help), and returns the process's exit status.
#pragma once

#include <string>
#include <vector>

namespace vesk::cli {

using Words = std::vector<std::string>;

int CmdRun(const Words& words);         // run.cpp
int CmdCheck(const Words& words);       // check.cpp
int CmdTokens(const Words& words);      // tokens.cpp
int CmdAnalyse(const Words& words);     // analyse.cpp
int CmdBuildData(const Words& words);   // build_data.cpp
int CmdReadings(const Words& words);    // readings.cpp
int CmdTrace(const Words& words);       // trace_view.cpp
int CmdAddWord(const Words& words);     // add_word.cpp
int CmdRemoveWord(const Words& words);  // remove_word.cpp
int CmdPatterns(const Words& words);    // patterns.cpp
int CmdRules(const Words& words);       // rules.cpp
int CmdMerge(const Words& words);       // merge.cpp
int CmdEval(const Words& words);        // eval.cpp
int CmdDiff(const Words& words);        // diff.cpp

struct Subcommand {
  const char* name;
  int (*run)(const Words&);
  const char* summary;
};

// The table main() dispatches on, in the order --help lists them.
inline constexpr Subcommand kSubcommands[] = {
    {"run", CmdRun, "run a script over a corpus"},
    {"merge", CmdMerge, "join the output folders of the shards of a run"},
    {"check", CmdCheck, "load a script and print its listing"},
    {"tokens", CmdTokens, "cut a text into tokens and sentences"},
    {"analyse", CmdAnalyse, "print the readings of word forms"},
    {"patterns", CmdPatterns, "list the names and values patterns can use, and the roles"},
    {"rules", CmdRules, "list the builtins of the rule library"},
    {"readings", CmdReadings, "print the readings of a sentence, before and after a script"},
    {"eval", CmdEval, "score the results of a run against a gold CoNLL-U file"},
    {"diff", CmdDiff, "the sentences whose readings or groups differ between two results"},
    {"trace", CmdTrace, "print a trace written by run --trace readably"},
    {"build-data", CmdBuildData, "build a data directory from the Russian dictionary"},
    {"add-word", CmdAddWord, "add a word to the user dictionary"},
    {"remove-word", CmdRemoveWord, "remove a word from the user dictionary"},
};

// `vesk help SUBCOMMAND`, `vesk help language` (`vesk help` alone is
// answered by main, as --help).
int CmdHelp(const Words& words);  // help.cpp

// Writes "vesk: <message>" and a hint to standard error; returns 64.
int UsageError(const std::string& subcommand, const std::string& message);

}  // namespace vesk::cli
