// What every subcommand uses at the edges: the workbench's encodings, files
// and scripts, and the lines written to standard error.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/diagnostics.h"

#include "workbench/encoding.h"
#include "workbench/files.h"
#include "workbench/script_input.h"

namespace vesk::cli {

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

// Writes the two report lines "ошибка в строке N" and "проход №P" (UTF-8,
// LF-terminated) to standard error.
void ReportPassError(int line, int pass);

// Writes a warning line "vesk: warning: <text>" to standard error (UTF-8).
void Warn(std::string_view utf8_text);

// Writes "vesk: SCRIPT:LINE: error: CAUSE" (LINE from 1) to standard error;
// nothing for an empty cause.
void ReportCause(const std::string& script, const Diagnostic& cause);

// Writes one "vesk: SCRIPT:LINE: warning: TEXT" line per warning.
void ReportScriptWarnings(const std::string& script, const std::vector<Diagnostic>& warnings);

}  // namespace vesk::cli
