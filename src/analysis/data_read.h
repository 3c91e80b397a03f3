// Small readers for the analysis object's data files (word lists, types.par):
// the fields of a formatted read. (Whole files: morphology/data_file.h.)
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vesk::data_read {

inline bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// A whole number as a formatted read takes it: white space, an optional
// sign, at least one digit. False (pos unchanged past the white space) when
// there is none.
bool Int(std::string_view text, size_t& pos, int& out);

// A run of non-white-space characters after white space; false at the end.
bool Word(std::string_view text, size_t& pos, std::string& out);

}  // namespace vesk::data_read
