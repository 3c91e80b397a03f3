// Changing the user dictionary from the command line: whether a new word
// fits the model it is given, appending a line, removing a word's lines.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "graphematics/word.h"

namespace vesk {
class CMorfology;
}

namespace vesk::workbench {

// Why the entries that "WORD like KNOWN" gives (word and known lower-cased,
// code page 1251) would not inflect WORD as KNOWN inflects: the letter
// before the normal ending (the last letter when the ending is empty) is of
// another kind in the two words, and the endings written after the one
// would not be those written after the other (a vowel, ь, ъ, й each stand
// only for their own kind; of the consonants, г к х, ж ч ш щ and ц differ
// from the others where an ending of the model begins with ы, э, ю or я,
// which the spelling writes otherwise after them). The reason in UTF-8,
// naming two forms WORD would get; nullopt when it fits or the known
// word's stem is empty (its endings are whole words).
std::optional<std::string> ModelMisfit(CMorfology& morfology, std::string_view word, std::string_view known,
                                       const std::vector<CDicWord>& entries);

// Appends one line (code page 1251) to the user dictionary in the encoding
// it already has (code page 1251 when it was read as such, UTF-8
// otherwise), after a line end when its last line has none. False, with
// the system's reason, when it cannot be written.
bool AppendUserLine(const std::string& path, const std::string& cp1251_line, std::string& reason);

// The user dictionary's text without the lines of one word.
struct WordRemoval {
  std::string text;                     // the file's bytes without them
  std::vector<std::string> removed;     // the lines removed, UTF-8
  std::vector<std::string> dependents;  // "LINE: text" (UTF-8) of kept lines "X like WORD"
};

// Removes every line whose word (the first field of "WORD like KNOWN" or
// "WORD = STEM MODEL TYPE"; lower-cased, ё made е as the lines are read) is
// word (code page 1251, taken the same way). bytes are the file as read;
// every other line is kept byte for byte.
WordRemoval RemoveWordLines(std::string_view bytes, std::string_view word);

struct RemoveResult {
  enum class Status { kRemoved, kNotThere, kNoFile, kCannotRead, kCannotWrite };
  Status status = Status::kNotThere;
  WordRemoval removal;
  std::string reason;  // kCannotRead, kCannotWrite: the system's reason
};

// Removes a word's lines from the user dictionary at path; the file is
// replaced whole (written beside it, then renamed), so a failed write
// leaves it as it was.
RemoveResult RemoveUserWord(const std::string& path, std::string_view word);

}  // namespace vesk::workbench
