// Bash completion (packaging/vesk.bash): the subcommands, their options and
// what each option's value is, all read from --help; the script of run is a
// .vsk file. Each case completes the last word in a folder holding a.vsk,
// b.txt and the folder sub.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "packaging/installed.h"
#include "support/files.h"

namespace vesk::testing {
namespace {

// COMPREPLY for the words typed (the program's name first), one a line.
std::vector<std::string> Complete(const std::vector<std::string>& words, const fs::path& folder) {
  const std::string script = "source \"" VESK_PACKAGING_DIR
                             "/vesk.bash\"\n"
                             "COMP_WORDS=(\"$@\"); COMP_CWORD=$(($# - 1))\n"
                             "if [[ $1 == *vesk-gui ]]; then _vesk_gui \"$1\"; else _vesk \"$1\"; fi\n"
                             "printf '%s\\n' \"${COMPREPLY[@]}\"\n";
  std::vector<std::string> argv = {Which("bash"), "-c", script, "bash"};
  argv.insert(argv.end(), words.begin(), words.end());
  const ProcessResult result = RunProcess(argv, InFolder(folder));
  EXPECT_EQ(result.err, "");
  std::vector<std::string> reply;
  std::istringstream lines(result.out);
  for (std::string line; std::getline(lines, line);)
    if (!line.empty()) reply.push_back(line);
  std::sort(reply.begin(), reply.end());
  return reply;
}

struct Case {
  std::vector<std::string> words;  // after the program's name
  std::vector<std::string> reply;  // sorted
};

const std::string kVesk = std::string(VESK_BIN_DIR) + "/vesk";

TEST(Completion, OptionsAndTheirValues) {
  TempFolder folder;
  folder.Write("a.vsk", "main()\n");
  folder.Write("b.txt", "текст\n");
  fs::create_directory(folder.path() / "sub");
  const Case cases[] = {
      {{"ru"}, {"rules", "run"}},
      {{"--v"}, {"--version"}},
      {{"help", "ana"}, {"analyse"}},
      {{"run", ""}, {"a.vsk", "sub"}},
      {{"readings", ""}, {"a.vsk", "sub"}},
      {{"run", "a.vsk", "--te"}, {"--text", "--text-list"}},
      {{"run", "a.vsk", "--text", ""}, {"a.vsk", "b.txt", "sub"}},
      {{"run", "a.vsk", "--data", ""}, {"sub"}},
      {{"run", "a.vsk", "--out", "s"}, {"sub"}},
      {{"run", "a.vsk", "--encoding", ""}, {"auto", "cp1251", "utf-8"}},
      {{"run", "a.vsk", "--jobs", ""}, {}},
      {{"run", "a.vsk", "--guess", ""}, {"a.vsk", "sub"}},
      {{"analyse", "--format", ""}, {"conllu", "json", "text"}},
      {{"tokens", "--format", "j"}, {"json"}},
      {{"tokens", ""}, {"a.vsk", "b.txt", "sub"}},
      {{"merge", ""}, {"sub"}},
      {{"build-data", "--from", ""}, {"sub"}},
      {{"analyse", ""}, {}},
      {{"eval", ""}, {"a.vsk", "b.txt", "sub"}},
      {{"eval", "r.conllu", "--format", ""}, {"json", "text"}},
      {{"diff", ""}, {"a.vsk", "b.txt", "sub"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> words = {kVesk};
    words.insert(words.end(), c.words.begin(), c.words.end());
    EXPECT_EQ(Complete(words, folder.path()), c.reply) << ::testing::PrintToString(c.words);
  }
  EXPECT_EQ(Complete({std::string(VESK_BIN_DIR) + "/vesk-gui", ""}, folder.path()),
            (std::vector<std::string>{"a.vsk", "sub"}));
}

// The first word: every subcommand vesk --help lists, and its own options.
TEST(Completion, EverySubcommand) {
  TempFolder folder;
  const std::vector<std::string> reply = Complete({kVesk, ""}, folder.path());
  const std::string help = RunVesk({"--help"}).out;
  std::istringstream lines(help.substr(help.find("Subcommands:\n") + 13));
  std::vector<std::string> expected = {"--help", "--version"};
  for (std::string line; std::getline(lines, line) && !line.empty();)
    expected.push_back(line.substr(2, line.find(' ', 2) - 2));
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(reply, expected);
}

}  // namespace
}  // namespace vesk::testing
