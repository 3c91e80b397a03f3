#include "dataset/dataset_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>

#include "morphology/data_image.h"
#include "morphology/data_image_seal.h"

namespace vesk::dataset {

namespace {

namespace fs = std::filesystem;

// What build-data writes: everything else of an old directory is carried over.
const std::set<std::string>& WrittenNames() {
  static const std::set<std::string> names = {"types.chn",
                                              "end.mdl",
                                              "main.dic",
                                              "types.par",
                                              "lists",
                                              kDataImageName,
                                              std::string(kDataImageName) + kDataImageSealSuffix};
  return names;
}
const std::set<std::string>& WrittenLists() {
  static const std::set<std::string> names = {"predl.ves", "vvodn.ves", "soyuz.ves"};
  return names;
}

std::string SystemReason() { return std::strerror(errno); }

// The files written, in the order they are moved into an old directory
// that cannot be replaced as a whole (the image last).
const char* const kWrittenFiles[] = {"types.chn",       "end.mdl",         "main.dic",        "types.par",
                                     "lists/predl.ves", "lists/vvodn.ves", "lists/soyuz.ves", kDataImageName};

// A new folder in dir named stem and a number, made with the permissions a
// new folder gets; empty when none could be made (errno tells why).
std::string MakeTemporaryIn(const fs::path& dir, const std::string& stem) {
  for (int n = 0; n < 1000; ++n) {
    const fs::path candidate = dir / (stem + std::to_string(::getpid()) + "-" + std::to_string(n));
    if (::mkdir(candidate.c_str(), 0777) == 0) return candidate.string();
    if (errno != EEXIST) return {};
  }
  return {};
}

// One entry of the old directory into the new one: a hard link where the
// file system allows it (a folder is copied).
std::optional<std::string> CarryEntry(const fs::path& from, const fs::path& to) {
  std::error_code error;
  if (fs::is_directory(fs::symlink_status(from, error))) {
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::copy_symlinks, error);
  } else {
    fs::create_hard_link(from, to, error);
    if (error) {
      error.clear();
      fs::copy(from, to, fs::copy_options::copy_symlinks, error);
    }
  }
  if (error) return "cannot carry " + from.string() + " over into the new data directory: " + error.message();
  return std::nullopt;
}

std::optional<std::string> CarryFolder(const fs::path& from, const fs::path& to, const std::set<std::string>& skip) {
  std::error_code error;
  for (fs::directory_iterator it(from, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (skip.count(name) || name.rfind(".build-", 0) == 0) continue;  // a build's leftover is no one's file
    if (std::optional<std::string> failure = CarryEntry(it->path(), to / name)) return failure;
  }
  if (error) return "cannot read " + from.string() + ": " + error.message();
  return std::nullopt;
}

}  // namespace

CBuildFolder::~CBuildFolder() {
  std::error_code ignored;
  if (!m_Temporary.empty()) fs::remove_all(m_Temporary, ignored);
}

std::optional<std::string> CBuildFolder::Open(const std::string& target) {
  std::error_code error;
  fs::path path = fs::absolute(target, error).lexically_normal();
  if (!path.has_filename()) path = path.parent_path();
  const fs::file_status status = fs::status(path, error);
  error.clear();  // a target not there is no error
  m_TargetExists = fs::exists(status);
  if (m_TargetExists && !fs::is_directory(status)) return "cannot create " + target + ": not a directory";
  if (m_TargetExists) path = fs::canonical(path, error);
  if (error || !path.has_filename() || !path.has_parent_path())
    return "cannot create " + target + ": " + (error ? error.message() : "no folder to write beside it");
  const fs::file_status lists = fs::symlink_status(path / "lists", error);
  if (m_TargetExists && fs::exists(lists) && !fs::is_directory(lists))
    return "cannot create " + (path / "lists").string() + ": not a directory";
  fs::create_directories(path.parent_path(), error);
  if (error) return "cannot create " + path.parent_path().string() + ": " + error.message();
  m_Target = path.string();
  m_Temporary = MakeTemporaryIn(path.parent_path(), "." + path.filename().string() + ".build-");
  // An old directory in a folder that cannot be written: built inside it,
  // its files then put in place one by one, each whole.
  if (m_Temporary.empty() && m_TargetExists && (errno == EACCES || errno == EPERM || errno == EROFS)) {
    m_Temporary = MakeTemporaryIn(path, ".build-");
    m_Inside = !m_Temporary.empty();
  }
  if (m_Temporary.empty()) return "cannot create a folder beside " + m_Target + ": " + SystemReason();
  struct stat old {};
  if (m_TargetExists && ::stat(m_Target.c_str(), &old) == 0) ::chmod(m_Temporary.c_str(), old.st_mode & 07777);
  if (::mkdir((fs::path(m_Temporary) / "lists").c_str(), 0777) != 0)
    return "cannot create " + (fs::path(m_Temporary) / "lists").string() + ": " + SystemReason();
  return std::nullopt;
}

std::optional<std::string> CBuildFolder::CarryOver() const {
  if (!m_TargetExists) return std::nullopt;
  const fs::path old(m_Target), fresh(m_Temporary);
  if (std::optional<std::string> failure = CarryFolder(old, fresh, WrittenNames())) return failure;
  std::error_code error;
  if (!fs::is_directory(fs::symlink_status(old / "lists", error))) return std::nullopt;
  return CarryFolder(old / "lists", fresh / "lists", WrittenLists());
}

// The new folder in the old one's place: exchanged in one step, or (where
// the file system cannot) the old one moved aside first and put back when
// the new one cannot take its place. The old folder ends at a temporary
// name, then is removed.
std::optional<std::string> CBuildFolder::Replace() {
  const std::string failed = "cannot put the new data directory in place of " + m_Target + ": ";
  if (!m_TargetExists) {
    if (std::rename(m_Temporary.c_str(), m_Target.c_str()) != 0) return failed + SystemReason();
    m_Temporary.clear();
    return std::nullopt;
  }
  if (::renameat2(AT_FDCWD, m_Temporary.c_str(), AT_FDCWD, m_Target.c_str(), RENAME_EXCHANGE) != 0) {
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return failed + SystemReason();
    const std::string aside = m_Temporary + ".old";
    if (std::rename(m_Target.c_str(), aside.c_str()) != 0) return failed + SystemReason();
    if (std::rename(m_Temporary.c_str(), m_Target.c_str()) != 0) {
      const std::string reason = SystemReason();
      std::rename(aside.c_str(), m_Target.c_str());
      return failed + reason;
    }
    m_Temporary = aside;
  }
  std::error_code ignored;
  fs::remove_all(m_Temporary, ignored);  // the old directory
  m_Temporary.clear();
  return std::nullopt;
}

// The files written inside the old directory put in place, each renamed
// over the old one.
std::optional<std::string> CBuildFolder::MoveIn() {
  const fs::path target(m_Target), fresh(m_Temporary);
  if (::mkdir((target / "lists").c_str(), 0777) != 0 && errno != EEXIST)
    return "cannot create " + (target / "lists").string() + ": " + SystemReason();
  for (const char* name : kWrittenFiles)
    if (std::rename((fresh / name).c_str(), (target / name).c_str()) != 0)
      return "cannot put " + (target / name).string() + " in place: " + SystemReason();
  std::error_code ignored;
  fs::remove_all(m_Temporary, ignored);
  m_Temporary.clear();
  return std::nullopt;
}

std::optional<std::string> CBuildFolder::Commit() {
  if (m_Temporary.empty()) return "no data directory was built";
  if (m_Inside) return MoveIn();
  if (std::optional<std::string> failure = CarryOver()) return failure;
  return Replace();
}

}  // namespace vesk::dataset
