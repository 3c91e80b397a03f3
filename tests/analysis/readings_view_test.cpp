// The readings view of one sentence over the fixture data set: as loaded it
// holds every reading the word-form analysis gives each word, in its order;
// after a script it shows what "del" withdrew and the groups built.
#include "analysis_fixture.h"
#include "morphology/morfology.h"
#include "morphology/type_table.h"
#include "support/files.h"
#include "workbench/readings.h"

namespace vesk::testing {
namespace {

// Each test gets its own two-sentence corpus and reaches it through request_: passed as it is,
// ReadSentence can give only the view as loaded; with a script added, RunToSentence can give the
// views before and after it. Readings are checked against a separate CMorfology over the same
// data, the script's effects by comparing the two views.
class ReadingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The type table belongs to the whole process, so one left by a test with another data
    // directory could name the characteristics here.
    ProcessTypeTable().UnloadTypes();
    // Sentences count from 0: "Мама мыла раму." is 1, and 2 is the first number past the end.
    corpus_ = folder_.Write("corpus.txt", "Папа спал. Мама мыла раму.");
    request_.corpus_path = corpus_;
    request_.data_dir = FixtureData();
  }
  workbench::RunRequest WithScript(const std::string& utf8) {
    workbench::RunRequest request = request_;
    request.script = workbench::PrepareScript(utf8, workbench::Encoding::kUtf8);
    return request;
  }
  TempFolder folder_;
  std::string corpus_;
  workbench::RunRequest request_;
};

TEST_F(ReadingsTest, AsLoadedEveryWordHasItsAnalysesInOrder) {
  const workbench::SentenceReadings readings = workbench::ReadSentence(request_, nullptr, 1, {});
  ASSERT_TRUE(readings.before);
  EXPECT_FALSE(readings.after);
  const SentenceView& view = *readings.before;
  EXPECT_EQ(view.sentence, 1);
  ASSERT_EQ(view.words.size(), 4u);  // Мама мыла раму .
  CMorfology morfology(FixtureData());
  int index = 0;
  for (const WordView& word : view.words) {
    morfology.m_Results.clear();
    morfology.AnalyseWord(word.text, 0, 2);
    // The full stop must have no readings, whatever the analyser returns. The ASSERT also keeps
    // m_Results[r] below in range.
    ASSERT_EQ(word.readings.size(), word.text == "." ? 0u : morfology.m_Results.size()) << Utf(word.text);
    for (size_t r = 0; r < word.readings.size(); ++r) {
      const ReadingView& reading = word.readings[r];
      // The index runs on through the sentence and does not restart at a word: if Мама has one
      // reading (0), the three of мыла are 1, 2 and 3.
      EXPECT_EQ(reading.index, index++);
      EXPECT_TRUE(reading.active);
      EXPECT_EQ(reading.lemma, morfology.m_Results[r].Lemma());
      for (int p = 0; p < 14; ++p) EXPECT_EQ(reading.reading.m_Gram[p], morfology.m_Results[r].m_Gram[p]);
    }
  }
  // мыла: the verb (мыть) and мыло, by the names of types.par.
  const WordView& myla = view.words[1];
  ASSERT_EQ(myla.readings.size(), 3u);
  std::string first;
  // One text checks names, values and order together, and that падеж and лицо, which this reading
  // lacks, are left out.
  for (const auto& [name, value] : myla.readings[0].characteristics) first += Utf(name) + "=" + Utf(value) + " ";
  EXPECT_EQ(Utf(myla.readings[0].lemma), "мыть");
  // Positions the fixture's types.par does not name show by number.
  EXPECT_EQ(first, "часть_речи=глагол род=женский число=единственное p6=2 p10=1 p11=2 ");
  EXPECT_EQ(myla.roles, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(Utf(view.role_names[3]), "сказуемое");
  // All fourteen characteristics by position, whatever the readings have.
  std::string names;
  for (const std::string& name : view.characteristic_names) names += Utf(name) + " ";
  EXPECT_EQ(names, "часть_речи род число падеж p5 p6 p7 p8 лицо p10 p11 p12 p13 p14 ");
}

// The script's loop also builds a group in sentence 0, so the single group found below shows that
// the view holds only those of the sentence asked for.
TEST_F(ReadingsTest, AfterTheScriptWithdrawnReadingsAndGroupsShow) {
  const workbench::SentenceReadings readings =
      workbench::RunToSentence(WithScript("main()\n"
                                          "int g\n"
                                          "while(loadsent())\n"
                                          "del(\"морф часть_речи=существительное\",1)\n"
                                          "g=creategroup('сказуемое')\n"
                                          "addtogroup(g,1)\n"
                                          "endwhile()\n"),
                               nullptr, 1, {});
  ASSERT_TRUE(readings.before && readings.after);
  EXPECT_EQ(readings.run.outcome, workbench::RunOutcome::kStopped);  // stopped once done with it
  const WordView& before = readings.before->words[1];
  const WordView& after = readings.after->words[1];
  // A withdrawn reading stays in the list with active false, so index r means the same reading in
  // both views.
  ASSERT_EQ(after.readings.size(), before.readings.size());
  for (size_t r = 0; r < after.readings.size(); ++r) {
    EXPECT_TRUE(before.readings[r].active);
    EXPECT_EQ(after.readings[r].active, Utf(after.readings[r].lemma) == "мыть") << r;
  }
  EXPECT_TRUE(readings.before->groups.empty());
  ASSERT_EQ(readings.after->groups.size(), 1u);
  // Group types have their own numbers: a сказуемое group is type 2, while the role сказуемое is
  // 3.
  EXPECT_EQ(readings.after->groups[0].m_Type, 2);
  EXPECT_EQ(readings.after->groups[0].m_Members, std::vector<int>{1});
}

TEST_F(ReadingsTest, NoSuchSentence) {
  EXPECT_FALSE(workbench::ReadSentence(request_, nullptr, 2, {}).before);
  // Sentence 5 never comes, so the script runs until loadsent finds no more and ends as kFinished.
  const workbench::SentenceReadings readings =
      workbench::RunToSentence(WithScript("main()\nwhile(loadsent())\nendwhile()\n"), nullptr, 5, {});
  EXPECT_FALSE(readings.before);
  EXPECT_EQ(readings.run.outcome, workbench::RunOutcome::kFinished);
}

}  // namespace
}  // namespace vesk::testing
