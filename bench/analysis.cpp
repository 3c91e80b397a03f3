// Speed of a script run over a large Russian corpus with the real data set:
// the script loads every sentence and asks a role question and a pattern
// question of every word. Reported in words (kept words of the sentences)
// per second, with the peak memory of the process beside it.
//
// The corpus is the bundled sample repeated to the size asked for; the
// morphology is built once, outside the timing, as the command line does
// before a run.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "analysis/veskax.h"
#include "workbench/script_input.h"
#include "workbench/encoding.h"
#include "engine/parser.h"
#include "morphology/morfology.h"
#include "bench_data.h"

namespace {

using vesk::bench::CountWords;
using vesk::bench::DataDir;
using vesk::bench::Morfology;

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
    "endwhile()\n";

std::string Sample() {
  std::ifstream in(std::string(VESK_SOURCE_DIR) + "/examples/sample.txt", std::ios::binary);
  return vesk::workbench::Utf8ToCp1251(
      std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
}

std::string Corpus(size_t bytes) {
  const std::string sample = Sample();
  std::string text;
  text.reserve(bytes + sample.size());
  while (text.size() < bytes) text += sample;
  return text;
}

long PeakKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

void BM_RoleAndPatternPerWord(benchmark::State& state) {
  if (!std::filesystem::exists(DataDir() + "main.dic")) {
    state.SkipWithError("no real data set (build it with vesk build-data)");
    return;
  }
  const std::string corpus = Corpus(static_cast<size_t>(state.range(0)) << 20);
  const vesk::workbench::ScriptText script = vesk::workbench::PrepareScript(kScript, vesk::workbench::Encoding::kUtf8);
  const long long words = CountWords(corpus);
  vesk::VeskaxSetup setup;
  setup.corpus_text = &corpus;
  for (auto _ : state) {
    vesk::CParser parser(script.cp1251, static_cast<int>(script.cp1251.size()), "", &Morfology(), DataDir(),
                         vesk::MakeVeskaxFactory(setup));
    if (vesk::workbench::LoadScript(parser, script) >= 0 || parser.Execute() != -1) {
      state.SkipWithError("the script did not run");
      return;
    }
  }
  state.counters["words"] = static_cast<double>(words);
  state.counters["words_per_s"] = benchmark::Counter(
      static_cast<double>(words) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["corpus_MiB"] = static_cast<double>(state.range(0));
  state.counters["peak_MiB"] = static_cast<double>(PeakKb()) / 1024.0;
}
BENCHMARK(BM_RoleAndPatternPerWord)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond)->UseRealTime();

// The sentence loader alone (graphematics and morphology of every token),
// for comparison with the whole script run.
void BM_LoadEverySentence(benchmark::State& state) {
  if (!std::filesystem::exists(DataDir() + "main.dic")) {
    state.SkipWithError("no real data set (build it with vesk build-data)");
    return;
  }
  const std::string corpus = Corpus(static_cast<size_t>(state.range(0)) << 20);
  long long words = 0;
  for (auto _ : state) words = CountWords(corpus);
  state.counters["words_per_s"] = benchmark::Counter(
      static_cast<double>(words) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LoadEverySentence)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
