// The recipes of examples/cluster run as a user runs them: GNU parallel on
// the cores of this machine, and a Slurm job array on a single-node
// cluster brought up for the test (munged with a key and socket of its
// own, slurmctld and slurmd from a generated slurm.conf, all under the
// test's folder, stopped by their process ids). The joined outputs must be
// what vesk run --jobs 4 writes. Skipped where the tools or the real data
// set are missing.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <string>
#include <thread>
#include <vector>

#include "support/files.h"
#include "support/process.h"

// Checks the cluster recipes against one reference run. SetUp fills the folder jobs with the
// output of vesk run --jobs 4; each test then has a recipe's shell script fill the folder joined
// from the same script and text, and the two are compared file by file. The Slurm test also writes
// its own configuration, starts munged before the two Slurm daemons that authenticate through it,
// and waits for the job whose id the recipe prints before it compares.
extern char** environ;

namespace vesk::testing {
namespace {

const std::string kData = VESK_REAL_DATA;
const std::string kRecipes = VESK_SOURCE_DIR "/examples/cluster/";
const std::string kScript = VESK_SOURCE_DIR "/examples/subject_predicate.vsk";
const std::string kSample = VESK_SOURCE_DIR "/examples/sample.txt";

// The path of a program on the PATH, or "".
std::string Which(const std::string& program) {
  // The name goes into the shell command unquoted, so it must be a plain word. A failing command
  // -v gives "", and the cut at the first newline leaves the bare path.
  const ProcessResult r = RunProcess({"/bin/sh", "-c", "command -v " + program});
  return r.status == 0 ? r.out.substr(0, r.out.find('\n')) : "";
}
bool Have(const std::string& program) { return !Which(program).empty(); }

// A daemon in the foreground, its output to a log file; stopped (and
// reaped) by its process id.
class Daemon {
 public:
  // argv must not be empty, and argv[0] must be a full path: posix_spawn, unlike posix_spawnp,
  // does not search the PATH.
  Daemon(const std::vector<std::string>& argv, const std::string& log) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    // Must come after the open of descriptor 1, so that errors land in the log too.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    // The child gets the environment as it stands at this moment, so variables meant for a daemon
    // must be set before its Daemon is constructed.
    if (posix_spawn(&pid_, args[0], &actions, nullptr, args.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~Daemon() { Stop(); }
  Daemon(const Daemon&) = delete;
  Daemon& operator=(const Daemon&) = delete;

  // waitpid gives 0 only while the child still runs; one that has exited is reaped by this very
  // call.
  bool Running() { return pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0; }
  void Stop() {
    // Makes a second Stop, such as the destructor's after an explicit one, do nothing. It also
    // keeps -1 from kill, which would take it as every process it may signal.
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    // Gives the daemon up to 100 x 50 ms, 5 seconds, to end by itself; the waitpid that sees it
    // end also reaps it.
    for (int i = 0; i < 100 && waitpid(pid_, nullptr, WNOHANG) == 0; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // Signal 0 only asks whether the process exists. If it was not reaped above it still does, so
    // it is killed, and the blocking wait leaves no zombie.
    if (kill(pid_, 0) == 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
};

class ClusterRecipes : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(kData + "/main.dic")) GTEST_SKIP() << "no data directory at " << kData;
    const ProcessResult jobs =
        RunVesk({"run", kScript, "--text", kSample, "--data", kData, "--out", dir_ / "jobs", "--jobs", "4"});
    // A fatal failure or a skip in SetUp keeps the test body from running, so no recipe is
    // compared with a missing reference.
    ASSERT_EQ(jobs.status, 0) << jobs.err;
  }
  // The joined output folder holds what --jobs 4 wrote.
  void ExpectJoinedAsJobs(const std::string& folder) {
    for (const std::string file : {"/log.txt", "/print.txt", "/out"})
      EXPECT_EQ(dir_.Read(folder + file), dir_.Read("jobs" + file)) << file;
  }
  std::vector<std::string> Env() const { return {"VESK=" VESK_BIN_DIR "/vesk", "VESK_OPTIONS=--data " + kData}; }

  TempFolder dir_;
};

TEST_F(ClusterRecipes, GnuParallelOnTheCoresOfThisMachine) {
  if (!Have("parallel")) GTEST_SKIP() << "GNU parallel is not installed";
  ProcessOptions options;
  options.env = Env();
  const ProcessResult r =
      RunProcess({"/bin/sh", kRecipes + "parallel.sh", kScript, kSample, dir_ / "joined", "4"}, options);
  ASSERT_EQ(r.status, 0) << r.err;
  ExpectJoinedAsJobs("joined");
}

// slurm.conf of a cluster of one node, this machine.
std::string SlurmConf(const std::string& dir, const std::string& host) {
  // Ports depend on the process id so that runs side by side seldom collide: id 45000 gives 20000
  // + 5000 = 25000 for slurmctld and 25001 for slurmd. The highest possible pair is 39999 and
  // 40000.
  const int port = 20000 + static_cast<int>(getpid() % 20000);
  std::string conf = "ClusterName=vesktest\nSlurmctldHost=" + host + "(127.0.0.1)\n";
  conf += "SlurmUser=root\nSlurmdUser=root\nSlurmctldPort=" + std::to_string(port) +
          "\nSlurmdPort=" + std::to_string(port + 1) + "\n";
  conf += "AuthType=auth/munge\nAuthInfo=socket=" + dir + "/munge.socket\nCredType=cred/munge\n";
  for (const char* name :
       {"StateSaveLocation=/state", "SlurmdSpoolDir=/spool", "SlurmctldPidFile=/slurmctld.pid",
        "SlurmdPidFile=/slurmd.pid", "SlurmctldLogFile=/slurmctld.log", "SlurmdLogFile=/slurmd.log"}) {
    const std::string line = name;
    // Puts the folder in after the equals sign: with dir /t/slurm, "StateSaveLocation=/state"
    // becomes "StateSaveLocation=/t/slurm/state".
    conf += line.substr(0, line.find('=') + 1) + dir + line.substr(line.find('=') + 1) + '\n';
  }
  // These plugins need neither cgroups nor an accounting database. ReturnToService=2 lets a node
  // marked down come back once it registers with a valid configuration.
  conf +=
      "ProctrackType=proctrack/linuxproc\nTaskPlugin=task/none\nJobAcctGatherType=jobacct_gather/none\n"
      "AccountingStorageType=accounting_storage/none\nSchedulerType=sched/builtin\n"
      "SchedulerParameters=batch_sched_delay=0\nSelectType=select/cons_tres\nSelectTypeParameters=CR_Core\n"
      "MpiDefault=none\nReturnToService=2\n";
  conf += "NodeName=" + host + " NodeAddr=127.0.0.1 CPUs=2 State=UNKNOWN\n";
  conf += "PartitionName=test Nodes=ALL Default=YES MaxTime=INFINITE State=UP\n";
  return conf;
}

// Waits for a Slurm job to end; its state then ("COMPLETED" when it went well).
std::string WaitForJob(const std::string& id, const std::vector<std::string>& env) {
  ProcessOptions options;
  options.env = env;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  std::string state;
  const std::string scontrol = Which("scontrol");
  while (std::chrono::steady_clock::now() < deadline) {
    const ProcessResult r = RunProcess({scontrol, "-o", "show", "job", id}, options);
    const size_t at = r.out.find("JobState=");
    // "JobState=" is 9 characters long. In "JobId=7 JobState=COMPLETED Reason=None" it starts at 8
    // and the next space is at 26, so 26 - 8 - 9 = 9 characters are taken. Without the field the
    // state is "" and the loop asks again.
    state = at == std::string::npos ? "" : r.out.substr(at + 9, r.out.find(' ', at) - at - 9);
    if (state == "COMPLETED" || state == "FAILED" || state == "CANCELLED" || state == "TIMEOUT") return state;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  // Never equals "COMPLETED", so the caller's comparison fails and shows the last state seen.
  return "job " + id + " not ended in time (" + state + ")";
}

TEST_F(ClusterRecipes, SlurmJobArrayOnAClusterOfOneNode) {
  for (const char* program : {"munged", "slurmctld", "slurmd", "sbatch", "scontrol"})
    if (!Have(program) && !fs::exists(std::string("/usr/sbin/") + program))
      GTEST_SKIP() << program << " is not installed (Debian packages slurm-wlm and munge)";
  if (geteuid() != 0) GTEST_SKIP() << "slurmd runs jobs as root here: the test must run as root";
  const std::string dir = dir_ / "slurm";
  fs::create_directories(dir + "/state");
  fs::create_directories(dir + "/spool");
  WriteFile(dir + "/munge.key", std::string(1024, 'k') + std::to_string(getpid()));
  // Done after the write because it takes away write permission as well; munged expects a key file
  // closed to group and others.
  fs::permissions(dir + "/munge.key", fs::perms::owner_read);
  char host[256] = {};
  // The last byte stays zero, so the name is terminated even if it was cut short.
  gethostname(host, sizeof host - 1);
  // slurmd looks itself up in slurm.conf by the short host name, so "box.lan" must become "box"
  // there.
  const std::string short_host = std::string(host).substr(0, std::string(host).find('.'));
  WriteFile(dir + "/slurm.conf", SlurmConf(dir, short_host));
  const std::vector<std::string> env = {"SLURM_CONF=" + dir + "/slurm.conf"};
  setenv("SLURM_CONF", (dir + "/slurm.conf").c_str(), 1);  // for the daemons
  // -F here and -D below keep the daemons in the foreground; one that forked away would leave
  // Daemon holding the id of a process already gone. Should an assertion return early, the
  // destructors stop them in reverse order, munged last.
  Daemon munged(
      {"/usr/sbin/munged", "-F", "--force", "--key-file=" + dir + "/munge.key", "--socket=" + dir + "/munge.socket",
       "--pid-file=" + dir + "/munged.pid", "--log-file=" + dir + "/munged.log", "--seed-file=" + dir + "/munge.seed"},
      dir + "/munged.out");
  // Waits at most 2 seconds for the socket, which the Slurm daemons need for authentication.
  for (int i = 0; i < 100 && !fs::exists(dir + "/munge.socket"); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  Daemon controller({"/usr/sbin/slurmctld", "-D", "-i"}, dir + "/slurmctld.out");
  Daemon node({"/usr/sbin/slurmd", "-D"}, dir + "/slurmd.out");
  // From here on the Slurm commands are given the variable through their own options.
  unsetenv("SLURM_CONF");
  ASSERT_TRUE(munged.Running() && controller.Running() && node.Running()) << ReadFile(dir + "/slurmctld.out");

  ProcessOptions options;
  options.env = Env();
  options.env.push_back(env.front());
  const ProcessResult r =
      RunProcess({"/bin/sh", kRecipes + "slurm.sh", kScript, kSample, dir_ / "joined", "4"}, options);
  ASSERT_EQ(r.status, 0) << r.err;
  // Takes the id up to a semicolon or the line's end: "12;vesktest" gives "12".
  const std::string merge_job = r.out.substr(0, r.out.find_first_of(";\n"));
  EXPECT_EQ(WaitForJob(merge_job, env), "COMPLETED") << ReadFile(dir + "/slurmctld.log");
  ExpectJoinedAsJobs("joined");
  // munged goes last, as the other two authenticate through it while they run.
  node.Stop();
  controller.Stop();
  munged.Stop();
}

}  // namespace
}  // namespace vesk::testing
