/*
 * Compares a run's results with another CoNLL-U file and gathers the scores, a table and the
 * sentences that differ. The first sentence of the other file decides the way: without a run's
 * marks in MISC it counts as gold, and sentences are gathered from the errors through a callback
 * while Evaluate works. Otherwise Evaluate gives the scores alone, and DiffResults goes over both
 * files afterwards to give the sentences and totals.
 */
#include "workbench/compare.h"

#include <charconv>
#include <fstream>

namespace vesk::workbench {

namespace {

int SentenceOf(const std::string& sent_id) {
  int id = 0;
  const auto [end, ec] = std::from_chars(sent_id.data(), sent_id.data() + sent_id.size(), id);
  // The whole id must be one positive number: "12" gives 11, while "0", "12a", an empty id or one
  // too big for int gives -1.
  return ec == std::errc() && end == sent_id.data() + sent_id.size() && id > 0 ? id - 1 : -1;
}

std::string ErrorLine(const EvalExample& e) {
  return std::to_string(e.token) + ' ' + e.form + ": " + EvalErrorName(e.kind) + ": gold " + e.gold + ", found " +
         e.found;
}

// The lines of a sentence as DiffSentenceText gives them, without the
// first one (the sentence itself).
std::vector<std::string> ChangeLines(const DiffSentence& s) {
  std::vector<std::string> lines;
  const std::string text = DiffSentenceText(s);
  for (size_t at = text.find('\n') + 1; at < text.size();) {
    const size_t end = text.find('\n', at);
    std::string line = text.substr(at, end - at);
    // A line of blanks alone makes the search return npos, and substr would throw on it; the
    // minimum turns such a line into an empty one.
    lines.push_back(line.substr(std::min(line.find_first_not_of(' '), line.size())));
    at = end + 1;
  }
  return lines;
}

}  // namespace

bool IsResultsFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  conllu::Reader reader(in);
  conllu::Sentence first;
  if (!reader.Next(first)) return false;
  for (const conllu::Token& t : first.tokens)
    if (conllu::MiscItem(t.misc, "Readings") || conllu::MiscItem(t.misc, "NoPosition")) return true;
  return false;
}

Comparison CompareWith(const std::string& results_path, const std::string& other_path,
                       const std::string& results_name) {
  Comparison c;
  c.against_gold = !IsResultsFile(other_path);
  EvalOptions options;
  if (c.against_gold)
    options.on_sentence = [&c](const conllu::Sentence& s, const std::vector<EvalExample>& errors) {
      ComparedSentence compared{SentenceOf(s.sent_id), s.text, {}};
      for (const EvalExample& e : errors) compared.lines.push_back(ErrorLine(e));
      c.sentences.push_back(std::move(compared));
    };
  EvalOutcome outcome = Evaluate(results_path, other_path, options);
  if (outcome.failure) {
    c.failure = outcome.failure;
    // The callback may have added sentences before Evaluate failed.
    c.sentences.clear();
    return c;
  }
  c.scores = std::move(outcome.scores);
  c.table = EvalTable(c.scores, results_name.empty() ? results_path : results_name, other_path);
  if (c.against_gold) return c;
  c.failure = DiffResults(other_path, results_path, c.totals, [&c](const DiffSentence& s) {
    c.sentences.push_back({SentenceOf(s.sent_id), s.text, ChangeLines(s)});
  });
  if (c.failure) c.sentences.clear();
  return c;
}

}  // namespace vesk::workbench
