// What changed between two results files of the same text (vesk run
// --results, CoNLL-U, before and after a change of the rules), sentence by
// sentence in step (sentence_pairs.h): the sentences whose readings or
// groups differ, with the words that changed, and totals. A word's
// readings are the admitted ones (MISC Readings=, else LEMMA/UPOS/FEATS);
// its groups are its HEAD and DEPREL and the types of the other groups it
// is in (MISC Group=NUMBER:TYPE, the number left out).
//
//   DiffTotals totals;
//   auto failure = DiffResults("old.conllu", "new.conllu", totals,
//                              [](const DiffSentence& s) { std::cout << DiffSentenceText(s); });
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "workbench/sentence_pairs.h"

namespace vesk::workbench {

struct WordChange {
  int token = 0;  // its id, from 1
  std::string form;
  bool readings = false, groups = false;  // what changed
  std::string old_readings, new_readings, old_groups, new_groups;
};

struct DiffSentence {
  std::string sent_id;  // of the new file
  int old_line = 0, new_line = 0;
  std::string text;
  bool misaligned = false;  // the tokens differ (`why`); no words then
  std::string why;
  std::vector<WordChange> words;
};

struct DiffTotals {
  long long compared = 0, differ = 0, in_readings = 0, in_groups = 0, words = 0;
  long long misaligned = 0, only_old = 0, only_new = 0;
};

// The changes of one pair of sentences of the same tokens (none: no words).
DiffSentence DiffPair(const conllu::Sentence& old_sentence, const conllu::Sentence& new_sentence);

// Compares the files, handing each sentence that differs to `use` as it is
// met; the failure that stopped it (then the totals are not whole).
using DiffUse = std::function<void(const DiffSentence&)>;
std::optional<PairFailure> DiffResults(const std::string& old_path, const std::string& new_path, DiffTotals& totals,
                                       const DiffUse& use);
std::optional<PairFailure> DiffResults(std::istream& old_in, const std::string& old_name, std::istream& new_in,
                                       const std::string& new_name, DiffTotals& totals, const DiffUse& use);

// A sentence that differs, for people (UTF-8 lines) and as a JSON line.
std::string DiffSentenceText(const DiffSentence& sentence);
std::string DiffSentenceJson(const DiffSentence& sentence);
std::string DiffTotalsText(const DiffTotals& totals, const std::string& old_name, const std::string& new_name);
std::string DiffTotalsJson(const DiffTotals& totals);

}  // namespace vesk::workbench
