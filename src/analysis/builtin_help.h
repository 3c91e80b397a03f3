// What every builtin of the script language takes and answers, in one
// table: `vesk help language` prints it, and the guide's section
// "Builtins" describes the same calls (a test keeps the two in step).
#pragma once

#include <span>
#include <string>

#include "engine/system_entries.h"

namespace vesk {

// One way to call a builtin. Texts in UTF-8, as the guide writes them
// without its markup.
struct BuiltinCall {
  const char* section;  // the guide's subsection of "Builtins"
  SystemEntryId entry;  // the builtin, in the system entries
  const char* form;     // the call as the guide writes it: "check(PATTERN,w)"
  const char* answers;  // what it answers ("" when nothing)
  const char* does;     // what it does besides ("" when nothing)
};

// Every call, the builtins in the order of the system entries' sections.
std::span<const BuiltinCall> BuiltinCalls();

// The table as `vesk help language` prints it: a few lines on positions and
// answers, then per section each call with its answers and what it does.
std::string BuiltinReference();

}  // namespace vesk
