// vesk eval and vesk diff, driven through the built program: the table and
// JSON on standard output, a misaligned sentence warned about, and the exit
// statuses of what cannot be compared.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/files.h"
#include "support/process.h"

namespace vesk::testing {
namespace {

// Runs the built vesk on small CoNLL-U files and checks three things apart: the exit status, the
// report on standard output, and the warnings or errors on standard error. The eval tests compare
// two fixed files, results and gold, and then feed in broken files and wrong arguments. The diff
// test derives its new version from the same results file by changing one relation, so the
// expected totals follow from that single edit.
const std::string kResults = VESK_SOURCE_DIR "/tests/workbench/fixtures/eval/results.conllu";
const std::string kGold = VESK_SOURCE_DIR "/tests/workbench/fixtures/eval/gold.conllu";

TEST(EvalCommand, TableJsonAndExamples) {
  const ProcessResult table = RunVesk({"eval", kResults, kGold, "--show", "1"});
  EXPECT_EQ(table.status, 0) << table.err;
  // The fragment includes the column spacing, so a change of layout fails here too. 3 matches out
  // of 6 and 6 give 50.0% throughout.
  EXPECT_NE(table.out.find("  all, labelled         6      6        3      50.0%    50.0%   50.0%\n"),
            std::string::npos)
      << table.out;
  // --show 1 allows one example of a kind. Word 5 has the same relation on both sides and only its
  // head differs, 6 against 4, which is why it stands under wrong head.
  EXPECT_NE(table.out.find("Examples: wrong head\n  sentence 4: Большая собака тихо спит на диване.\n"
                           "    5 на: gold 6 обстоятельство, found 4 обстоятельство\n"),
            std::string::npos)
      << table.out;
  // A misaligned sentence is only a warning: the status above is still 0.
  EXPECT_NE(table.err.find("vesk: warning: " + kResults + ":8: the sentence is misaligned with the gold"),
            std::string::npos)
      << table.err;
  const ProcessResult json = RunVesk({"eval", kResults, kGold, "--format=json"});
  EXPECT_EQ(json.status, 0);
  // The counts cover the whole results file: 2 scored + 1 misaligned + 1 only in the results = 4
  // sentences, the number the diff test sees as compared.
  EXPECT_TRUE(json.out.starts_with("{\"sentences\":{\"scored\":2,\"misaligned\":1,\"only_results\":1,\"only_gold\":1}"))
      << json.out;
  // Without --show the list of examples is present but empty.
  EXPECT_NE(json.out.find("\"examples\":[]}\n"), std::string::npos);
}

TEST(EvalCommand, ExitStatusesOfWhatCannotBeCompared) {
  TempFolder dir;
  const std::string bad = dir.Write("bad.conllu", "# text = а\n1\tа\tа\n");
  const std::string empty = dir.Write("empty.conllu", "");
  // A sequence past U+10FFFF is no UTF-8, as any other stray byte.
  const std::string beyond = dir.Write("beyond.conllu", "# text = \xF4\x90\x80\x80\n");
  // The four bytes would encode U+110000, the first value past the limit. eval and diff must both
  // report it in these words.
  const std::string beyond_error = "vesk: " + beyond + ":1: error: not CoNLL-U: the text is not UTF-8\n";
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string err;
  };
  // The statuses follow sysexits: 64 for a wrong command line, 65 for a file whose content is
  // unusable, 66 for input that cannot be found or chosen. The folder given to diff holds the
  // three .conllu files written above, so no single one can be picked.
  const Case cases[] = {
      {{"eval", kResults, bad}, 65, "vesk: " + bad + ":2: error: not CoNLL-U: a token line has 10 fields"},
      {{"eval", kResults, beyond}, 65, beyond_error},
      {{"eval", empty, kGold}, 65, "vesk: " + empty + ": error: the file holds no sentence\n"},
      {{"eval", kResults, dir / "none.conllu"}, 66, "vesk: " + (dir / "none.conllu") + ": error: cannot be read"},
      {{"eval", kResults}, 64, "eval takes the results file and the gold file"},
      {{"eval", kResults, kGold, "--show", "x"}, 64, "--show takes a count"},
      {{"eval", kResults, kGold, "--relation", "nsubj"}, 64, "--relation takes GOLD=OURS"},
      {{"eval", kResults, kGold, "--format", "xml"}, 64, "--format is text or json"},
      {{"diff", kResults, bad}, 65, "vesk: " + bad + ":2: error: not CoNLL-U"},
      {{"diff", kResults, beyond}, 65, beyond_error},
      {{"diff", dir.path().string(), kGold}, 66, "more than one .conllu file"},
      {{"diff", kResults}, 64, "diff takes the old and the new results file"},
  };
  for (const Case& c : cases) {
    const ProcessResult r = RunVesk(c.args);
    EXPECT_EQ(r.status, c.status) << c.args[0] << ' ' << c.err;
    EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
    // A failed command must leave no partial report on standard output.
    EXPECT_EQ(r.out, "") << c.err;
  }
}

TEST(DiffCommand, ChangedWordsAndTotalsOfFilesOrFolders) {
  TempFolder dir;
  std::string changed = ReadFile(kResults);
  const std::string from = "3\tраму\tрама\tNOUN\t_\tAnimacy=Inan|Case=Acc|Gender=Fem|Number=Sing\t2\tподлежащее";
  // Guards the next step: replace at npos would throw instead of naming the fixture as the cause.
  ASSERT_NE(changed.find(from), std::string::npos);
  // Only the relation of word 3 changes; its head stays 2 and its features stay as they were. The
  // diff must therefore count one sentence under groups and none under readings or tokens.
  changed.replace(changed.find(from), from.size(),
                  "3\tраму\tрама\tNOUN\t_\tAnimacy=Inan|Case=Acc|Gender=Fem|Number=Sing\t2\tдополнение");
  dir.Write("old/results.conllu", ReadFile(kResults));
  dir.Write("new/results.conllu", changed);
  const ProcessResult r = RunVesk({"diff", dir / "old", dir / "new"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "sentence 1: Мама мыла раму.\n  3 раму: groups 2 подлежащее -> 2 дополнение\n"
            "Sentences: 4 compared, 1 differ (0 in readings, 1 in groups, 0 in tokens); 1 words changed; 0 only in " +
                (dir / "old/results.conllu") + ", 0 only in " + (dir / "new/results.conllu") + "\n");
  // Output folders without results: their out files, group by group.
  dir.Write("old2/out", "0 1 Лев \r\n1 2 подошел \r\n");
  // One group more than the old file. It is reported as "+ 1 он", without the leading index 2 of
  // its line.
  dir.Write("new2/out", "0 1 Лев \r\n1 2 подошел \r\n2 1 он \r\n");
  const ProcessResult groups = RunVesk({"diff", dir / "old2", dir / "new2"});
  EXPECT_EQ(groups.status, 0) << groups.err;
  EXPECT_EQ(groups.out,
            "+ 1 он\nGroups: 2 in both, 0 only in " + (dir / "old2/out") + ", 1 only in " + (dir / "new2/out") + "\n");
  // A folder with only an out file cannot be set against a results file, since the two sides must
  // be of one kind.
  const ProcessResult mixed = RunVesk({"diff", dir / "old2", kResults});
  EXPECT_EQ(mixed.status, 66);
  EXPECT_NE(mixed.err.find("no results file to compare with"), std::string::npos) << mixed.err;
  // A file compared with itself gives zero differences, yet all 4 sentences count as compared. The
  // format is given as two arguments here, and with an equals sign in the eval test.
  const ProcessResult json = RunVesk({"diff", kResults, kResults, "--format", "json"});
  EXPECT_EQ(json.status, 0);
  EXPECT_EQ(json.out,
            "{\"totals\":{\"compared\":4,\"differ\":0,\"in_readings\":0,\"in_groups\":0,\"in_tokens\":0,"
            "\"words\":0,\"only_old\":0,\"only_new\":0}}\n");
}

}  // namespace
}  // namespace vesk::testing
