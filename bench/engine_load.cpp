// Loading of a generated script (tables, check pass, hoisting and replay,
// listing): tens of thousands of lines with declarations, labels, calls,
// nested arguments and indexes. The time per line stays flat as the script
// grows (complexity reported as O(N)).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/parser.h"

namespace {

std::string MakeScript(int lines, bool end_at_once = false) {
  std::string script = "int total\r\nint add(int a,int b)\r\nend(a+b)\r\nmain()\r\n";
  if (end_at_once) script += "end()\r\n";
  script += "int t[100]\r\nint i\r\nstring s\r\n";
  for (int k = 0; script.size() < 999'999 && k < lines; ++k) {
    const std::string n = std::to_string(k);
    switch (k % 8) {
      case 0: script += "int v" + n + "=i+" + n; break;   // a new variable
      case 1: script += "@l" + n + ":i=add(i,1)"; break;  // a new label
      case 2: script += "t[i-1]=add(add(t[i],i),add(1,2))"; break;
      case 3: script += "s='\xF2\xE5\xEA\xF1\xF2, (\xE2 \xF1\xEA\xEE\xE1\xEA\xE0\xF5)'"; break;
      case 4: script += "print(add(t[add(i,1)],v" + std::to_string(k - 4) + "))"; break;
      case 5: script += "// a comment line"; break;
      case 6: script += "if1(i<50)"; break;
      default: script += "endif()"; break;
    }
    script += "\r\n";
  }
  return script;
}

void BM_LoadScript(benchmark::State& state) {
  const std::string script = MakeScript(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    vesk::CParser parser(script, static_cast<int>(script.size()), "", nullptr, "");
    parser.InitTables();
    if (parser.CheckPass() != -1) state.SkipWithError("the generated script does not load");
    benchmark::DoNotOptimize(parser.WriteListing());
  }
  state.SetComplexityN(state.range(0));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(script.size()));
}
BENCHMARK(BM_LoadScript)
    ->Arg(5'000)
    ->Arg(10'000)
    ->Arg(20'000)
    ->Arg(40'000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

// The translation of the loaded program that Execute makes before the first
// statement runs, over the same scripts (their main program ends at once).
void BM_CompileProgram(benchmark::State& state) {
  const std::string script = MakeScript(static_cast<int>(state.range(0)), true);
  vesk::CParser parser(script, static_cast<int>(script.size()), "", nullptr, "");
  parser.InitTables();
  if (parser.CheckPass() != -1) state.SkipWithError("the generated script does not load");
  for (auto _ : state)
    if (parser.Execute() != -1) state.SkipWithError("the program did not end");
  state.SetComplexityN(state.range(0));
  state.counters["statements"] = static_cast<double>(parser.m_Statements.size());
}
BENCHMARK(BM_CompileProgram)
    ->Arg(5'000)
    ->Arg(10'000)
    ->Arg(20'000)
    ->Arg(40'000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

// One line nested `levels` calls deep: its generated lines repeat the
// levels inside them, so the work grows with the square of the depth.
void BM_LoadNestedLine(benchmark::State& state) {
  const int levels = static_cast<int>(state.range(0));
  std::string line = "x=";
  for (int i = 0; i < levels; ++i) line += "f(";
  line += "x" + std::string(levels, ')');
  const std::string script = "int f(int p)\r\nend(p)\r\nmain()\r\nint x\r\n" + line;
  for (auto _ : state) {
    vesk::CParser parser(script, static_cast<int>(script.size()), "", nullptr, "");
    parser.InitTables();
    if (parser.CheckPass() != -1) state.SkipWithError("the nested line does not load");
  }
}
BENCHMARK(BM_LoadNestedLine)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
