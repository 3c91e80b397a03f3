// Every script the project ships loads to the listing recorded for it: the
// engine's scripts, the examples, the test fixtures and the vsk blocks of the
// guide. fixtures/listings.txt holds, per script, its name, a checksum of its
// text and what loading it gives (the listing, or the error line and its
// cause); a script whose text has changed since it was recorded is named and
// not compared. VESK_UPDATE_LISTINGS=1 rewrites the file from this build.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include "engine/parser.h"
#include "workbench/encoding.h"
#include "workbench/files.h"
#include "workbench/script_input.h"
#include "workbench/shared_files.h"
#include "workbench/shard_record.h"

namespace vesk::workbench {
namespace {

namespace fs = std::filesystem;

const std::string kSource = VESK_SOURCE_DIR;
const std::string kGolden = std::string(VESK_FIXTURES) + "/listings.txt";

struct Script {
  std::string name;   // the file, from the source tree, and a block's number
  std::string bytes;  // as read
  std::optional<std::string> folder;  // a file's folder, where its `#use` lines look
};

// The scripts of one folder (*.vsk), in name order.
void AddFolder(const std::string& folder, std::vector<Script>& scripts) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(kSource + "/" + folder))
    if (entry.path().extension() == ".vsk") names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  for (const std::string& name : names)
    scripts.push_back(
        {folder + "/" + name, *ReadFileBytes(kSource + "/" + folder + "/" + name), kSource + "/" + folder});
}

// The ```vsk blocks of a Markdown file, numbered from 1.
void AddBlocks(const std::string& file, std::vector<Script>& scripts) {
  std::istringstream text(*ReadFileBytes(kSource + "/" + file));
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

std::vector<Script> Scripts() {
  std::vector<Script> scripts;
  for (const char* folder : {"tests/engine/scripts", "examples", "tests/app/fixtures", "tests/fuzz/corpus",
                             "tests/fuzz/seeds/run"})
    AddFolder(folder, scripts);
  AddBlocks("docs/guide.md", scripts);
  return scripts;
}

// What loading gives, in UTF-8 with LF line ends: the listing, or the error.
// A file's `#use` lines load the files of shared functions of its folder.
std::string Loaded(const Script& s) {
  ScriptText script = PrepareScript(s.bytes, Encoding::kAuto);
  UseSharedFiles(script, s.folder, Encoding::kAuto);
  CParser parser(script.cp1251, static_cast<int>(script.cp1251.size()), "", nullptr, "");
  const int line = LoadScript(parser, script);
  std::string shown;
  if (line >= 0) return "error at line " + std::to_string(line + 1) + ": " + Cp1251ToUtf8(parser.m_LoadCause.text) + "\n";
  std::string listing = Cp1251ToUtf8(parser.WriteListing());
  for (char c : listing)
    if (c != '\r') shown += c;
  return shown;
}

// The recorded file: "== NAME CHECKSUM" lines, each followed by what loading gave.
std::map<std::string, std::pair<std::string, std::string>> ReadGolden() {
  std::map<std::string, std::pair<std::string, std::string>> golden;
  std::ifstream in(kGolden, std::ios::binary);
  std::string line, name;
  while (std::getline(in, line)) {
    if (line.rfind("== ", 0) == 0) {
      const size_t blank = line.rfind(' ');
      name = line.substr(3, blank - 3);
      golden[name].first = line.substr(blank + 1);
    } else if (!name.empty()) {
      golden[name].second += line + "\n";
    }
  }
  return golden;
}

TEST(ScriptListings, EveryShippedScriptLoadsAsRecorded) {
  const std::vector<Script> scripts = Scripts();
  if (std::getenv("VESK_UPDATE_LISTINGS")) {
    std::ofstream out(kGolden, std::ios::binary);
    for (const Script& s : scripts) out << "== " << s.name << ' ' << Checksum(s.bytes) << '\n' << Loaded(s);
    GTEST_SKIP() << "rewrote " << kGolden;
  }
  const auto golden = ReadGolden();
  ASSERT_FALSE(golden.empty()) << kGolden;
  int compared = 0;
  for (const Script& s : scripts) {
    const auto it = golden.find(s.name);
    if (it == golden.end() || it->second.first != Checksum(s.bytes)) {
      std::cout << "not recorded as it is now: " << s.name << '\n';
      continue;
    }
    ++compared;
    EXPECT_EQ(Loaded(s), it->second.second) << s.name;
  }
  EXPECT_GT(compared, 0);
}

}  // namespace
}  // namespace vesk::workbench
