// Fuzz target of the script loader: the tables, the check pass with its
// hoisting and replay, the listing, the cause of an error and the warnings,
// over arbitrary bytes. Every input must end with -1 or a line number, with
// no replay left open, and every error must have its cause.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "workbench/script_input.h"
#include "engine/parser.h"
#include "engine/warnings.h"

namespace {

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

void LoadAndList(const std::string& script, const vesk::workbench::ScriptText* prepared) {
  vesk::CParser parser(script, static_cast<int>(script.size()), "", nullptr, "");
  int result;
  if (prepared) {
    result = vesk::workbench::LoadScript(parser, *prepared);
  } else {
    parser.InitTables();
    result = parser.CheckPass();
  }
  Require(result >= -1);
  // Every error has its cause, at its line; a script that loads can be
  // warned about.
  if (result >= 0) Require(parser.m_LoadCause.line == result && !parser.m_LoadCause.text.empty());
  if (result == -1) {
    for (const vesk::Diagnostic& warning : vesk::ScriptWarnings(parser)) Require(!warning.text.empty());
    Require(!parser.m_Replaying);
    Require(parser.m_SavedReplays.empty() && parser.m_SavedPending.empty() && parser.m_SavedReplayPos.empty());
    const std::string listing = parser.WriteListing();
    Require(listing.size() >= 4 * parser.m_Statements.size());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  LoadAndList(bytes, nullptr);  // as the library gets a text
  const vesk::workbench::ScriptText prepared = vesk::workbench::PrepareScript(bytes, vesk::workbench::Encoding::kAuto);
  LoadAndList(prepared.cp1251, &prepared);  // as the command line reads a file
  return 0;
}
