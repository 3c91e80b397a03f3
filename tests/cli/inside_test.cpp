// What vesk run shows of a run besides its output: the trace (--trace),
// compared whole for a small script over the fixture data set, limited by
// --trace-lines, and the profile's counts (--profile) for a script whose
// counts are known.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/process.h"
#include "support/script.h"

namespace vesk::testing {
namespace {

// Counts the loaded sentences and asks a pattern question and a withdrawal
// of the one sentence.
const std::vector<std::string> kScript = {
    "main()",
    "int i",
    "bool3 b",
    "while(loadsent())",
    "i=i+1",
    "b=check(\"морф падеж=именительный\",1)",
    "del(\"морф падеж=винительный\",3)",
    "endwhile()",
    "print(i,b)",
};

const char kTrace[] =
    R"TRACE({"event":"statement","line":1,"function":"main","kind":"call","code":"@main","callee":"main"}
{"event":"statement","line":2,"function":"main","kind":"declaration","code":"%i","assigned":{"name":"i","value":"0"}}
{"event":"statement","line":3,"function":"main","kind":"declaration","code":"%b","assigned":{"name":"b","value":"#0"}}
{"event":"statement","line":4,"function":"main","kind":"assignment","code":"%_1 @loadsent","assigned":{"name":"_1","value":"#2"}}
{"event":"builtin","line":4,"function":"main","name":"loadsent","args":[],"ok":true,"result":"#2","sentence":1,"text":"Мама мыла раму."}
{"event":"statement","line":4,"function":"main","kind":"call","code":"@while3 $_1","callee":"while3","condition":"#2","taken":true}
{"event":"statement","line":5,"function":"main","kind":"assignment","code":"%i %i + !1","assigned":{"name":"i","value":"1"}}
{"event":"statement","line":6,"function":"main","kind":"assignment","code":"%_1 !\"морф падеж=именительный\"","assigned":{"name":"_1","value":"\"морф падеж=именительный\""}}
{"event":"statement","line":6,"function":"main","kind":"assignment","code":"%_2 !1","assigned":{"name":"_2","value":"1"}}
{"event":"statement","line":6,"function":"main","kind":"assignment","code":"%b @check $_1 $_2","assigned":{"name":"b","value":"#1"}}
{"event":"builtin","line":6,"function":"main","name":"check","args":["\"морф падеж=именительный\"","1"],"ok":true,"result":"#1","question":"pattern \"морф падеж=именительный\"","words":[{"position":1,"text":"мыла","roles":[1,2,3],"answer":"#1","readings":[{"index":1,"lemma":"мыть","characteristics":{"часть_речи":"глагол","род":"женский","число":"единственное","p6":"2","p10":"1","p11":"2"},"active":true,"fits":false},{"index":2,"lemma":"мыло","characteristics":{"часть_речи":"существительное","род":"средний","число":"единственное","падеж":"родительный","p5":"2"},"active":true,"fits":false},{"index":3,"lemma":"мыло","characteristics":{"часть_речи":"существительное","род":"средний","число":"множественное","падеж":"именительный","p5":"2"},"active":true,"fits":true}]}]}
{"event":"statement","line":7,"function":"main","kind":"assignment","code":"%_1 !\"морф падеж=винительный\"","assigned":{"name":"_1","value":"\"морф падеж=винительный\""}}
{"event":"statement","line":7,"function":"main","kind":"assignment","code":"%_2 !3","assigned":{"name":"_2","value":"3"}}
{"event":"statement","line":7,"function":"main","kind":"call","code":"@del $_1 $_2","callee":"del"}
{"event":"builtin","line":7,"function":"main","name":"del","args":["\"морф падеж=винительный\"","3"],"ok":true,"result":"","question":"pattern \"морф падеж=винительный\"","words":[{"position":3,"text":".","roles":[8],"readings":[]}]}
{"event":"statement","line":8,"function":"main","kind":"call","code":"@endwhile","callee":"endwhile","jump":4}
{"event":"statement","line":4,"function":"main","kind":"assignment","code":"%_1 @loadsent","assigned":{"name":"_1","value":"#0"}}
{"event":"builtin","line":4,"function":"main","name":"loadsent","args":[],"ok":true,"result":"#0"}
{"event":"statement","line":4,"function":"main","kind":"call","code":"@while $_1","callee":"while","condition":"#0","taken":false,"jump":9}
{"event":"statement","line":9,"function":"main","kind":"assignment","code":"%_1 %i","assigned":{"name":"_1","value":"1"}}
{"event":"statement","line":9,"function":"main","kind":"assignment","code":"%_2 %b","assigned":{"name":"_2","value":"#1"}}
{"event":"statement","line":9,"function":"main","kind":"call","code":"@print $_1 $_2","callee":"print"}
{"event":"end","outcome":"finished"}
)TRACE";

// Each test gets its own object of this class and so its own folder, holding the data, script,
// corpus, output and trace of its runs.
class Inside : public ::testing::Test {
 protected:
  void SetUp() override {
    // Without the recursive option, the files in subfolders of the data set would not be copied.
    fs::copy(VESK_SOURCE_DIR "/tests/analysis/fixtures/data", dir_.path() / "data", fs::copy_options::recursive);
  }
  // Runs kScript over a corpus of one sentence, so the loop body is run once and loadsent is
  // called twice. The script and the corpus are written again on each call, and Write gives the
  // path that goes into the arguments.
  ProcessResult Run(std::vector<std::string> more) {
    std::vector<std::string> args = {"run",    dir_.Write("s.vsk", Script(kScript)),
                                     "--text", dir_.Write("c.txt", "Мама мыла раму."),
                                     "--data", dir_ / "data",
                                     "--out",  dir_ / "out"};
    // The test's own options come after the fixed ones.
    args.insert(args.end(), more.begin(), more.end());
    return RunVesk(args);
  }
  TempFolder dir_;
};

TEST_F(Inside, TraceOfASmallRunWhole) {
  const ProcessResult r = Run({"--trace", dir_ / "t.jsonl"});
  ASSERT_EQ(r.status, 0) << r.err;
  // print puts its arguments together with nothing between them: i is 1 and b is #1, hence 1#1.
  EXPECT_EQ(r.out, "1#1\n");  // the run itself is as without the trace
  EXPECT_EQ(ReadFile(dir_ / "t.jsonl"), kTrace);
}

TEST_F(Inside, TraceLimitedToLines) {
  // A trace sent to "-" arrives on stderr, which is compared whole below, so no other message may
  // appear there.
  const ProcessResult r = Run({"--trace", "-", "--trace-lines", "7-7"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::string expected;
  std::istringstream all(kTrace);
  for (std::string line; std::getline(all, line);)
    if (line.find("\"line\":7,") != std::string::npos || line.find("\"event\":\"end\"") != std::string::npos)
      expected += line + "\n";
  EXPECT_EQ(r.err, expected);
}

// vesk trace shows a trace readably and refuses a line that is no trace
// event (status 65), also one that nests deeper than any event does: the
// JSON library would go down the machine's stack for each of its levels.
TEST_F(Inside, TraceViewShowsATraceAndRefusesWhatIsNone) {
  const std::string trace = dir_.Write("t.jsonl", kTrace);
  const ProcessResult shown = RunVesk({"trace", trace});
  EXPECT_EQ(shown.status, 0) << shown.err;
  EXPECT_NE(shown.out.find("loadsent() = #2  sentence 1: Мама мыла раму."), std::string::npos) << shown.out;
  EXPECT_NE(shown.out.find("end: finished"), std::string::npos) << shown.out;
  std::string deep;
  // Builds well-formed JSON, {"a":{"a": and so on down to 1, with as many closing braces as
  // opening ones; only its depth is wrong.
  for (int i = 0; i < 70000; ++i) deep += "{\"a\":";
  deep += "1" + std::string(70000, '}');
  struct Case {
    std::string line;
    std::string cause;
  };
  // The first two are balanced and fail by depth alone, one with objects and one with arrays. The
  // third breaks off, and the fourth is valid JSON but not an object. For these two the searched
  // text ends in a line end, so the message must stop there, without a reason in parentheses.
  const Case cases[] = {
      {deep, "is no trace event (it nests more than 64 levels deep)"},
      {"[" + std::string(70000, '[') + std::string(70001, ']'), "nests more than 64 levels deep"},
      {"{\"event\":\"statement\",", "is no trace event\n"},
      {"[1,2]", "is no trace event\n"},
  };
  for (const Case& c : cases) {
    const ProcessResult r = RunVesk({"trace", dir_.Write("bad.jsonl", std::string(kTrace) + c.line + "\n")});
    // Only the start of the error is shown on failure.
    EXPECT_EQ(r.status, 65) << r.err.substr(0, 200);
    EXPECT_NE(r.err.find("vesk: trace: line 24 of '"), std::string::npos) << r.err.substr(0, 200);
    EXPECT_NE(r.err.find(c.cause), std::string::npos) << r.err.substr(0, 200);
  }
  // Brackets inside strings are text, however many.
  const std::string brackets = "{\"event\":\"end\",\"outcome\":\"" + std::string(100, '{') + "\\\"[\"}\n";
  const ProcessResult text = RunVesk({"trace", dir_.Write("text.jsonl", brackets)});
  EXPECT_EQ(text.status, 0) << text.err;
  EXPECT_EQ(text.out, "end: " + std::string(100, '{') + "\"[\n");
}

// From the loadsent that loads the first sentence of the range to the one
// that finds no sentence more (the statements after it are past the range).
TEST_F(Inside, TraceLimitedToSentences) {
  const ProcessResult r = Run({"--trace", "-", "--trace-sentences", "1-1"});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string all = kTrace;
  // Only the second loadsent matches: the first has the result #2 and goes on with the sentence
  // and its text.
  const std::string last = "\"name\":\"loadsent\",\"args\":[],\"ok\":true,\"result\":\"#0\"}\n";
  // The range opens at the builtin event of loadsent, not at the statement event before it, so the
  // declarations and that first assignment are left out.
  const size_t from = all.find("{\"event\":\"builtin\",\"line\":4,");
  // find gives the start of the match; adding its length takes in the whole event and its line
  // end. The while that then leaves the loop is already outside.
  const size_t to = all.find(last) + last.size();
  EXPECT_EQ(r.err, all.substr(from, to - from) + "{\"event\":\"end\",\"outcome\":\"finished\"}\n");
}

// The profile's rows by line: runs, then calls and their answers (#2, #1,
// #0, other, failed).
std::map<int, std::array<long long, 6>> ProfileRows(const std::string& commentary) {
  std::map<int, std::array<long long, 6>> rows;
  std::istringstream in(commentary);
  for (std::string line; std::getline(in, line);) {
    // Takes off the prefix before reading the numbers. substr throws on a line shorter than the
    // prefix, so the commentary must hold no such line.
    std::istringstream fields(line.substr(std::string("vesk:").size()));
    int number;
    std::array<long long, 6> row{};
    double ms, share;
    char percent;
    // A line that does not start with a line number, runs, time, share and a percent sign, such as
    // the summary, is passed over.
    if (!(fields >> number >> row[0] >> ms >> share >> percent)) continue;
    long long calls;
    fields >> calls >> row[1] >> row[2] >> row[3] >> row[4] >> row[5];
    if (fields && calls == row[1] + row[2] + row[3] + row[4] + row[5]) rows[number] = row;
  }
  return rows;
}

TEST_F(Inside, ProfileCountsRunsAndAnswers) {
  const ProcessResult r = Run({"--profile"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.commentary.find("vesk: profile: 18 statements in "), std::string::npos) << r.commentary;
  const auto rows = ProfileRows(r.commentary);
  using Row = std::array<long long, 6>;
  // One row for each line of kScript, also for those not looked at below.
  EXPECT_EQ(rows.size(), 9u) << r.commentary;
  EXPECT_EQ(rows.at(4), (Row{2, 1, 0, 1, 0, 0}));  // loadsent: a sentence, then none
  EXPECT_EQ(rows.at(5), (Row{1, 0, 0, 0, 0, 0}));
  EXPECT_EQ(rows.at(6), (Row{1, 0, 1, 0, 0, 0}));  // check: #1
  EXPECT_EQ(rows.at(7), (Row{1, 0, 0, 0, 1, 0}));  // del gives no answer
  // print adds no call to its row, just as it has no builtin event in the trace.
  EXPECT_EQ(rows.at(9), (Row{1, 0, 0, 0, 0, 0}));
}

}  // namespace
}  // namespace vesk::testing
