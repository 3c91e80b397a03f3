// Scoring the results of a run (vesk run --results, CoNLL-U) against a gold
// file in Universal Dependencies CoNLL-U, sentence by sentence in step
// (sentence_pairs.h): a sentence only one file has is counted and left out,
// one whose tokens differ is misaligned and left out, never scored.
//
// Readings, over the words of the gold file (every token but those the gold
// marks PUNCT or leaves without UPOS): whether the lemma (ё as е, case
// aside), UPOS and features of the first admitted reading are the gold's,
// whether the gold reading is among the admitted readings (MISC Readings=;
// a token without a reading has none), and how many readings are left.
//
// Relations: every word's HEAD and DEPREL, except the relations that say no
// group attached the word (root, dep, punct, or `_`), on either side. A
// relation is found correctly when the gold has the same head and relation
// (labelled) or the same head (unlabelled); precision, recall and F1 per
// relation and in all. A gold relation can be given the name the results
// use (`relation_names`, e.g. nsubj as подлежащее).
//
//   EvalOptions options{.show = 3};
//   EvalOutcome outcome = Evaluate("results.conllu", "gold.conllu", options);
//   if (!outcome.failure) std::cout << EvalTable(outcome.scores);
#pragma once

#include <functional>
#include <istream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "workbench/sentence_pairs.h"

namespace vesk::workbench {

enum class EvalError {
  kLemma,  // the first admitted reading's lemma is not the gold's
  kUpos,
  kFeats,
  kNotAdmitted,  // the gold reading is not among the admitted ones
  kWrongHead,    // both attach the word, to other heads
  kWrongLabel,   // the same head, another relation
  kMissed,       // a gold relation the results do not have
  kExtra,        // a relation the gold does not have
  kMisaligned,   // a sentence whose tokens differ (token 0)
};
inline constexpr int kEvalErrorKinds = 9;
// The kind's name as the table and JSON show it ("lemma", "wrong head").
const char* EvalErrorName(EvalError kind);

struct EvalExample {
  EvalError kind;
  std::string sent_id;  // of the results
  int line = 0;         // of the sentence in the results
  std::string text;     // of the sentence
  int token = 0;        // its id, from 1
  std::string form, gold, found;
};

struct Ratio {
  long long correct = 0, total = 0;
};

struct RelationScore {
  long long gold = 0, found = 0, correct = 0;
};

struct EvalScores {
  long long sentences = 0, misaligned = 0, only_results = 0, only_gold = 0;
  long long words = 0;
  Ratio lemma, upos, feats, all, admitted;  // all: lemma, UPOS and features
  long long readings = 0;                   // left, over the words
  int most_readings = 0;
  std::map<std::string, RelationScore> by_relation;
  RelationScore labelled, unlabelled;
  std::vector<EvalExample> examples;  // at most `show` of each kind, in file order
};

struct EvalOptions {
  int show = 0;                                       // examples of each kind of error kept
  std::map<std::string, std::string> relation_names;  // gold name -> results name
  // Told of each scored sentence with errors, with all of them (the
  // results' sentence), as it is met.
  std::function<void(const conllu::Sentence& results, const std::vector<EvalExample>& errors)> on_sentence;
};

struct EvalOutcome {
  std::optional<PairFailure> failure;  // nothing is scored then
  EvalScores scores;
};

// `note` hears of each misaligned sentence (file, line, why), as it is met.
using EvalNote = std::function<void(const std::string& path, int line, const std::string& why)>;
EvalOutcome Evaluate(const std::string& results_path, const std::string& gold_path, const EvalOptions& options,
                     const EvalNote& note = {});
EvalOutcome Evaluate(std::istream& results, const std::string& results_name, std::istream& gold,
                     const std::string& gold_name, const EvalOptions& options, const EvalNote& note = {});

// Scores one aligned pair of sentences into `scores`.
void ScorePair(const conllu::Sentence& results, const conllu::Sentence& gold, const EvalOptions& options,
               EvalScores& scores);

// The scores as a table (UTF-8, for standard output; the examples kept
// after it), and as one JSON object on one line.
std::string EvalTable(const EvalScores& scores, const std::string& results_name, const std::string& gold_name);
std::string EvalJson(const EvalScores& scores);

}  // namespace vesk::workbench
