// Running the built `vesk` (or any program) as a child process in tests.
// Every read and wait has a deadline: a child that hangs is killed and the
// result says so, so no test can hang the suite.
//
//   ProcessResult r = RunVesk({"run", script, "--data", data});
//   EXPECT_EQ(r.status, 0);
//   EXPECT_EQ(r.report, "ошибка в строке 2\nпроход №1\n");
//
//   Child child(VeskArgv({"run", script}));     // for signals midway
//   ASSERT_TRUE(child.WaitForStderr("-- stop\n"));
//   child.Signal(SIGINT);
//   ProcessResult r = child.Finish();
#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace vesk::testing {

using std::chrono::milliseconds;

// Long enough for any command of the suite on a loaded machine; a test that
// reaches it has hung.
inline constexpr milliseconds kProcessTimeout{120'000};

struct ProcessOptions {
  std::string stdin_text;        // written to the child's standard input, then closed
  std::vector<std::string> env;  // NAME=VALUE entries added to the environment
  std::string cwd;               // the child's working directory ("" = ours)
  milliseconds timeout = kProcessTimeout;
};

struct ProcessResult {
  int status = -1;         // the exit status; 128 + N when killed by signal N
  bool timed_out = false;  // killed at the deadline
  std::string out;         // standard output
  std::string err;         // standard error, whole
  std::string report;      // standard error without the commentary lines ("vesk: ...")
  std::string commentary;  // the lines of standard error that begin with "vesk: "
};

// The argument vector of the built vesk with these arguments.
std::vector<std::string> VeskArgv(const std::vector<std::string>& args);

// Runs a program to its end (or its deadline).
ProcessResult RunProcess(const std::vector<std::string>& argv, const ProcessOptions& options = {});

// Runs the built vesk with these arguments.
ProcessResult RunVesk(const std::vector<std::string>& args, const ProcessOptions& options = {});

// Splits standard error into report and commentary lines (as ProcessResult
// holds them).
void SplitCommentary(ProcessResult& result);

// A child process driven step by step: wait for what it writes to standard
// error, send it signals, then collect its result. Standard input is closed
// at once. The destructor kills a child that is still running.
class Child {
 public:
  explicit Child(const std::vector<std::string>& argv, const ProcessOptions& options = {});
  ~Child();
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  bool Started() const { return pid_ > 0; }
  // Reads standard error (and keeps standard output drained) until `text`
  // has appeared in it; false at the deadline or when the child has closed it.
  bool WaitForStderr(const std::string& text, milliseconds timeout = kProcessTimeout);
  void Signal(int signal_number);
  // Reads both streams to their end and waits for the child (killing it at
  // the deadline).
  ProcessResult Finish(milliseconds timeout = kProcessTimeout);

 private:
  bool Pump(std::chrono::steady_clock::time_point deadline);  // false when nothing more can come

  int pid_ = -1;
  int out_fd_ = -1;
  int err_fd_ = -1;
  ProcessResult result_;
};

}  // namespace vesk::testing
