// The folder build-data writes into: a temporary folder beside the data
// directory, renamed into its place only once every file is complete, so
// that a failure (a full disk, a file that cannot be written) leaves the
// data directory as it was (or not there) and never a directory cut short.
//
// An existing data directory is replaced as a whole at the end (exchanged
// with the new one in one step where the file system allows it). What it
// holds besides the files build-data writes (a user.dic, lists of one's
// own, anything else) is carried over into the new directory first, so
// nothing of it is lost. An existing directory in a folder that cannot be
// written is built in a temporary folder inside it instead, and its files
// are then renamed over the old ones one by one: each is whole, old or new.
#pragma once

#include <optional>
#include <string>

namespace vesk::dataset {

class CBuildFolder {
 public:
  CBuildFolder() = default;
  ~CBuildFolder();  // removes the temporary folder unless committed
  CBuildFolder(const CBuildFolder&) = delete;
  CBuildFolder& operator=(const CBuildFolder&) = delete;

  // Makes the temporary folder (with its lists folder) beside target,
  // making target's parent folders when missing. nullopt, or why not (a
  // target that is no directory, a parent that cannot be written).
  std::optional<std::string> Open(const std::string& target);

  // The temporary folder, where the files are written.
  const std::string& Path() const { return m_Temporary; }

  // Puts the temporary folder in the target's place, carrying over what
  // the old directory holds besides the files written. nullopt, or why
  // not; on failure the old directory stays as it was.
  std::optional<std::string> Commit();

 private:
  std::optional<std::string> CarryOver() const;
  std::optional<std::string> Replace();
  std::optional<std::string> MoveIn();

  std::string m_Target;     // absolute, symbolic links resolved when it exists
  std::string m_Temporary;  // beside m_Target; empty once committed or before Open
  bool m_TargetExists = false;
  bool m_Inside = false;  // the temporary folder is inside m_Target
};

}  // namespace vesk::dataset
