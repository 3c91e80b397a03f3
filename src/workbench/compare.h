// The results of a run compared with another CoNLL-U file of the same text,
// as the editor's "Compare with..." shows them: the scores against it
// (eval.h), and the sentences that differ. Against a gold file (one whose
// tokens hold no admitted readings in MISC) a sentence differs where the
// scores find an error in it; against other results (an earlier run),
// where its readings or groups changed (results_diff.h). What is kept grows
// with the sentences that differ.
//
//   Comparison c = CompareWith("run.conllu", "gold.conllu");
//   if (c.failure) Tell(c.failure->cause); else Show(c.table, c.sentences);
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "workbench/eval.h"
#include "workbench/results_diff.h"

namespace vesk::workbench {

struct ComparedSentence {
  int sentence = -1;               // of the run, from 0 (sent_id - 1), or -1 when unknown
  std::string text;                // UTF-8
  std::vector<std::string> lines;  // what differs, one word a line (UTF-8)
};

struct Comparison {
  std::optional<PairFailure> failure;  // nothing else then
  bool against_gold = false;
  EvalScores scores;
  std::string table;  // EvalTable of the scores
  std::vector<ComparedSentence> sentences;
  DiffTotals totals;  // against other results
};

// Whether a CoNLL-U file is the results of a run (a token of its first
// sentence has Readings= or NoPosition= in MISC); false when it cannot be
// read.
bool IsResultsFile(const std::string& path);

// `results_name` names the results in the table (their path when empty).
Comparison CompareWith(const std::string& results_path, const std::string& other_path,
                       const std::string& results_name = {});

}  // namespace vesk::workbench
