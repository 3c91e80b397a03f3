// Speed of the rule library: examples/constraint_rules.vsk (twelve
// withdrawal rules by context, one line each) over a large real corpus with
// the real data set, side by side with a script that only loads the
// sentences, in one run. The rule work is the difference of the two.
// Reported in words of the corpus (kept words of its sentences) per second
// of CPU; the morphology is built once, outside the timing.
//
// Where Debian's cg3 is installed (vislcg3 on the PATH), the same twelve
// rules in its notation (bench/constraint_rules.cg3) run with vislcg3
// --single-run over the same cohorts (every reading of every word, written
// once before the timing), side by side with a grammar of no rule: its rule
// work is the difference of those two (wall time; the rest is reading and
// writing the stream).
//
// The corpus is the file named by VESK_CORPUS (UTF-8), else the set-up's
// real corpus (VESK_REAL_CORPUS), else the bundled sample; it is repeated up
// to the size asked for (MiB).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "analysis/readings_view.h"
#include "analysis/veskax.h"
#include "engine/parser.h"
#include "morphology/morfology.h"
#include "bench_data.h"
#include "workbench/encoding.h"
#include "workbench/files.h"
#include "workbench/script_input.h"

namespace {

using vesk::bench::CountWords;
using vesk::bench::DataDir;
using vesk::bench::Morfology;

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

void BM_LoadSentencesOnly(benchmark::State& state) { RunBenchmark(state, "main()\nwhile(loadsent())\nendwhile()\n"); }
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

// ---- the same rules with vislcg3 ----

namespace fs = std::filesystem;

// The cohorts of the corpus in the stream format of vislcg3 (UTF-8): each
// word with every reading, tags name:value; a delimiter after each sentence.
std::string WriteCohorts(const std::string& corpus, long long& words) {
  const fs::path path = fs::temp_directory_path() / ("vesk_bench_cohorts_" + std::to_string(corpus.size()) + ".cg");
  words = 0;
  std::ofstream out(path, std::ios::binary);
  vesk::CVeskax veskax(corpus, DataDir());
  int one = 1;
  veskax.Analyse(&one);
  veskax.m_Morfology = &Morfology();
  std::string cp;
  while (veskax.LoadSentence()) {
    ++veskax.m_NextSentence;
    cp.clear();
    for (const vesk::CVeskaxWord& word : veskax.m_SentenceWords) {
      ++words;
      cp += "\"<" + word.Form() + ">\"\n";
      if (word.m_VariantCount == 0) cp += "\t\"" + word.Form() + "\" PUNCT\n";
      for (int i = word.m_Index; i < word.m_Index + word.m_VariantCount; ++i) {
        const vesk::CMorfologyWord& reading = veskax.m_Analyses[static_cast<size_t>(i)];
        cp += "\t\"" + std::string(reading.Lemma()) + "\"";
        for (const auto& [name, value] : vesk::NamedCharacteristics(veskax, reading)) cp += " " + name + ":" + value;
        cp += "\n";
      }
    }
    cp += "\"<$$>\"\n\t\"$$\" SENT\n";
    out << vesk::workbench::Cp1251ToUtf8(cp);
  }
  return path.string();
}

bool HaveVislcg3() { return std::system("command -v vislcg3 > /dev/null 2>&1") == 0; }

void RunVislcg3(benchmark::State& state, const std::string& grammar) {
  if (!std::filesystem::exists(DataDir() + "main.dic")) {
    state.SkipWithError("no real data set (build it with vesk build-data)");
    return;
  }
  if (!HaveVislcg3()) {
    state.SkipWithError("no vislcg3 (Debian's cg3)");
    return;
  }
  long long words = 0;
  const std::string cohorts = WriteCohorts(Corpus(static_cast<size_t>(state.range(0))), words);
  const std::string command = "vislcg3 --single-run -g " + grammar + " < " + cohorts + " > /dev/null";
  int rc = 0;
  for (auto _ : state) rc = std::system(command.c_str());
  fs::remove(cohorts);
  if (rc != 0) state.SkipWithError("vislcg3 failed");
  state.counters["words"] = static_cast<double>(words);
  state.counters["words_per_s"] =
      benchmark::Counter(static_cast<double>(words), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_Vislcg3NoRule(benchmark::State& state) {
  const fs::path grammar = fs::temp_directory_path() / "vesk_bench_none.cg3";
  std::ofstream(grammar) << "DELIMITERS = \"<$$>\" ;\nLIST Never = NEVERTAG ;\nSECTION\nREMOVE Never ;\n";
  RunVislcg3(state, grammar.string());
  fs::remove(grammar);
}
BENCHMARK(BM_Vislcg3NoRule)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_Vislcg3ConstraintRules(benchmark::State& state) {
  RunVislcg3(state, VESK_SOURCE_DIR "/bench/constraint_rules.cg3");
}
BENCHMARK(BM_Vislcg3ConstraintRules)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
