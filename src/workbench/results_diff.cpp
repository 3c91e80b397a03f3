/*
 * Compares two CoNLL-U results files and reports which words changed. Both DiffResults overloads
 * hand ForEachPair the callback made by Diffing, which counts each step in the caller's totals and
 * passes a sentence that differs on to `use`. For an aligned pair, DiffPair turns each token of
 * both sides into a readings text and a groups text and compares these as strings. The remaining
 * functions render a DiffSentence or the totals as plain text or as one JSON line.
 */
#include "workbench/results_diff.h"

#include "workbench/json_line.h"

namespace vesk::workbench {

namespace {

std::string Readings(const conllu::Token& t) {
  if (auto readings = conllu::MiscItem(t.misc, "Readings")) return std::string(*readings);
  // Lemma `_` with UPOS X is what a token without an admitted reading is written with, so it is
  // named as such and not shown as `_/X/...`.
  if (t.lemma == "_" && t.upos == "X") return "no reading";
  // The comma gives the features the same form they have inside a Readings= item, where the bar
  // already separates the MISC items.
  return t.lemma + '/' + t.upos + '/' + conllu::SortedFeats(t.feats, ',');
}

// HEAD and DEPREL, then the type of each other group the word is in (its
// number left out: numbers shift when a rule makes one group more).
std::string Groups(const conllu::Token& t) {
  std::string text = (t.head == conllu::kNoHead ? "_" : std::to_string(t.head)) + ' ' + t.deprel;
  std::string_view misc = t.misc;
  for (size_t at = misc.find("Group="); at != std::string_view::npos; at = misc.find("Group=", at + 1)) {
    // A match counts only at the start of a MISC item; "Group=" inside another item's name or
    // value is passed over.
    if (at > 0 && misc[at - 1] != '|') continue;
    const size_t end = std::min(misc.find('|', at), misc.size());
    const std::string_view item = misc.substr(at + 6, end - at - 6);
    text += ", in ";
    // From "3:subj" this keeps "subj". Without a colon, find gives npos, npos + 1 wraps to 0, and
    // the whole item is kept.
    text += item.substr(std::min(item.find(':') + 1, item.size()));
  }
  return text;
}

// The callback holds `totals` by reference, so they must outlive it, but its own copy of `use`.
PairUse Diffing(DiffTotals& totals, const DiffUse& use) {
  return [&totals, use](PairStep& step) {
    // A sentence found in one file only is counted here and nowhere else: it is neither compared
    // nor handed to `use`.
    if (step.kind == PairStep::kOnlyFirst) {
      ++totals.only_old;
    } else if (step.kind == PairStep::kOnlySecond) {
      ++totals.only_new;
    } else {
      ++totals.compared;
      DiffSentence s;
      if (step.kind == PairStep::kMisaligned) {
        ++totals.misaligned;
        s = DiffSentence{step.second.sent_id, step.first.line, step.second.line, step.second.text, true, step.why, {}};
      } else {
        s = DiffPair(step.first, step.second);
      }
      // A misaligned sentence has no words either, so the flag must be tested first or it would
      // pass for unchanged.
      if (!s.misaligned && s.words.empty()) return;
      ++totals.differ;
      bool readings = false, groups = false;
      // The flags are gathered over the whole sentence, so it adds at most one to each count. Two
      // words with new readings and a third with a new group give in_readings + 1, in_groups + 1
      // and words + 3, but differ + 1.
      for (const WordChange& w : s.words) readings |= w.readings, groups |= w.groups;
      totals.in_readings += readings;
      totals.in_groups += groups;
      totals.words += static_cast<long long>(s.words.size());
      // `use` may be empty when only the totals are wanted.
      if (use) use(s);
    }
  };
}

}  // namespace

DiffSentence DiffPair(const conllu::Sentence& old_sentence, const conllu::Sentence& new_sentence) {
  DiffSentence s{new_sentence.sent_id, old_sentence.line, new_sentence.line, new_sentence.text, false, {}, {}};
  // Tokens are paired by position, so both sentences must have the same tokens; the loop ends with
  // the shorter list.
  for (size_t i = 0; i < old_sentence.tokens.size() && i < new_sentence.tokens.size(); ++i) {
    const conllu::Token& a = old_sentence.tokens[i];
    const conllu::Token& b = new_sentence.tokens[i];
    WordChange w{static_cast<int>(i) + 1, b.form, false, false, Readings(a), Readings(b), Groups(a), Groups(b)};
    // Plain text comparison: a new HEAD number alone, or the same group types in another order,
    // counts as a change of groups.
    w.readings = w.old_readings != w.new_readings;
    w.groups = w.old_groups != w.new_groups;
    if (w.readings || w.groups) s.words.push_back(std::move(w));
  }
  return s;
}

// The totals are added to, not reset, so a fresh DiffTotals is needed for each comparison.
std::optional<PairFailure> DiffResults(std::istream& old_in, const std::string& old_name, std::istream& new_in,
                                       const std::string& new_name, DiffTotals& totals, const DiffUse& use) {
  return ForEachPair(old_in, old_name, new_in, new_name, Diffing(totals, use));
}

std::optional<PairFailure> DiffResults(const std::string& old_path, const std::string& new_path, DiffTotals& totals,
                                       const DiffUse& use) {
  return ForEachPair(old_path, new_path, Diffing(totals, use));
}

std::string DiffSentenceText(const DiffSentence& s) {
  std::string text = "sentence " + (s.sent_id.empty() ? "at line " + std::to_string(s.new_line) : s.sent_id) + ": " +
                     s.text + '\n';
  if (s.misaligned) return text + "  the tokens differ: " + s.why + '\n';
  for (const WordChange& w : s.words) {
    const std::string word = "  " + std::to_string(w.token) + ' ' + w.form + ": ";
    // A word changed in both respects gets two lines, one for readings and one for groups.
    if (w.readings) text += word + "readings " + w.old_readings + " -> " + w.new_readings + '\n';
    if (w.groups) text += word + "groups " + w.old_groups + " -> " + w.new_groups + '\n';
  }
  return text;
}

std::string DiffSentenceJson(const DiffSentence& s) {
  auto word = [](const WordChange& w) {
    JsonLine o;
    o.Number("token", w.token).Raw("form", JsonUtf8Text(w.form));
    // The old and new keys appear only for what changed, so a reader of the JSON must test for
    // them.
    if (w.readings)
      o.Raw("old_readings", JsonUtf8Text(w.old_readings)).Raw("new_readings", JsonUtf8Text(w.new_readings));
    if (w.groups) o.Raw("old_groups", JsonUtf8Text(w.old_groups)).Raw("new_groups", JsonUtf8Text(w.new_groups));
    return o.Object();
  };
  JsonLine o;
  o.Raw("sent_id", JsonUtf8Text(s.sent_id)).Number("old_line", s.old_line).Number("new_line", s.new_line);
  o.Raw("text", JsonUtf8Text(s.text));
  if (s.misaligned) o.Raw("misaligned", JsonUtf8Text(s.why));
  return o.Raw("words", JsonArray(s.words, word)).Line();
}

std::string DiffTotalsText(const DiffTotals& t, const std::string& old_name, const std::string& new_name) {
  return "Sentences: " + std::to_string(t.compared) + " compared, " + std::to_string(t.differ) + " differ (" +
         std::to_string(t.in_readings) + " in readings, " + std::to_string(t.in_groups) + " in groups, " +
         std::to_string(t.misaligned) + " in tokens); " + std::to_string(t.words) + " words changed; " +
         std::to_string(t.only_old) + " only in " + old_name + ", " + std::to_string(t.only_new) + " only in " +
         new_name + '\n';
}

std::string DiffTotalsJson(const DiffTotals& t) {
  // Nesting the counts under "totals" lets a reader tell this line from the sentence lines, which
  // have no such key.
  const std::string totals = JsonLine()
                                 .Number("compared", t.compared)
                                 .Number("differ", t.differ)
                                 .Number("in_readings", t.in_readings)
                                 .Number("in_groups", t.in_groups)
                                 .Number("in_tokens", t.misaligned)
                                 .Number("words", t.words)
                                 .Number("only_old", t.only_old)
                                 .Number("only_new", t.only_new)
                                 .Object();
  return JsonLine().Raw("totals", totals).Line();
}

}  // namespace vesk::workbench
