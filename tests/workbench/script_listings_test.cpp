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
#include "shipped_scripts.h"
#include "workbench/encoding.h"
#include "workbench/files.h"
#include "workbench/script_input.h"
#include "workbench/shared_files.h"
#include "workbench/shard_record.h"

namespace vesk::workbench {
namespace {

const std::string kGolden = std::string(VESK_FIXTURES) + "/listings.txt";

// What loading gives, in UTF-8 with LF line ends: the listing, or the error.
// A file's `#use` lines load the files of shared functions of its folder.
std::string Loaded(const Script& s) {
  ScriptText script = PrepareScript(s.bytes, Encoding::kAuto);
  UseSharedFiles(script, s.folder, Encoding::kAuto);
  CParser parser(script.cp1251, static_cast<int>(script.cp1251.size()), "", nullptr, "");
  const int line = LoadScript(parser, script);
  std::string shown;
  if (line >= 0)
    return "error at line " + std::to_string(line + 1) + ": " + Cp1251ToUtf8(parser.m_LoadCause.text) + "\n";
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
