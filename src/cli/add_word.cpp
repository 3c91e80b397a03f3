// vesk add-word WORD --like KNOWN [--data DIR] [--user-dic FILE]: appends
// the line "WORD like KNOWN" to the user dictionary once the morphology has
// checked it, and prints the forms the new word gets.
#include <iostream>
#include <string>

#include "base/code_page.h"
#include "cli/args.h"
#include "cli/report.h"
#include "cli/subcommands.h"
#include "morphology/data_file.h"
#include "morphology/morfology.h"
#include "morphology/user_dictionary.h"
#include "workbench/user_dic_edit.h"
#include "workbench/user_words.h"

namespace vesk::cli {

namespace {

void PrintAddWordHelp() {
  std::cout << "Usage: vesk add-word WORD --like KNOWN [--data DIR] [--user-dic FILE]\n\n"
               "Adds WORD to the user dictionary: it inflects as the dictionary word\n"
               "KNOWN does (a normal form: гуглить --like рулить, гугл --like стол).\n"
               "The line 'WORD like KNOWN' is checked, appended to the user dictionary\n"
               "(DATA/user.dic, or FILE; made when missing), and the forms the new\n"
               "word gets are printed: form, lemma, stem, end type, dictionary type\n"
               "and the fourteen characteristic values, separated by tabs. WORD must\n"
               "end as KNOWN does: in KNOWN's ending, after a letter that takes the\n"
               "same endings (a vowel for a vowel, ь for ь, й for й, a consonant for a\n"
               "consonant; but г, к, х, ж, ч, ш, щ not for the other consonants when\n"
               "an ending begins with ы, э, ю or я, nor ц when one begins with ю or\n"
               "я): гуглить --like стул and флаг --like стол are refused.\n"
               "'vesk remove-word WORD' takes a word out again.\n\n"
               "Exit status: 0 added, 1 the line was not added (the reason is on\n"
               "standard error), 64 wrong command line, 66 DIR or a data file cannot\n"
               "be used, or FILE is there but cannot be read (a directory, a FIFO),\n"
               "74 FILE cannot be written.\n";
}

// One line per form of each new entry (code page 1251; the caller converts).
std::string FormatForms(CMorfology& morfology, const std::vector<CDicWord>& entries) {
  // Each form takes one line. The fourteen values are joined by blanks and so make up a single
  // last field, while tabs part the fields before it.
  std::string text;
  for (const CDicWord& entry : entries) {
    for (const CMorfologyWord& form : morfology.FormsOf(entry)) {
      text += form.Form();
      for (std::string_view part : {form.Lemma(), form.Stem(), form.EndType(), form.DicType()})
        text.append(1, '\t').append(part);
      text += '\t';
      for (int p = 0; p < 14; ++p) text += (p ? " " : "") + std::to_string(form.m_Gram[p]);
      text += '\n';
    }
  }
  return text;
}

}  // namespace

// The checks run from the command line through the data to the word itself, and the append comes
// after all of them, so a refused word never reaches AppendUserLine. The entries resolved for the
// check are the ones whose forms are printed; the dictionary is not loaded again after the append.
int CmdAddWord(const Words& words) {
  Args args;
  std::string error;
  if (!args.Parse(words, {{"like", true}, {"data", true}, {"user-dic", true}, {"help", false}}, error))
    return UsageError("add-word", error);
  // Asked before the words are counted, so that --help works without WORD and --like.
  if (args.Has("help")) {
    PrintAddWordHelp();
    return kExitOk;
  }
  if (args.positional().size() != 1 || !args.Get("like"))
    return UsageError("add-word", "add-word takes one WORD and --like KNOWN");
  const std::string word = DecodeInput(args.positional()[0], Encoding::kAuto).cp1251;
  const std::string known = DecodeInput(*args.Get("like"), Encoding::kAuto).cp1251;
  // A blank inside either word would give the line "WORD like KNOWN" extra fields, and a line end
  // would split it in two. Joining the words lets one search cover both; the test runs on the
  // decoded texts, so a word that decodes to nothing is refused too.
  if (word.empty() || known.empty() || (word + known).find_first_of(" \t\r\n") != std::string::npos)
    return UsageError("add-word", "WORD and KNOWN are single words");
  const std::optional<std::string> data_dir = DataDirOf(args.Get("data"));
  if (!data_dir) return kExitNoInput;
  const std::string path = workbench::UserDicPath(args.Get("user-dic"), *data_dir);
  // A user dictionary still to be made is no fault (not named: no warning).
  workbench::DataLoad data = workbench::LoadData(*data_dir, workbench::DataPart::kMorphology, path, false);
  if (!ReportData(data)) return kExitNoInput;
  CMorfology& morfology = *data.morfology;

  const std::string line = word + " like " + known;
  UserLine parsed;
  std::string reason;
  std::vector<CDicWord> entries;
  // Resolve runs only for a line that parses as the "like" kind. In the other cases `entries`
  // stays empty, which is the one sign of failure tested below; `reason` may then be empty as
  // well, hence the general message kept for that case.
  if (ParseUserLine(line, parsed, reason) && parsed.kind == UserLine::Kind::kLike)
    entries = UserEntryResolver(morfology).Resolve(parsed, reason);
  if (entries.empty()) {
    std::cerr << "vesk: add-word: " << Cp1251ToUtf8(reason.empty() ? "the word cannot be read" : reason)
              << "; nothing is added\n";
    return kExitRejected;
  }
  // A second check, on entries that did resolve: a value means refusal and holds the reason. It is
  // printed as it is, whereas `reason` above is converted from code page 1251.
  if (std::optional<std::string> misfit = workbench::ModelMisfit(morfology, parsed.word, parsed.known, entries)) {
    std::cerr << "vesk: add-word: " << *misfit << "; nothing is added\n";
    return kExitRejected;
  }
  // The line goes out in code page 1251, just as it was parsed. `reason` is used again here, now
  // for the cause of a failed write.
  if (!workbench::AppendUserLine(path, line, reason)) {
    std::cerr << "vesk: add-word: cannot write '" << ShownName(path) << "': " << reason << '\n';
    return kExitIoError;
  }
  // Reached only after the append succeeded, so forms on standard output mean that the line was
  // added.
  std::cout << Cp1251ToUtf8(FormatForms(morfology, entries)) << std::flush;
  return kExitOk;
}

}  // namespace vesk::cli
