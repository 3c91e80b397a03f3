// The scores of eval.h as a table for people and as JSON for tools.
#include <cstdio>

#include "workbench/eval.h"
#include "workbench/json_line.h"

namespace vesk::workbench {

namespace {

// The width of a UTF-8 text in characters.
size_t Width(std::string_view text) {
  size_t n = 0;
  // UTF-8 continuation bytes have the form 10xxxxxx, so only the first byte of a character counts:
  // "ё" is the two bytes D1 91 and adds 1.
  for (char c : text) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

// Padding goes by Width, since size() would count a Cyrillic letter twice and shift the columns. A
// text wider than the column is kept whole.
std::string Left(std::string_view text, size_t width) {
  std::string s(text);
  for (size_t w = Width(text); w < width; ++w) s += ' ';
  return s;
}

std::string Right(const std::string& text, size_t width) {
  // The comparison comes before the subtraction because size_t is unsigned: a text wider than the
  // column would otherwise ask for a huge number of spaces.
  return std::string(width > Width(text) ? width - Width(text) : 0, ' ') + text;
}

double Share(long long part, long long whole) {
  // A zero whole gives 0.0 instead of a division by zero. Percent and JsonShare test for it first,
  // to tell "nothing to measure" from a share of zero.
  return whole == 0 ? 0.0 : static_cast<double>(part) / static_cast<double>(whole);
}

std::string Percent(long long part, long long whole) {
  if (whole == 0) return "-";
  char text[32];
  std::snprintf(text, sizeof text, "%.1f%%", 100.0 * Share(part, whole));
  return text;
}

double F1(const RelationScore& r) {
  // Here p is precision and q is recall; both are 0 when nothing is correct, hence the guard
  // below. With gold 10, found 8 and correct 6, p is 0.75, q is 0.6 and F1 is 0.9 / 1.35, about
  // 0.667.
  const double p = Share(r.correct, r.found), q = Share(r.correct, r.gold);
  return p + q == 0 ? 0.0 : 2 * p * q / (p + q);
}

std::string PercentF1(const RelationScore& r) {
  // With one side empty, precision or recall has no value, so neither has F1. Both sides filled
  // but nothing correct still prints 0.0%.
  if (r.found == 0 || r.gold == 0) return "-";
  char text[32];
  std::snprintf(text, sizeof text, "%.1f%%", 100 * F1(r));
  return text;
}

std::string ReadingRow(const char* name, const Ratio& r) {
  // The widths 2 + 24, 8, 8 and 10 must match the heading that EvalTable writes above these rows.
  return "  " + Left(name, 24) + Right(std::to_string(r.correct), 8) + Right(std::to_string(r.total), 8) +
         Right(Percent(r.correct, r.total), 10) + '\n';
}

std::string RelationRow(const std::string& name, const RelationScore& r, size_t width) {
  // The widths 7, 7, 9, 11, 9 and 8 match the heading in EvalTable. Precision divides by the
  // relations found, recall by those of the gold.
  return "  " + Left(name, width) + Right(std::to_string(r.gold), 7) + Right(std::to_string(r.found), 7) +
         Right(std::to_string(r.correct), 9) + Right(Percent(r.correct, r.found), 11) +
         Right(Percent(r.correct, r.gold), 9) + Right(PercentF1(r), 8) + '\n';
}

std::string Examples(const EvalScores& s) {
  std::string text;
  // One pass over the examples for each kind groups them by kind and keeps their order within it.
  // This needs the enumerators to run from 0 without gaps and kEvalErrorKinds to be their count; a
  // kind beyond it would not be printed.
  for (int k = 0; k < kEvalErrorKinds; ++k) {
    const auto kind = static_cast<EvalError>(k);
    bool first = true;
    for (const EvalExample& e : s.examples) {
      if (e.kind != kind) continue;
      // The heading waits for the first example of its kind, so a kind without examples leaves no
      // trace.
      if (first) text += std::string("\nExamples: ") + EvalErrorName(kind) + '\n';
      first = false;
      text += "  sentence " + (e.sent_id.empty() ? "at line " + std::to_string(e.line) : e.sent_id) + ": " + e.text +
              '\n';
      // This kind concerns a whole sentence, so no token or form is printed.
      if (kind == EvalError::kMisaligned) text += "    " + e.found + "; gold at " + e.gold + '\n';
      else text += "    " + std::to_string(e.token) + ' ' + e.form + ": gold " + e.gold + ", found " + e.found + '\n';
    }
  }
  return text;
}

}  // namespace

std::string EvalTable(const EvalScores& s, const std::string& results_name, const std::string& gold_name) {
  std::string text = "Sentences: " + std::to_string(s.sentences) + " scored, " + std::to_string(s.misaligned) +
                     " misaligned (left out), " + std::to_string(s.only_results) + " only in " + results_name + ", " +
                     std::to_string(s.only_gold) + " only in " + gold_name + "\n\n";
  // The 26 is the row's indent of 2 plus its name column of 24.
  text += Left("Readings of " + std::to_string(s.words) + " words", 26) + " correct   words  accuracy\n";
  text += ReadingRow("lemma", s.lemma) + ReadingRow("UPOS", s.upos) + ReadingRow("features", s.feats) +
          ReadingRow("lemma, UPOS, features", s.all) + ReadingRow("gold among admitted", s.admitted);
  char mean[32];
  // Without words the mean prints as 0.00, while the JSON gives null.
  std::snprintf(mean, sizeof mean, "%.2f", Share(s.readings, s.words));
  text += "  readings left per word: " + std::string(mean) + " (most " + std::to_string(s.most_readings) + ")\n\n";
  // 16 holds the longest fixed name, "all, unlabelled" (15 characters). A longer relation name
  // widens the column for every row: one of 20 characters makes it 22.
  size_t width = 16;
  for (const auto& [name, r] : s.by_relation) width = std::max(width, Width(name) + 2);
  // The extra 2 stands for the indent that RelationRow puts before the name.
  text += Left("Relations", width + 2) + "   gold  found  correct  precision   recall      F1\n";
  for (const auto& [name, r] : s.by_relation) text += RelationRow(name, r, width);
  text += RelationRow("all, labelled", s.labelled, width) + RelationRow("all, unlabelled", s.unlabelled, width);
  return text + Examples(s);
}

namespace {

std::string JsonShare(long long part, long long whole) {
  // null keeps an undefined share apart from a measured 0.0000.
  if (whole == 0) return "null";
  char text[32];
  std::snprintf(text, sizeof text, "%.4f", Share(part, whole));
  return text;
}

std::string JsonRatio(const Ratio& r) {
  return JsonLine()
      .Number("correct", r.correct)
      .Number("total", r.total)
      .Raw("accuracy", JsonShare(r.correct, r.total))
      .Object();
}

std::string JsonRelation(const RelationScore& r) {
  char f1[32];
  // F1 returns 0 for an empty side, so this text is made in any case and replaced below by null,
  // under the same condition as the "-" of PercentF1.
  std::snprintf(f1, sizeof f1, "%.4f", F1(r));
  return JsonLine()
      .Number("gold", r.gold)
      .Number("found", r.found)
      .Number("correct", r.correct)
      .Raw("precision", JsonShare(r.correct, r.found))
      .Raw("recall", JsonShare(r.correct, r.gold))
      .Raw("f1", r.found == 0 || r.gold == 0 ? "null" : f1)
      .Object();
}

// The sentence's own texts are already UTF-8, so they go through JsonUtf8Text and Raw; Text would
// convert them from code page 1251 a second time and garble them.
std::string JsonExample(const EvalExample& e) {
  return JsonLine()
      .Text("kind", EvalErrorName(e.kind))
      .Raw("sent_id", JsonUtf8Text(e.sent_id))
      .Number("line", e.line)
      .Raw("text", JsonUtf8Text(e.text))
      .Number("token", e.token)
      .Raw("form", JsonUtf8Text(e.form))
      .Raw("gold", JsonUtf8Text(e.gold))
      .Raw("found", JsonUtf8Text(e.found))
      .Object();
}

}  // namespace

// The inner objects are built first and closed by Object(), without a line end. Only the outermost
// uses Line(), which keeps the whole result on one line.
std::string EvalJson(const EvalScores& s) {
  const std::string sentences = JsonLine()
                                    .Number("scored", s.sentences)
                                    .Number("misaligned", s.misaligned)
                                    .Number("only_results", s.only_results)
                                    .Number("only_gold", s.only_gold)
                                    .Object();
  const std::string readings = JsonLine()
                                   .Number("words", s.words)
                                   .Raw("lemma", JsonRatio(s.lemma))
                                   .Raw("upos", JsonRatio(s.upos))
                                   .Raw("feats", JsonRatio(s.feats))
                                   .Raw("all", JsonRatio(s.all))
                                   .Raw("gold_admitted", JsonRatio(s.admitted))
                                   .Number("readings_left", s.readings)
                                   .Raw("readings_per_word", JsonShare(s.readings, s.words))
                                   .Number("most_readings", s.most_readings)
                                   .Object();
  // The closing bracket is added where the array is used; until then a size above 1 means that an
  // element is already there and a comma is due.
  std::string by_type = "[";
  for (const auto& [name, r] : s.by_relation) {
    std::string one = JsonRelation(r);
    // substr(1) drops the opening brace of the finished object so that the name can be put in as
    // its first field: {"gold":5,...} becomes {"relation":"nsubj","gold":5,...}. This needs
    // JsonRelation to write at least one field, or the comma would be left hanging.
    by_type += (by_type.size() > 1 ? "," : "") + ("{\"relation\":" + JsonUtf8Text(name) + ',') + one.substr(1);
  }
  const std::string relations = JsonLine()
                                    .Raw("labelled", JsonRelation(s.labelled))
                                    .Raw("unlabelled", JsonRelation(s.unlabelled))
                                    .Raw("by_relation", by_type + "]")
                                    .Object();
  return JsonLine()
      .Raw("sentences", sentences)
      .Raw("readings", readings)
      .Raw("relations", relations)
      .Raw("examples", JsonArray(s.examples, JsonExample))
      .Line();
}

}  // namespace vesk::workbench
