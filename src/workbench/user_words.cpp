/*
 * Picks the path of the user dictionary and turns what the morphology noted about that file into
 * warning texts, leaving their output to the caller.
 */
#include "workbench/user_words.h"

#include "morphology/data_file.h"
#include "morphology/morfology.h"
#include "workbench/encoding.h"

namespace vesk::workbench {

std::string UserDicPath(const std::optional<std::string>& named, const std::string& data_dir) {
  return named ? *named : JoinDataPath(data_dir, "user.dic");
}

std::vector<std::string> UserDicWarnings(const CMorfology& morfology, bool named) {
  std::vector<std::string> warnings;
  // Only a file asked for by name is reported as unreadable; the messages of skipped lines are
  // converted from code page 1251.
  if (named && !morfology.UserDicFound())
    warnings.push_back("cannot read the user dictionary '" + morfology.UserDicPath() + "'; no words of it are added");
  for (const DataWarning& w : morfology.UserDicWarnings())
    warnings.push_back(w.path + ":" + std::to_string(w.line) + ": " + Cp1251ToUtf8(w.text) + "; the line is skipped");
  return warnings;
}

}  // namespace vesk::workbench
