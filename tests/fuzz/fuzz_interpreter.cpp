// Fuzz target of the interpreter: the compiled interpreter against the old
// one (tests/engine/oracle). The input steers the script generator (most
// inputs) or is itself the script; it also chooses how the run is driven
// (analysis object, hook, Break, Stop) and may append raw statements to the
// loaded program. Any difference between the two runs is a crash.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "differential.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string script;
  const std::string difference = vesk::oracle::CheckFuzzInput(data, size, &script);
  if (!difference.empty()) {
    std::fprintf(stderr, "the two interpreters differ:\n%s-- script:\n%s\n", difference.c_str(), script.c_str());
    __builtin_trap();
  }
  return 0;
}
