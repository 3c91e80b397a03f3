/*
 * Checks a text for the CoNLL-U layout and returns the problems found, each with its line number.
 * ConlluProblems cuts the text into lines and feeds them in order to one Checker, which collects
 * the heads of the current sentence until an empty line closes it. Only then are the heads checked
 * as a tree, since a word may point to a later one. Finish comes last and reports a sentence left
 * open.
 */
#include "support/conllu_check.h"

#include <sstream>

namespace vesk::testing {

namespace {

// Keeps empty parts, so n separators give n + 1 parts and an empty text gives one empty part.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    const size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end - start));
    if (end == std::string::npos) return parts;
    start = end + 1;
  }
}

bool IsNumber(const std::string& text) {
  // At most eight digits pass, so std::stoi in Word can't overflow or throw.
  return !text.empty() && text.size() < 9 && text.find_first_not_of("0123456789") == std::string::npos;
}

// "_", or Name=Value items separated by bars (names in order when `sorted`).
bool ItemsValid(const std::string& field, bool sorted) {
  if (field == "_") return true;
  std::string previous;
  for (const std::string& item : Split(field, '|')) {
    const size_t eq = item.find('=');
    if (eq == std::string::npos || eq == 0 || eq + 1 == item.size()) return false;
    const std::string name = item.substr(0, eq);
    // The <= refuses a repeated name as well as a wrong order: Case=Nom|Case=Gen fails.
    if (sorted && !previous.empty() && name <= previous) return false;
    previous = name;
  }
  return true;
}

class Checker {
 public:
  std::vector<std::string> problems;

  void Line(const std::string& line, int number) {
    line_ = number;
    if (line.empty()) return EndSentence();
    if (line[0] == '#') {
      if (!heads_.empty()) Problem("a comment after the word lines");
      if (line.rfind("# sent_id = ", 0) == 0) sent_id_ = true;
      if (line.rfind("# text = ", 0) == 0) text_ = true;
      return;
    }
    Word(Split(line, '\t'));
  }
  void Finish(bool ends_with_empty_line) {
    if (!heads_.empty() || !ends_with_empty_line) Problem("the last sentence does not end with an empty line");
  }

 private:
  void Problem(const std::string& what) { problems.push_back("line " + std::to_string(line_) + ": " + what); }

  void Word(const std::vector<std::string>& f) {
    if (f.size() != 10) return Problem("a word line of " + std::to_string(f.size()) + " fields, not 10");
    for (const std::string& field : f)
      if (field.empty() || field.find(' ') != std::string::npos) return Problem("an empty field or one with a blank");
    // The heads stored so far give the next ID, so a line refused before it is stored makes the
    // following ID count as out of sequence too.
    if (f[0] != std::to_string(heads_.size() + 1)) Problem("ID " + f[0] + " out of sequence");
    if (!IsNumber(f[6])) return Problem("HEAD " + f[6] + " is not a number");
    if ((f[6] == "0") != (f[7] == "root")) Problem("HEAD 0 goes with DEPREL root, and only it");
    if (!ItemsValid(f[5], true)) Problem("FEATS " + f[5] + " is not sorted Name=Value items");
    if (!ItemsValid(f[9], false)) Problem("MISC " + f[9] + " is not Name=Value items");
    heads_.push_back(std::stoi(f[6]));
  }

  void EndSentence() {
    if (heads_.empty()) return Problem("an empty line with no sentence before it");
    if (!sent_id_ || !text_) Problem("a sentence without # sent_id or # text");
    int roots = 0;
    const int n = static_cast<int>(heads_.size());
    for (int w = 0; w < n; ++w) {
      if (heads_[w] == 0) ++roots;
      if (heads_[w] > n) Problem("HEAD " + std::to_string(heads_[w]) + " beyond the sentence");
    }
    if (roots != 1) Problem(std::to_string(roots) + " roots in the sentence");
    for (int w = 1; w <= n && roots == 1; ++w) {
      int steps = 0;
      // A path without a cycle reaches 0 in at most n steps. With heads 2, 1, 0 the walk from word
      // 1 goes 2, 1, 2, 1 and stops at step 4, above n = 3. A head beyond the sentence counts as
      // 0, which keeps the index in range.
      for (int h = w; h != 0 && steps <= n; ++steps) h = heads_[h - 1] <= n ? heads_[h - 1] : 0;
      if (steps > n) {
        Problem("a cycle through word " + std::to_string(w));
        break;
      }
    }
    heads_.clear();
    sent_id_ = text_ = false;
  }

  int line_ = 0;
  std::vector<int> heads_;
  bool sent_id_ = false;
  bool text_ = false;
};

}  // namespace

std::vector<std::string> ConlluProblems(const std::string& text) {
  Checker checker;
  std::vector<std::string> lines = Split(text, '\n');
  // A final line end leaves an empty last part that is no line of the text; without the pop it
  // would pass for the empty line that closes a sentence.
  const bool final_newline = !lines.empty() && lines.back().empty();
  if (final_newline) lines.pop_back();
  for (size_t i = 0; i < lines.size(); ++i) checker.Line(lines[i], static_cast<int>(i) + 1);
  checker.Finish(!lines.empty() && lines.back().empty());
  return checker.problems;
}

}  // namespace vesk::testing
