// Facts about names that the causes of errors and the warnings share: why
// a name is not visible where it stands, which function each statement
// belongs to, a near name for a misspelt one.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/parser.h"

namespace vesk {

// Why `name` is not a visible variable in the parser's current function
// (its m_Scope), as the cause of an error.
std::string UnknownNameCause(const CParser& parser, const std::string& name);

// The function each statement belongs to, by the loader's rule: "global"
// before the first function definition, the function's name from its
// definition statement on, "main" from the statement that calls main.
std::vector<std::string> StatementScopes(const std::vector<Statement>& statements, const SourceMap& sources = {});

// How a scope is named in a sentence: "main", "function `f`", or "the
// declarations before the first function".
std::string ScopeName(const std::string& scope);

// The line (from 0) of a definition of the function `name` in the script
// text after position `from` ("type name(" at the start of a line), or -1.
int DefinitionLineBelow(std::string_view text, size_t from, const std::string& name);

// A visible variable or a function whose name is one or two edits away
// from `name`; empty when there is none.
std::string NearestVisibleVariable(const CParser& parser, const std::string& name);
std::string NearestFunction(const CParser& parser, const std::string& name);

// Edits (insertions, deletions, substitutions of bytes) from a to b,
// counted up to limit + 1.
int EditDistance(std::string_view a, std::string_view b, int limit);

// Of `candidates`, the one nearest to `name` within one edit (names of up
// to four bytes) or two; empty when none is that near.
std::string NearestName(const std::string& name, const std::vector<std::string>& candidates);

// "1st", "2nd", "11th", ...
std::string Ordinal(int n);

}  // namespace vesk
