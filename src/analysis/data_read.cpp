/*
 * Field readers over a shared cursor: a successful call leaves pos just past its field, so
 * successive calls walk the text.
 */
#include "analysis/data_read.h"

#include "analysis/builtin_args.h"

namespace vesk::data_read {

bool Int(std::string_view text, size_t& pos, int& out) {
  while (pos < text.size() && IsSpace(text[pos])) ++pos;
  size_t end = pos;
  if (end < text.size() && (text[end] == '+' || text[end] == '-')) ++end;
  const size_t digits = end;
  while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
  // A lone sign fails too, with pos still on it.
  if (end == digits) return false;
  out = args::ReadNumber(text.substr(pos, end - pos));
  // After "12abc" the next read starts at "abc".
  pos = end;
  return true;
}

bool Word(std::string_view text, size_t& pos, std::string& out) {
  while (pos < text.size() && IsSpace(text[pos])) ++pos;
  const size_t start = pos;
  while (pos < text.size() && !IsSpace(text[pos])) ++pos;
  // At the end of the text, out keeps its old value.
  if (pos == start) return false;
  out.assign(text.substr(start, pos - start));
  return true;
}

}  // namespace vesk::data_read
