// vesk check SCRIPT [--encoding E]: loads a script (the tables and the check
// pass) and prints the listing of the loaded program, or the report of the
// first error of pass 1. Writes no file.
#include <iostream>
#include <string>

#include "cli/args.h"
#include "cli/subcommands.h"
#include "cli/report.h"
#include "cli/standard_output.h"
#include "engine/parser.h"
#include "workbench/script_warnings.h"

namespace vesk::cli {

namespace {

constexpr const char* kHelp =
    "Usage: vesk check SCRIPT [--data DIR] [--encoding auto|utf-8|cp1251]\n"
    "                  [--all-words]\n"
    "\n"
    "Loads SCRIPT as the Run command does (the tables and the check pass) and\n"
    "prints the listing of the loaded program in UTF-8: one line per\n"
    "statement, its kind and its tokens, each followed by a blank, CR LF line\n"
    "ends. On an error prints the two report lines to standard error:\n"
    "  ошибка в строке N\n"
    "  проход №1\n"
    "where N is the line of the first error, counted from 0, followed by its\n"
    "cause, with the line counted from 1 as editors count:\n"
    "  vesk: SCRIPT:LINE: error: CAUSE\n"
    "When the script loads, warns on standard error about what loads but is\n"
    "almost surely a mistake, one line each:\n"
    "  vesk: SCRIPT:LINE: warning: TEXT\n"
    "(pattern literals are checked against the data directory's types.par).\n"
    "The files of shared functions SCRIPT names with #use 'FILE' lines at its\n"
    "top are loaded first, from SCRIPT's folder: their statements come first\n"
    "in the listing, and an error or warning in one names FILE and its line.\n"
    "Writes no file.\n"
    "\n"
    "Options:\n"
    "  --data DIR    the data directory whose types.par the patterns are read\n"
    "                with (default $VESK_DATA, else data/ beside the program,\n"
    "                else ../share/vesk/data from it)\n"
    "  --encoding E  how to read SCRIPT: auto (default), utf-8 or cp1251.\n"
    "                auto reads a file as UTF-8 when it holds a multi-byte\n"
    "                UTF-8 character and at most one byte that is no UTF-8\n"
    "                for every ten of them, else as code page 1251; a file\n"
    "                that begins with a UTF-16 or UTF-32 byte-order mark is\n"
    "                read converted from it\n"
    "  --all-words   read the patterns as vesk run --all-words reads them\n"
    "                (with the values of часть_речи for all words)\n"
    "  --help        show this text\n"
    "\n"
    "Exit status: 0 loaded, 1 error in pass 1, 64 wrong command line,\n"
    "66 SCRIPT, DIR or one of its files (types.par, a word list) cannot be\n"
    "read, 74 standard output cannot be written.\n";

}  // namespace

// Goes through the inputs in a fixed order: data directory, script, then the load itself. The
// listing is written only when all of them held, so standard output stays empty on an error and
// the reports go to standard error.
int CmdCheck(const Words& words) {
  Args args;
  std::string error;
  // The last two are flags, so "--all-words=yes" is refused as an option that takes no value.
  if (!args.Parse(words, {{"data", true}, {"encoding", true}, {"all-words", false}, {"help", false}}, error))
    return UsageError("check", error);
  if (args.Has("help")) {
    std::cout << kHelp << std::flush;
    return kExitOk;
  }
  if (args.positional().size() != 1) return UsageError("check", "check takes one SCRIPT");
  Encoding encoding = Encoding::kAuto;
  // Without --encoding the value stays kAuto. An unknown name ends the command before any file is
  // opened.
  if (auto value = args.Get("encoding")) {
    auto parsed = ParseEncoding(*value);
    if (!parsed) return UsageError("check", "unknown encoding '" + *value + "'");
    encoding = *parsed;
  }
  const std::string& path = args.positional()[0];
  // The tables the patterns are read with, loaded as every command loads
  // them: a types.par that cannot be used is its error, not the script's.
  const std::optional<std::string> data_dir = DataDirOf(args.Get("data"));
  if (!data_dir) return kExitNoInput;
  // The outcome is only kept here and is reported by ReportData further down, once the script has
  // been read. When both the data and the script are unusable, the message is therefore about the
  // script.
  const workbench::DataLoad data = workbench::LoadData(*data_dir, workbench::DataPart::kTables);
  std::optional<ScriptText> script = ReadScriptFile(path, encoding);
  if (!script) {
    std::cerr << "vesk: check: cannot read '" << ShownName(path) << "'\n";
    return kExitNoInput;
  }
  // Bytes that do not fit the encoding bring a warning only; the script is still loaded.
  WarnInvalidBytes(path, *script);
  if (!ReportData(data)) return kExitNoInput;

  // No corpus and no analysis object: loading needs neither.
  CParser parser(script->cp1251, static_cast<int>(script->cp1251.size()), "", nullptr, "");
  // Gives the line of the first error counted from 0, or a negative number when the script loaded.
  // An error on the very first line gives 0, which is why the test below is >= 0 and not > 0.
  const int line = workbench::LoadScript(parser, *script);
  if (line >= 0) {
    ReportPassError(line, 1);
    // There are two sources for the cause. When the failing line is the one recorded in script as
    // refused, the reason is the text kept beside it; otherwise the parser found the error and
    // m_LoadCause holds the reason. Testing the line first keeps a refusal from being reported
    // with the parser's cause.
    if (line == script->refused_line) ReportCause(path, line, script->refusal);
    else ReportCause(path, parser.m_LoadCause);
    return kExitPass1;
  }
  // Reached only by a script that loaded, as the warnings are drawn from the loaded program in
  // parser. They leave the exit status alone: a script with warnings still ends with kExitOk. The
  // tables are lent as a plain pointer, so data has to live until this call returns.
  ReportScriptWarnings(path, workbench::LoadedScriptWarnings(parser, data.tables.get(), args.Has("all-words")));
  StandardOutput out;
  // The parser holds its text in code page 1251, so the listing is converted once, as a whole, on
  // its way out.
  out.Add(Cp1251ToUtf8(parser.WriteListing()));
  // A script that loaded still gives kExitIoError when its listing could not be written in full.
  if (!out.Finish()) return kExitIoError;
  return kExitOk;
}

}  // namespace vesk::cli
