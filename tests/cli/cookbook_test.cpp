// The cookbook of docs/guide.md: each script under examples/ (and the
// tasks under examples/tasks/) run over the sample with the real data set
// prints the lines and writes the syntax groups kept beside this test
// (fixtures/cookbook/NAME.txt and NAME.out, fixtures/cookbook/tasks/).
// After a deliberate change of a script or of the data set, regenerate
// them with the command in the failure message. The bundled example is run
// over a text without a final full stop.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/files.h"
#include "support/process.h"

namespace vesk::testing {
namespace {

const std::string kExamples = VESK_SOURCE_DIR "/examples/";
const std::string kExpected = VESK_FIXTURES "/cookbook/";

// Runs examples/FOLDER/NAME.vsk over the sample and compares what it
// prints and the groups it writes with fixtures/cookbook/FOLDER/NAME.txt
// and NAME.out.
void ExpectAsRecorded(const std::string& folder, const char* name) {
  TempFolder dir;
  const std::string script = kExamples + folder + name + ".vsk";
  const ProcessResult r = RunVesk({"run", script, "--text", kExamples + "sample.txt", "--out", dir.path().string()});
  const std::string again = "vesk run examples/" + folder + name +
                            ".vsk --text examples/sample.txt --out DIR > tests/cli/fixtures/cookbook/" + folder + name +
                            ".txt; cp DIR/out tests/cli/fixtures/cookbook/" + folder + name + ".out";
  EXPECT_EQ(r.status, 0) << name << "\n" << r.err;
  EXPECT_EQ(r.err, "") << name;
  EXPECT_EQ(r.out, ReadFile(kExpected + folder + name + ".txt")) << again;
  const std::string out = std::filesystem::exists(dir / "out") ? dir.Read("out") : "";
  EXPECT_EQ(out, ReadFile(kExpected + folder + name + ".out")) << again;
}

TEST(Cookbook, EachScriptPrintsAndWritesWhatIsExpected) {
  if (!std::filesystem::exists(VESK_REAL_DATA "/main.dic")) GTEST_SKIP() << "no real data set";
  for (const char* name :
       {"agreement_groups", "prepositional_phrases", "withdraw_by_context", "own_word_list", "constraint_rules"})
    ExpectAsRecorded("", name);
}

// The five everyday tasks of examples/tasks/, each written with the rule
// library: numeral and noun, genitive chains, direct objects, parts of
// speech by context, agreement phrases.
TEST(Cookbook, EachTaskPrintsAndWritesWhatIsExpected) {
  if (!std::filesystem::exists(VESK_REAL_DATA "/main.dic")) GTEST_SKIP() << "no real data set";
  for (const char* name : {"numeral_noun", "genitive_chains", "direct_objects", "parts_of_speech", "agreement_phrases"})
    ExpectAsRecorded("tasks/", name);
}

// The tasks over a text that ends on a numeral without a full stop: no
// word past the last is asked about, and an adjective between numeral and
// noun is stepped over (две новые книги), though it can be a noun too.
TEST(Cookbook, TasksLookAtNoWordPastTheEnd) {
  if (!std::filesystem::exists(VESK_REAL_DATA "/main.dic")) GTEST_SKIP() << "no real data set";
  TempFolder dir;
  const std::string corpus = dir.Write("corpus.txt", "Он купил две новые книги и три больших стола. Их было пять");
  for (const char* name :
       {"numeral_noun", "genitive_chains", "direct_objects", "parts_of_speech", "agreement_phrases"}) {
    const ProcessResult r =
        RunVesk({"run", kExamples + "tasks/" + name + ".vsk", "--text", corpus, "--out", dir / name});
    EXPECT_EQ(r.status, 0) << name << "\n" << r.err;
    EXPECT_EQ(r.err, "") << name;
    if (std::string(name) == "numeral_noun") {
      EXPECT_EQ(r.out,
                "две книги: родительный ед. ч. (книга)\nтри стола: родительный ед. ч. (стол)\n"
                "Числительное + существительное: 2\n");
    }
  }
}

// The bundled example over a text whose last sentence has no full stop and
// ends in its predicate: the pair is found, and nothing past the last word
// is asked about (a position that names no word would stop the run).
TEST(Example, ATextNeedNotEndWithAFullStop) {
  if (!std::filesystem::exists(VESK_REAL_DATA "/main.dic")) GTEST_SKIP() << "no real data set";
  TempFolder dir;
  const std::string corpus = dir.Write("corpus.txt", "Мама мыла раму. Кошка спала");
  const ProcessResult r =
      RunVesk({"run", kExamples + "subject_predicate.vsk", "--text", corpus, "--out", dir.path().string()});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "1. Мама мыла раму. \n   подлежащее: Мама (ед. ч.), сказуемое: мыла\n"
            "2.  Кошка спала\n   подлежащее: Кошка (ед. ч.), сказуемое: спала\n"
            "Предложений: 2, пар подлежащее-сказуемое: 2\n");
  EXPECT_EQ(dir.Read("out"), "0 1 Мама \r\n1 2 мыла \r\n2 1 Кошка \r\n3 2 спала \r\n");
}

}  // namespace
}  // namespace vesk::testing
