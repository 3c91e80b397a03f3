#include "support/process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

extern char** environ;

namespace vesk::testing {

namespace {

using Clock = std::chrono::steady_clock;

void CloseFd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

// Starts argv with its three standard streams on pipes. Returns the pid, or
// -1; in_fd, out_fd and err_fd are the parent's ends.
int Spawn(const std::vector<std::string>& argv, const ProcessOptions& options, int& in_fd, int& out_fd, int& err_fd) {
  int in[2], out[2], err[2];
  if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0) return -1;
  // Everything the child needs is prepared before fork.
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  std::vector<std::string> env_text;
  for (char** e = environ; *e; ++e) env_text.emplace_back(*e);
  for (const std::string& e : options.env) env_text.push_back(e);
  std::vector<char*> env;
  for (std::string& e : env_text) env.push_back(e.data());
  env.push_back(nullptr);

  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(in[0], 0);
    ::dup2(out[1], 1);
    ::dup2(err[1], 2);
    ::signal(SIGINT, SIG_DFL);
    ::signal(SIGPIPE, SIG_DFL);
    if (!options.cwd.empty() && ::chdir(options.cwd.c_str()) != 0) ::_exit(126);
    ::execve(args[0], args.data(), env.data());
    ::_exit(127);
  }
  ::close(in[0]);
  ::close(out[1]);
  ::close(err[1]);
  in_fd = in[1];
  out_fd = out[0];
  err_fd = err[0];
  if (pid < 0) {
    CloseFd(in_fd);
    CloseFd(out_fd);
    CloseFd(err_fd);
    return -1;
  }
  return pid;
}

// Exit 3 gives 3; death by SIGKILL (9) gives 137.
int StatusOf(int raw) {
  if (WIFEXITED(raw)) return WEXITSTATUS(raw);
  if (WIFSIGNALED(raw)) return 128 + WTERMSIG(raw);
  return -1;
}

// Clamped at 0, since poll takes a negative timeout as no limit.
int MsLeft(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now()).count();
  return left < 0 ? 0 : static_cast<int>(left);
}

// Reads what is available on the descriptors (waiting at most until the
// deadline); a descriptor at its end is closed and set to -1. Writes what is
// left of `input` to in_fd as the child takes it.
void PollOnce(int& in_fd, std::string_view& input, int& out_fd, std::string& out, int& err_fd, std::string& err,
              Clock::time_point deadline) {
  pollfd fds[3] = {{in_fd, POLLOUT, 0}, {out_fd, POLLIN, 0}, {err_fd, POLLIN, 0}};
  if (::poll(fds, 3, MsLeft(deadline)) <= 0) return;
  if (in_fd >= 0 && fds[0].revents) {
    const ssize_t n = ::write(in_fd, input.data(), input.size());
    if (n > 0) input.remove_prefix(static_cast<size_t>(n));
    if (n < 0 || input.empty()) CloseFd(in_fd);
  }
  char buffer[1 << 16];
  int* fd[2] = {&out_fd, &err_fd};
  std::string* text[2] = {&out, &err};
  for (int k = 0; k < 2; ++k) {
    if (*fd[k] < 0 || !fds[k + 1].revents) continue;
    const ssize_t n = ::read(*fd[k], buffer, sizeof buffer);
    if (n > 0) text[k]->append(buffer, static_cast<size_t>(n));
    else if (n == 0 || errno != EINTR) CloseFd(*fd[k]);
  }
}

}  // namespace

std::vector<std::string> VeskArgv(const std::vector<std::string>& args) {
  std::vector<std::string> argv = {std::string(VESK_BIN_DIR) + "/vesk"};
  argv.insert(argv.end(), args.begin(), args.end());
  return argv;
}

// Lines keep their line ends, and a last line without one counts too: "vesk: a\nb" gives the
// commentary "vesk: a\n" and the report "b".
void SplitCommentary(ProcessResult& result) {
  result.report.clear();
  result.commentary.clear();
  size_t start = 0;
  while (start < result.err.size()) {
    size_t end = result.err.find('\n', start);
    end = end == std::string::npos ? result.err.size() : end + 1;
    const std::string_view line(result.err.data() + start, end - start);
    (line.substr(0, 6) == "vesk: " ? result.commentary : result.report) += line;
    start = end;
  }
}

Child::Child(const std::vector<std::string>& argv, const ProcessOptions& options) {
  int in_fd = -1;
  pid_ = Spawn(argv, options, in_fd, out_fd_, err_fd_);
  if (pid_ > 0 && !options.stdin_text.empty()) {
    std::string_view input = options.stdin_text;
    const auto deadline = Clock::now() + options.timeout;
    while (in_fd >= 0 && Clock::now() < deadline)
      PollOnce(in_fd, input, out_fd_, result_.out, err_fd_, result_.err, deadline);
  }
  CloseFd(in_fd);
}

Child::~Child() {
  if (pid_ > 0) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  CloseFd(out_fd_);
  CloseFd(err_fd_);
}

// Also true when poll timed out with nothing read, so callers check the deadline themselves.
bool Child::Pump(Clock::time_point deadline) {
  if (out_fd_ < 0 && err_fd_ < 0) return false;
  int no_input = -1;
  std::string_view nothing;
  PollOnce(no_input, nothing, out_fd_, result_.out, err_fd_, result_.err, deadline);
  return true;
}

// Searches all standard error gathered so far, so text that came before the call is found at once.
bool Child::WaitForStderr(const std::string& text, milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  while (result_.err.find(text) == std::string::npos) {
    if (Clock::now() >= deadline || !Pump(deadline)) return result_.err.find(text) != std::string::npos;
  }
  return true;
}

void Child::Signal(int signal_number) {
  if (pid_ > 0) ::kill(pid_, signal_number);
}

ProcessResult Child::Finish(milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  // Streams first, exit second: a child writing to a full pipe would block and never exit.
  while (Clock::now() < deadline && Pump(deadline)) {
  }
  if (pid_ > 0) {
    int raw = 0;
    if (::waitpid(pid_, &raw, WNOHANG) == 0) {
      // The streams are closed but the child lives on (or the deadline came):
      // wait for its end on a process descriptor, up to the deadline.
      const int pidfd = static_cast<int>(::syscall(SYS_pidfd_open, pid_, 0));
      if (pidfd >= 0) {
        pollfd fd = {pidfd, POLLIN, 0};
        ::poll(&fd, 1, MsLeft(deadline));
        ::close(pidfd);
      }
      if (::waitpid(pid_, &raw, WNOHANG) == 0) {
        result_.timed_out = true;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, &raw, 0);
      }
    }
    result_.status = result_.timed_out ? -1 : StatusOf(raw);
    // Once reaped, the pid may go to another process; -1 keeps Signal and the destructor away from
    // it.
    pid_ = -1;
  }
  CloseFd(out_fd_);
  CloseFd(err_fd_);
  SplitCommentary(result_);
  return result_;
}

// A program that could not be started gives the default result: status -1 with timed_out false.
ProcessResult RunProcess(const std::vector<std::string>& argv, const ProcessOptions& options) {
  Child child(argv, options);
  if (!child.Started()) return {};
  return child.Finish(options.timeout);
}

ProcessResult RunVesk(const std::vector<std::string>& args, const ProcessOptions& options) {
  return RunProcess(VeskArgv(args), options);
}

}  // namespace vesk::testing
