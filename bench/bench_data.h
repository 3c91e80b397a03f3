// What the benchmarks over the real data set share: its folder, one
// morphology built from it for the whole process, and the kept words of a
// corpus (the words of its sentences, the unit of words per second).
#pragma once

#include <cstdlib>
#include <string>

#include "analysis/veskax.h"
#include "morphology/morfology.h"

namespace vesk::bench {

// VESK_DATA when set, else the set-up's data set.
inline std::string DataDir() {
  if (const char* env = std::getenv("VESK_DATA")) return std::string(env) + "/";
  return std::string(VESK_REAL_DATA) + "/";
}

inline CMorfology& Morfology() {
  static CMorfology morfology(DataDir());
  return morfology;
}

inline long long CountWords(const std::string& corpus) {
  CVeskax veskax(corpus, DataDir());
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

}  // namespace vesk::bench
