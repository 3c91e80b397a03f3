// A corpus that changes while it is read: cut short, grown or written over
// in place, in the survey, in blocks or read whole. The run is an error
// naming the corpus, never a normal end over a part of it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "workbench/corpus_stream.h"
#include "workbench/run.h"
#include "support/files.h"

namespace vesk::workbench {
namespace {

using vesk::testing::TempFolder;
using vesk::testing::WriteFile;
namespace fs = std::filesystem;

constexpr size_t kPiece = 16;

std::string Sentences(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += "Мама мыла раму. ";
  return text;
}

// Reads the stream to its end; its error then.
std::string ReadOn(CorpusStream& stream) {
  std::string text;
  while (stream.Next(text)) {
  }
  return stream.Error();
}

TEST(CorpusChange, AStreamSeesTheFileChangeUnderIt) {
  struct Case {
    const char* what;
    void (*change)(const std::string& path);
    const char* error;  // part of the reason; "" for none
  };
  const Case cases[] = {
      {"untouched", [](const std::string&) {}, ""},
      {"cut short", [](const std::string& path) { ASSERT_EQ(::truncate(path.c_str(), 40), 0); }, "shrank"},
      {"grown", [](const std::string& path) { std::ofstream(path, std::ios::app) << "Еще. "; }, "grew"},
      {"written over in place",
       [](const std::string& path) {
         ::usleep(20000);  // a time of change of its own
         std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
         file.seekp(200);
         file << "ПАПА";
       },
       "changed"},
  };
  for (const Case& c : cases) {
    TempFolder dir;
    const std::string path = dir / "corpus.txt";
    WriteFile(path, Sentences(20));
    std::unique_ptr<CorpusStream> stream = CorpusStream::Open(path, Encoding::kAuto, kPiece);
    ASSERT_TRUE(stream) << c.what;
    std::string text;
    ASSERT_TRUE(stream->Next(text)) << c.what;
    c.change(path);
    const std::string error = ReadOn(*stream);
    if (*c.error == '\0') {
      EXPECT_EQ(error, "") << c.what;
      EXPECT_TRUE(stream->Rewind());
      EXPECT_EQ(ReadOn(*stream), "");  // a second pass over the same file
    } else {
      EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
      EXPECT_FALSE(stream->Rewind()) << "a changed file stays failed: " << c.what;
    }
  }
}

TEST(CorpusChange, AWholeReadTellsWhatWentWrong) {
  TempFolder dir;
  const std::string path = dir.Write("corpus.txt", Sentences(3));
  CorpusBytes read = ReadCorpusFile(path);
  EXPECT_TRUE(read.opened);
  EXPECT_EQ(read.error, "");
  EXPECT_EQ(read.bytes, Sentences(3));
  for (const std::string& wrong : {dir / "gone.txt", dir.path().string()}) {
    read = ReadCorpusFile(wrong);
    EXPECT_FALSE(read.opened) << wrong;
    EXPECT_NE(read.error, "") << wrong;
  }
  read = ReadCorpusFile("/dev/null");  // an empty corpus on purpose
  EXPECT_TRUE(read.opened);
  EXPECT_EQ(read.error, "");
}

// The corpus cut short after the script's first sentence, read in blocks:
// an error naming it, nothing printed, and the progress never at its end.
TEST(CorpusChange, ARunOverACorpusCutShortFails) {
  TempFolder dir;
  fs::create_directories(dir.path() / "data");
  const std::string corpus = dir.Write("corpus.txt", Sentences(300));
  RunRequest request;
  request.script = PrepareScript("main()\nint n\nwhile(loadsent())\nn=n+1\nendwhile()\nprint(n)\n", Encoding::kAuto);
  request.corpus_path = corpus;
  request.data_dir = dir / "data/";
  request.out_dir = dir / "out/";
  request.block_size = 256;
  RunEvents events;
  int last_loaded = 0, last_total = 0;
  events.progress = [&](int loaded, int total) {
    if (last_loaded == 0) ::truncate(corpus.c_str(), 1000);
    last_loaded = loaded;
    last_total = total;
  };
  RunControl control;
  const RunResult r = RunScript(request, nullptr, control, events);
  EXPECT_EQ(r.outcome, RunOutcome::kInputError);
  EXPECT_EQ(r.failed_path, corpus);
  EXPECT_NE(r.cause.find("shrank while it was read"), std::string::npos) << r.cause;
  EXPECT_TRUE(r.printed.empty());
  EXPECT_EQ(last_total, 300);
  EXPECT_LT(last_loaded, last_total);
}

}  // namespace
}  // namespace vesk::workbench
