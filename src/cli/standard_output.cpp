#include "cli/standard_output.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <iostream>
#include <streambuf>

#include "cli/args.h"
#include "cli/report.h"

namespace vesk::cli {

namespace {

// The one file over descriptor 1. Never destroyed: std::cout is flushed
// once more after the static objects are gone.
workbench::OutputFile& SharedFile() {
  static workbench::OutputFile* const file = [] {
    auto* made = new workbench::OutputFile;
    made->Borrow(STDOUT_FILENO, workbench::kStandardOutput);
    return made;
  }();
  return *file;
}

bool g_failure_told = false;

// True while standard output is written well; else tells the failure (the
// first time) and returns false.
bool StillWritten() {
  const workbench::OutputFile& file = SharedFile();
  if (!file.Failed()) return true;
  if (!g_failure_told) ReportError(file.Error()->path, file.Error()->reason);
  g_failure_told = true;
  return false;
}

// What std::cout writes, collected and handed to the shared file.
class CoutBuffer : public std::streambuf {
 public:
  CoutBuffer() { setp(buffer_, buffer_ + sizeof buffer_); }

 protected:
  int_type overflow(int_type c) override {
    if (!Drain()) return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
      *pptr() = traits_type::to_char_type(c);
      pbump(1);
    }
    return traits_type::not_eof(c);
  }
  int sync() override { return Drain() ? 0 : -1; }

 private:
  bool Drain() {
    const std::string_view text(pbase(), static_cast<size_t>(pptr() - pbase()));
    setp(buffer_, buffer_ + sizeof buffer_);
    return text.empty() ? !SharedFile().Failed() : SharedFile().WriteLines(text);
  }

  char buffer_[1 << 14];
};

// A standard descriptor that is closed gets /dev/null, opened for the other
// direction than the descriptor's use.
void HoldIfClosed(int fd, int flags) {
  if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) return;
  const int held = ::open("/dev/null", flags | O_NOCTTY);
  if (held < 0 || held == fd) return;
  ::dup2(held, fd);
  ::close(held);
}

}  // namespace

void PrepareStandardStreams() {
  std::signal(SIGPIPE, SIG_IGN);
  HoldIfClosed(STDIN_FILENO, O_WRONLY);
  HoldIfClosed(STDOUT_FILENO, O_RDONLY);
  HoldIfClosed(STDERR_FILENO, O_RDONLY);
  static CoutBuffer* const buffer = new CoutBuffer;  // never destroyed, as the file
  std::cout.rdbuf(buffer);
}

int FinishStandardOutput(int status) {
  std::cout.flush();
  if (StillWritten()) return status;
  return status == kExitOk ? kExitIoError : status;
}

StandardOutput::StandardOutput() : writer_(SharedFile()) { std::cout.flush(); }

bool StandardOutput::Add(std::string_view lines) { return writer_.Add(lines); }

bool StandardOutput::Finish() {
  writer_.Flush();
  return StillWritten();
}

}  // namespace vesk::cli
