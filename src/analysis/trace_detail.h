// What a builtin looked at, reading by reading, for the trace of a run:
// the words "check", "find", "sinhro" and "del" concerned, each reading
// with its lemma, its characteristics (by the names of types.par) and
// whether it is admitted, and what the call made of it: fitted the pattern
// or had the lemma, agreed with readings of the other word, was withdrawn
// by this call; and the sentence "loadsent" loaded. Texts are code page
// 1251. Computed only for calls the tracer asks for.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "analysis/veskax.h"

namespace vesk {

struct TracedReading {
  int index = 0;  // in the sentence's reading list
  std::string lemma;
  std::vector<std::pair<std::string, std::string>> characteristics;
  bool active = true;            // admitted after the call
  int fits = -1;                 // pattern or lemma question: 1 yes, 0 no; -1 not asked (withdrawn, or none)
  bool withdrawn_now = false;    // withdrawn by this call
  std::vector<int> agrees_with;  // "sinhro": the other word's readings it agreed with
};

struct TracedWord {
  int position = 0;
  std::string text;
  std::vector<int> roles;   // role flags set
  int answer = -1;          // the question's answer for this word (2, 1, 0); -1 none
  int role_condition = -1;  // "sinhro": the role asked of this word (-1 none) ...
  bool role_passes = true;  // ... and whether the word has it
  std::vector<TracedReading> readings;
};

struct BuiltinDetail {
  std::string question;  // "role 1", "pattern \"...\"", "lemma 'x'", "written form 'x'"
  std::vector<TracedWord> words;
  std::vector<AnalysisPair> pairs;  // "sinhro": the agreeing pairs found
  int sentence = -1;                // "loadsent": the sentence loaded, from 0
  std::string sentence_text;
};

class BuiltinTracer {
 public:
  virtual ~BuiltinTracer() = default;
  // Whether the call about to be made is traced (its detail costs time).
  virtual bool Traced() const = 0;
  // The detail of the traced call just made (empty for a builtin without
  // detail, or a call that failed).
  virtual void Detail(BuiltinDetail detail) = 0;
};

}  // namespace vesk
