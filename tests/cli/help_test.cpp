// vesk help: the general help, a subcommand's own help, the builtins.
#include <gtest/gtest.h>

#include <string>

#include "analysis/builtin_help.h"
#include "cli/subcommands.h"
#include "support/process.h"

namespace vesk::testing {
namespace {

TEST(Help, HelpOnASubcommandIsItsOwnHelp) {
  for (const cli::Subcommand& sub : cli::kSubcommands) {
    const ProcessResult own = RunVesk({sub.name, "--help"});
    const ProcessResult help = RunVesk({"help", sub.name});
    EXPECT_EQ(help.status, 0) << sub.name;
    EXPECT_EQ(help.out, own.out) << sub.name;
    // Comparing the two outputs alone would also pass if both were empty, so the text must name
    // the subcommand as well.
    EXPECT_NE(help.out.find(std::string("vesk ") + sub.name), std::string::npos) << sub.name;
  }
  const ProcessResult general = RunVesk({"--help"});
  // With no topic, help prints the same text as --help.
  EXPECT_EQ(RunVesk({"help"}).out, general.out);
  EXPECT_NE(general.out.find("vesk help language"), std::string::npos);
  // Compared whole, so a heading or a trailing line added around the reference would fail here.
  EXPECT_EQ(RunVesk({"help", "language"}).out, BuiltinReference());
}

TEST(Help, AnUnknownTopicIsAWrongCommandLine) {
  // A topic that begins with dashes is still read as a topic, and the error quotes it as typed.
  for (const char* topic : {"nonsense", "--run"}) {
    const ProcessResult r = RunVesk({"help", topic});
    EXPECT_EQ(r.status, 64) << topic;
    EXPECT_EQ(r.out, "") << topic;
    EXPECT_NE(r.err.find("no help on '" + std::string(topic) + "'"), std::string::npos) << r.err;
  }
  // Two topics are refused with the same status, even when both name subcommands.
  EXPECT_EQ(RunVesk({"help", "run", "check"}).status, 64);
}

}  // namespace
}  // namespace vesk::testing
