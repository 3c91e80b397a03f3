// engine_differential: the differential check of the interpreter over many
// generated scripts, for long runs outside the test suite.
//
//   engine_differential [FIRST_SEED [COUNT [STATEMENTS_PERCENT]]]
//
// Runs COUNT scripts (default 100000) from seed FIRST_SEED (default 1); a
// given percentage of them (default 10) also get raw statements appended
// after loading. Prints every script whose two runs differ, with what
// differs, and a summary; exits 1 when any differed.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "script_gen.h"

int main(int argc, char** argv) {
  const unsigned long long first = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1;
  const unsigned long long count = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 100000;
  const int raw_percent = argc > 3 ? std::atoi(argv[3]) : 10;
  unsigned long long differed = 0, loaded = 0, errors = 0, stopped = 0;
  for (unsigned long long seed = first; seed < first + count; ++seed) {
    vesk::oracle::Choices choices(seed);
    const std::string script = vesk::oracle::GenerateScript(choices);
    vesk::oracle::RunOptions options = vesk::oracle::GenerateOptions(choices);
    if (choices.Below(100) < raw_percent) options.extra = vesk::oracle::GenerateStatements(choices, 0);
    const auto compiled = vesk::oracle::RunOnce(script, vesk::oracle::Engine::kCompiled, options);
    const auto old = vesk::oracle::RunOnce(script, vesk::oracle::Engine::kOld, options);
    const std::string diff = vesk::oracle::Difference(compiled, old);
    loaded += compiled.loaded;
    errors += compiled.loaded && compiled.result >= 0;
    stopped += compiled.loaded && compiled.result == vesk::CParser::kExecuteStopped;
    if (!diff.empty()) {
      ++differed;
      std::printf("== seed %llu differs:\n%s-- script:\n%s\n", seed, diff.c_str(), script.c_str());
    }
  }
  std::printf("scripts %llu, loaded %llu (run-time errors %llu, stopped %llu), differed %llu\n", count, loaded, errors,
              stopped, differed);
  return differed ? 1 : 0;
}
