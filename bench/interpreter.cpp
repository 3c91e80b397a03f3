// The interpreter's speed on a loop of ten million simple statements:
// arithmetic, comparisons into a temporary and into a bool3 variable, if1,
// while. Reported as statements per second (items_per_second).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/parser.h"

namespace {

// One turn of the loop executes nine statements:
//   _1=i<N  @while $_1  i=i+1  b=s<i  _1=b  @if1 $_1  s=s+1  @endif  @endwhile
constexpr long long kStatementsPerTurn = 9;
constexpr long long kTurns = 10000000 / kStatementsPerTurn + 1;

std::string LoopScript() {
  return "main()\r\nint i\r\nint s\r\nbool3 b\r\ni=0\r\ns=0\r\n"
         "while(i<" + std::to_string(kTurns) + ")\r\n"
         "i=i+1\r\nb=s<i\r\nif1(b)\r\ns=s+1\r\nendif()\r\nendwhile()\r\nprint(s)\r\n";
}

void BM_InterpreterLoop(benchmark::State& state) {
  const std::string script = LoopScript();
  long long statements = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto parser = std::make_unique<vesk::CParser>(script, static_cast<int>(script.size()), "",
                                                  nullptr, "");
    parser->InitTables();
    if (parser->CheckPass() != -1) state.SkipWithError("the script does not load");
    state.ResumeTiming();
    if (parser->Execute() != -1 || parser->m_PrintLines.size() != 1 ||
        parser->m_PrintLines[0] != std::to_string(kTurns))
      state.SkipWithError("the loop did not run through");
    statements += kTurns * kStatementsPerTurn;
    state.PauseTiming();
    parser.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(statements);
}
BENCHMARK(BM_InterpreterLoop)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
