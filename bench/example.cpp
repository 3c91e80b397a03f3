// Speed of the bundled example, examples/subject_predicate.vsk, over a large
// real corpus with the real data set, as `vesk run` makes the run (the
// corpus cut into sentences, the script loaded and executed; the morphology
// built once, outside the timing). Reported in words of the corpus (kept
// words of its sentences) per second of CPU.
//
// When the tests are built, the same run is also made by the old
// interpreter (tests/engine/oracle), side by side: the two must print the
// same lines and write the same syntax groups, and the ratio of their
// speeds is the gain of the compiled interpreter.
//
// The corpus is the file named by VESK_CORPUS (UTF-8), else the set-up's
// real corpus (VESK_REAL_CORPUS), else the bundled sample; it is repeated up
// to the size asked for (MiB).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "analysis/veskax.h"
#include "engine/parser.h"
#include "morphology/morfology.h"
#include "bench_data.h"
#include "workbench/encoding.h"
#include "workbench/files.h"
#include "workbench/script_input.h"
#ifdef VESK_HAVE_ORACLE
#include "old_interpreter.h"
#endif

namespace {

using vesk::bench::CountWords;
using vesk::bench::DataDir;
using vesk::bench::Morfology;

std::string CorpusSource() {
  std::vector<std::string> candidates;
  if (const char* env = std::getenv("VESK_CORPUS")) candidates.emplace_back(env);
  candidates.push_back(VESK_REAL_CORPUS);
  candidates.push_back(std::string(VESK_SOURCE_DIR) + "/examples/sample.txt");
  for (const std::string& path : candidates)
    if (auto bytes = vesk::workbench::ReadFileBytes(path)) return vesk::workbench::Utf8ToCp1251(*bytes);
  return {};
}

const std::string& Corpus(size_t mib) {
  static std::map<size_t, std::string> corpora;
  std::string& text = corpora[mib];
  if (text.empty()) {
    const std::string source = CorpusSource();
    while (!source.empty() && text.size() < (mib << 20)) text += source + "\r\n";
  }
  return text;
}

// What a run leaves: the printed lines and the syntax groups.
struct Output {
  std::vector<std::string> printed;
  std::string groups;
  int result = 0;
  bool operator==(const Output&) const = default;
};

using Executor = std::function<int(vesk::CParser&)>;

Output RunExample(const std::string& corpus, const Executor& execute) {
  auto script_bytes = vesk::workbench::ReadFileBytes(std::string(VESK_SOURCE_DIR) + "/examples/subject_predicate.vsk");
  const vesk::workbench::ScriptText script =
      vesk::workbench::PrepareScript(script_bytes.value_or(""), vesk::workbench::Encoding::kUtf8);
  Output out;
  // The process-wide group counter starts as in a process of its own.
  vesk::CVeskax::s_GroupCounter = 0;
  vesk::VeskaxSetup setup;
  setup.corpus_text = &corpus;
  setup.syntax_sink = [&out](std::string_view lines) { out.groups.append(lines); };
  vesk::CParser parser(script.cp1251, static_cast<int>(script.cp1251.size()), "", &Morfology(), DataDir(),
                       vesk::MakeVeskaxFactory(setup));
  if (vesk::workbench::LoadScript(parser, script) >= 0) {
    out.result = -2;
    return out;
  }
  out.result = execute(parser);
  out.printed = parser.m_PrintLines;
  return out;
}

std::map<std::string, Output>& Outputs() {
  static std::map<std::string, Output> outputs;
  return outputs;
}

void RunBenchmark(benchmark::State& state, const Executor& execute) {
  if (!std::filesystem::exists(DataDir() + "main.dic")) {
    state.SkipWithError("no real data set (build it with vesk build-data)");
    return;
  }
  const std::string& corpus = Corpus(static_cast<size_t>(state.range(0)));
  const long long words = CountWords(corpus);
  Output output;
  for (auto _ : state) output = RunExample(corpus, execute);
  if (output.result != -1) state.SkipWithError("the example did not run to its end");
  const std::string key = std::to_string(state.range(0));
  auto& outputs = Outputs();
  auto [it, first] = outputs.emplace(key, output);
  state.counters["same_output"] = first ? 1 : (it->second == output ? 1 : 0);
  state.counters["words"] = static_cast<double>(words);
  // Words of every iteration, per second of CPU.
  state.counters["words_per_s"] =
      benchmark::Counter(static_cast<double>(words), benchmark::Counter::kIsIterationInvariantRate);
  state.counters["printed"] = static_cast<double>(output.printed.size());
}

void BM_ExampleCompiled(benchmark::State& state) {
  RunBenchmark(state, [](vesk::CParser& p) { return p.Execute(); });
}
BENCHMARK(BM_ExampleCompiled)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(2);

#ifdef VESK_HAVE_ORACLE
void BM_ExampleOld(benchmark::State& state) {
  RunBenchmark(state, [](vesk::CParser& p) { return vesk::oracle::OldInterpreter(p).Execute(); });
}
BENCHMARK(BM_ExampleOld)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(1);
#endif

}  // namespace

BENCHMARK_MAIN();
