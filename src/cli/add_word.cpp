// vesk add-word WORD --like KNOWN [--data DIR] [--user-dic FILE]: appends
// the line "WORD like KNOWN" to the user dictionary once the morphology has
// checked it, and prints the forms the new word gets.
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

#include "cli/args.h"
#include "cli/subcommands.h"
#include "cli/report.h"
#include "morphology/data_file.h"
#include "morphology/morfology.h"
#include "morphology/text_codec.h"
#include "workbench/user_words.h"

namespace vesk::cli {

namespace {

constexpr int kExitRejected = 1;
constexpr int kExitCannotWrite = 74;

void PrintAddWordHelp() {
  std::cout << "Usage: vesk add-word WORD --like KNOWN [--data DIR] [--user-dic FILE]\n\n"
               "Adds WORD to the user dictionary: it inflects as the dictionary word\n"
               "KNOWN does (a normal form: гуглить --like рулить, гугл --like стол).\n"
               "The line 'WORD like KNOWN' is checked, appended to the user dictionary\n"
               "(DATA/user.dic, or FILE; made when missing), and the forms the new\n"
               "word gets are printed: form, lemma, stem, end type, dictionary type\n"
               "and the fourteen characteristic values, separated by tabs.\n\n"
               "Exit status: 0 added, 1 the line was not added (the reason is on\n"
               "standard error), 64 wrong command line, 66 a data file or FILE is\n"
               "there but cannot be read (a directory, a FIFO), 74 FILE cannot be\n"
               "written.\n";
}

// Appends one line to the user dictionary in the encoding it already has
// (code page 1251 when it was read as such, UTF-8 otherwise), after a line
// end when its last line has none.
bool AppendLine(const std::string& path, const std::string& cp1251_line, std::string& reason) {
  const std::string existing = ReadDataFile(path).value_or(std::string());
  const bool high = std::any_of(existing.begin(), existing.end(), [](char c) { return (c & 0x80) != 0; });
  const bool in_cp1251 = high && !IsUtf8Text(existing);
  std::string text = existing.empty() || existing.back() == '\n' ? "" : "\n";
  text += (in_cp1251 ? cp1251_line : CodePage1251ToUtf8(cp1251_line)) + '\n';
  std::ofstream out(path, std::ios::binary | std::ios::app);
  if (out) out.write(text.data(), static_cast<std::streamsize>(text.size()));
  if (out) out.close();
  if (!out) reason = std::strerror(errno);
  return static_cast<bool>(out);
}

// One line per form of each new entry (code page 1251; the caller converts).
std::string FormatForms(CMorfology& morfology, const std::vector<CDicWord>& entries) {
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

int CmdAddWord(const Words& words) {
  Args args;
  std::string error;
  if (!args.Parse(words, {{"like", true}, {"data", true}, {"user-dic", true}, {"help", false}}, error))
    return UsageError("add-word", error);
  if (args.Has("help")) {
    PrintAddWordHelp();
    return kExitOk;
  }
  if (args.positional().size() != 1 || !args.Get("like"))
    return UsageError("add-word", "add-word takes one WORD and --like KNOWN");
  const std::string word = DecodeInput(args.positional()[0], Encoding::kAuto).cp1251;
  const std::string known = DecodeInput(*args.Get("like"), Encoding::kAuto).cp1251;
  if (word.empty() || known.empty() || (word + known).find_first_of(" \t\r\n") != std::string::npos)
    return UsageError("add-word", "WORD and KNOWN are single words");
  const std::string data_dir = ResolveDataDir(args.Get("data"));
  const std::string path = workbench::UserDicPath(args.Get("user-dic"), data_dir);
  CMorfology morfology(data_dir, path);
  for (const std::string& missing : morfology.MissingFiles())
    Warn("cannot read the data file '" + missing + "'; its table is empty");
  // A user dictionary that is no regular file is never written to (a FIFO
  // would hold the command), as a data file in its place is never read.
  if (!ReportDataNotes(DataNotes{{}, {}, morfology.Notes().errors})) return kExitNoInput;
  // A user dictionary still to be made is no fault.
  for (const std::string& warning : workbench::UserDicWarnings(morfology, false)) Warn(warning);

  const std::string line = word + " like " + known;
  UserLine parsed;
  std::string reason;
  std::vector<CDicWord> entries;
  if (ParseUserLine(line, parsed, reason) && parsed.kind == UserLine::Kind::kLike)
    entries = UserEntryResolver(morfology).Resolve(parsed, reason);
  if (entries.empty()) {
    std::cerr << "vesk: add-word: " << Cp1251ToUtf8(reason.empty() ? "the word cannot be read" : reason)
              << "; nothing is added\n";
    return kExitRejected;
  }
  if (!AppendLine(path, line, reason)) {
    std::cerr << "vesk: add-word: cannot write '" << path << "': " << reason << '\n';
    return kExitCannotWrite;
  }
  std::cout << Cp1251ToUtf8(FormatForms(morfology, entries)) << std::flush;
  return kExitOk;
}

}  // namespace vesk::cli
