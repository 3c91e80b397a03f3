// Random scripts for the differential check of the interpreter: global
// declarations, user functions with parameters (recursive ones too), the
// main program; declarations of every type and arrays; expressions that mix
// every kind of operand (variables, elements, literals, label names, builtin
// and user calls nested in arguments) with every operator; if1/if2 blocks,
// while loops, goto and labels, print, stop, end. Most scripts load; a few
// carry a fault (a name that is not visible, stray characters) on purpose.
//
// The choices come from a pseudo-random seed, or from the bytes of a fuzz
// input (zeros once they are used up, which ends every list), so that the
// fuzzer steers the same generator.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "differential.h"
#include "engine/program.h"

namespace vesk::oracle {

class Choices {
 public:
  explicit Choices(std::uint64_t seed) : seed_(seed * 0x9E3779B97F4A7C15ull + 1) {}
  Choices(const std::uint8_t* data, size_t size) : data_(data), size_(size), from_data_(true) {}

  // A number in [0, n).
  int Below(int n);
  bool Chance(int percent) { return Below(100) < percent; }

 private:
  std::uint64_t seed_ = 0;
  const std::uint8_t* data_ = nullptr;
  size_t size_ = 0;
  size_t at_ = 0;
  bool from_data_ = false;
};

// A script, CR LF line ends, code page 1251.
std::string GenerateScript(Choices& choices);

// Raw statements to append to a loaded program: tokens of every form and
// kind, as a damaged program could hold them.
std::vector<Statement> GenerateStatements(Choices& choices, int first_line);

// The way a generated script is run (host or none, hook period, Break
// points, the statement limit).
RunOptions GenerateOptions(Choices& choices);

}  // namespace vesk::oracle
