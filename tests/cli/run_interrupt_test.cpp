// Ctrl-C while vesk run is still reading its corpus: the first is kept and
// shows the variables at the first statement; a second one right after it
// stops the run (status 3, nothing printed). The corpus is a FIFO that the
// test feeds, so the signals land while the corpus is being read.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/process.h"

namespace vesk::testing {
namespace {

// A corpus FIFO held open by the test (so that vesk's open returns at once)
// and a way to await vesk's own open of it.
class CorpusFifo {
 public:
  explicit CorpusFifo(const std::string& path) : path_(path) {
    EXPECT_EQ(mkfifo(path.c_str(), 0600), 0);
    fd_ = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    watch_ = inotify_init1(IN_CLOEXEC);
    inotify_add_watch(watch_, path.c_str(), IN_OPEN);
  }
  ~CorpusFifo() {
    Close();
    if (watch_ >= 0) ::close(watch_);
  }
  // Waits until another process has opened the FIFO; false at the deadline.
  bool AwaitOpen(milliseconds timeout = kProcessTimeout) {
    pollfd p{watch_, POLLIN, 0};
    return ::poll(&p, 1, static_cast<int>(timeout.count())) == 1;
  }
  void Feed(const std::string& text) {
    EXPECT_EQ(::write(fd_, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    Close();  // the reader sees the end of the corpus
  }

 private:
  void Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }
  std::string path_;
  int fd_ = -1;
  int watch_ = -1;
};

class RunInterrupt : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directories(dir_.path() / "data"); }
  std::vector<std::string> Args(const std::string& script) {
    return VeskArgv({"run", dir_.Write("s.vsk", script), "--text", dir_ / "corpus", "--data", dir_ / "data", "--out",
                     dir_ / "out"});
  }
  TempFolder dir_;
};

TEST_F(RunInterrupt, FirstCtrlCWhileReadingTheCorpusBreaksAtTheFirstStatement) {
  CorpusFifo corpus(dir_ / "corpus");
  Child child(Args("main()\nint i\ni=5\nprint(i)\n"));
  ASSERT_TRUE(child.Started());
  ASSERT_TRUE(corpus.AwaitOpen());
  child.Signal(SIGINT);
  ASSERT_TRUE(child.WaitForStderr("vesk: break: the variables are shown at the first statement"));
  corpus.Feed("Мама мыла раму.\n");
  const ProcessResult r = child.Finish();
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "5\n");
  EXPECT_EQ(r.report.rfind("-- break\n", 0), 0u) << r.report;  // before anything ran: i is empty
  EXPECT_NE(r.report.find("\ni=\n"), std::string::npos) << r.report;
}

TEST_F(RunInterrupt, SecondCtrlCWhileReadingTheCorpusStops) {
  CorpusFifo corpus(dir_ / "corpus");
  Child child(Args("main()\nprint(1)\n"));
  ASSERT_TRUE(child.Started());
  ASSERT_TRUE(corpus.AwaitOpen());
  child.Signal(SIGINT);
  ASSERT_TRUE(child.WaitForStderr("vesk: break: "));  // the first one was taken
  child.Signal(SIGINT);
  corpus.Feed("Мама мыла раму.\n");
  const ProcessResult r = child.Finish();
  EXPECT_EQ(r.status, 3) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.report, "");
  EXPECT_FALSE(fs::exists(dir_.path() / "out/log.txt"));
}

// Ctrl-C once the script has ended, while its printed lines are written
// out (standard output is a FIFO the test leaves unread, so the writing
// waits): no break view is promised, the outputs are written whole and the
// run ends normally.
TEST_F(RunInterrupt, CtrlCWhileTheOutputsAreWrittenKeepsThemWhole) {
  const std::string out_fifo = dir_ / "stdout";
  ASSERT_EQ(mkfifo(out_fifo.c_str(), 0600), 0);
  const int reader = ::open(out_fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  std::vector<std::string> argv = Args("main()\nint i\nwhile(i<20000)\nprint('строка номер ',i)\ni=i+1\nendwhile()\n");
  argv.insert(argv.begin(), {"/bin/sh", "-c", "exec \"$0\" \"$@\" > \"$VESK_STDOUT\""});
  ProcessOptions options;
  options.env = {"VESK_STDOUT=" + out_fifo};
  std::ofstream(dir_ / "corpus") << "Мама мыла раму.\n";
  Child child(argv, options);
  ASSERT_TRUE(child.Started());
  int pending = 0;  // the FIFO full: the run waits in writing its printed lines
  for (int i = 0; i < 12000 && pending < 60000; ++i) {
    ::usleep(10000);
    ::ioctl(reader, FIONREAD, &pending);
  }
  ASSERT_GE(pending, 60000);
  child.Signal(SIGINT);
  ASSERT_TRUE(child.WaitForStderr("vesk: break: the script has ended; its outputs are being written\n"));
  ::fcntl(reader, F_SETFL, 0);
  std::string printed;
  char buffer[65536];
  for (ssize_t n; (n = ::read(reader, buffer, sizeof buffer)) > 0;) printed.append(buffer, static_cast<size_t>(n));
  ::close(reader);
  const ProcessResult r = child.Finish();
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err.find("the variables are shown"), std::string::npos) << r.err;
  EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 20000);
  EXPECT_TRUE(printed.ends_with("строка номер 19999\n"));
  const std::string file = dir_.Read("out/print.txt");
  EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), 20000);
}

}  // namespace
}  // namespace vesk::testing
