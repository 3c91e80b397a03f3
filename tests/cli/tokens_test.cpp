// vesk tokens, driven through the built program: output lines, input
// encodings, standard input, and the exit statuses of its errors.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace {

struct Result {
  int status = -1;
  std::string out;
  std::string err;
};

std::string TempPath(const std::string& name) {
  return ::testing::TempDir() + "vesk_tokens_" + std::to_string(::getpid()) + "_" + name;
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Runs `vesk tokens ARGS` (ARGS already quoted for the shell).
Result RunTokens(const std::string& args) {
  const std::string out = TempPath("stdout"), err = TempPath("stderr");
  const std::string command = std::string("'") + VESK_BIN_DIR + "/vesk' tokens " + args +
                              " >'" + out + "' 2>'" + err + "'";
  Result r;
  const int raw = std::system(command.c_str());
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  r.out = ReadAll(out);
  r.err = ReadAll(err);
  std::remove(out.c_str());
  std::remove(err.c_str());
  return r;
}

// The first worked example, as the program prints it.
const char kExampleUtf8[] = "Мама мыла раму. Папа спит.\r\n";
const char kExampleCp1251[] =
    "\xCC\xE0\xEC\xE0 \xEC\xFB\xEB\xE0 \xF0\xE0\xEC\xF3. \xCF\xE0\xEF\xE0 \xF1\xEF\xE8\xF2.\r\n";
const char kExampleOutput[] =
    "0\t14\tМама\n1\t1\t \n2\t2\tмыла\n3\t1\t \n4\t2\tраму\n5\t8\t.\n6\t1\t \n"
    "7\t14\tПапа\n8\t1\t \n9\t2\tспит\n10\t8\t.\n11\t1\t  \n"
    "S\t0\t0\t6\nS\t1\t6\t11\n";

TEST(TokensCommand, PrintsTokensThenSentencesFromEitherEncoding) {
  struct Case { const char* name; std::string bytes; const char* options; };
  const Case cases[] = {
      {"utf8.txt", kExampleUtf8, ""},
      {"utf8_bom.txt", std::string("\xEF\xBB\xBF") + kExampleUtf8, ""},
      {"cp1251.txt", kExampleCp1251, ""},
      {"cp1251_forced.txt", kExampleCp1251, " --encoding cp1251"},
      {"utf8_forced.txt", kExampleUtf8, " --encoding=utf-8"},
  };
  for (const Case& c : cases) {
    const std::string path = TempPath(c.name);
    WriteFile(path, c.bytes);
    Result r = RunTokens("'" + path + "'" + c.options);
    EXPECT_EQ(r.status, 0) << c.name << r.err;
    EXPECT_EQ(r.out, kExampleOutput) << c.name;
    EXPECT_EQ(r.err, "") << c.name;
    std::remove(path.c_str());
  }
}

TEST(TokensCommand, ReadsStandardInputWithoutFile) {
  const std::string path = TempPath("stdin.txt");
  WriteFile(path, kExampleUtf8);
  for (const std::string& args : {"< '" + path + "'", "- < '" + path + "'"}) {
    Result r = RunTokens(args);
    EXPECT_EQ(r.status, 0) << args;
    EXPECT_EQ(r.out, kExampleOutput) << args;
  }
  std::remove(path.c_str());
}

// Characters that code page 1251 cannot hold become 0x98, read as a space;
// ё reads as е; an empty text prints nothing.
TEST(TokensCommand, DecodingEdges) {
  struct Case { const char* name; std::string bytes; const char* out; };
  const Case cases[] = {
      {"cjk.txt", "дом\xE4\xB8\xAD" "дом", "0\t2\tдом\n1\t1\t \n2\t2\tдом\nS\t0\t0\t2\n"},
      {"yo.txt", "Ёлка", "0\t14\tЕлка\nS\t0\t0\t0\n"},
      {"empty.txt", "", ""},
  };
  for (const Case& c : cases) {
    const std::string path = TempPath(c.name);
    WriteFile(path, c.bytes);
    Result r = RunTokens("'" + path + "'");
    EXPECT_EQ(r.status, 0) << c.name;
    EXPECT_EQ(r.out, c.out) << c.name;
    std::remove(path.c_str());
  }
}

TEST(TokensCommand, ErrorsAndHelp) {
  const std::string missing = TempPath("missing.txt");
  Result r = RunTokens("'" + missing + "'");
  EXPECT_EQ(r.status, 66);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find(missing), std::string::npos) << r.err;

  Result dir = RunTokens("'" + ::testing::TempDir() + "'");
  EXPECT_EQ(dir.status, 66);

  for (const char* args : {"a b", "--bogus", "--encoding latin1", "--encoding"}) {
    Result u = RunTokens(args);
    EXPECT_EQ(u.status, 64) << args;
    EXPECT_EQ(u.out, "") << args;
    EXPECT_NE(u.err.find("vesk tokens --help"), std::string::npos) << args << u.err;
  }

  Result help = RunTokens("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.rfind("Usage: vesk tokens [FILE]", 0), 0u) << help.out;
}

}  // namespace
