// Speed of vesk eval and vesk diff: a results file and a gold file of
// 100,000 generated sentences (12 tokens each, every token with readings
// and a relation, some of them changed in the other file) scored, and
// compared, from the files, in sentences per second.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "workbench/eval.h"
#include "workbench/results_diff.h"

namespace {

constexpr int kSentences = 100000;
constexpr int kTokens = 12;

const char* const kForms[] = {"Большая", "собака", "тихо", "спит", "на",   "диване",
                              "и",       "видит",  "сны",  "о",    "лете", "."};
const char* const kRelations[] = {"сегмент",        "подлежащее",     "обстоятельство", "root",
                                  "обстоятельство", "дополнение",     "союз",           "сказуемое",
                                  "дополнение",     "обстоятельство", "дополнение",     "punct"};

// One file: the gold when `gold`, else the results, whose readings and
// heads differ from the gold's at some tokens.
std::string Write(const std::string& path, bool gold) {
  std::ofstream out(path, std::ios::binary);
  uint32_t state = 2024;
  std::string text;
  for (const char* f : kForms) text += std::string(text.empty() || f[0] == '.' ? "" : " ") + f;
  for (int s = 1; s <= kSentences; ++s) {
    out << "# sent_id = " << s << "\n# text = " << text << '\n';
    for (int t = 0; t < kTokens; ++t) {
      state = state * 1664525u + 1013904223u;
      const bool off = !gold && (state >> 24) % 5 == 0;
      const int head = t == 3 ? 0 : off ? 1 : 4;
      out << t + 1 << '\t' << kForms[t] << '\t' << kForms[t] << '\t' << (off ? "ADJ" : "NOUN") << "\t_\t"
          << "Case=Nom|Number=Sing\t" << head << '\t' << kRelations[t] << "\t_\t";
      out << (gold ? "_" : "Readings=x/NOUN/Case=Nom,Number=Sing;y/ADJ/Case=Gen,Number=Sing") << '\n';
    }
    out << '\n';
  }
  return path;
}

struct Files {
  std::string results, gold;
  Files() {
    const auto dir = std::filesystem::temp_directory_path();
    results = Write((dir / "vesk_bench_results.conllu").string(), false);
    gold = Write((dir / "vesk_bench_gold.conllu").string(), true);
  }
  ~Files() {
    std::filesystem::remove(results);
    std::filesystem::remove(gold);
  }
};

const Files& TheFiles() {
  static const Files files;
  return files;
}

void BM_Eval(benchmark::State& state) {
  const Files& files = TheFiles();
  for (auto _ : state) {
    const vesk::workbench::EvalOutcome outcome = vesk::workbench::Evaluate(files.results, files.gold, {});
    if (outcome.failure || outcome.scores.sentences != kSentences) state.SkipWithError("not scored");
    benchmark::DoNotOptimize(outcome.scores.labelled.correct);
  }
  state.SetItemsProcessed(state.iterations() * kSentences);
}
BENCHMARK(BM_Eval)->Unit(benchmark::kMillisecond);

void BM_Diff(benchmark::State& state) {
  const Files& files = TheFiles();
  for (auto _ : state) {
    vesk::workbench::DiffTotals totals;
    const auto failure = vesk::workbench::DiffResults(files.gold, files.results, totals, {});
    if (failure || totals.compared != kSentences) state.SkipWithError("not compared");
    benchmark::DoNotOptimize(totals.words);
  }
  state.SetItemsProcessed(state.iterations() * kSentences);
}
BENCHMARK(BM_Diff)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
