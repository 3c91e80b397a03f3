// A run over shards (RunRequest::jobs > 1): the workers spool print.txt and
// out already in the output files' form and the join copies them, so the
// files and the printed lines handed to the front end are those of a run
// of one job, in UTF-8 and in code page 1251 alike, whatever the number of
// shards (more shards than sentences included), whether the text is cut or
// the file in byte ranges.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/files.h"
#include "workbench/encoding.h"
#include "workbench/run.h"
#include "workbench/script_input.h"
#include "workbench/shards.h"

namespace vesk::testing {
namespace {

// A group and a line per sentence, and a long line (past a block of the
// spool) after the fourth sentence.
constexpr const char* kScript =
    "main()\nint n\nint g\nint k\nstring s\nwhile(loadsent())\nn=n+1\ns=getsent()\n"
    "g=creategroup('подлежащее')\naddtogroup(g,0)\noutveskax()\nprint(s)\n"
    "if1(s==' Книга была новой? ')\nwhile(k<13)\ns=s+s\nk=k+1\nendwhile()\nprint(s)\nendif()\nendwhile()\n";

constexpr const char* kCorpus =
    "Мама мыла раму. Рама была чистой. Папа читал книгу! Книга была новой? Дети играли. "
    "Солнце светило. Ветер дул.\n";

struct Outputs {
  workbench::RunResult result;
  std::vector<std::string> delivered;
  std::vector<std::string> told;  // the warnings, as the front end was told them
  std::string out, printed;
};

class ShardedRun : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::copy(VESK_SOURCE_DIR "/tests/analysis/fixtures/data", dir_.path() / "data", fs::copy_options::recursive);
  }

  // block_size 0: the corpus read whole and its text cut; else a corpus
  // larger than a block is cut into byte ranges of the file.
  Outputs Run(const std::string& corpus, int jobs, int max_sentence = 0, size_t block_size = 0) {
    const std::string name = "out" + std::to_string(++runs_);
    workbench::RunRequest request;
    request.script = workbench::PrepareScript(kScript, workbench::Encoding::kUtf8);
    request.corpus_path = dir_.Write(name + ".txt", corpus);
    request.data_dir = dir_ / "data/";
    request.out_dir = dir_ / (name + "/");
    request.jobs = jobs;
    request.max_sentence_tokens = max_sentence;
    request.block_size = block_size;
    Outputs outputs;
    workbench::RunEvents events;
    events.warning = [&outputs](const std::string& utf8) { outputs.told.push_back(utf8); };
    events.printed = [&outputs](std::string_view line) {
      outputs.delivered.emplace_back(line);
      return true;
    };
    workbench::RunControl control;
    outputs.result = workbench::RunScript(request, nullptr, control, events);
    outputs.out = dir_.Read(name + "/out");
    outputs.printed = dir_.Read(name + "/print.txt");
    return outputs;
  }

  TempFolder dir_;
  int runs_ = 0;
};

TEST_F(ShardedRun, TheJoinedFilesAreThoseOfOneJobInEitherEncoding) {
  struct Case {
    const char* what;
    std::string corpus;
    std::string line_start;  // the first printed line in print.txt
  };
  const Case cases[] = {
      {"UTF-8", kCorpus, "Мама мыла раму."},
      {"code page 1251", workbench::Utf8ToCp1251(kCorpus), workbench::Utf8ToCp1251("Мама мыла раму.")},
  };
  for (const Case& c : cases) {
    const Outputs one = Run(c.corpus, 1);
    ASSERT_EQ(one.result.outcome, workbench::RunOutcome::kFinished) << c.what << one.result.cause;
    ASSERT_EQ(one.printed.find(c.line_start), 0u) << c.what;
    ASSERT_GT(one.printed.size(), size_t{70000}) << c.what;
    ASSERT_NE(one.out, "") << c.what;
    for (const auto& [jobs, block_size] : {std::pair{2, 0}, {3, 0}, {5, 0}, {12, 0}, {2, 16}, {3, 64}, {12, 40}}) {
      const Outputs many = Run(c.corpus, jobs, 0, static_cast<size_t>(block_size));
      EXPECT_EQ(many.result.outcome, workbench::RunOutcome::kFinished) << c.what << jobs << many.result.cause;
      // (Compared whole, shown only by size: the long line is long.)
      EXPECT_TRUE(many.printed == one.printed) << c.what << ", " << jobs << " jobs: " << many.printed.size();
      // A run of one job numbers its groups on from the process's counter.
      EXPECT_EQ(workbench::RaiseGroupNumbers(many.out, std::stoll(one.out)), one.out) << c.what << ", " << jobs;
      EXPECT_TRUE(many.delivered == one.delivered) << c.what << ", " << jobs << " jobs: " << many.delivered.size();
    }
  }
}

// Each shard finds its long sentences on its own worker; the front end is
// told them in corpus order, the first five of the corpus and how many more,
// as a run of one job tells them.
TEST_F(ShardedRun, LongSentencesAreToldInCorpusOrderAndOnce) {
  for (const int long_ones : {4, 8}) {
    std::string corpus;
    for (int i = 0; i < long_ones; ++i)
      corpus += "Мама мыла раму. Папа читал книгу и газету и журнал и письма вчера вечером дома! Дети играли. ";
    const Outputs one = Run(corpus, 1, 8);
    ASSERT_EQ(one.told.size(), long_ones > 5 ? 6u : 4u);
    EXPECT_EQ(one.told[3].find("sentence 11 of the corpus has"), 0u) << one.told[3];
    if (long_ones > 5) {
      EXPECT_EQ(one.told.back(), "3 more sentences are read in parts");
    }
    for (const auto& [jobs, block_size] : {std::pair{2, 0}, {4, 0}, {12, 0}, {2, 64}, {4, 100}, {12, 30}}) {
      const Outputs many = Run(corpus, jobs, 8, static_cast<size_t>(block_size));
      // A shard that begins with a long sentence counts its tokens as the
      // whole corpus does (not the spaces before it as one more), and cuts
      // it into the same parts.
      const std::string what = std::to_string(long_ones) + ", " + std::to_string(jobs) + " jobs, blocks of " +
                               std::to_string(block_size);
      EXPECT_EQ(many.told, one.told) << what;
      EXPECT_EQ(many.told, many.result.warnings) << what;
      EXPECT_EQ(many.delivered, one.delivered) << what;
    }
  }
}

}  // namespace
}  // namespace vesk::testing
