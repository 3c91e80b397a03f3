// The cookbook of docs/guide.md: each script under examples/ run over the
// sample with the real data set prints the lines and writes the syntax
// groups kept beside this test (fixtures/cookbook/NAME.txt and NAME.out).
// After a deliberate change of a script or of the data set, regenerate
// them with the command in the failure message.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/files.h"
#include "support/process.h"

namespace vesk::testing {
namespace {

const std::string kExamples = VESK_SOURCE_DIR "/examples/";
const std::string kExpected = VESK_FIXTURES "/cookbook/";

TEST(Cookbook, EachScriptPrintsAndWritesWhatIsExpected) {
  if (!std::filesystem::exists(VESK_REAL_DATA "/main.dic")) GTEST_SKIP() << "no real data set";
  for (const char* name : {"agreement_groups", "prepositional_phrases", "withdraw_by_context", "own_word_list"}) {
    TempFolder dir;
    const std::string script = kExamples + name + ".vsk";
    const ProcessResult r = RunVesk({"run", script, "--text", kExamples + "sample.txt", "--out", dir.path().string()});
    const std::string again = std::string("vesk run examples/") + name +
                              ".vsk --text examples/sample.txt --out DIR > tests/cli/fixtures/cookbook/" + name +
                              ".txt; cp DIR/out tests/cli/fixtures/cookbook/" + name + ".out";
    EXPECT_EQ(r.status, 0) << name << "\n" << r.err;
    EXPECT_EQ(r.err, "") << name;
    EXPECT_EQ(r.out, ReadFile(kExpected + name + ".txt")) << again;
    const std::string out = std::filesystem::exists(dir / "out") ? dir.Read("out") : "";
    EXPECT_EQ(out, ReadFile(kExpected + name + ".out")) << again;
  }
}

}  // namespace
}  // namespace vesk::testing
