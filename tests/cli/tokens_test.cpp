// vesk tokens, driven through the built program: output lines, input
// encodings, standard input, and the exit statuses of its errors.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/files.h"
#include "support/process.h"

namespace vesk::testing {
namespace {

// The arguments are taken by value so that the subcommand can go in front of them; callers pass
// only what follows `tokens` on the command line. `options` carries what is not an argument, such
// as the text for standard input.
ProcessResult RunTokens(std::vector<std::string> args, const ProcessOptions& options = {}) {
  args.insert(args.begin(), "tokens");
  return RunVesk(args, options);
}

// The first worked example, as the program prints it.
const char kExampleUtf8[] = "Мама мыла раму. Папа спит.\r\n";
// The same text as kExampleUtf8 at one byte a letter (М is 0xCC). Change the two together, since
// both are compared with the one kExampleOutput.
const char kExampleCp1251[] =
    "\xCC\xE0\xEC\xE0 \xEC\xFB\xEB\xE0 \xF0\xE0\xEC\xF3. \xCF\xE0\xEF\xE0 \xF1\xEF\xE8\xF2.\r\n";
// An S line gives the sentence's number, then its first and last token, both included. Token 6,
// the space between the sentences, ends the first and begins the second. The line end is token 11,
// its two bytes shown as two spaces.
const char kExampleOutput[] =
    "0\t14\tМама\n1\t1\t \n2\t2\tмыла\n3\t1\t \n4\t2\tраму\n5\t8\t.\n6\t1\t \n"
    "7\t14\tПапа\n8\t1\t \n9\t2\tспит\n10\t8\t.\n11\t1\t  \n"
    "S\t0\t0\t6\nS\t1\t6\t11\n";

TEST(TokensCommand, PrintsTokensThenSentencesFromEitherEncoding) {
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> options;
  };
  const Case cases[] = {
      {"utf8.txt", kExampleUtf8, {}},
      {"utf8_bom.txt", std::string("\xEF\xBB\xBF") + kExampleUtf8, {}},
      {"cp1251.txt", kExampleCp1251, {}},
      {"cp1251_forced.txt", kExampleCp1251, {"--encoding", "cp1251"}},
      {"utf8_forced.txt", kExampleUtf8, {"--encoding=utf-8"}},
  };
  TempFolder dir;
  // The file name comes before the options here, so options must be accepted after the file as
  // well.
  for (const Case& c : cases) {
    std::vector<std::string> args = {dir.Write(c.name, c.bytes)};
    for (const std::string& option : c.options) args.push_back(option);
    ProcessResult r = RunTokens(args);
    EXPECT_EQ(r.status, 0) << c.name << r.err;
    EXPECT_EQ(r.out, kExampleOutput) << c.name;
    EXPECT_EQ(r.err, "") << c.name;
  }
}

TEST(TokensCommand, ReadsStandardInputWithoutFile) {
  ProcessOptions input;
  input.stdin_text = kExampleUtf8;
  // No argument and a lone `-` both mean standard input; the size in the messages, 0 or 1, tells
  // which of the two failed.
  for (const std::vector<std::string>& args : {std::vector<std::string>{}, std::vector<std::string>{"-"}}) {
    ProcessResult r = RunTokens(args, input);
    EXPECT_EQ(r.status, 0) << args.size();
    EXPECT_EQ(r.out, kExampleOutput) << args.size();
  }
}

// Characters that code page 1251 cannot hold become 0x98, read as a space;
// ё reads as е; an empty text prints nothing.
TEST(TokensCommand, DecodingEdges) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* out;
  };
  // The three UTF-8 bytes of the Chinese character make one character and so a single space token,
  // not three.
  const Case cases[] = {
      {"cjk.txt",
       "дом\xE4\xB8\xAD"
       "дом",
       "0\t2\tдом\n1\t1\t \n2\t2\tдом\nS\t0\t0\t2\n"},
      {"yo.txt", "Ёлка", "0\t14\tЕлка\nS\t0\t0\t0\n"},
      {"empty.txt", "", ""},
  };
  TempFolder dir;
  for (const Case& c : cases) {
    ProcessResult r = RunTokens({dir.Write(c.name, c.bytes)});
    EXPECT_EQ(r.status, 0) << c.name;
    EXPECT_EQ(r.out, c.out) << c.name;
  }
}

TEST(TokensCommand, ErrorsAndHelp) {
  TempFolder dir;
  const std::string missing = dir / "missing.txt";
  ProcessResult r = RunTokens({missing});
  EXPECT_EQ(r.status, 66);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find(missing), std::string::npos) << r.err;

  EXPECT_EQ(RunTokens({dir.path().string()}).status, 66);

  // Two files, an unknown option, an unknown encoding and an option without its value. Nothing
  // here creates `a` or `b`, yet 64 is expected and not 66: the arguments are judged before a file
  // is opened.
  const std::vector<std::string> wrong[] = {{"a", "b"}, {"--bogus"}, {"--encoding", "latin1"}, {"--encoding"}};
  for (const std::vector<std::string>& args : wrong) {
    ProcessResult u = RunTokens(args);
    EXPECT_EQ(u.status, 64) << ::testing::PrintToString(args);
    EXPECT_EQ(u.out, "") << ::testing::PrintToString(args);
    EXPECT_NE(u.err.find("vesk tokens --help"), std::string::npos) << u.err;
  }

  ProcessResult help = RunTokens({"--help"});
  EXPECT_EQ(help.status, 0);
  // With 0 as its start, rfind can match only at the beginning, so this asks for a prefix.
  EXPECT_EQ(help.out.rfind("Usage: vesk tokens [FILE]", 0), 0u) << help.out;
}

}  // namespace
}  // namespace vesk::testing
