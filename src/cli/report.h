// What every subcommand uses at the edges: the workbench's encodings, files
// and scripts, and the lines written to standard error.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/diagnostics.h"

#include "morphology/data_file.h"
#include "workbench/data_load.h"
#include "workbench/exit_status.h"
#include "workbench/encoding.h"
#include "workbench/files.h"
#include "workbench/script_input.h"
#include "workbench/shown_name.h"
#include "workbench/sentence_pairs.h"

namespace vesk::cli {

// The exit statuses of every subcommand (workbench/exit_status.h).
using enum workbench::ExitStatus;

using workbench::Cp1251ToUtf8;
using workbench::DecodedText;
using workbench::DecodeInput;
using workbench::Encoding;
using workbench::ParseEncoding;
using workbench::ReadFileBytes;
using workbench::ReadScriptFile;
using workbench::ReadStdinBytes;
using workbench::ResolveDataDir;
using workbench::ResolveOutDir;
using workbench::ScriptText;
using workbench::ShownName;

// Writes the two report lines "ошибка в строке N" and "проход №P" (UTF-8,
// LF-terminated) to standard error.
void ReportPassError(int line, int pass);

// Writes a warning line "vesk: warning: <text>" to standard error (UTF-8).
void Warn(std::string_view utf8_text);

// The warning about bytes of a UTF-8 script that are no UTF-8, as
// "vesk: SCRIPT:LINE: warning: ..." (nothing when there are none).
void WarnInvalidBytes(const std::string& script_path, const ScriptText& script);

// Writes an error line "vesk: SUBJECT: error: CAUSE" to standard error
// (UTF-8); SUBJECT names a file, or a script and its line ("s.vsk:3").
void ReportError(std::string_view subject, std::string_view cause);

// The cause of a pass error at `line` (from 0) of SCRIPT, when there is one:
// "vesk: SCRIPT:LINE: error: CAUSE" with LINE counted from 1.
void ReportCause(std::string_view script, int line, std::string_view cause);

// Writes what loading the data files found (workbench/data_load.h): each
// warning ("vesk: warning: PATH:LINE: TEXT"), and the file that cannot be
// used ("vesk: PATH:LINE: error: TEXT"); false when there is one (the
// command then exits 66).
bool ReportData(const workbench::DataFindings& findings);

// The data directory of a command (workbench::ResolveDataDir of --data);
// nullopt, after the error line naming it, when the user named one (--data
// or VESK_DATA) that is not a directory that can be read: the command then
// exits 66 instead of loading an empty data set.
std::optional<std::string> DataDirOf(const std::optional<std::string>& option);

// The same for a cause the script engine found (diagnostics.h).
void ReportCause(const std::string& script, const Diagnostic& cause);

// Writes one "vesk: SCRIPT:LINE: warning: TEXT" line per warning.
void ReportScriptWarnings(const std::string& script, const std::vector<Diagnostic>& warnings);

// Reports why two CoNLL-U files cannot be compared (vesk eval, vesk diff);
// the exit status: 66 a file cannot be read, 65 anything else.
int ReportPairFailure(const workbench::PairFailure& failure);

}  // namespace vesk::cli
