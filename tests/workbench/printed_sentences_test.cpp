// Each printed line keeps the sentence the script had loaded when it printed
// it (from 1; 0 before the first and after the last), in a corpus read whole
// and in blocks, and through the print spool for any number of lines.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/files.h"
#include "workbench/print_spool.h"
#include "workbench/run.h"

namespace vesk::workbench {
namespace {

using vesk::testing::TempFolder;
namespace fs = std::filesystem;

TEST(PrintedSentences, EachLineWithTheSentenceLoaded) {
  struct Case {
    const char* name;
    int sentences;
    size_t block_size;  // 0: the default (the corpus read whole)
  };
  const Case cases[] = {{"whole", 3, 0}, {"in blocks", 40, 64}};
  for (const Case& c : cases) {
    TempFolder dir;
    fs::create_directories(dir.path() / "data");
    std::string text;
    for (int i = 0; i < c.sentences; ++i) text += "Мама мыла раму. ";
    RunRequest request;
    request.script = PrepareScript(
        "main()\nint n\nprint(n)\nwhile(loadsent())\nn=n+1\nprint(n)\nendwhile()\nprint(n)\n", Encoding::kAuto);
    request.corpus_path = dir.Write("corpus.txt", text);
    request.data_dir = dir / "data/";
    request.out_dir = dir / "out/";
    if (c.block_size) request.block_size = c.block_size;
    RunControl control;
    const RunResult r = RunScript(request, nullptr, control, {});
    ASSERT_EQ(r.outcome, RunOutcome::kFinished) << c.name << ": " << r.cause;
    std::vector<int> expected = {0};
    for (int i = 1; i <= c.sentences; ++i) expected.push_back(i);
    expected.push_back(0);
    EXPECT_EQ(r.printed_sentences, expected) << c.name;
    ASSERT_EQ(r.printed.size(), expected.size()) << c.name;
    EXPECT_EQ(r.printed.back(), std::to_string(c.sentences)) << c.name;
  }
}

// Lines across the spool's buffer come back with their numbers, the
// largest too; a line read without asking for its number is the same.
TEST(PrintedSentences, TheSpoolKeepsTheNumberOfEveryLine) {
  TempFolder dir;
  PrintSpool spool;
  ASSERT_FALSE(spool.Open(dir / ""));
  const int count = 20001;  // more than one buffer
  for (int i = 0; i < count; ++i)
    spool.Add(std::string(static_cast<size_t>(i % 7), 'x'), i == count - 1 ? 2147483647 : i);
  ASSERT_TRUE(spool.Rewind());
  std::string line;
  int32_t sentence = -1;
  for (int i = 0; i < count; ++i) {
    ASSERT_TRUE(i % 2 ? spool.Next(line) : spool.Next(line, &sentence)) << i;
    EXPECT_EQ(line.size(), static_cast<size_t>(i % 7)) << i;
    if (i % 2 == 0) {
      EXPECT_EQ(sentence, i == count - 1 ? 2147483647 : i);
    }
  }
  EXPECT_FALSE(spool.Next(line));
  EXPECT_FALSE(spool.Error());
}

// The lines between two marks are read back at their place while the spool
// goes on taking lines after them, a section past a buffer and one line
// longer than a buffer included; an empty section has no lines.
TEST(PrintedSentences, ASectionOfTheSpoolIsReadWhileItGrows) {
  TempFolder dir;
  PrintSpool spool;
  ASSERT_FALSE(spool.Open(dir / ""));
  auto line_of = [](int i) {
    return std::string(i == 5 ? 100000 : static_cast<size_t>(i % 11), static_cast<char>('a' + i % 26));
  };
  const uint64_t empty = spool.Mark();
  std::vector<uint64_t> marks = {empty};
  int next = 0;
  for (const int upto : {3, 9000, 9001}) {
    for (; next < upto; ++next) spool.Add(line_of(next));
    marks.push_back(spool.Mark());
  }
  spool.Add("after the marks");
  EXPECT_EQ(spool.Mark(), marks.back() + 12 + 15);
  SpoolSection none(spool, empty, empty);
  std::string line;
  EXPECT_FALSE(none.Next(line));
  const int firsts[] = {0, 3, 9000, 9001};
  for (size_t s = 0; s + 1 < marks.size(); ++s) {
    SpoolSection section(spool, marks[s], marks[s + 1]);
    for (int i = firsts[s]; i < firsts[s + 1]; ++i) {
      ASSERT_TRUE(section.Next(line)) << i;
      ASSERT_EQ(line, line_of(i)) << i;
    }
    EXPECT_FALSE(section.Next(line)) << s;
    EXPECT_FALSE(section.Error()) << s;
  }
  EXPECT_FALSE(spool.Error());
}

}  // namespace
}  // namespace vesk::workbench
