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
#include "script_gen.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const int mode = data[0] % 8;
  std::string script;
  vesk::oracle::Choices choices(data + 1, size - 1);
  if (mode == 0) {  // the bytes are the script; the run is driven plainly
    script.assign(reinterpret_cast<const char*>(data + 1), size - 1);
    choices = vesk::oracle::Choices(static_cast<std::uint64_t>(size));
  } else {
    script = vesk::oracle::GenerateScript(choices);
  }
  vesk::oracle::RunOptions options = vesk::oracle::GenerateOptions(choices);
  if (mode == 1) options.extra = vesk::oracle::GenerateStatements(choices, choices.Below(40));
  const std::string difference = vesk::oracle::CheckScript(script, options);
  if (!difference.empty()) {
    std::fprintf(stderr, "the two interpreters differ:\n%s-- script:\n%s\n", difference.c_str(),
                 script.c_str());
    __builtin_trap();
  }
  return 0;
}
