// What seeing inside a run costs: the role-and-pattern script of
// analysis.cpp run through the workbench over the real corpus (Debian's
// fortunes, VESK_REAL_CORPUS) with the real data set, plain, with a trace
// limited to one sentence, and with the profile. The morphology is built
// once, outside the timing; the run writes no file and the trace's lines go
// nowhere. Compare the times of the three in one run of this program:
//
//   build/bin/bench_inside --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "morphology/morfology.h"
#include "workbench/run.h"

namespace {

constexpr const char* kScript =
    "main()\n"
    "int w\n"
    "bool3 a,b\n"
    "while(loadsent())\n"
    "w=0\n"
    "while(place(w))\n"
    "a=check(1,w)\n"
    "b=check(\"морф падеж=именительный\",w)\n"
    "w=w+1\n"
    "endwhile()\n"
    "endwhile()\n"
    "print(a,b)\n";

std::string DataDir() {
  if (const char* env = std::getenv("VESK_DATA")) return std::string(env) + "/";
  return std::string(VESK_REAL_DATA) + "/";
}

vesk::CMorfology& Morfology() {
  static vesk::CMorfology morfology(DataDir());
  return morfology;
}

enum Variant { kPlain = 0, kTraceOneSentence = 1, kProfile = 2 };

void BM_InsideARun(benchmark::State& state) {
  if (!std::filesystem::exists(DataDir() + "main.dic") || !std::filesystem::exists(VESK_REAL_CORPUS)) {
    state.SkipWithError("no real data set or corpus (run tools/setup.sh)");
    return;
  }
  vesk::workbench::RunRequest request;
  request.script = vesk::workbench::PrepareScript(kScript, vesk::workbench::Encoding::kUtf8);
  request.corpus_path = VESK_REAL_CORPUS;
  request.data_dir = DataDir();
  request.write_files = false;
  long long lines = 0;
  if (state.range(0) == kTraceOneSentence) {
    vesk::workbench::TraceSettings trace;
    trace.first_sentence = trace.last_sentence = 1000;
    trace.sink = [&lines](std::string_view) { ++lines; };
    request.trace = trace;
  }
  request.profile = state.range(0) == kProfile;
  Morfology();  // built before the timing
  for (auto _ : state) {
    vesk::workbench::RunControl control;
    const vesk::workbench::RunResult result = vesk::workbench::RunScript(request, &Morfology(), control, {});
    if (result.outcome != vesk::workbench::RunOutcome::kFinished) {
      state.SkipWithError("the script did not run");
      return;
    }
  }
  state.counters["trace_lines"] = static_cast<double>(lines) / static_cast<double>(state.iterations());
  state.SetLabel(state.range(0) == kPlain     ? "plain"
                 : state.range(0) == kProfile ? "profile"
                                              : "trace of sentence 1000");
}
BENCHMARK(BM_InsideARun)
    ->Arg(kPlain)
    ->Arg(kTraceOneSentence)
    ->Arg(kProfile)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
