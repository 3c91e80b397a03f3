// Speed of reading pattern texts: parsing against the real data set's
// types.par, telling what a pattern is read as (the warnings before a run),
// and the interpreter's reading without an analysis object. The texts are
// all different and more than the analysis object keeps parsed, so every
// parse reads its text anew. Reported in patterns per second.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "analysis/veskax.h"
#include "bench_data.h"
#include "engine/parser.h"

namespace {

using vesk::bench::DataDir;

constexpr size_t kTexts = 4096;

// "морф часть_речи=существительное падеж=именительный число=единственное"
// and a last element without "=" that tells the texts apart.
std::vector<std::string> Texts() {
  const std::string elements =
      "\"\xEC\xEE\xF0\xF4 "
      "\xF7\xE0\xF1\xF2\xFC_\xF0\xE5\xF7\xE8=\xF1\xF3\xF9\xE5\xF1\xF2\xE2\xE8\xF2\xE5\xEB\xFC\xED\xEE\xE5"
      " \xEF\xE0\xE4\xE5\xE6=\xE8\xEC\xE5\xED\xE8\xF2\xE5\xEB\xFC\xED\xFB\xE9"
      " \xF7\xE8\xF1\xEB\xEE=\xE5\xE4\xE8\xED\xF1\xF2\xE2\xE5\xED\xED\xEE\xE5 n";
  std::vector<std::string> texts;
  for (size_t i = 0; i < kTexts; ++i) texts.push_back(elements + std::to_string(i) + "\"");
  return texts;
}

void Rate(benchmark::State& state) {
  state.counters["patterns_per_s"] = benchmark::Counter(
      static_cast<double>(kTexts) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

bool HaveData(benchmark::State& state) {
  if (std::filesystem::exists(DataDir() + "types.par")) return true;
  state.SkipWithError("no real data set (build it with vesk build-data)");
  return false;
}

void BM_ParsePattern(benchmark::State& state) {
  if (!HaveData(state)) return;
  const std::vector<std::string> texts = Texts();
  vesk::CVeskax veskax(std::string_view(), DataDir());
  if (veskax.ParsePattern(texts[0]).m_Positions.size() != 3) {
    state.SkipWithError("types.par does not read the pattern");
    return;
  }
  for (auto _ : state)
    for (const std::string& text : texts) benchmark::DoNotOptimize(veskax.ParsePattern(text));
  Rate(state);
}
BENCHMARK(BM_ParsePattern)->Unit(benchmark::kMicrosecond);

void BM_PatternProblems(benchmark::State& state) {
  if (!HaveData(state)) return;
  const std::vector<std::string> texts = Texts();
  const vesk::CVeskax veskax(std::string_view(), DataDir());
  for (auto _ : state)
    for (const std::string& text : texts) benchmark::DoNotOptimize(veskax.PatternProblems(text));
  Rate(state);
}
BENCHMARK(BM_PatternProblems)->Unit(benchmark::kMicrosecond);

// The interpreter's own reading: no analysis object, every name as written.
void BM_CanonicalLingAlone(benchmark::State& state) {
  const std::vector<std::string> texts = Texts();
  vesk::CParser parser(std::string(), 0, std::string(), nullptr, std::string());
  for (auto _ : state)
    for (const std::string& text : texts) benchmark::DoNotOptimize(parser.CanonicalLing(text));
  Rate(state);
}
BENCHMARK(BM_CanonicalLingAlone)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
