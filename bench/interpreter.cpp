// The interpreter's speed on a loop of ten million simple statements:
// arithmetic, comparisons into a temporary and into a bool3 variable, if1,
// while. Reported as statements per second (items_per_second). Where the
// tests are built, the old interpreter (tests/engine/oracle) runs the same
// loop beside it.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/parser.h"
#ifdef VESK_HAVE_ORACLE
#include "old_interpreter.h"
#endif

namespace {

// One turn of the loop executes nine statements:
//   _1=i<N  @while $_1  i=i+1  b=s<i  _1=b  @if1 $_1  s=s+1  @endif  @endwhile
constexpr long long kStatementsPerTurn = 9;
constexpr long long kTurns = 10000000 / kStatementsPerTurn + 1;

std::string LoopScript() {
  return "main()\r\nint i\r\nint s\r\nbool3 b\r\ni=0\r\ns=0\r\n"
         "while(i<" +
         std::to_string(kTurns) +
         ")\r\n"
         "i=i+1\r\nb=s<i\r\nif1(b)\r\ns=s+1\r\nendif()\r\nendwhile()\r\nprint(s)\r\n";
}

template <class Run>
void LoopBenchmark(benchmark::State& state, Run run) {
  const std::string script = LoopScript();
  long long statements = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto parser = std::make_unique<vesk::CParser>(script, static_cast<int>(script.size()), "", nullptr, "");
    parser->InitTables();
    if (parser->CheckPass() != -1) state.SkipWithError("the script does not load");
    state.ResumeTiming();
    if (run(*parser) != -1 || parser->m_PrintLines.size() != 1 || parser->m_PrintLines[0] != std::to_string(kTurns))
      state.SkipWithError("the loop did not run through");
    statements += kTurns * kStatementsPerTurn;
    state.PauseTiming();
    parser.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(statements);
}

void BM_InterpreterLoop(benchmark::State& state) {
  LoopBenchmark(state, [](vesk::CParser& p) { return p.Execute(); });
}
BENCHMARK(BM_InterpreterLoop)->Unit(benchmark::kMillisecond)->Iterations(3);

#ifdef VESK_HAVE_ORACLE
void BM_InterpreterLoopOld(benchmark::State& state) {
  LoopBenchmark(state, [](vesk::CParser& p) { return vesk::oracle::OldInterpreter(p).Execute(); });
}
BENCHMARK(BM_InterpreterLoopOld)->Unit(benchmark::kMillisecond)->Iterations(3);
#endif

}  // namespace

BENCHMARK_MAIN();
