// Speed of the rule library: examples/constraint_rules.vsk (twelve
// withdrawal rules by context, one line each) over a large real corpus with
// the real data set, side by side with a script that only loads the
// sentences, in one run. The rule work is the difference of the two.
// Reported in words of the corpus (kept words of its sentences) per second
// of CPU; the morphology is built once, outside the timing.
//
// The corpus is the file named by VESK_CORPUS (UTF-8), else the set-up's
// real corpus (VESK_REAL_CORPUS), else the bundled sample; it is repeated up
// to the size asked for (MiB).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <string>

#include "analysis/veskax.h"
#include "engine/parser.h"
#include "morphology/morfology.h"
#include "workbench/encoding.h"
#include "workbench/files.h"
#include "workbench/script_input.h"

namespace {

std::string DataDir() {
  if (const char* env = std::getenv("VESK_DATA")) return std::string(env) + "/";
  return std::string(VESK_REAL_DATA) + "/";
}

const std::string& Corpus(size_t mib) {
  static std::map<size_t, std::string> corpora;
  std::string& text = corpora[mib];
  if (!text.empty()) return text;
  std::string source;
  const char* env = std::getenv("VESK_CORPUS");
  for (const char* path : {env, VESK_REAL_CORPUS, VESK_SOURCE_DIR "/examples/sample.txt"}) {
    if (!path) continue;
    if (auto bytes = vesk::workbench::ReadFileBytes(path)) {
      source = vesk::workbench::Utf8ToCp1251(*bytes);
      break;
    }
  }
  while (!source.empty() && text.size() < (mib << 20)) text += source + "\r\n";
  return text;
}

vesk::CMorfology& Morfology() {
  static vesk::CMorfology morfology(DataDir());
  return morfology;
}

long long CountWords(const std::string& corpus) {
  vesk::CVeskax veskax(corpus, DataDir());
  int one = 1;
  veskax.Analyse(&one);
  veskax.m_Morfology = &Morfology();
  long long words = 0;
  while (veskax.LoadSentence()) {
    words += static_cast<long long>(veskax.m_SentenceWords.size());
    ++veskax.m_NextSentence;
  }
  return words;
}

// Runs the script over the corpus; -1 when it ran to its end.
int RunScript(const std::string& utf8, const std::string& corpus, size_t& printed) {
  const vesk::workbench::ScriptText script = vesk::workbench::PrepareScript(utf8, vesk::workbench::Encoding::kUtf8);
  int groups = 0;
  vesk::VeskaxSetup setup;
  setup.corpus_text = &corpus;
  setup.group_counter = &groups;
  vesk::CParser parser(script.cp1251, static_cast<int>(script.cp1251.size()), "", &Morfology(), DataDir(),
                       vesk::MakeVeskaxFactory(setup));
  if (vesk::workbench::LoadScript(parser, script) >= 0) return -2;
  const int rc = parser.Execute();
  printed = parser.m_PrintLines.size();
  return rc;
}

void RunBenchmark(benchmark::State& state, const std::string& script) {
  if (!std::filesystem::exists(DataDir() + "main.dic")) {
    state.SkipWithError("no real data set (build it with vesk build-data)");
    return;
  }
  const std::string& corpus = Corpus(static_cast<size_t>(state.range(0)));
  const long long words = CountWords(corpus);
  size_t printed = 0;
  int rc = 0;
  for (auto _ : state) rc = RunScript(script, corpus, printed);
  if (rc != -1) state.SkipWithError("the script did not run to its end");
  state.counters["words"] = static_cast<double>(words);
  state.counters["words_per_s"] =
      benchmark::Counter(static_cast<double>(words), benchmark::Counter::kIsIterationInvariantRate);
  state.counters["printed"] = static_cast<double>(printed);
}

void BM_LoadSentencesOnly(benchmark::State& state) {
  RunBenchmark(state, "main()\nwhile(loadsent())\nendwhile()\n");
}
BENCHMARK(BM_LoadSentencesOnly)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same loop over the words with no rule: what the interpreter's loop costs.
void BM_WalkWordsOnly(benchmark::State& state) {
  RunBenchmark(state, "main()\nint w\nwhile(loadsent())\nw=0\nwhile(place(w))\nw=w+1\nendwhile()\nendwhile()\n");
}
BENCHMARK(BM_WalkWordsOnly)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ConstraintRules(benchmark::State& state) {
  const auto bytes = vesk::workbench::ReadFileBytes(VESK_SOURCE_DIR "/examples/constraint_rules.vsk");
  RunBenchmark(state, bytes.value_or(""));
}
BENCHMARK(BM_ConstraintRules)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
