// vesk check, driven in-process: the listing on standard output, the pass-1
// report on standard error, input encodings and line ends, the scripts that
// are refused whole, and the exit statuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/files.h"
#include "support/process.h"
#include "workbench/script_input.h"

namespace vesk::testing {
namespace {

using Words = std::vector<std::string>;
using Result = ProcessResult;

// A file of the test's own folder.
std::string WriteScript(const std::string& name, const std::string& bytes) {
  static const TempFolder dir;  // removed when the tests end
  return dir.Write(name, bytes);
}

Result Check(Words words) {
  words.insert(words.begin(), "check");
  return RunVesk(words);
}

// The same script in UTF-8 with LF line ends and in code page 1251 with CR LF.
const std::string kUtf8Script = "main()\nstring s='Жук'\nprint(s)\n";
const std::string kCp1251Script = "main()\r\nstring s='\xC6\xF3\xEA'\r\nprint(s)\r\n";
const std::string kListing = "2 @main \r\n0 %s !'Жук' \r\n1 %_1 %s \r\n2 @print $_1 \r\n";

TEST(Check, PrintsTheListingInUtf8) {
  // A UTF-8 byte-order mark is dropped; a lone CR ends a line as CR LF does.
  const std::string with_bom = "\xEF\xBB\xBF" + kUtf8Script;
  const std::string lone_cr = "main()\rstring s='\xC6\xF3\xEA'\rprint(s)";
  for (const std::string& bytes : {kUtf8Script, kCp1251Script, with_bom, lone_cr}) {
    Result r = Check({WriteScript("ok.vsk", bytes)});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, kListing);
    EXPECT_EQ(r.err, "");
  }
}

// A stray byte does not turn a UTF-8 script into code page 1251: it is
// warned about at its line, and the rest reads as UTF-8.
TEST(Check, StrayByteInAUtf8ScriptIsWarnedAbout) {
  Result r = Check({WriteScript("stray.vsk", "main()\n// \xFFпримечание\nstring s='Жук'\nprint(s)\n")});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, kListing);
  EXPECT_EQ(r.report, "");
  EXPECT_NE(r.commentary.find("stray.vsk:2: warning: the script is read as UTF-8, but 1 byte in it is not "
                              "UTF-8 (the first at line 2, column 4)"),
            std::string::npos)
      << r.commentary;
}

TEST(Check, ReportsTheFirstErrorOfPass1) {
  struct Case {
    const char* what;
    std::string bytes;
    const char* err;
  };
  const Case cases[] = {
      {"error line after blank and comment lines", "\n// note\nmain()\nint x\nx = 5\n",
       "ошибка в строке 4\nпроход №1\n"},
      {"a lone CR ends a line too", "main()\rint x\rx = 5", "ошибка в строке 2\nпроход №1\n"},
      {"a character code page 1251 cannot hold, in a comment", "main()\r// x\nint x\n// 中\nx=1\n",
       "ошибка в строке 3\nпроход №1\n"},
      {"an earlier error of the scanner comes first", "main()\nx = 5\n// 中\n", "ошибка в строке 1\nпроход №1\n"},
  };
  for (const Case& c : cases) {
    Result r = Check({WriteScript("bad.vsk", c.bytes)});
    EXPECT_EQ(r.status, 1) << c.what;
    EXPECT_EQ(r.out, "") << c.what;
    EXPECT_EQ(r.report, c.err) << c.what;
  }
}

// After the two report lines, one commentary line in the form editors read:
// the script as given, the line counted from 1, the cause.
TEST(Check, TheCauseFollowsTheReport) {
  const std::string path = WriteScript("cause.vsk", "main()\nint x\nx=caseb\n");
  Result r = Check({path});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "ошибка в строке 2\nпроход №1\nvesk: " + path +
                       ":3: error: unknown name `caseb`: no variable of that name is declared in `main` above "
                       "this line, nor before the first function\n");
  Result unmappable = Check({WriteScript("unmappable.vsk", "main()\n// 中\n")});
  EXPECT_NE(unmappable.commentary.find("unmappable.vsk:2: error: a character that code page 1251 cannot hold"),
            std::string::npos)
      << unmappable.commentary;
}

TEST(Check, WarnsAboutWhatLoadsButIsAMistake) {
  const std::string path = WriteScript("warn.vsk", "main()\nint x,y\ny=1\nprint(y)\n");
  Result r = Check({path});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "2 @main \r\n0 %x %y \r\n1 %y !1 \r\n1 %_1 %y \r\n2 @print $_1 \r\n");
  EXPECT_EQ(r.err, "vesk: " + path + ":2: warning: `x` is declared but never used\n");
}

TEST(Check, RefusesWhatTheEditorsRunCannotTake) {
  // A zero byte, or text past 999,999 characters, is never cut off silently:
  // the script is refused at the line where it goes wrong.
  Result zero = Check({WriteScript("zero.vsk", std::string("main()\n\0x = 5 中\n", 18))});
  EXPECT_EQ(zero.status, 1);
  EXPECT_EQ(zero.out, "");
  EXPECT_EQ(zero.report, "ошибка в строке 1\nпроход №1\n");
  EXPECT_NE(zero.commentary.find("zero.vsk:2: error: the script holds a zero byte (line 2, column 1)"),
            std::string::npos)
      << zero.commentary;
  const std::string head = "main()\r\n//";
  const std::string filler(workbench::kMaxScriptChars - head.size(), 'a');
  Result whole = Check({WriteScript("whole.vsk", head + filler)});  // exactly the limit
  EXPECT_EQ(whole.status, 0);
  EXPECT_EQ(whole.out, "2 @main \r\n");
  Result cut = Check({WriteScript("cut.vsk", head + filler + "\r\nx = 5\r\n")});
  EXPECT_EQ(cut.status, 1);
  EXPECT_EQ(cut.out, "");
  EXPECT_EQ(cut.report, "ошибка в строке 1\nпроход №1\n");
  EXPECT_NE(cut.commentary.find("cut.vsk:2: error: the script is longer than the 999,999 characters"),
            std::string::npos)
      << cut.commentary;
}

// The limit counts characters as the script has them: a script of LF
// lines within 999,999 characters loads, however many lines it has.
TEST(Check, TakesAScriptOfLfLinesWithinTheLimit) {
  std::string lines = "main()\n";
  while (lines.size() + 4 <= 900'013) lines += "//a\n";
  lines.append(900'013 - lines.size(), '/');
  Result r = Check({WriteScript("lf.vsk", lines)});
  EXPECT_EQ(r.status, 0) << r.commentary;
  EXPECT_EQ(r.out, "2 @main \r\n");
}

TEST(Check, CommandLineErrors) {
  struct Case {
    Words words;
    int status;
  };
  const std::string ok = WriteScript("args.vsk", kUtf8Script);
  const Case cases[] = {
      {{}, 64},
      {{ok, ok}, 64},
      {{ok, "--encoding", "latin1"}, 64},
      {{ok, "--bogus"}, 64},
      {{ok + ".missing"}, 66},
      {{::testing::TempDir()}, 66},  // a directory
      {{ok, "--encoding", "cp1251"}, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(Check(c.words).status, c.status) << ::testing::PrintToString(c.words);
}

}  // namespace
}  // namespace vesk::testing
