// Every script the project ships, for the tests that load or run them all:
// the engine's scripts, the examples (and examples/tasks), the test
// fixtures and the vsk blocks of the guide.
#pragma once

#include <algorithm>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "workbench/files.h"

namespace vesk::workbench {

inline const std::string kShippedSource = VESK_SOURCE_DIR;

struct Script {
  std::string name;                   // the file, from the source tree, and a block's number
  std::string bytes;                  // as read
  std::optional<std::string> folder;  // a file's folder, where its `#use` lines look
};

// The scripts of one folder (*.vsk), in name order.
inline void AddFolder(const std::string& folder, std::vector<Script>& scripts) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(kShippedSource + "/" + folder))
    if (entry.path().extension() == ".vsk") names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  for (const std::string& name : names)
    scripts.push_back({folder + "/" + name, *ReadFileBytes(kShippedSource + "/" + folder + "/" + name),
                       kShippedSource + "/" + folder});
}

// The ```vsk blocks of a Markdown file, numbered from 1.
inline void AddBlocks(const std::string& file, std::vector<Script>& scripts) {
  std::istringstream text(*ReadFileBytes(kShippedSource + "/" + file));
  std::string line, block;
  bool inside = false;
  int number = 0;
  while (std::getline(text, line)) {
    if (!inside && line.rfind("```vsk", 0) == 0) {
      inside = true;
      block.clear();
    } else if (inside && line.rfind("```", 0) == 0) {
      inside = false;
      scripts.push_back({file + "#" + std::to_string(++number), block, std::nullopt});
    } else if (inside) {
      block += line + "\n";
    }
  }
}

inline std::vector<Script> Scripts() {
  std::vector<Script> scripts;
  for (const char* folder : {"tests/engine/scripts", "examples", "examples/tasks", "tests/app/fixtures",
                             "tests/fuzz/corpus", "tests/fuzz/seeds/run"})
    AddFolder(folder, scripts);
  AddBlocks("docs/guide.md", scripts);
  return scripts;
}

}  // namespace vesk::workbench
