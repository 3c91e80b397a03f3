// vesk remove-word WORD [--data DIR] [--user-dic FILE]: removes the lines
// of WORD from the user dictionary and prints them.
#include <iostream>
#include <string>

#include "base/code_page.h"
#include "cli/args.h"
#include "cli/report.h"
#include "cli/subcommands.h"
#include "morphology/user_dictionary.h"
#include "workbench/user_dic_edit.h"
#include "workbench/user_words.h"

namespace vesk::cli {

namespace {

void PrintRemoveWordHelp() {
  std::cout << "Usage: vesk remove-word WORD [--data DIR] [--user-dic FILE]\n\n"
               "Removes WORD from the user dictionary (DATA/user.dic, or FILE): every\n"
               "line 'WORD like KNOWN' or 'WORD = STEM MODEL TYPE' of it (in any case,\n"
               "ё read as е), and prints the lines removed. The other lines are kept\n"
               "as they are; a line 'OTHER like WORD' left behind is named in a\n"
               "warning, since it now takes its forms from the dictionary's WORD, if\n"
               "there is one, or is skipped.\n\n"
               "Exit status: 0 removed, 1 nothing was removed (the reason is on\n"
               "standard error), 64 wrong command line, 66 FILE cannot be read,\n"
               "74 FILE cannot be written.\n";
}

// The word as the lines of the user dictionary are read: lower-cased, ё
// made е; empty, with the reason, when it cannot be a word of one.
std::string TakeWord(const std::string& given, std::string& reason) {
  UserLine line;
  // Brings the argument, in whatever encoding is detected, to code page 1251, the form the line
  // parser is given here.
  const std::string cp1251 = DecodeInput(given, Encoding::kAuto).cp1251;
  // Lets the parser of the user dictionary do the work: it is handed a made-up line, WORD like
  // WORD, and the word it reads back is in the same form as the words of the file, so the two can
  // be compared. A line of another kind means that WORD was not taken as a plain word, and is
  // refused.
  if (!ParseUserLine(cp1251 + " like " + cp1251, line, reason) || line.kind != UserLine::Kind::kLike) return "";
  return line.word;
}

// word: as the lines are read, in UTF-8.
int Report(const workbench::RemoveResult& result, const std::string& path, const std::string& word) {
  using Status = workbench::RemoveResult::Status;
  // Removed lines go to standard output, everything else to standard error. A missing file and a
  // file without the word share one status, as in both nothing was there to remove, while read and
  // write failures have their own.
  switch (result.status) {
    case Status::kRemoved:
      for (const std::string& line : result.removal.removed) std::cout << line << '\n';
      // Sends the removed lines out before the warnings, so that the two keep their order on a
      // terminal.
      std::cout << std::flush;
      // These lines were kept but refer to the removed word, so their meaning may have changed
      // without their text changing.
      for (const std::string& line : result.removal.dependents)
        Warn(ShownName(path) + ":" + line + ": takes its forms from '" + word +
             "', now from the dictionary's word if it has one (else the line is skipped)");
      return kExitOk;
    case Status::kNotThere:
      std::cerr << "vesk: remove-word: '" << ShownName(path) << "' has no line of '" << word
                << "'; nothing is removed\n";
      return kExitNotRemoved;
    case Status::kNoFile:
      std::cerr << "vesk: remove-word: there is no user dictionary '" << ShownName(path) << "'; nothing is removed\n";
      return kExitNotRemoved;
    case Status::kCannotRead:
      std::cerr << "vesk: remove-word: cannot read '" << ShownName(path) << "': " << result.reason << '\n';
      return kExitNoInput;
    case Status::kCannotWrite:
      std::cerr << "vesk: remove-word: cannot write '" << ShownName(path) << "': " << result.reason
                << "; nothing is removed\n";
      return kExitIoError;
  }
  // Each status above returns by itself; this covers a value outside the listed ones.
  return kExitSoftware;
}

}  // namespace

int CmdRemoveWord(const Words& words) {
  Args args;
  std::string error;
  if (!args.Parse(words, {{"data", true}, {"user-dic", true}, {"help", false}}, error))
    return UsageError("remove-word", error);
  if (args.Has("help")) {
    PrintRemoveWordHelp();
    return kExitOk;
  }
  if (args.positional().size() != 1) return UsageError("remove-word", "remove-word takes one WORD");
  const std::string& given = args.positional()[0];
  // Blanks are refused before TakeWord runs, since it builds a line whose parts are separated by
  // blanks: a WORD of two words would shift the parts.
  if (given.empty() || given.find_first_of(" \t\r\n") != std::string::npos)
    return UsageError("remove-word", "WORD is a single word");
  std::string reason;
  const std::string word = TakeWord(given, reason);
  // An empty word is TakeWord's sign of failure. The reason is in code page 1251 and is converted
  // before it is shown.
  if (word.empty()) {
    std::cerr << "vesk: remove-word: " << Cp1251ToUtf8(reason) << "; nothing is removed\n";
    return kExitNotRemoved;
  }
  // The directory is checked even when --user-dic names the file, so a bad --data still ends the
  // command.
  const std::optional<std::string> data_dir = DataDirOf(args.Get("data"));
  if (!data_dir) return kExitNoInput;
  const std::string path = workbench::UserDicPath(args.Get("user-dic"), *data_dir);
  // The word goes to the removal in code page 1251 and to the messages in UTF-8.
  return Report(workbench::RemoveUserWord(path, word), path, Cp1251ToUtf8(word));
}

}  // namespace vesk::cli
