// vesk run, driven through the built program: standard output and error,
// the files it appends and empties, the exit statuses, and Ctrl-C.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

struct Result {
  int status = -1;
  std::string out;
  std::string err;       // standard error without the warning lines
  std::string warnings;  // the lines starting "vesk: warning: "
};

// Moves the warning lines (data files missing in the test's empty data
// folder, for instance) from r.err to r.warnings.
void SplitWarnings(Result& r) {
  std::string rest;
  size_t start = 0;
  while (start < r.err.size()) {
    size_t end = r.err.find('\n', start);
    end = end == std::string::npos ? r.err.size() : end + 1;
    const std::string line = r.err.substr(start, end - start);
    (line.rfind("vesk: warning: ", 0) == 0 ? r.warnings : rest) += line;
    start = end;
  }
  r.err = rest;
}

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// A fresh folder with data/ and out/ for one test.
class RunCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::path(::testing::TempDir()) /
           ("vesk_run_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "data");
    fs::create_directories(dir_ / "out");
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path Script(const std::string& text) {
    fs::path path = dir_ / "script.vsk";
    WriteFile(path, text);
    return path;
  }

  // Runs `vesk run ARGS --data DIR/data --out DIR/out` (ARGS quoted for the shell).
  Result Run(const std::string& args) {
    const fs::path out = dir_ / "stdout", err = dir_ / "stderr";
    const std::string command = std::string("'") + VESK_BIN_DIR + "/vesk' run " + args +
                                " --data '" + (dir_ / "data").string() + "' --out '" +
                                (dir_ / "out").string() + "' >'" + out.string() + "' 2>'" +
                                err.string() + "'";
    Result r;
    const int raw = std::system(command.c_str());
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = ReadAll(out);
    r.err = ReadAll(err);
    SplitWarnings(r);
    return r;
  }

  fs::path dir_;
};

TEST_F(RunCommand, NormalEndPrintsAndAppendsThePrintFile) {
  fs::path script = Script("main()\nprint('мир')\nprint(1+2)\n");
  WriteFile(dir_ / "data/print.txt", "old");
  Result first = Run("'" + script.string() + "'");
  EXPECT_EQ(first.status, 0);
  EXPECT_EQ(first.out, "мир\n3\n");
  EXPECT_EQ(first.err, "");
  EXPECT_EQ(ReadAll(dir_ / "data/print.txt"), "");
  Run("'" + script.string() + "'");
  EXPECT_EQ(ReadAll(dir_ / "out/print.txt"), "мир\r\n3\r\nмир\r\n3\r\n");
  const std::string listing = "2 @main \r\n1 %_1 !'\xD0\xBC\xD0\xB8\xD1\x80' \r\n2 @print $_1 \r\n"
                              "1 %_1 !1 + !2 \r\n2 @print $_1 \r\n";
  EXPECT_EQ(ReadAll(dir_ / "out/log.txt"), listing + listing);
}

TEST_F(RunCommand, OutputFilesInCp1251WhenAsked) {
  fs::path script = Script("main()\nprint('\xEC\xE8\xF0')\n");  // "мир" in code page 1251
  Result r = Run("'" + script.string() + "' --encoding cp1251");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "мир\n");
  EXPECT_EQ(ReadAll(dir_ / "out/print.txt"), "\xEC\xE8\xF0\r\n");
}

TEST_F(RunCommand, ErrorsReportTheirPassAndLine) {
  struct Case {
    const char* script;
    int status;
    const char* err;
    bool listing;  // log.txt written
  };
  const Case cases[] = {
      {"main()\nint x\nx = 5\n", 1, "ошибка в строке 2\nпроход №1\n", false},
      {"main()\nprint('a')\nendwhile()\n", 2, "ошибка в строке 2\nпроход №2\n", true},
      {"main()\nint x\nx=print(1)\n", 2, "ошибка в строке 2\nпроход №2\n", true},
  };
  for (const Case& c : cases) {
    fs::remove(dir_ / "out/log.txt");
    Result r = Run("'" + Script(c.script).string() + "'");
    EXPECT_EQ(r.status, c.status) << c.script;
    EXPECT_EQ(r.err, c.err) << c.script;
    EXPECT_EQ(r.out, "") << c.script;
    EXPECT_EQ(fs::exists(dir_ / "out/log.txt"), c.listing) << c.script;
    EXPECT_FALSE(fs::exists(dir_ / "out/print.txt")) << c.script;
  }
}

TEST_F(RunCommand, WrongCommandLinesAndUnreadableScripts) {
  const std::string script = "'" + Script("main()\n").string() + "'";
  EXPECT_EQ(Run("").status, 64);
  EXPECT_EQ(Run(script + " " + script).status, 64);
  EXPECT_EQ(Run(script + " --encoding latin1").status, 64);
  EXPECT_EQ(Run(script + " --bogus").status, 64);
  EXPECT_EQ(Run("'" + (dir_ / "missing.vsk").string() + "'").status, 66);
  EXPECT_EQ(Run("'" + dir_.string() + "'").status, 66);
  EXPECT_EQ(Run(script + " --progress").status, 0);
}

TEST_F(RunCommand, MissingCorpusWarnsAndRunsOnAnEmptyCorpus) {
  Result r = Run("'" + Script("main()\nprint(1)\n").string() + "' --text '" +
                 (dir_ / "nothing.txt").string() + "'");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "1\n");
  EXPECT_EQ(r.err, "");
  EXPECT_NE(r.warnings.find("nothing.txt"), std::string::npos) << r.warnings;
}

TEST_F(RunCommand, StopWritesTheDebugViewToStandardError) {
  Result r = Run("'" + Script("int g\nmain()\nint a[2]\nstring s\ns='д'\nstop()\nprint(s)\n").string() + "'");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "д\n");
  EXPECT_EQ(r.err,
            "-- stop\ng=\ns='д'\n_10=\n_1=\n_2=\n_3=\n_4=\n_5=\n_6=\n_7=\n_8=\n_9=\n"
            "a[0]=0\na[1]=0\n");
}

// With the progress bar on, the debug view still starts on a line of its own.
TEST_F(RunCommand, DebugViewStartsBelowTheProgressBar) {
  WriteFile(dir_ / "corpus.txt", "Мама мыла раму. Папа спал. Дом стоит.\n");
  Result r = Run("'" + Script("main()\nloadsent()\nstop()\nloadsent()\nprint(1)\n").string() +
                 "' --text '" + (dir_ / "corpus.txt").string() + "' --progress");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "1\n");
  EXPECT_NE(r.err.find("sentences ["), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("%\n-- stop\n_10=\n"), std::string::npos) << r.err;
}

// Reads standard error of the child until `text` has appeared.
bool WaitFor(int fd, std::string& seen, const std::string& text) {
  char buffer[4096];
  while (seen.find(text) == std::string::npos) {
    ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got <= 0) return false;
    seen.append(buffer, static_cast<size_t>(got));
  }
  return true;
}

// The first Ctrl-C shows the variables and the run goes on; a second one
// right after it stops the run with status 3 and nothing on standard output.
TEST_F(RunCommand, CtrlCBreaksThenStops) {
  const fs::path script = Script("main()\nint i\nstop()\nwhile(#2==#2)\ni=1\nendwhile()\n");
  const std::string data = (dir_ / "data").string(), out = (dir_ / "out").string();
  const fs::path stdout_path = dir_ / "stdout";
  int err_pipe[2];
  ASSERT_EQ(::pipe(err_pipe), 0);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::FILE* o = std::freopen(stdout_path.c_str(), "wb", stdout);
    (void)o;
    ::dup2(err_pipe[1], 2);
    ::close(err_pipe[0]);
    const std::string vesk = std::string(VESK_BIN_DIR) + "/vesk";
    ::execl(vesk.c_str(), "vesk", "run", script.c_str(), "--data", data.c_str(), "--out",
            out.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(err_pipe[1]);
  std::string seen;
  EXPECT_TRUE(WaitFor(err_pipe[0], seen, "-- stop\n"));  // the run is executing
  ::kill(child, SIGINT);
  EXPECT_TRUE(WaitFor(err_pipe[0], seen, "-- break\n"));
  ::kill(child, SIGINT);
  int status = 0;
  ::waitpid(child, &status, 0);
  ::close(err_pipe[0]);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 3);
  EXPECT_EQ(ReadAll(stdout_path), "");
  EXPECT_TRUE(fs::exists(dir_ / "out/log.txt"));
}

}  // namespace
