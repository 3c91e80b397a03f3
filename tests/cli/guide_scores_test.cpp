// The guide's tutorial of scoring a rule (Step 8) gives the figures the
// guide shows: its two scripts run over the sample with --results, then
// vesk eval against the gold sample and vesk diff between them, as a new
// user would type them; every line of the guide's ```eval and ```diff
// blocks is a line of what they print.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/process.h"

namespace vesk::testing {
namespace {

struct Block {
  std::string kind, text;
};

// The fenced blocks of the part of the guide from `heading` to the next
// section.
std::vector<Block> Blocks(const std::string& guide, const std::string& heading) {
  const size_t from = guide.find(heading);
  if (from == std::string::npos) return {};
  const std::string part = guide.substr(from, guide.find("\n## ", from) - from);
  std::vector<Block> blocks;
  std::istringstream in(part);
  Block* open = nullptr;
  for (std::string line; std::getline(in, line);) {
    if (open && line == "```") {
      open = nullptr;
    } else if (open) {
      open->text += line + "\n";
    } else if (line.starts_with("```")) {
      blocks.push_back({line.substr(3), ""});
      open = &blocks.back();
    }
  }
  return blocks;
}

std::set<std::string> LinesOf(const std::string& text) {
  std::set<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.insert(line);
  return lines;
}

TEST(GuideScores, TheTutorialGivesTheScoresTheGuideShows) {
  if (!std::filesystem::exists(VESK_REAL_DATA "/main.dic")) GTEST_SKIP() << "no real data set";
  const std::vector<Block> blocks = Blocks(ReadFile(VESK_SOURCE_DIR "/docs/guide.md"), "### Step 8:");
  TempFolder dir;
  dir.Write("examples/sample.txt", ReadFile(VESK_SOURCE_DIR "/examples/sample.txt"));
  dir.Write("examples/gold/sample.conllu", ReadFile(VESK_SOURCE_DIR "/examples/gold/sample.conllu"));
  ProcessOptions here;
  here.cwd = dir.path().string();
  int scripts = 0;
  for (const Block& b : blocks) {
    if (b.kind != "vsk") continue;
    const std::string name = "subjects" + std::to_string(++scripts);
    dir.Write(name + ".vsk", b.text);
    const ProcessResult run = RunVesk(
        {"run", name + ".vsk", "--text", "examples/sample.txt", "--results", name + ".conllu", "--quiet"}, here);
    ASSERT_EQ(run.status, 0) << name << run.err;
  }
  ASSERT_EQ(scripts, 2);
  const ProcessResult first = RunVesk({"eval", "subjects1.conllu", "examples/gold/sample.conllu", "--show", "2"}, here);
  const ProcessResult second = RunVesk({"eval", "subjects2.conllu", "examples/gold/sample.conllu"}, here);
  const ProcessResult diff = RunVesk({"diff", "subjects1.conllu", "subjects2.conllu"}, here);
  for (const ProcessResult* r : {&first, &second, &diff}) ASSERT_EQ(r->status, 0) << r->err;
  // The eval blocks show the first script's table and examples, then the
  // second's; the diff block the diff.
  const std::string* outputs[] = {&first.out, &first.out, &second.out};
  int evals = 0, diffs = 0;
  for (const Block& b : blocks) {
    if (b.kind != "eval" && b.kind != "diff") continue;
    const std::string& out = b.kind == "diff" ? diff.out : *outputs[std::min(evals, 2)];
    (b.kind == "diff" ? diffs : evals) += 1;
    const std::set<std::string> printed = LinesOf(out);
    std::istringstream shown(b.text);
    for (std::string line; std::getline(shown, line);)
      EXPECT_TRUE(printed.count(line)) << "the guide shows a line vesk does not print:\n" << line << "\n" << out;
  }
  EXPECT_EQ(evals, 3);
  EXPECT_EQ(diffs, 1);
}

}  // namespace
}  // namespace vesk::testing
