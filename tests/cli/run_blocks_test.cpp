// vesk run over a corpus read in blocks that end at sentence ends: every
// output is the one of reading the corpus whole, byte for byte, whatever
// the block size, the encoding and the text.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/process.h"
#include "support/wide.h"
#include "workbench/encoding.h"

namespace vesk::testing {
namespace {

const std::string kExamples = VESK_SOURCE_DIR "/examples/";

// Every sentence, every word with its readings' answers, the groups.
constexpr const char* kWordsScript =
    "main()\nint n,w,g\nwhile(loadsent())\nn=n+1\nprint(n,'|',getsent(),'|')\nw=0\n"
    "while(place(w))\nprint(w,' ',getword(w),' ',check(\"морф падеж=именительный\",w))\n"
    "g=creategroup('сегмент')\naddtogroup(g,w)\nw=w+1\nendwhile()\noutveskax()\nendwhile()\nprint('всего ',n)\n";

class RunBlocks : public ::testing::Test {
 protected:
  // Runs SCRIPT over CORPUS read whole and in blocks of each size; every
  // output must be the same.
  void ExpectSameInBlocks(const std::string& script, const std::string& corpus, std::vector<std::string> extra,
                          std::vector<std::string> block_sizes = {"64", "1000"}) {
    const Outputs whole = Run(script, corpus, "0", extra);
    ASSERT_EQ(whole.result.timed_out, false);
    for (const std::string& size : block_sizes) {
      const Outputs blocks = Run(script, corpus, size, extra);
      const std::string what = script + " over " + corpus + " in blocks of " + size;
      EXPECT_EQ(blocks.result.status, whole.result.status) << what;
      EXPECT_EQ(blocks.result.out, whole.result.out) << what;
      EXPECT_EQ(blocks.result.err, whole.result.err) << what;
      for (size_t i = 0; i < whole.files.size(); ++i) EXPECT_EQ(blocks.files[i], whole.files[i]) << what << " " << i;
    }
  }

  std::string Write(const std::string& name, const std::string& bytes) { return dir_.Write(name, bytes); }

 private:
  struct Outputs {
    ProcessResult result;
    std::vector<std::string> files;  // log.txt, print.txt, out
  };

  Outputs Run(const std::string& script, const std::string& corpus, const std::string& block_size,
              const std::vector<std::string>& extra) {
    const std::string out = dir_ / ("out" + std::to_string(++runs_));
    std::filesystem::create_directories(out);
    std::vector<std::string> args = {"run",          script,  "--text", corpus,         "--data",
                                     VESK_REAL_DATA, "--out", out,      "--block-size", block_size};
    args.insert(args.end(), extra.begin(), extra.end());
    Outputs outputs{RunVesk(args), {}};
    for (const char* file : {"/log.txt", "/print.txt", "/out"})
      outputs.files.push_back(std::filesystem::exists(out + file) ? ReadFile(out + file) : "(none)");
    return outputs;
  }

  TempFolder dir_;
  int runs_ = 0;
};

TEST_F(RunBlocks, TheExamplesOverTheSampleReadAsAWhole) {
  const std::string sample = kExamples + "sample.txt";
  const std::string sample1251 = Write("sample1251.txt", workbench::Utf8ToCp1251(ReadFile(sample)));
  for (const char* script : {"subject_predicate.vsk", "agreement_groups.vsk", "prepositional_phrases.vsk",
                             "withdraw_by_context.vsk", "own_word_list.vsk"})
    for (const std::string& corpus : {sample, sample1251}) ExpectSameInBlocks(kExamples + script, corpus, {});
}

// Texts where a block boundary could change a token or a sentence: a
// sentence longer than a block, a text without a sentence end, boundaries
// inside a character of two or three bytes and inside CR LF, bytes that are
// no UTF-8, a byte-order mark, marks and punctuation around sentence ends.
TEST_F(RunBlocks, HardTextsReadAsAWhole) {
  const std::string words = Write("words.vsk", kWordsScript);
  std::string mixed = "\xEF\xBB\xBF";
  const char* pieces[] = {"Мама", "мыла", "Раму", " ", "  ",   ". ",   "! ",       ". . ", "?! ",
                          "(",    "«",    "»",    ")", "1",    "3.14", "т.е.",     "\r\n", "... ",
                          "X",    "y",    "—",    "ё", "\xFF", ".-",   " \r\n\r\n"};
  unsigned seed = 11;
  for (int i = 0; i < 2500; ++i) {
    seed = seed * 1103515245u + 12345u;
    mixed += pieces[(seed >> 16) % std::size(pieces)];
  }
  const std::string long_sentence = "Начало " + std::string(3000, 'a') + " конец. Второе предложение. Третье.";
  std::string unpunctuated;
  for (int i = 0; i < 400; ++i) unpunctuated += "слово другое\r\n";
  ExpectSameInBlocks(words, Write("mixed.txt", mixed), {});
  ExpectSameInBlocks(words, Write("mixed1251.txt", workbench::Utf8ToCp1251(mixed)), {"--encoding", "cp1251"});
  ExpectSameInBlocks(words, Write("long.txt", long_sentence), {}, {"16", "64"});
  // Long sentences cut into parts: the warnings come first, as for the whole text.
  ExpectSameInBlocks(words, Write("unpunctuated.txt", unpunctuated), {"--max-sentence", "7"}, {"64", "300"});
  std::string sentences;
  for (int i = 0; i < 60; ++i) sentences += "Мама мыла раму и пела песню про ёлку. ";
  ExpectSameInBlocks(words, Write("sentences.txt", sentences), {"--max-sentence", "5"}, {"64", "300"});
}

TEST_F(RunBlocks, TheRealCorpusReadsAsAWhole) {
  if (!std::filesystem::exists(VESK_REAL_CORPUS)) GTEST_SKIP() << "no real corpus at " VESK_REAL_CORPUS;
  ExpectSameInBlocks(kExamples + "subject_predicate.vsk", VESK_REAL_CORPUS, {"--progress"}, {"100000"});
}

// Several corpus files, each read in blocks by the worker that runs it.
TEST_F(RunBlocks, CorpusFilesOfAListReadAsAWhole) {
  const std::string sample = kExamples + "sample.txt";
  const std::string second = Write("second.txt", "Мама мыла раму. Папа спит.\r\nКот ушёл.");
  ExpectSameInBlocks(kExamples + "subject_predicate.vsk", sample, {"--text", second, "--jobs", "2"});
}

// The shards of one corpus (--jobs N) larger than a block are byte ranges
// of the file, read in blocks, and read as the shards of the text read
// whole: a sentence longer than a block, shards that begin inside a
// character of two bytes or a CR LF (the cut is moved to a sentence start),
// more shards than sentences, long sentences read in parts.
TEST_F(RunBlocks, ShardsOfOneCorpusReadAsAWhole) {
  const std::string words = Write("words.vsk", kWordsScript);
  std::string sentences;
  for (int i = 0; i < 60; ++i)
    sentences += i % 7 == 3 ? "Ёж " + std::string(200, 'a') + " ушёл.\r\n" : "Мама мыла раму. ";
  const std::string corpus = Write("shards.txt", sentences);
  for (const char* jobs : {"2", "3", "7"}) ExpectSameInBlocks(words, corpus, {"--jobs", jobs}, {"16", "64", "300"});
  ExpectSameInBlocks(words, Write("few.txt", "Один. Два.\r\nТри."), {"--jobs", "5"}, {"4"});
  ExpectSameInBlocks(words, corpus, {"--jobs", "4", "--max-sentence", "3"}, {"64"});
  ExpectSameInBlocks(words, Write("shards1251.txt", workbench::Utf8ToCp1251(sentences)),
                     {"--jobs", "4", "--encoding", "cp1251"}, {"64"});
  // Read a piece at a time before it is cut: the warnings about its bytes
  // (no UTF-8, a UTF-16 file converted) are those of reading it whole.
  ExpectSameInBlocks(words, Write("invalid.txt", "\xEF\xBB\xBF" + sentences + "\xFF\xFE. Ещё одно."), {"--jobs", "3"},
                     {"64"});
  ExpectSameInBlocks(words, Write("wide.txt", InWideForm(sentences, 2, true)), {"--jobs", "3"}, {"64"});
}

// A UTF-16 or UTF-32 corpus (known by its byte-order mark) is read
// converted: in blocks as whole, on several threads, and as its UTF-8 text
// reads, with one warning that says so.
TEST_F(RunBlocks, AWideCorpusReadsAsItsUtf8) {
  const std::string sample = ReadFile(kExamples + "sample.txt");
  const std::string utf8 = Write("utf8.txt", sample);
  ExpectSameInBlocks(Write("words.vsk", kWordsScript), Write("wide.txt", InWideForm(sample, 2, true)), {});
  // The outputs of one run over `corpus` into a fresh folder.
  int runs = 0;
  auto run = [&](const std::string& corpus, const std::vector<std::string>& extra) {
    const std::string out = fs::path(utf8).parent_path() / ("converted" + std::to_string(++runs));
    fs::create_directories(out);
    std::vector<std::string> args = {
        "run", kExamples + "subject_predicate.vsk", "--text", corpus, "--data", VESK_REAL_DATA, "--out", out};
    args.insert(args.end(), extra.begin(), extra.end());
    ProcessResult r = RunVesk(args);
    for (const char* file : {"/log.txt", "/print.txt", "/out"})
      r.out += std::string("\n--") + file + "\n" + ReadFile(out + file);
    return r;
  };
  struct Form {
    const char* name;
    int unit;
    bool little;
  };
  for (const Form& form : {Form{"UTF-16 LE", 2, true}, Form{"UTF-32 BE", 4, false}}) {
    const std::string wide = Write(std::string(form.name) + ".txt", InWideForm(sample, form.unit, form.little));
    for (const std::vector<std::string>& extra : {std::vector<std::string>{}, {"--jobs", "2"}}) {
      const ProcessResult expected = run(utf8, extra), converted = run(wide, extra);
      EXPECT_EQ(converted.status, 0) << converted.err;
      EXPECT_EQ(converted.out, expected.out) << form.name;
      EXPECT_EQ(converted.err, "vesk: warning: the corpus '" + wide + "' is " + form.name +
                                   " (it begins with that byte-order mark); it is read converted to UTF-8\n");
    }
  }
}

TEST_F(RunBlocks, WrongBlockSizesAreUsageErrors) {
  for (const char* size : {"x", "-1", ""}) {
    const ProcessResult r = RunVesk({"run", kExamples + "subject_predicate.vsk", "--block-size", size});
    EXPECT_EQ(r.status, 64) << size;
  }
}

}  // namespace
}  // namespace vesk::testing
