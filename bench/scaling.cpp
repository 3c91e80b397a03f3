// Every core: the bundled example, examples/subject_predicate.vsk, run by
// the built `vesk` over a large real corpus with --jobs 1 and --jobs 2, side
// by side: wall time, words of the corpus per second, the speed-up, and the
// peak memory (resident) of each run. The time of a run over an empty corpus
// (loading the data set and the script) is measured too and taken off, so
// that words per second are those of the work on the corpus.
//
//   build/bin/bench_scaling [MiB] [RUNS] [--jobs 1,2,4,8] [--memory 10,100,1024] [--base VESK]
//
// With --base, every run is made by that vesk too (an older build), side by
// side with this one, each figure of the two taken one after the other.
//
// (default 20 MiB, best of 3 runs, --jobs 1,2). With --memory it then reports the peak
// memory of a run over corpora of those sizes (MiB), read in blocks as a
// run reads any large corpus, and of the first one read whole
// (--block-size 0) for comparison, and with --memory-jobs N of a run with
// --jobs N too; `--memory LIST` alone reports only that.
//
// The corpus is the set-up's real corpus (VESK_REAL_CORPUS) repeated up to
// the size asked for, written to a temporary folder and removed at the end.
// Needs the built vesk beside this program and the data set.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <algorithm>
#include <fstream>
#include <optional>
#include <thread>
#include <string>
#include <vector>

#include "graphematics/graphematyk.h"
#include "workbench/encoding.h"
#include "workbench/files.h"

namespace {

namespace fs = std::filesystem;

struct Measure {
  double wall = 0;    // seconds
  double cpu = 0;     // user + system seconds
  long peak_kib = 0;  // resident
  int status = -1;
};

// Runs vesk with `args`, standard output to /dev/null.
// The files a run before left in the folder given to --out go, so that each
// run writes its outputs afresh instead of appending to the last run's.
void EmptyOutFolder(const std::vector<std::string>& args) {
  const auto at = std::find(args.begin(), args.end(), "--out");
  if (at == args.end() || at + 1 == args.end()) return;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(*(at + 1), error))
    if (entry.is_regular_file(error)) fs::remove(entry.path(), error);
}

Measure RunVesk(const std::string& vesk, const std::vector<std::string>& args) {
  EmptyOutFolder(args);
  Measure m;
  std::fflush(stdout);
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    std::freopen("/dev/null", "w", stdout);
    std::freopen("/dev/null", "w", stderr);
    std::vector<char*> argv{const_cast<char*>(vesk.c_str())};
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    execv(vesk.c_str(), argv.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  m.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  m.cpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
          static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  m.peak_kib = usage.ru_maxrss;
  m.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return m;
}

// The best (shortest) of `runs` runs.
Measure Best(const std::string& vesk, const std::vector<std::string>& args, int runs) {
  Measure best;
  for (int i = 0; i < runs; ++i) {
    const Measure m = RunVesk(vesk, args);
    if (i == 0 || m.wall < best.wall) best = m;
  }
  return best;
}

// Word tokens of a text (UTF-8), as the graphematic analysis cuts it.
long long CountWords(const std::string& utf8) {
  const vesk::workbench::DecodedText text = vesk::workbench::DecodeInput(utf8, vesk::workbench::Encoding::kUtf8);
  vesk::CGraphematyk g(text.cp1251);
  int one = 1;
  g.Analyse(&one);
  long long words = 0;
  for (const vesk::CGrWord& w : g.m_Words) words += w.m_Type >= 2 && w.m_Type != 7 && w.m_Type != 8 && w.m_Type != 6;
  return words;
}

}  // namespace

// The real corpus repeated up to `bytes`, written to `path`.
void WriteCorpus(const std::string& source, size_t bytes, const fs::path& path) {
  std::ofstream out(path, std::ios::binary);
  for (size_t written = 0; written < bytes; written += source.size()) out << source;
}

// Peak memory of runs of the example over corpora of the sizes listed
// (by `base` too, when given), with --jobs `jobs` as well.
int MemoryTable(const std::string& vesk, const std::string& base, const std::string& data, const std::string& source,
                const std::string& sizes, const std::string& jobs) {
  const fs::path dir = fs::temp_directory_path() / ("vesk-bench-memory-" + std::to_string(getpid()));
  fs::create_directories(dir);
  const std::string script = VESK_SOURCE_DIR "/examples/subject_predicate.vsk";
  std::printf("%-22s %10s %10s %10s %10s\n", "corpus", "MiB", "wall s", "cpu s", "peak MiB");
  bool first = true;
  for (size_t at = 0; at < sizes.size();) {
    size_t end = sizes.find(',', at);
    if (end == std::string::npos) end = sizes.size();
    const size_t mib = std::stoul(sizes.substr(at, end - at));
    at = end + 1;
    const fs::path corpus = dir / "corpus.txt";
    WriteCorpus(source, mib << 20, corpus);
    const double size = static_cast<double>(fs::file_size(corpus)) / (1 << 20);
    struct Mode {
      std::string name, block, jobs;
    };
    std::vector<Mode> modes = {{"in blocks", "1M", "1"}};
    if (first) modes.push_back({"read whole", "0", "1"});
    if (!jobs.empty()) modes.push_back({"--jobs " + jobs, "1M", jobs});
    first = false;
    for (const Mode& mode : modes) {
      for (const std::string& binary : {vesk, base}) {
        if (binary.empty()) continue;
        const Measure m = RunVesk(binary, {"run", script, "--data", data, "--out", (dir / "out").string(), "--text",
                                           corpus.string(), "--block-size", mode.block, "--jobs", mode.jobs});
        const std::string name = mode.name + (binary == base ? " (base)" : "");
        std::printf("%-22s %10.0f %10.1f %10.1f %10.0f%s\n", name.c_str(), size, m.wall, m.cpu,
                    static_cast<double>(m.peak_kib) / 1024, m.status == 0 ? "" : "  (failed)");
        std::fflush(stdout);
      }
    }
    fs::remove(corpus);
  }
  fs::remove_all(dir);
  return 0;
}

int main(int argc, char** argv) {
  std::vector<std::string> positional;
  std::string memory;  // the corpus sizes of the memory table
  std::string jobs_list = "1,2";
  std::string base;         // an older vesk measured side by side
  std::string memory_jobs;  // the jobs of a run in the memory table besides one
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--memory" && i + 1 < argc) memory = argv[++i];
    else if (std::string(argv[i]) == "--base" && i + 1 < argc) base = argv[++i];
    else if (std::string(argv[i]) == "--memory-jobs" && i + 1 < argc) memory_jobs = argv[++i];
    else if (std::string(argv[i]) == "--jobs" && i + 1 < argc) jobs_list = argv[++i];
    else positional.push_back(argv[i]);
  }
  const size_t mib = !positional.empty() ? std::stoul(positional[0]) : 20;
  const int runs = positional.size() > 1 ? std::stoi(positional[1]) : 3;
  const std::string vesk = (fs::path(argv[0]).parent_path() / "vesk").string();
  const std::string data = std::getenv("VESK_DATA") ? std::getenv("VESK_DATA") : VESK_REAL_DATA;
  const std::string script = VESK_SOURCE_DIR "/examples/subject_predicate.vsk";
  const std::optional<std::string> source = vesk::workbench::ReadFileBytes(VESK_REAL_CORPUS);
  if (!source || source->empty() || !fs::exists(data + "/main.dic") || !fs::exists(vesk)) {
    std::fprintf(stderr, "bench_scaling needs the built vesk, the data set and the real corpus (./run.sh)\n");
    return 1;
  }
  if (!memory.empty() && positional.empty()) return MemoryTable(vesk, base, data, *source, memory, memory_jobs);
  std::string corpus;
  while (corpus.size() < mib << 20) corpus += *source;
  const fs::path dir = fs::temp_directory_path() / ("vesk-bench-scaling-" + std::to_string(getpid()));
  fs::create_directories(dir);
  std::ofstream(dir / "corpus.txt", std::ios::binary) << corpus;
  const long long words = CountWords(corpus);
  std::printf("corpus: %.1f MiB, %lld words; best of %d runs; %u cores\n",
              static_cast<double>(corpus.size()) / (1 << 20), words, runs, std::thread::hardware_concurrency());

  const std::vector<std::string> common = {"run", script, "--data", data, "--out", (dir / "out").string()};
  std::vector<std::string> load = common;
  const Measure empty = Best(vesk, load, runs);
  std::printf("%-12s %8s %8s %12s %9s %10s\n", "", "wall s", "cpu s", "words/s", "speed-up", "peak MiB");
  std::printf("%-12s %8.2f %8.2f %12s %9s %10.0f\n", "load only", empty.wall, empty.cpu, "-", "-",
              static_cast<double>(empty.peak_kib) / 1024);
  double single = 0;
  std::vector<std::string> jobs_runs;
  for (size_t at = 0; at < jobs_list.size();) {
    const size_t end = std::min(jobs_list.find(',', at), jobs_list.size());
    jobs_runs.push_back(jobs_list.substr(at, end - at));
    at = end + 1;
  }
  double base_single = 0;
  for (const std::string& jobs : jobs_runs) {
    std::vector<std::string> args = common;
    args.insert(args.end(), {"--text", (dir / "corpus.txt").string(), "--jobs", jobs});
    for (const std::string& binary : {vesk, base}) {
      if (binary.empty()) continue;
      const Measure m = Best(binary, args, runs);
      const double rate = static_cast<double>(words) / std::max(m.wall - empty.wall, 1e-3);
      double& first = binary == base ? base_single : single;
      if (first == 0) first = rate;
      const std::string name = "--jobs " + jobs + (binary == base ? " base" : "");
      std::printf("%-12s %8.2f %8.2f %12.0f %8.2fx %10.0f%s\n", name.c_str(), m.wall, m.cpu, rate, rate / first,
                  static_cast<double>(m.peak_kib) / 1024, m.status == 0 ? "" : "  (failed)");
      std::fflush(stdout);
    }
  }
  fs::remove_all(dir);
  if (!memory.empty()) {
    std::printf("\n");
    return MemoryTable(vesk, base, data, *source, memory, memory_jobs);
  }
  return 0;
}
