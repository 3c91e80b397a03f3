// Fuzz target of whole runs: a script and a small corpus (the input up to a
// line "~~~" is the script, the rest the corpus; without that line a fixed
// sentence is the corpus) run over a small data set, as vesk run does:
// pass 1, the listing, pass 2 with the analysis builtins, the printed lines
// and the syntax output. A watchdog stops a run after a fifth of a second,
// and each run has a memory budget of its own.
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>

#include "base/memory_budget.h"
#include "morphology/morfology.h"
#include "workbench/run.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

// Stops the current run once it has gone on for too long.
class Watchdog {
 public:
  Watchdog() {
    std::thread([this] { Loop(); }).detach();
  }
  void Start(vesk::workbench::RunControl& control) {
    std::lock_guard lock(mutex_);
    current_ = &control;
    deadline_ = Clock::now() + std::chrono::milliseconds(200);
    ++generation_;
    wake_.notify_all();
  }
  void End() {
    std::lock_guard lock(mutex_);
    current_ = nullptr;
    ++generation_;
    wake_.notify_all();
  }

 private:
  void Loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return current_ != nullptr; });
      const uint64_t run = generation_;
      if (!wake_.wait_until(lock, deadline_, [this, run] { return generation_ != run; })) current_->Stop();
      wake_.wait(lock, [this, run] { return generation_ != run; });
    }
  }
  std::mutex mutex_;
  std::condition_variable wake_;
  vesk::workbench::RunControl* current_ = nullptr;
  Clock::time_point deadline_;
  uint64_t generation_ = 0;
};

struct World {
  std::string data;
  std::string out;
  std::unique_ptr<vesk::CMorfology> morfology;
  Watchdog watchdog;
  World() {
    const fs::path base = fs::temp_directory_path() / ("vesk_fuzz_run_" + std::to_string(::getpid()));
    fs::remove_all(base);
    fs::create_directories(base / "out");
    fs::copy(VESK_FUZZ_DATA, base / "data", fs::copy_options::recursive);
    data = (base / "data").string() + "/";
    out = (base / "out").string() + "/";
    morfology = std::make_unique<vesk::CMorfology>(data);
  }
};

// Мама мыла раму. Кот и пап в доме.
const char kCorpus[] =
    "\xCC\xE0\xEC\xE0 \xEC\xFB\xEB\xE0 \xF0\xE0\xEC\xF3. \xCA\xEE\xF2 \xE8 \xEF\xE0\xEF \xE2 \xE4\xEE\xEC\xE5.";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Never destroyed: the watchdog's thread waits on it until the process ends.
  static World& world = *new World;
  const std::string input(reinterpret_cast<const char*>(data), size);
  const size_t split = input.find("\n~~~\n");
  const std::string corpus = split == std::string::npos ? kCorpus : input.substr(split + 5);
  const std::string corpus_path = world.out + "corpus.txt";
  std::ofstream(corpus_path, std::ios::binary | std::ios::trunc) << corpus;

  vesk::workbench::RunRequest request;
  request.script = vesk::workbench::PrepareScript(input.substr(0, split), vesk::workbench::Encoding::kAuto);
  request.corpus_path = corpus_path;
  request.data_dir = world.data;
  request.out_dir = world.out;
  request.max_sentence_tokens = 8;
  vesk::memory_budget::SetLimit(vesk::memory_budget::InUse() + (uint64_t{256} << 20));
  vesk::workbench::RunControl control;
  world.watchdog.Start(control);
  const vesk::workbench::RunResult result = vesk::workbench::RunScript(request, world.morfology.get(), control, {});
  world.watchdog.End();

  using vesk::workbench::RunOutcome;
  if (result.outcome == RunOutcome::kPass1Error || result.outcome == RunOutcome::kPass2Error) Require(result.line >= 0);
  if (result.outcome != RunOutcome::kFinished) Require(result.printed.empty());
  for (const char* name : {"log.txt", "print.txt", "out"}) fs::remove(world.out + name);
  return 0;
}
