// The common base of the text processors (graphematics, morphology, and
// through the graphematic processor the script parser and the analysis
// object).
#pragma once

namespace vesk {

class CLingvo {
 public:
  CLingvo() = default;
  CLingvo(const CLingvo&) = delete;
  CLingvo& operator=(const CLingvo&) = delete;
  virtual ~CLingvo() = default;

  // Runs the processor's analysis. The argument is not read; the one caller
  // passes a pointer to 1. Returns 1.
  virtual int Analyse(int* /*unused*/) { return 1; }
};

}  // namespace vesk
