// Two CoNLL-U files of one text read in step, sentence by sentence: each
// step is a sentence found in both (by its text: `# text`, or its forms when
// there is none; blanks, and ё against е, do not count), or a sentence only
// one of them has. A pair whose token forms differ is misaligned. What is
// held is a window of sentences where the files part, never the files.
//
//   SentencePairs pairs(results_reader, gold_reader);
//   for (PairStep step; (step = pairs.Next()).kind != PairStep::kEnd;) ...
#pragma once

#include <deque>
#include <functional>
#include <istream>
#include <optional>
#include <string>

#include "workbench/conllu_reader.h"

namespace vesk::workbench {

struct PairStep {
  enum Kind {
    kPair,            // first and second: the same sentence, tokens alike
    kMisaligned,      // first and second: the same text, other tokens (why)
    kOnlyFirst,       // first
    kOnlySecond,      // second
    kDifferentTexts,  // the files share no sentence where they begin
    kFirstError,      // the first file breaks a rule (reader's error())
    kSecondError,
    kEnd,
  };
  Kind kind = kEnd;
  conllu::Sentence first, second;
  std::string why;  // of kMisaligned: the first token that differs
};

// The text a sentence is known by: without blanks, ё as е.
std::string SentenceKey(const conllu::Sentence& sentence);
// A form or lemma to compare: ё as е, letters in lower case (Russian and
// Latin), when `fold_case`.
std::string Folded(std::string_view text, bool fold_case);

class SentencePairs {
 public:
  // How far ahead the files are searched for a sentence they share.
  static constexpr size_t kWindow = 64;

  SentencePairs(conllu::Reader& first, conllu::Reader& second) : first_(first), second_(second) {}
  PairStep Next();
  int paired() const { return paired_; }
  // Whether a file holds no sentence at all (reads its first one); false
  // too when it breaks a rule there (Next() tells).
  bool FirstEmpty() { return Fill(a_, 1) && a_.queue.empty(); }
  bool SecondEmpty() { return Fill(b_, 1) && b_.queue.empty(); }

 private:
  struct Side {
    conllu::Reader& reader;
    std::deque<conllu::Sentence> queue;
    std::deque<std::string> keys;
    bool done = false;
  };
  // Reads into the side's window until it holds `n`; false at an error.
  static bool Fill(Side& side, size_t n);
  PairStep Take(bool first, bool second);

  conllu::Reader& first_;
  conllu::Reader& second_;
  Side a_{first_, {}, {}, false};
  Side b_{second_, {}, {}, false};
  int paired_ = 0;
};

// Why two files cannot be compared: one cannot be read (`unreadable`), or
// it breaks a rule of CoNLL-U, is empty, or the files hold different texts.
struct PairFailure {
  bool unreadable = false;
  std::string path;  // the file at fault
  int line = 0;      // from 1, or 0
  std::string cause;
};

// Reads two CoNLL-U files in step and hands each step to `use` (a pair, a
// misaligned pair, a sentence only one has); the failure that stopped it,
// or nullopt when both were read to the end. The first names are the ones
// the failure names.
using PairUse = std::function<void(PairStep&)>;
std::optional<PairFailure> ForEachPair(std::istream& first, const std::string& first_name, std::istream& second,
                                       const std::string& second_name, const PairUse& use);
std::optional<PairFailure> ForEachPair(const std::string& first_path, const std::string& second_path,
                                       const PairUse& use);

}  // namespace vesk::workbench
