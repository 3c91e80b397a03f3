// The rule library changes no script that loads without it: every shipped
// script that loads with the library's names unknown loads to the same
// listing with them known, and runs over the sample with the real data set
// to the same printed lines, out file and outcome.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "analysis/veskax.h"
#include "engine/parser.h"
#include "engine/run_causes.h"
#include "morphology/morfology.h"
#include "shipped_scripts.h"
#include "workbench/encoding.h"
#include "workbench/script_input.h"

namespace vesk::workbench {
namespace {

// A run is ended after this many statements (a script that waits for a
// sentence that never comes runs as long both ways).
constexpr int kStatementHooks = 4000;  // of 1024 statements each

struct Outcome {
  bool loaded = false;
  std::string text;  // the listing, the printed lines, the out file, the end
};

Outcome LoadAndRun(const std::string& bytes, bool library, CMorfology* morfology) {
  Outcome outcome;
  const ScriptText script = PrepareScript(bytes, Encoding::kAuto);
  std::string out;
  int groups = 0;  // numbered from 0 in each run
  VeskaxSetup setup;
  setup.group_counter = &groups;
  setup.syntax_sink = [&out](std::string_view lines) { out += lines; };
  const std::string sample = kShippedSource + "/examples/sample.txt";
  CParser parser(script.cp1251, static_cast<int>(script.cp1251.size()), sample, morfology, VESK_REAL_DATA "/",
                 MakeVeskaxFactory(setup));
  parser.m_RuleLibrary = library;
  const int line = LoadScript(parser, script);
  if (line >= 0) {
    outcome.text = "error at line " + std::to_string(line + 1) + ": " + parser.m_LoadCause.text;
    return outcome;
  }
  outcome.loaded = true;
  outcome.text = parser.WriteListing();
  int hooks = 0;
  parser.m_Hook = [&] {
    if (++hooks >= kStatementHooks) parser.m_Stop = true;
  };
  const int rc = parser.Execute();
  for (const std::string& printed : parser.m_PrintLines) outcome.text += printed + "\n";
  outcome.text += "-- out\n" + out + "-- rc " + std::to_string(rc) + "\n";
  if (rc >= 0) outcome.text += RunErrorCause(parser).text + parser.m_FailureCause + "\n";
  return outcome;
}

// The first line where two texts differ, both ways, for the message.
std::string FirstDifference(const std::string& a, const std::string& b) {
  size_t at = 0;
  while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
  const size_t line = a.rfind('\n', at == 0 ? 0 : at - 1);
  const size_t from = line == std::string::npos ? 0 : line + 1;
  return "with the library: " + a.substr(from, a.find('\n', at) - from) +
         " / without: " + b.substr(from, b.find('\n', at) - from);
}

TEST(RuleLibrary, EveryScriptThatLoadsWithoutItRunsAsBefore) {
  if (!std::filesystem::exists(VESK_REAL_DATA "/main.dic")) GTEST_SKIP() << "no real data set";
  CMorfology morfology(VESK_REAL_DATA "/");
  int compared = 0, library_scripts = 0;
  for (const Script& s : Scripts()) {
    if (s.name.rfind("tests/fuzz/", 0) == 0) continue;  // loading them is the listings test's
    const Outcome without = LoadAndRun(s.bytes, false, &morfology);
    const Outcome with = LoadAndRun(s.bytes, true, &morfology);
    if (!without.loaded) {
      library_scripts += with.loaded;
      continue;
    }
    ++compared;
    EXPECT_TRUE(with.text == without.text) << s.name << ": " << FirstDifference(with.text, without.text);
  }
  EXPECT_GT(compared, 30);
  EXPECT_GT(library_scripts, 0);  // the library's own examples load only with it
}

// A script's own function of a library name is called, not the library's,
// and one defined below a call is the error it always was; with none of its
// own, the library's.
TEST(RuleLibrary, AScriptsOwnFunctionComesFirst) {
  if (!std::filesystem::exists(VESK_REAL_DATA "/main.dic")) GTEST_SKIP() << "no real data set";
  CMorfology morfology(VESK_REAL_DATA "/");
  const std::string own = "int not(bool3 b)\nend(7)\nmain()\nprint(not(#2))\n";
  EXPECT_EQ(LoadAndRun(own, true, &morfology).text, LoadAndRun(own, false, &morfology).text);
  EXPECT_NE(LoadAndRun(own, true, &morfology).text.find("\n7\n"), std::string::npos);
  const std::string below = "main()\nprint(not(#2))\nend()\nint not(bool3 b)\nend(7)\n";
  EXPECT_FALSE(LoadAndRun(below, true, &morfology).loaded);
  EXPECT_EQ(LoadAndRun(below, true, &morfology).text, LoadAndRun(below, false, &morfology).text);
  const std::string library = "main()\nprint(not(#2))\n";
  EXPECT_FALSE(LoadAndRun(library, false, &morfology).loaded);
  EXPECT_NE(LoadAndRun(library, true, &morfology).text.find("\n#0\n"), std::string::npos);
}

}  // namespace
}  // namespace vesk::workbench
