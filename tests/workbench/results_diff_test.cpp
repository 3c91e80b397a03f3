// What changed between two results of the same text: the words whose
// readings or groups differ, sentence by sentence, and the totals; the
// sentences one file lacks, and tokens that differ.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "workbench/results_diff.h"

namespace vesk::testing {
namespace {

using workbench::DiffSentence;
using workbench::DiffTotals;

// Builds one sentence in CoNLL-U form: two comment lines, the token rows, then the empty line that
// ends it. Rows are passed without a newline. The sent_id is 1 in every sentence, so in a text
// joined from several of them the ids do not tell the sentences apart.
std::string Sentence(const std::string& text, const std::vector<std::string>& rows) {
  std::string s = "# sent_id = 1\n# text = " + text + "\n";
  for (const std::string& row : rows) s += row + "\n";
  return s + "\n";
}

// Three sentences, the middle one absent from kNew, so the comparison has to get past a gap before
// "Он спит." meets its equal. Several readings of one word are joined by ';', as on мыла.
const std::string kOld =
    Sentence("Мама мыла раму.", {"1\tМама\tмама\tNOUN\t_\t_\t2\tdep\t_\tReadings=мама/NOUN/Case=Nom",
                                 "2\tмыла\tмыть\tVERB\t_\t_\t0\troot\t_\tReadings=мыть/VERB/_;мыло/NOUN/Case=Gen",
                                 "3\tраму\tрама\tNOUN\t_\t_\t2\tdep\t_\tReadings=рама/NOUN/Case=Acc",
                                 "4\t.\t.\tPUNCT\t_\t_\t2\tpunct\t_\t_"}) +
    Sentence("Тихо.",
             {"1\tТихо\tтихо\tADV\t_\t_\t0\troot\t_\tReadings=тихо/ADV/_", "2\t.\t.\tPUNCT\t_\t_\t1\tpunct\t_\t_"}) +
    Sentence("Он спит.",
             {"1\tОн\tон\tPRON\t_\t_\t2\tdep\t_\tReadings=он/PRON/_",
              "2\tспит\tспать\tVERB\t_\t_\t0\troot\t_\tReadings=спать/VERB/_", "3\t.\t.\tPUNCT\t_\t_\t2\tpunct\t_\t_"});

// The new rules withdrew мыло and made Мама the subject; Тихо. is gone, and
// a new sentence came.
const std::string kNew =
    Sentence("Мама мыла раму.", {"1\tМама\tмама\tNOUN\t_\t_\t2\tподлежащее\t_\tReadings=мама/NOUN/Case=Nom",
                                 "2\tмыла\tмыть\tVERB\t_\t_\t0\troot\t_\tGroup=1:сказуемое|Readings=мыть/VERB/_",
                                 "3\tраму\tрама\tNOUN\t_\t_\t2\tdep\t_\tReadings=рама/NOUN/Case=Acc",
                                 "4\t.\t.\tPUNCT\t_\t_\t2\tpunct\t_\t_"}) +
    Sentence("Он спит.", {"1\tОн\tон\tPRON\t_\t_\t2\tdep\t_\tReadings=он/PRON/_",
                          "2\tспит\tспать\tVERB\t_\t_\t0\troot\t_\tReadings=спать/VERB/_",
                          "3\t.\t.\tPUNCT\t_\t_\t2\tpunct\t_\t_"}) +
    Sentence("Ура.",
             {"1\tУра\tура\tINTJ\t_\t_\t0\troot\t_\tReadings=ура/INTJ/_", "2\t.\t.\tPUNCT\t_\t_\t1\tpunct\t_\t_"});

TEST(ResultsDiff, TheWordsThatChangedAndTheTotals) {
  std::istringstream old_in(kOld), new_in(kNew);
  DiffTotals totals;
  std::vector<DiffSentence> changed;
  // The callback gets a reference, so each sentence is copied to be looked at after the call. An
  // empty result means success; otherwise it carries the cause.
  const auto failure = workbench::DiffResults(old_in, "old", new_in, "new", totals,
                                              [&](const DiffSentence& s) { changed.push_back(s); });
  ASSERT_FALSE(failure) << failure->cause;
  ASSERT_EQ(changed.size(), 1u);
  const DiffSentence& s = changed[0];
  EXPECT_EQ(s.text, "Мама мыла раму.");
  ASSERT_EQ(s.words.size(), 2u);
  EXPECT_EQ(s.words[0].form, "Мама");
  // Мама keeps head 2 and its only reading; just the relation differs, so the groups flag stands
  // alone.
  EXPECT_TRUE(s.words[0].groups && !s.words[0].readings);
  EXPECT_EQ(s.words[0].old_groups, "2 dep");
  EXPECT_EQ(s.words[0].new_groups, "2 подлежащее");
  EXPECT_TRUE(s.words[1].groups && s.words[1].readings);
  // The groups text is the head and the relation; a Group= item in MISC adds ", in" and the type
  // without its number, so 1:сказуемое gives "in сказуемое".
  EXPECT_EQ(s.words[1].new_groups, "0 root, in сказуемое");
  EXPECT_EQ(s.words[1].old_readings, "мыть/VERB/_;мыло/NOUN/Case=Gen");
  EXPECT_EQ(s.words[1].new_readings, "мыть/VERB/_");
  // The first and last sentences of kOld have partners, hence two compared. The kinds overlap: the
  // one differing sentence counts under both readings and groups, and мыла, changed in both, is
  // one word of the two.
  EXPECT_EQ(totals.compared, 2);
  EXPECT_EQ(totals.differ, 1);
  EXPECT_EQ(totals.in_readings, 1);
  EXPECT_EQ(totals.in_groups, 1);
  EXPECT_EQ(totals.words, 2);
  EXPECT_EQ(totals.only_old, 1);
  EXPECT_EQ(totals.only_new, 1);
  EXPECT_EQ(workbench::DiffSentenceText(s),
            "sentence 1: Мама мыла раму.\n"
            "  1 Мама: groups 2 dep -> 2 подлежащее\n"
            "  2 мыла: readings мыть/VERB/_;мыло/NOUN/Case=Gen -> мыть/VERB/_\n"
            "  2 мыла: groups 0 root -> 0 root, in сказуемое\n");
  EXPECT_EQ(workbench::DiffTotalsText(totals, "old", "new"),
            "Sentences: 2 compared, 1 differ (1 in readings, 1 in groups, 0 in tokens); 2 words changed; "
            "1 only in old, 1 only in new\n");
  EXPECT_EQ(workbench::DiffTotalsJson(totals),
            "{\"totals\":{\"compared\":2,\"differ\":1,\"in_readings\":1,\"in_groups\":1,\"in_tokens\":0,\"words\":2,"
            "\"only_old\":1,\"only_new\":1}}\n");
  // Only the beginning is compared. It reaches the brace that closes Мама, which shows that a word
  // with unchanged readings gets no readings keys.
  EXPECT_TRUE(workbench::DiffSentenceJson(s).starts_with(
      "{\"sent_id\":\"1\",\"old_line\":1,\"new_line\":1,\"text\":\"Мама мыла раму.\",\"words\":[{\"token\":1,"
      "\"form\":\"Мама\",\"old_groups\":\"2 dep\",\"new_groups\":\"2 подлежащее\"}"))
      << workbench::DiffSentenceJson(s);
}

TEST(ResultsDiff, SameFilesDifferNowhereOtherTokensAreTold) {
  {
    // Two streams over one string, since each stream keeps its own reading position.
    std::istringstream a(kOld), b(kOld);
    DiffTotals totals;
    int told = 0;
    ASSERT_FALSE(workbench::DiffResults(a, "a", b, "b", totals, [&](const DiffSentence&) { ++told; }));
    EXPECT_EQ(told, 0);
    EXPECT_EQ(totals.compared, 3);
    EXPECT_EQ(totals.differ, 0);
  }
  // The text equals that of the first sentence in kOld, so the two are paired, but the full stop
  // is part of the third token here: three rows against four. Relations and readings differ as
  // well, yet the reason given is the first unequal form, at token 3.
  std::istringstream a(kOld),
      b(Sentence("Мама мыла раму.", {"1\tМама\t_\tX\t_\t_\t0\troot\t_\t_", "2\tмыла\t_\tX\t_\t_\t1\tdep\t_\t_",
                                     "3\tраму.\t_\tX\t_\t_\t1\tdep\t_\t_"}));
  DiffTotals totals;
  std::vector<DiffSentence> changed;
  ASSERT_FALSE(workbench::DiffResults(a, "a", b, "b", totals, [&](const DiffSentence& s) { changed.push_back(s); }));
  ASSERT_EQ(changed.size(), 1u);
  EXPECT_TRUE(changed[0].misaligned);
  EXPECT_EQ(changed[0].why, "token 3 is 'раму' in one, 'раму.' in the other");
  EXPECT_EQ(totals.misaligned, 1);
  // "Тихо." and "Он спит." have no partner; the misaligned sentence is not counted among them.
  EXPECT_EQ(totals.only_old, 2);
}

}  // namespace
}  // namespace vesk::testing
