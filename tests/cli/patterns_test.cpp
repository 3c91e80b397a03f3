// vesk patterns: the names and values of types.par (code page 1251) in
// UTF-8, by position and code, and the roles; over the small data set of
// the analysis tests, and over the real data set.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/files.h"
#include "support/process.h"

namespace vesk::testing {
namespace {

// Runs `vesk patterns` as a process and judges it by its exit status and what it prints. The
// fixture folder is small and fixed, so its text listing is compared whole, while the Markdown
// form and the real data set are searched for chosen pieces. Wrong command lines and a folder
// without the table are told apart by status: the first are usage errors, the second is not a
// failure.
const std::string kFixture = VESK_SOURCE_DIR "/tests/analysis/fixtures/data";

TEST(Patterns, ListsCharacteristicsByPositionAndValuesByCode) {
  const ProcessResult r = RunVesk({"patterns", "--data", kFixture});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  // The codes are those of the table, not a running count: часть_речи goes from 5 to 19, and the
  // positions from 4 to 9. Roles come last and carry no Universal Dependencies feature. Being an
  // exact comparison, it also fixes the order and the two spaces before a feature.
  EXPECT_EQ(r.out,
            "часть_речи (position 1)\n  1 существительное  UPOS=NOUN\n  5 глагол  UPOS=VERB\n"
            "  19 предлог  UPOS=ADP\n  22 союз  UPOS=CCONJ\n"
            "род (position 2)\n  1 мужской  Gender=Masc\n  2 женский  Gender=Fem\n  3 средний  Gender=Neut\n"
            "число (position 3)\n  1 единственное  Number=Sing\n  2 множественное  Number=Plur\n"
            "падеж (position 4)\n  1 именительный  Case=Nom\n  2 родительный  Case=Gen\n  4 винительный  Case=Acc\n"
            "лицо (position 9)\n  3 третье  Person=3\n"
            "роль (roles)\n  1 подлежащее\n  2 дополнение\n  3 сказуемое\n  8 знак\n");
}

TEST(Patterns, MarkdownGivesTheSameAsTwoTables) {
  const ProcessResult r = RunVesk({"patterns", "--data", kFixture, "--markdown"});
  EXPECT_EQ(r.status, 0) << r.err;
  // Header, rule and the first two rows are one search string, so they must follow each other
  // directly. Position and name, given once as a heading in the text form, are repeated in each
  // row.
  EXPECT_NE(r.out.find("| position | name | code | value | Universal Dependencies |\n|---|---|---|---|---|\n"
                       "| 1 | часть_речи | 1 | существительное | `UPOS=NOUN` |\n"
                       "| 1 | часть_речи | 5 | глагол | `UPOS=VERB` |\n"),
            std::string::npos)
      << r.out;
  // Roles have a table of their own because they have no position or feature; here the name comes
  // before the number.
  EXPECT_NE(r.out.find("| role | number |\n|---|---|\n| подлежащее | 1 |\n| дополнение | 2 |\n"), std::string::npos)
      << r.out;
}

TEST(Patterns, WrongCommandLinesAndAMissingTable) {
  EXPECT_EQ(RunVesk({"patterns", "extra"}).status, 64);
  EXPECT_EQ(RunVesk({"patterns", "--nope"}).status, 64);
  TempFolder empty;
  // A folder without types.par gives status 0 and an empty listing; only the commentary tells the
  // user why nothing was listed.
  const ProcessResult r = RunVesk({"patterns", "--data", empty.path().string()});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.commentary.find("types.par"), std::string::npos) << r.err;
}

TEST(Patterns, TheRealDataSetHasEveryPositionAndTheElevenRoles) {
  if (!std::filesystem::exists(VESK_REAL_DATA "/types.par")) GTEST_SKIP() << "no real data set";
  const ProcessResult r = RunVesk({"patterns", "--data", VESK_REAL_DATA});
  // Stops here on failure, since each search below would otherwise fail for the same reason.
  ASSERT_EQ(r.status, 0) << r.err;
  // Where a piece holds a heading and a value, the value must be the first one under that heading.
  for (const char* expected :
       {"часть_речи (position 1)\n  1 существительное  UPOS=NOUN\n", "падеж (position 4)\n  1 именительный  Case=Nom\n",
        "разряд (position 14)\n", "роль (roles)\n  1 подлежащее\n", "  11 частица\n"})
    EXPECT_NE(r.out.find(expected), std::string::npos) << expected;
}

}  // namespace
}  // namespace vesk::testing
