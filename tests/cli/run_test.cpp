// vesk run, driven through the built program: standard output and error,
// the files it appends and empties, the exit statuses, and Ctrl-C.
#include <signal.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/files.h"
#include "support/process.h"

namespace vesk::testing {
namespace {

// A fresh folder with data/ and out/ for one test.
class RunCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(dir_.path() / "data");
    fs::create_directories(dir_.path() / "out");
  }

  std::string Script(const std::string& text) { return dir_.Write("script.vsk", text); }

  // The arguments of `vesk run ARGS --data DIR/data --out DIR/out`.
  std::vector<std::string> RunArgs(std::vector<std::string> args) const {
    args.insert(args.begin(), "run");
    for (const char* option : {"--data", "--out"}) {
      args.push_back(option);
      args.push_back(dir_ / (option[2] == 'd' ? "data" : "out"));
    }
    return args;
  }
  ProcessResult Run(const std::vector<std::string>& args) { return RunVesk(RunArgs(args)); }

  // Warnings about the test's empty data folder are commentary; the tests
  // below look at the report lines unless they say otherwise.
  TempFolder dir_;
};

TEST_F(RunCommand, NormalEndPrintsAndAppendsThePrintFile) {
  const std::string script = Script("main()\nprint('мир')\nprint(1+2)\n");
  dir_.Write("data/print.txt", "old");
  ProcessResult first = Run({script});
  EXPECT_EQ(first.status, 0);
  EXPECT_EQ(first.out, "мир\n3\n");
  EXPECT_EQ(first.report, "");
  EXPECT_EQ(dir_.Read("data/print.txt"), "");
  Run({script});
  EXPECT_EQ(dir_.Read("out/print.txt"), "мир\r\n3\r\nмир\r\n3\r\n");
  const std::string listing =
      "2 @main \r\n1 %_1 !'\xD0\xBC\xD0\xB8\xD1\x80' \r\n2 @print $_1 \r\n"
      "1 %_1 !1 + !2 \r\n2 @print $_1 \r\n";
  EXPECT_EQ(dir_.Read("out/log.txt"), listing + listing);
}

TEST_F(RunCommand, OutputFilesInCp1251WhenAsked) {
  const std::string script = Script("main()\nprint('\xEC\xE8\xF0')\n");  // "мир" in code page 1251
  ProcessResult r = Run({script, "--encoding", "cp1251"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "мир\n");
  EXPECT_EQ(dir_.Read("out/print.txt"), "\xEC\xE8\xF0\r\n");
}

TEST_F(RunCommand, ErrorsReportTheirPassAndLine) {
  struct Case {
    const char* script;
    int status;
    const char* report;
    bool listing;  // log.txt written
  };
  const Case cases[] = {
      {"main()\nint x\nx = 5\n", 1, "ошибка в строке 2\nпроход №1\n", false},
      {"main()\nprint('a')\nendwhile()\n", 2, "ошибка в строке 2\nпроход №2\n", true},
      {"main()\nint x\nx=print(1)\n", 2, "ошибка в строке 2\nпроход №2\n", true},
  };
  for (const Case& c : cases) {
    fs::remove(dir_.path() / "out/log.txt");
    ProcessResult r = Run({Script(c.script)});
    EXPECT_EQ(r.status, c.status) << c.script;
    EXPECT_EQ(r.report, c.report) << c.script;
    EXPECT_EQ(r.out, "") << c.script;
    EXPECT_EQ(fs::exists(dir_.path() / "out/log.txt"), c.listing) << c.script;
    EXPECT_FALSE(fs::exists(dir_.path() / "out/print.txt")) << c.script;
  }
}

// The test's empty data folder adds warnings before the report; the cause
// line comes last.
TEST_F(RunCommand, TheCauseFollowsTheReport) {
  const std::string script = Script("main()\nint t[2]\nint i\ni=2\nprint(t[i])\n");
  ProcessResult r = Run({script});
  EXPECT_EQ(r.status, 2);
  const std::string report = "ошибка в строке 4\nпроход №2\n";
  const std::string cause = "vesk: " + script +
                            ":5: error: the index 2 is outside the array `t`, which has 2 elements (0 to 1)\n";
  ASSERT_GE(r.err.size(), report.size() + cause.size());
  EXPECT_EQ(r.err.substr(r.err.size() - report.size() - cause.size()), report + cause);
  ProcessResult load = Run({Script("main()\nprint (1)\n")});
  EXPECT_EQ(load.status, 1);
  EXPECT_EQ(load.report, "ошибка в строке 1\nпроход №1\n");
  const std::string load_cause = "vesk: " + script +
                                 ":2: error: no blank may stand between `print` and `(` "
                                 "(a word followed by a blank starts a declaration, and `print` is no type "
                                 "keyword)\n";
  ASSERT_GE(load.err.size(), load_cause.size());
  EXPECT_EQ(load.err.substr(load.err.size() - load_cause.size()), load_cause);
}

TEST_F(RunCommand, WarnsBeforeTheRunUnlessQuiet) {
  const std::string script = Script("main()\n@again:\nprint(1)\n");
  const std::string warning = "vesk: " + script + ":2: warning: the label `again` does not start with `m`";
  ProcessResult r = Run({script});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "1\n");
  EXPECT_NE(r.commentary.find(warning), std::string::npos) << r.commentary;
  ProcessResult quiet = Run({script, "--quiet"});
  EXPECT_EQ(quiet.out, "1\n");
  EXPECT_EQ(quiet.commentary.find(warning), std::string::npos) << quiet.commentary;
}

// A script the Run command cannot take whole runs nothing: no listing, no
// printed line.
TEST_F(RunCommand, RefusedScriptRunsNothing) {
  constexpr char kText[] = "main()\nprint(1)\nprint(2)\0\n";
  const std::string script = dir_.Write("nul.vsk", std::string(kText, sizeof kText - 1));
  const ProcessResult r = Run({script});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.report, "ошибка в строке 2\nпроход №1\n");
  EXPECT_NE(r.commentary.find("nul.vsk:3: error: the script holds a zero byte (line 3, column 9)"), std::string::npos)
      << r.commentary;
  EXPECT_FALSE(fs::exists(dir_.path() / "out/log.txt"));
}

TEST_F(RunCommand, WrongCommandLinesAndUnreadableScripts) {
  const std::string script = Script("main()\n");
  struct Case {
    std::vector<std::string> args;
    int status;
  };
  const Case cases[] = {
      {{}, 64},
      {{script, script}, 64},
      {{script, "--encoding", "latin1"}, 64},
      {{script, "--bogus"}, 64},
      {{script, "--user-dic", script, "--user-dic", script}, 64},  // one user dictionary
      {{script, "--progress", "--progress"}, 64},
      {{dir_ / "missing.vsk"}, 66},
      {{dir_.path().string()}, 66},
      {{script, "--progress"}, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(Run(c.args).status, c.status) << ::testing::PrintToString(c.args);
}

// A mistyped corpus is no silent empty run: an error naming it, before
// anything is written. An empty corpus on purpose is /dev/null.
TEST_F(RunCommand, MissingCorpusIsAnErrorNamingIt) {
  ProcessResult r = Run({Script("main()\nprint(1)\n"), "--text", dir_ / "nothing.txt"});
  EXPECT_EQ(r.status, 66);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.report, "");
  EXPECT_NE(r.commentary.find("nothing.txt: error: the corpus file cannot be read"), std::string::npos) << r.commentary;
  EXPECT_FALSE(fs::exists(dir_.path() / "out/log.txt"));
  r = Run({Script("main()\nprint(1)\n"), "--text", "/dev/null"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "1\n");
}

// The user dictionary of a run: its skipped lines are warnings naming the
// file and the line, and the rest is read.
TEST_F(RunCommand, UserDictionaryWarningsNameFileAndLine) {
  const std::string script = Script("main()\nloadsent()\nprint(getword(0))\n");
  for (const char* name : {"main.dic", "end.mdl", "types.chn"})
    fs::copy_file(VESK_SOURCE_DIR "/tests/morphology/fixtures/stol/" + std::string(name), dir_.path() / "data" / name);
  const std::string user = dir_.Write("mine.dic", "бла бла\nслон like стол\n");
  const std::string corpus = dir_.Write("corpus.txt", "Слону.");
  const ProcessResult r = Run({script, "--text", corpus, "--user-dic", user});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "Слону\n");  // a word of the user dictionary
  EXPECT_NE(r.commentary.find("vesk: warning: " + user +
                              ":1: expected 'WORD like KNOWN-WORD' or 'WORD = STEM MODEL TYPE'; the line is skipped\n"),
            std::string::npos)
      << r.commentary;
}

// loadlist finds a list in lists/ beside the script, or in the folder --lists
// names.
TEST_F(RunCommand, UserListsBesideTheScriptOrNamed) {
  const std::string script = Script("main()\nprint(loadlist('mine.ves'))\n");
  dir_.Write("lists/mine.ves", "1 1\n\nкот");
  fs::create_directories(dir_.path() / "other");
  const ProcessResult beside = Run({script});
  EXPECT_EQ(beside.status, 0) << beside.err;
  EXPECT_EQ(beside.out, "3\n");
  const ProcessResult named = Run({script, "--lists", dir_ / "other"});
  EXPECT_EQ(named.status, 2);
  EXPECT_EQ(named.report, "ошибка в строке 1\nпроход №2\n");
}

// One stray byte in a UTF-8 corpus: the corpus is still UTF-8 (the byte
// reads as a space) and one warning counts and locates the stray bytes
// (the column in characters, as an editor counts it).
TEST_F(RunCommand, StrayByteInAUtf8CorpusIsWarnedAbout) {
  const std::string corpus = dir_.Write("stray.txt", "Мама\xFFмыла раму. Папа спит.\n");
  ProcessResult r = Run({Script("main()\nloadsent()\nprint(getsent())\n"), "--text", corpus});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "Мама мыла раму. \n");
  EXPECT_NE(r.commentary.find("vesk: warning: the corpus '" + corpus +
                              "' is read as UTF-8, but 1 byte in it is not UTF-8 (the first at line 1, column 5)"),
            std::string::npos)
      << r.commentary;
}

// A sentence longer than --max-sentence tokens is read in parts, with a
// warning naming it; shorter sentences stay as they are.
TEST_F(RunCommand, LongSentenceIsReadInParts) {
  const std::string corpus = dir_.Write("long.txt", "Дом. Мама мыла раму папа спит. Кот.");
  const std::string script = Script("main()\nwhile(loadsent())\nprint(getsent(),'|')\nendwhile()\n");
  ProcessResult r = Run({script, "--text", corpus, "--max-sentence", "4"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "Дом. |\n Мама мыла|\n раму папа|\n спит. |\n Кот.|\n");
  EXPECT_NE(r.commentary.find("vesk: warning: sentence 2 of the corpus has 12 tokens; it is read as 3 parts of "
                              "at most 4 (--max-sentence); it begins \" Мама мыла\""),
            std::string::npos)
      << r.commentary;
  r = Run({script, "--text", corpus});  // the default limit is far above
  EXPECT_EQ(r.out, "Дом. |\n Мама мыла раму папа спит. |\n Кот.|\n");
  EXPECT_EQ(Run({script, "--max-sentence", "0"}).status, 64);
}

// By default a sentence is cut only when holding it would pass the memory
// budget: a sentence of 10,001 words (commas, kept without a dictionary)
// is read whole, so position 9999 names a word and `left` takes its 9999 as
// the number of words, as in any whole sentence.
TEST_F(RunCommand, ASentenceOfMoreThanTenThousandWordsIsReadWhole) {
  std::string commas;
  for (int i = 0; i < 10'001; ++i) commas += ", ";
  const std::string corpus = dir_.Write("commas.txt", commas);
  const std::string script = Script(
      "main()\nbool3 n\nn=loadsent()\nn=place(9999)\nprint(n,' ',getnow())\nn=left(1)\nprint(n,' ',getnow())\n"
      "n=loadsent()\nprint(n)\n");
  ProcessResult r = Run({script, "--text", corpus});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "#2 9999\n#2 10000\n#0\n");
  EXPECT_EQ(r.commentary.find("--max-sentence"), std::string::npos) << r.commentary;
  // Cut as asked for, the first part holds 5,000 of the words.
  r = Run({script, "--text", corpus, "--max-sentence", "10000"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "#0 0\n#0 0\n#2\n") << r.commentary;
  EXPECT_NE(r.commentary.find("sentence 1 of the corpus has 20003 tokens; it is read as 3 parts of at most 10000"),
            std::string::npos)
      << r.commentary;
}

TEST_F(RunCommand, StopWritesTheDebugViewToStandardError) {
  ProcessResult r = Run({Script("int g\nmain()\nint a[2]\nstring s\ns='д'\nstop()\nprint(s)\n")});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "д\n");
  EXPECT_EQ(r.report,
            "-- stop\ng=\ns='д'\n_10=\n_1=\n_2=\n_3=\n_4=\n_5=\n_6=\n_7=\n_8=\n_9=\n"
            "a[0]=0\na[1]=0\n");
}

// With the progress bar on, the debug view still starts on a line of its own.
TEST_F(RunCommand, DebugViewStartsBelowTheProgressBar) {
  const std::string corpus = dir_.Write("corpus.txt", "Мама мыла раму. Папа спал. Дом стоит.\n");
  ProcessResult r = Run({Script("main()\nloadsent()\nstop()\nloadsent()\nprint(1)\n"), "--text", corpus, "--progress"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "1\n");
  EXPECT_NE(r.err.find("sentences ["), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("%\n-- stop\n_10=\n"), std::string::npos) << r.err;
}

// The first Ctrl-C shows the variables and the run goes on; a second one
// right after it stops the run with status 3 and nothing on standard output.
TEST_F(RunCommand, CtrlCBreaksThenStops) {
  const std::string script = Script("main()\nint i\nstop()\nwhile(#2==#2)\ni=1\nendwhile()\n");
  Child child(VeskArgv(RunArgs({script})));
  ASSERT_TRUE(child.Started());
  ASSERT_TRUE(child.WaitForStderr("-- stop\n"));  // the run is executing
  child.Signal(SIGINT);
  ASSERT_TRUE(child.WaitForStderr("-- break\n"));
  child.Signal(SIGINT);
  const ProcessResult r = child.Finish();
  EXPECT_FALSE(r.timed_out);
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(r.out, "");
  EXPECT_TRUE(fs::exists(dir_.path() / "out/log.txt"));
}

}  // namespace
}  // namespace vesk::testing
