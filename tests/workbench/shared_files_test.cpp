// Files of shared functions: a script's `#use` lines load them before its
// own lines, from its folder only; the loaded program holds their
// statements first; the report lines stay the script's while causes and
// warnings name the shared file and its own line; a script without `#use`
// is left exactly as it was.
#include "workbench/shared_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "engine/parser.h"
#include "support/files.h"
#include "workbench/encoding.h"
#include "workbench/script_input.h"
#include "workbench/script_warnings.h"

namespace vesk::workbench {
namespace {

using testing::TempFolder;

// What loading a script of the folder gives.
struct Loaded {
  int line = -1;                      // LoadScript's result
  std::string cause;                  // UTF-8: the refusal, or the load cause's text
  std::string file;                   // the cause's file (UTF-8), empty for the script
  int cause_line = -1;                // the cause's line in its file
  std::string listing;                // when it loaded, LF line ends
  std::vector<std::string> warnings;  // "FILE:LINE: TEXT" ("" FILE for the script)
};

class SharedFiles : public ::testing::Test {
 protected:
  // The folder holds common.vsk: a global, two functions, and a comment.
  void SetUp() override {
    dir_.Write("common.vsk",
               "// shared\n"
               "int calls\n"
               "int twice(int n)\n"
               "calls=calls+1\n"
               "end(n+n)\n"
               "int unused(int n)\n"
               "end(n)\n");
  }

  Loaded Load(const std::string& script, std::optional<std::string> folder = "") {
    if (folder && folder->empty()) folder = dir_.path().string();
    ScriptText text = PrepareScript(script, Encoding::kUtf8);
    UseSharedFiles(text, folder, Encoding::kAuto);
    CParser parser(text.cp1251, static_cast<int>(text.cp1251.size()), "", nullptr, "");
    Loaded loaded;
    loaded.line = LoadScript(parser, text);
    if (loaded.line >= 0) {
      loaded.cause = loaded.line == text.refused_line ? text.refusal : Cp1251ToUtf8(parser.m_LoadCause.text);
      loaded.file = Cp1251ToUtf8(parser.m_LoadCause.file);
      loaded.cause_line = parser.m_LoadCause.line;
      return loaded;
    }
    for (char c : Cp1251ToUtf8(parser.WriteListing()))
      if (c != '\r') loaded.listing += c;
    for (const Diagnostic& d : LoadedScriptWarnings(parser, ""))
      loaded.warnings.push_back(Cp1251ToUtf8(d.file) + ":" + std::to_string(d.line + 1) + ": " + Cp1251ToUtf8(d.text));
    return loaded;
  }

  TempFolder dir_;
};

// The shared statements come first in the listing; the script's global,
// declared after them, is still a global its own function sees.
TEST_F(SharedFiles, LoadBeforeTheScriptWhichKeepsItsGlobals) {
  const Loaded loaded = Load(
      "// uses\n#use 'common.vsk'  // the helpers\nint g\nint f(int a)\ng=a\nend(twice(a))\n"
      "main()\nprint(f(calls))\n");
  ASSERT_EQ(loaded.line, -1) << loaded.cause;
  EXPECT_EQ(loaded.listing.substr(0, loaded.listing.find("0 %g")),
            "0 %calls \n3 @twice \n1 %calls %calls + !1 \n1 %_1 %n + %n \n2 @end $_1 \n3 @unused \n"
            "1 %_1 %n \n2 @end $_1 \n");
  EXPECT_NE(loaded.listing.find("0 %g \n3 @f \n1 %g %a \n"), std::string::npos) << loaded.listing;
  EXPECT_TRUE(loaded.warnings.empty()) << loaded.warnings.front();  // `unused` is offered, not a fault
}

// A script without `#use` is the same text, line for line, as before.
TEST_F(SharedFiles, LeaveAScriptWithoutUseAsItWas) {
  const std::string bytes = "// #use 'common.vsk'\nmain()\nprint(1)\n";
  ScriptText text = PrepareScript(bytes, Encoding::kUtf8);
  const std::string before = text.cp1251;
  UseSharedFiles(text, dir_.path().string(), Encoding::kAuto);
  EXPECT_EQ(text.cp1251, before);
  EXPECT_TRUE(text.sources.Empty());
  EXPECT_EQ(text.refused_line, -1);
}

// Every way a `#use` line or its file cannot be used is an error of pass 1
// at the script's line, naming the file; faults inside a shared file are
// reported at the `#use` line with the cause in the file at its own line.
TEST_F(SharedFiles, RefuseWhatCannotBeUsedNamingIt) {
  dir_.Write("sub/nouns.vsk", "int n1()\nend(1)\n");
  dir_.Write("main.vsk", "int h()\nend(1)\nmain()\n");
  dir_.Write("defmain.vsk", "int main()\nend(1)\n");
  dir_.Write("nested.vsk", "#use 'common.vsk'\nint h()\nend(1)\n");
  dir_.Write("broken.vsk", "int h()\n\nend(n+undefined_x)\n");
  dir_.Write("latin.vsk", "int h()\n// 中\nend(1)\n");
  dir_.Write("zero.vsk", std::string("int h()\n\0", 9));
  std::filesystem::create_directories(dir_.path() / "folder.vsk");
  TempFolder outside;
  std::filesystem::create_symlink(outside.Write("out.vsk", "int o()\nend(1)\n"), dir_.path() / "link.vsk");
  struct Case {
    std::string script;
    int line;             // the report's line (from 0)
    std::string cause;    // a part of the cause
    std::string file;     // the cause's file, "" for the script
    int cause_line = -1;  // its line there (from 0), when in a shared file
  };
  const Case cases[] = {
      {"#use common.vsk\nmain()\n", 0, "as `#use 'common.vsk'`", ""},
      {"#include 'common.vsk'\nmain()\n", 0, "a line that begins with `#`", ""},
      {"\n#use '../common.vsk'\nmain()\n", 1, "no path inside the script's folder", ""},
      {"#use '/etc/passwd'\nmain()\n", 0, "no path inside the script's folder", ""},
      {"#use 'nope.vsk'\nmain()\n", 0, "cannot find the file of shared functions 'nope.vsk'", ""},
      {"#use 'link.vsk'\nmain()\n", 0, "'link.vsk' leads outside the script's folder", ""},
      {"#use 'folder.vsk'\nmain()\n", 0, "'folder.vsk' is a folder", ""},
      {"#use 'zero.vsk'\nmain()\n", 0, "'zero.vsk' cannot be loaded: the script holds a zero byte", ""},
      {"#use 'common.vsk'\n#use './common.vsk'\nmain()\n", 1, "'./common.vsk' is named twice", ""},
      {"#use 'sub/nouns.vsk'\n#use 'main.vsk'\nmain()\n", 1, "'main.vsk' calls `main`", "main.vsk", 2},
      {"#use 'defmain.vsk'\nmain()\n", 0, "'defmain.vsk' defines `main`", "defmain.vsk", 0},
      {"#use 'nested.vsk'\nmain()\n", 0, "names no other files", "nested.vsk", 0},
      {"#use 'broken.vsk'\nmain()\n", 0, "unknown name `n`", "broken.vsk", 2},
      {"#use 'latin.vsk'\nmain()\n", 0, "code page 1251 cannot hold", "latin.vsk", 1},
      {"#use 'common.vsk'\nint twice(int a)\nend(a)\nmain()\n", 1, "`twice` is already defined on line 3 of common.vsk",
       ""},
      {"main()\n#use 'common.vsk'\n", 1, "`#use` lines stand at the top of the script", ""},
      {"#use 'common.vsk'\n\nmain()\nx=1\n", 3, "unknown name `x`", ""},
  };
  for (const Case& c : cases) {
    const Loaded loaded = Load(c.script);
    EXPECT_EQ(loaded.line, c.line) << c.script;
    EXPECT_NE(loaded.cause.find(c.cause), std::string::npos) << c.script << loaded.cause;
    EXPECT_EQ(loaded.file, c.file) << c.script;
    if (!c.file.empty()) {
      EXPECT_EQ(loaded.cause_line, c.cause_line) << c.script;
    }
  }
  // An editor's unsaved script has no folder to look in.
  const Loaded unsaved = Load("#use 'common.vsk'\nmain()\n", std::nullopt);
  EXPECT_EQ(unsaved.line, 0);
  EXPECT_NE(unsaved.cause.find("not saved yet"), std::string::npos) << unsaved.cause;
}

// Warnings about a shared file's lines name it and its line; lines named
// inside a text say which file they are in.
TEST_F(SharedFiles, WarningsNameTheFileAndItsLine) {
  dir_.Write("warned.vsk", "int h()\nint spare\nend(1)\n");
  const Loaded loaded = Load("#use 'warned.vsk'\nmain()\nprint(h())\nend(0)\nprint(2)\n");
  ASSERT_EQ(loaded.line, -1) << loaded.cause;
  ASSERT_EQ(loaded.warnings.size(), 2u);
  EXPECT_EQ(loaded.warnings[0], "warned.vsk:2: `spare` is declared but never used");
  EXPECT_EQ(loaded.warnings[1], ":5: this line follows the `end` on line 4 and nothing jumps to it: it never runs");
}

}  // namespace
}  // namespace vesk::workbench
