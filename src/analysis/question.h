// The question "check" and "find" ask of a word: a role, a pattern or a
// text (search.cpp reads it from the arguments; the trace asks it again).
#pragma once

#include <string_view>

#include "analysis/veskax.h"

namespace vesk {

struct CVeskax::Question {
  enum Kind { kRole, kPattern, kText } kind = kRole;
  int role = 0;
  const Pattern* pattern = nullptr;  // the empty pattern when null
  std::string_view text;
  bool lemma = false;
};

// A search of "find": its question, start, direction, exactness and stop.
struct CVeskax::FindRequest {
  Question question;
  long long start = 0;
  long long stop = 0;
  bool leftward = false;
  bool exact = true;
};

}  // namespace vesk
