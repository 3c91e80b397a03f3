// docs/guide.md (and the README) does what it says: every ```vsk block is a
// complete script that loads and runs over the sample with the real data
// set; an ```output block right after one holds the lines the run prints
// (all of them, or the first ones when the block ends with a line "...");
// the table of pattern names and values is the one vesk patterns
// --markdown prints for the data set, the table of the rule library the
// one vesk rules --markdown prints; the calls of its builtin tables are
// those vesk help language lists; and the cookbook links every script
// under examples/.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/builtin_help.h"
#include "support/files.h"
#include "support/process.h"

namespace vesk::testing {
namespace {

const std::string kGuide = VESK_SOURCE_DIR "/docs/guide.md";
const std::string kReadme = VESK_SOURCE_DIR "/README.md";
const std::string kSample = VESK_SOURCE_DIR "/examples/sample.txt";

struct Snippet {
  int line = 0;  // of the opening fence, from 1
  std::string script;
  bool has_output = false;
  std::string output;  // the lines of the ```output block after it
};

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The ```vsk blocks, each with the ```output block that follows it (blank
// lines between them allowed).
std::vector<Snippet> Snippets(const std::vector<std::string>& lines) {
  std::vector<Snippet> snippets;
  for (size_t i = 0; i < lines.size(); ++i) {
    const bool vsk = lines[i] == "```vsk";
    const bool output = lines[i] == "```output";
    if (!vsk && !output) continue;
    std::string body;
    size_t j = i + 1;
    for (; j < lines.size() && lines[j] != "```"; ++j) body += lines[j] + "\n";
    if (vsk) {
      snippets.push_back({static_cast<int>(i) + 1, body, false, ""});
    } else if (!snippets.empty() && !snippets.back().has_output) {
      snippets.back().has_output = true;
      snippets.back().output = body;
    } else {
      ADD_FAILURE() << "line " << i + 1 << ": an ```output block without a ```vsk block before it";
    }
    i = j;
  }
  return snippets;
}

class Guide : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(VESK_REAL_DATA "/main.dic")) GTEST_SKIP() << "no real data set";
  }
};

TEST_F(Guide, EverySnippetRunsOverTheSampleAndPrintsWhatTheGuideShows) {
  struct Document {
    std::string path;
    size_t at_least;  // snippets
  };
  TempFolder dir;
  int serial = 0;
  for (const Document& doc : {Document{kGuide, 8}, Document{kReadme, 1}}) {
    const std::vector<Snippet> snippets = Snippets(Lines(ReadFile(doc.path)));
    EXPECT_GE(snippets.size(), doc.at_least) << doc.path;
    for (const Snippet& s : snippets) {
      const std::string where = doc.path + ":" + std::to_string(s.line);
      const std::string name = std::to_string(++serial);
      const std::string script = dir.Write(name + ".vsk", s.script);
      const ProcessResult r = RunVesk({"run", script, "--text", kSample, "--out", dir / ("out" + name), "--quiet"});
      EXPECT_EQ(r.status, 0) << where << "\n" << r.err;
      EXPECT_EQ(r.commentary, "") << where;
      if (!s.has_output) continue;
      std::string expected = s.output;
      std::string got = r.out;
      if (expected.size() >= 4 && expected.substr(expected.size() - 4) == "...\n") {
        expected.resize(expected.size() - 4);
        got = got.substr(0, expected.size());
      }
      EXPECT_EQ(got, expected) << where;
    }
  }
}

TEST_F(Guide, ThePatternTableIsTheDataSets) {
  const std::string guide = ReadFile(kGuide);
  const std::string begin = "<!-- generated: vesk patterns --markdown -->\n";
  const std::string end = "<!-- end of generated -->\n";
  const size_t from = guide.find(begin);
  ASSERT_NE(from, std::string::npos);
  const size_t to = guide.find(end, from);
  ASSERT_NE(to, std::string::npos);
  const ProcessResult r = RunVesk({"patterns", "--markdown", "--data", VESK_REAL_DATA});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(guide.substr(from + begin.size(), to - from - begin.size()), r.out)
      << "regenerate the table with: vesk patterns --markdown";
}

// The calls of the first column of the tables of the guide's "Builtins"
// (`getword()`, `getword(w)`: each text in backquotes).
std::set<std::string> GuideBuiltinCalls() {
  const std::string guide = ReadFile(kGuide);
  // The core builtins, up to the rule library (whose table is checked apart).
  const size_t from = guide.find("\n## Builtins\n");
  const size_t to = guide.find("\n### The rule library\n", from + 1);
  std::set<std::string> calls;
  std::istringstream in(guide.substr(from, to - from));
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("| `", 0) != 0) continue;
    const std::string cell = line.substr(1, line.find(" |", 1) - 1);
    for (size_t open = cell.find('`'); open != std::string::npos; open = cell.find('`', open + 1)) {
      const size_t close = cell.find('`', open + 1);
      calls.insert(cell.substr(open + 1, close - open - 1));
      open = close;
    }
  }
  return calls;
}

// Every builtin of the system entries has its calls in both the reference
// that vesk help language prints and the guide, and the two list the same
// calls.
TEST(GuideBuiltins, TheGuideAndTheHelpListTheSameCalls) {
  const std::set<std::string> guide = GuideBuiltinCalls();
  const ProcessResult help = RunVesk({"help", "language"});
  EXPECT_EQ(help.status, 0);
  std::set<std::string> table;
  for (const BuiltinCall& call : BuiltinCalls()) {
    table.insert(call.form);
    EXPECT_NE(help.out.find(std::string("\n  ") + call.form + "\n"), std::string::npos) << call.form;
  }
  EXPECT_EQ(guide, table);
  for (int entry = kFirstBuiltin; entry < kSystemEntryCount; ++entry) {
    const std::string name(kSystemEntries[entry].name);
    bool in_guide = false;
    for (const std::string& call : guide) in_guide = in_guide || call.rfind(name + "(", 0) == 0;
    EXPECT_TRUE(in_guide) << name;
  }
}

TEST(GuideRules, TheRuleTableIsTheLibrarys) {
  const std::string guide = ReadFile(kGuide);
  const std::string begin = "<!-- generated: vesk rules --markdown -->\n";
  const size_t from = guide.find(begin);
  ASSERT_NE(from, std::string::npos);
  const size_t to = guide.find("<!-- end of generated -->\n", from);
  ASSERT_NE(to, std::string::npos);
  const ProcessResult r = RunVesk({"rules", "--markdown"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(guide.substr(from + begin.size(), to - from - begin.size()), r.out)
      << "regenerate the table with: vesk rules --markdown";
}

TEST(GuideCookbook, LinksEveryScriptOfTheExamples) {
  const std::string guide = ReadFile(kGuide);
  int scripts = 0;
  for (const auto& entry : std::filesystem::directory_iterator(VESK_SOURCE_DIR "/examples")) {
    if (entry.path().extension() != ".vsk") continue;
    ++scripts;
    const std::string link = "(../examples/" + entry.path().filename().string() + ")";
    EXPECT_NE(guide.find(link), std::string::npos) << link;
  }
  EXPECT_GE(scripts, 5);
}

}  // namespace
}  // namespace vesk::testing
