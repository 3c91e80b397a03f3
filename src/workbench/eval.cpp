/*
 * Compares analysed sentences with gold ones, token by token, and adds the outcome up in one
 * EvalScores. Evaluate has ForEachPair walk the two inputs with the function Scoring makes; a pair
 * goes on to ScorePair, while the other steps only count as misaligned or one-sided. ScorePair
 * sets up a PairScorer for the sentence, which scores the readings and then the relation of each
 * token. The counts go on over the whole run, but the stored examples stop at options.show for
 * each kind of error.
 */
#include "workbench/eval.h"

#include <algorithm>

namespace vesk::workbench {

namespace {

// Whether a relation says no group attached the word.
bool Unattached(const std::string& deprel) {
  // A token with one of these counts as having no relation, in the gold and in the results alike.
  return deprel == "root" || deprel == "dep" || deprel == "punct" || deprel == "_";
}

struct Reading {
  std::string lemma, upos, feats;  // folded lemma, sorted feats
  bool operator==(const Reading&) const = default;
};

// Both sides of a comparison are built here, so that neither the order of the features nor what
// Folded evens out counts as an error.
Reading ReadingOf(std::string_view lemma, std::string_view upos, std::string_view feats) {
  return {Folded(lemma, true), std::string(upos), conllu::SortedFeats(feats)};
}

// The admitted readings of a token of the results (MISC Readings=).
std::vector<Reading> Admitted(const conllu::Token& t) {
  std::vector<Reading> readings;
  const std::optional<std::string_view> items = conllu::MiscItem(t.misc, "Readings");
  if (!items) return readings;
  std::string_view rest = *items;
  // Items are LEMMA/UPOS/FEATS split by semicolons: a/NOUN/Case=Nom;a/NOUN/Case=Acc gives two
  // readings. An item with fewer than two slashes is passed over; slashes after the second stay in
  // the features.
  while (!rest.empty()) {
    const size_t end = std::min(rest.find(';'), rest.size());
    const std::string_view item = rest.substr(0, end);
    // The last item may have no semicolon after it, and remove_prefix must not go past the end.
    rest.remove_prefix(std::min(end + 1, rest.size()));
    const size_t a = item.find('/'), b = a == std::string_view::npos ? a : item.find('/', a + 1);
    if (b == std::string_view::npos) continue;
    readings.push_back(ReadingOf(item.substr(0, a), item.substr(a + 1, b - a - 1), item.substr(b + 1)));
  }
  return readings;
}

// Scores one pair of sentences. It keeps references, so the sentences, the options and the scores
// must outlive it.
class PairScorer {
 public:
  PairScorer(const conllu::Sentence& r, const conllu::Sentence& g, const EvalOptions& o, EvalScores& s)
      : r_(r), g_(g), options_(o), s_(s) {}
  const std::vector<EvalExample>& errors() const { return errors_; }

  void Token(size_t i) {
    Readings(i);
    Relations(i);
  }

 private:
  // on_sentence gets each error of the sentence, so the error is stored before the limit is
  // tested. The limit holds per kind over the whole run: with show 5, a sixth wrong lemma still
  // counts in its ratio but is not kept as an example.
  void Example(EvalError kind, size_t i, std::string gold, std::string found) {
    if (options_.on_sentence)
      errors_.push_back({kind, r_.sent_id, r_.line, r_.text, static_cast<int>(i) + 1, r_.tokens[i].form, gold, found});
    int kept = 0;
    for (const EvalExample& e : s_.examples) kept += e.kind == kind;
    if (kept >= options_.show) return;
    s_.examples.push_back({kind, r_.sent_id, r_.line, r_.text, static_cast<int>(i) + 1, r_.tokens[i].form,
                           std::move(gold), std::move(found)});
  }

  void Check(Ratio& ratio, bool correct, EvalError kind, size_t i, const std::string& gold, const std::string& found) {
    ++ratio.total;
    if (correct) ++ratio.correct;
    else Example(kind, i, gold, found);
  }

  void Readings(size_t i) {
    const conllu::Token& r = r_.tokens[i];
    const conllu::Token& g = g_.tokens[i];
    // Judged by the gold alone: a word that only the results call punctuation is still scored, and
    // its UPOS is an error.
    if (g.upos == "PUNCT" || g.upos == "_") return;
    ++s_.words;
    const Reading gold = ReadingOf(g.lemma, g.upos, g.feats);
    const Reading first = ReadingOf(r.lemma, r.upos, r.feats);
    // Without a gold lemma neither the lemma nor the whole reading can be scored; UPOS and
    // features still are.
    const bool lemma_known = g.lemma != "_";
    if (lemma_known) Check(s_.lemma, gold.lemma == first.lemma, EvalError::kLemma, i, g.lemma, r.lemma);
    Check(s_.upos, gold.upos == first.upos, EvalError::kUpos, i, g.upos, r.upos);
    Check(s_.feats, gold.feats == first.feats, EvalError::kFeats, i, gold.feats, first.feats);
    if (lemma_known) {
      ++s_.all.total;
      if (gold == first) ++s_.all.correct;
    }
    // A token without Readings= (none admitted) has only its columns.
    std::vector<Reading> admitted = Admitted(r);
    // Three admitted readings give `left` 3; none, but a lemma or another UPOS in the columns,
    // gives 1; none with lemma _ and UPOS X gives 0. `left` must be taken before `first` is added
    // below, since that entry is there only to be compared with the gold.
    const bool no_reading = admitted.empty() && r.lemma == "_" && r.upos == "X";
    const size_t left = admitted.empty() && !no_reading ? 1 : admitted.size();
    if (admitted.empty()) admitted.push_back(first);
    bool among = false;
    for (const Reading& a : admitted)
      among = among || a == gold || (!lemma_known && a.upos == gold.upos && a.feats == gold.feats);
    Check(s_.admitted, among, EvalError::kNotAdmitted, i, g.lemma + '/' + g.upos + '/' + gold.feats,
          no_reading ? "no reading" : std::to_string(left) + (left == 1 ? " reading" : " readings"));
    s_.readings += static_cast<long long>(left);
    s_.most_readings = std::max(s_.most_readings, static_cast<int>(left));
  }

  std::string GoldRelation(const conllu::Token& g) const {
    // Gold relations are renamed before they are tested or compared, so a name mapped to dep drops
    // out of the gold counts.
    const auto named = options_.relation_names.find(g.deprel);
    return named == options_.relation_names.end() ? g.deprel : named->second;
  }

  static std::string Told(int head, const std::string& relation) { return std::to_string(head) + ' ' + relation; }

  // Counts relations in the gold, found and correct, as precision and recall need them. With gold
  // "3 nsubj" and found "3 obj", nsubj gains one in gold and obj one in found; the unlabelled
  // score gains one correct and the labelled none, and the error is a wrong relation.
  void Relations(size_t i) {
    const conllu::Token& r = r_.tokens[i];
    const std::string gold = GoldRelation(g_.tokens[i]);
    const int gold_head = g_.tokens[i].head;
    const bool in_gold = gold_head != conllu::kNoHead && !Unattached(gold);
    const bool found = r.head != conllu::kNoHead && !Unattached(r.deprel);
    if (in_gold) ++s_.by_relation[gold].gold, ++s_.labelled.gold, ++s_.unlabelled.gold;
    if (found) ++s_.by_relation[r.deprel].found, ++s_.labelled.found, ++s_.unlabelled.found;
    if (in_gold && found && gold_head == r.head) {
      ++s_.unlabelled.correct;
      if (gold == r.deprel) ++s_.by_relation[gold].correct, ++s_.labelled.correct;
      else Example(EvalError::kWrongLabel, i, Told(gold_head, gold), Told(r.head, r.deprel));
    } else if (in_gold && found) {
      // A different head is told as a wrong head whether or not the relation agrees.
      Example(EvalError::kWrongHead, i, Told(gold_head, gold), Told(r.head, r.deprel));
    } else if (in_gold) {
      Example(EvalError::kMissed, i, Told(gold_head, gold), Told(r.head, r.deprel));
    } else if (found) {
      Example(EvalError::kExtra, i, Told(gold_head, gold), Told(r.head, r.deprel));
    }
  }

  const conllu::Sentence& r_;
  const conllu::Sentence& g_;
  const EvalOptions& options_;
  EvalScores& s_;
  std::vector<EvalExample> errors_;  // of the sentence, when on_sentence hears them
};

}  // namespace

const char* EvalErrorName(EvalError kind) {
  // Indexed by the value of EvalError, so the names must keep the order of its enumerators.
  static const char* const kNames[kEvalErrorKinds] = {
      "lemma",           "UPOS",           "features",           "gold not admitted", "wrong head", "wrong relation",
      "missed relation", "extra relation", "misaligned sentence"};
  return kNames[static_cast<int>(kind)];
}

void ScorePair(const conllu::Sentence& results, const conllu::Sentence& gold, const EvalOptions& options,
               EvalScores& scores) {
  ++scores.sentences;
  PairScorer scorer(results, gold, options, scores);
  // Tokens are paired by position; those beyond the end of the shorter sentence are not scored.
  for (size_t i = 0; i < results.tokens.size() && i < gold.tokens.size(); ++i) scorer.Token(i);
  if (options.on_sentence && !scorer.errors().empty()) options.on_sentence(results, scorer.errors());
}

namespace {

// What each step of the files does to the scores.
PairUse Scoring(EvalScores& s, const EvalOptions& options, const EvalNote& note, const std::string& results_name,
                const std::string& gold_name) {
  // The scores and options are held by reference and must live while the steps run; the note
  // function and the names are copied.
  return [&s, &options, note, results_name, gold_name](PairStep& step) {
    if (step.kind == PairStep::kPair) {
      ScorePair(step.first, step.second, options, s);
    } else if (step.kind == PairStep::kMisaligned) {
      ++s.misaligned;
      const std::string gold_line = gold_name + ":" + std::to_string(step.second.line);
      if (note) note(results_name, step.first.line, step.why + " (" + gold_line + ")");
      // The count is already raised, so with show 2 the first two are kept as examples, while
      // `note`, when set, hears of each one.
      if (s.misaligned <= options.show)
        s.examples.push_back(
            {EvalError::kMisaligned, step.first.sent_id, step.first.line, step.first.text, 0, "", gold_line, step.why});
    } else {
      ++(step.kind == PairStep::kOnlyFirst ? s.only_results : s.only_gold);
    }
  };
}

}  // namespace

EvalOutcome Evaluate(std::istream& results, const std::string& results_name, std::istream& gold,
                     const std::string& gold_name, const EvalOptions& options, const EvalNote& note) {
  EvalOutcome outcome;
  outcome.failure = ForEachPair(results, results_name, gold, gold_name,
                                Scoring(outcome.scores, options, note, results_name, gold_name));
  // A failure part way leaves scores over some of the pairs only; they are dropped, so that a
  // partial result cannot pass for a whole one. Calls already made to on_sentence or `note` are
  // not undone.
  if (outcome.failure) outcome.scores = EvalScores{};
  return outcome;
}

EvalOutcome Evaluate(const std::string& results_path, const std::string& gold_path, const EvalOptions& options,
                     const EvalNote& note) {
  EvalOutcome outcome;
  outcome.failure =
      ForEachPair(results_path, gold_path, Scoring(outcome.scores, options, note, results_path, gold_path));
  if (outcome.failure) outcome.scores = EvalScores{};
  return outcome;
}

}  // namespace vesk::workbench
