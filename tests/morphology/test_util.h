// Helpers of the morphology tests: texts written in UTF-8 here, code page
// 1251 inside the library; temporary data files.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "workbench/encoding.h"

namespace vesk::testing {

inline std::string Cp(const std::string& utf8) { return workbench::Utf8ToCp1251(utf8); }
inline std::string Utf(std::string_view cp1251) { return workbench::Cp1251ToUtf8(cp1251); }

// A fresh folder under the system's temporary folder, removed at the end.
class TempDir {
 public:
  explicit TempDir(const std::string& name)
      : m_Path(std::filesystem::temp_directory_path() /
               ("vesk_morph_" + name + "_" + std::to_string(getpid()) + "_" + std::to_string(Next()))) {
    std::filesystem::remove_all(m_Path);
    std::filesystem::create_directories(m_Path);
  }
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(m_Path, ignored);
  }
  // Writes bytes (code page 1251 already) to a file of the folder; returns its path.
  std::string Write(const std::string& name, const std::string& bytes) const {
    std::string path = (m_Path / name).string();
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  std::string Path() const { return m_Path.string(); }
  std::string File(const std::string& name) const { return (m_Path / name).string(); }

 private:
  std::filesystem::path m_Path;
  static int Next() {
    static int counter = 0;
    return ++counter;
  }
};

}  // namespace vesk::testing
