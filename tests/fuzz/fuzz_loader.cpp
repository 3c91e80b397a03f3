// Fuzz target of the script loader: the tables, the check pass with its
// hoisting and replay, and the listing, over arbitrary bytes. Every input
// must end with -1 or a line number, with no replay left open.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "workbench/script_input.h"
#include "engine/parser.h"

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
  if (result == -1) {
    Require(!parser.m_Replaying);
    Require(parser.m_SavedReplays.empty() && parser.m_SavedPending.empty() &&
            parser.m_SavedReplayPos.empty());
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
