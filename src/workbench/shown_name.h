// Names as messages show them. A file name may hold any byte but '/' and
// the zero byte: a line end in it would break a message into lines (and a
// name could forge the report lines "ошибка в строке N" on standard error),
// an escape character would drive the terminal. Every path or name that
// enters a message goes through ShownName, and the front ends pass each
// whole message line through it once more before writing it.
//
//   Tell("cannot read the corpus '" + ShownName(path) + "'");
#pragma once

#include <string>
#include <string_view>

namespace vesk::workbench {

// `text` with every control character written as an escape: line feed,
// carriage return and tab as \n, \r and \t, any other byte below 0x20 and
// DEL as \xHH, and the C1 controls of UTF-8 (U+0080 to U+009F) as \uHHHH.
// Everything else, backslashes included, stays as it is, so a name without
// control characters reads exactly as typed; a text already shown stays
// the same.
std::string ShownName(std::string_view text);

}  // namespace vesk::workbench
