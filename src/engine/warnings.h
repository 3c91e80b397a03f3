// Warnings before a run: what loads without error but is almost surely not
// what the script's author meant. Each is a Diagnostic at the line the user
// has to look at; none fires on a script that does what it says.
//
//   label      a label that does not start with "m": no goto can reach it
//   ignored    text after an array's "]" on a declaration line
//   belongs    a variable declared after the last `end` of a function,
//              which therefore belongs to that function
//   unused     a variable declared and never named again
//   uncalled   a function no statement calls
//   unreached  statements after an `end` that nothing jumps to
//   no label   a goto to a label that no line of its function defines
//   pattern    a pattern literal that is not read as written (through the
//              callback, which knows the data set's types.par)
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/diagnostics.h"
#include "engine/parser.h"

namespace vesk {

// What is wrong with a pattern text, one sentence per problem (empty when
// it is read as written).
using PatternProblems = std::function<std::vector<std::string>(std::string_view pattern)>;

// The warnings about a script that CheckPass has loaded without error,
// sorted by line. Without `patterns` the pattern literals are not checked.
std::vector<Diagnostic> ScriptWarnings(const CParser& loaded, const PatternProblems& patterns = {});

}  // namespace vesk
