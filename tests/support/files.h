// Files of a test: a fresh folder of its own, removed at the end, and whole
// files read and written as bytes.
#pragma once

#include <filesystem>
#include <string>

namespace vesk::testing {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path);
void WriteFile(const fs::path& path, const std::string& bytes);

// A new empty folder under the test temp directory, named after the test
// and the process, removed with everything in it when the object goes.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const fs::path& path() const { return path_; }
  // path() / name, as a string.
  std::string operator/(const std::string& name) const { return (path_ / name).string(); }
  // Writes a file into the folder (folders on the way are made); returns its path.
  std::string Write(const std::string& name, const std::string& bytes) const;
  std::string Read(const std::string& name) const { return ReadFile(path_ / name); }

 private:
  fs::path path_;
};

}  // namespace vesk::testing
