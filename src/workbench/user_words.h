// The user dictionary of a command or a run: which file it is, and the
// warnings to give about it.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vesk {
class CMorfology;
}

namespace vesk::workbench {

// The user dictionary: the file named (--user-dic, a setting) when given,
// else user.dic of the data directory.
std::string UserDicPath(const std::optional<std::string>& named, const std::string& data_dir);

// The warnings about the user dictionary of a morphology, in UTF-8 (the
// text after "vesk: warning: "): one per line that was skipped
// ("FILE:LINE: reason; the line is skipped"), and one when a user dictionary
// that was named (named) cannot be read. user.dic of the data directory may
// be missing without a word.
std::vector<std::string> UserDicWarnings(const CMorfology& morfology, bool named);

}  // namespace vesk::workbench
