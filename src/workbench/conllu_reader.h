// Reading CoNLL-U (the format of the Universal Dependencies treebanks, and
// of the results vesk run --results writes) one sentence at a time, so that
// what is held is one sentence, never the file. UTF-8.
//
//   std::ifstream in(path, std::ios::binary);
//   conllu::Reader reader(in);
//   conllu::Sentence s;
//   while (reader.Next(s)) Use(s);
//   if (reader.error()) Report(path, reader.error()->line, reader.error()->rule);
//
// The rules a file must keep: each token line has ten fields separated by
// tabs; a word's ID runs 1, 2, 3... within its sentence (multiword ranges
// such as 1-2 and empty nodes such as 3.1 are read and left out); FORM is
// never empty; HEAD is `_` or the ID of a word of the sentence (0 for the
// root); comments (#) come before the words of their sentence; an empty line
// ends a sentence; the text is UTF-8.
#pragma once

#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vesk::workbench::conllu {

inline constexpr int kNoHead = -1;  // HEAD `_`

struct Token {
  std::string form, lemma, upos, xpos, feats, deprel, misc;
  int head = kNoHead;
};

struct Sentence {
  int line = 0;         // the line its first line is on, from 1
  std::string sent_id;  // of "# sent_id = ", or empty
  std::string text;     // of "# text = ", or empty
  std::vector<Token> tokens;
};

struct Error {
  int line = 0;  // from 1
  std::string rule;
};

class Reader {
 public:
  explicit Reader(std::istream& in) : in_(in) {}
  // The next sentence; false at the end of the file or at a line that
  // breaks a rule (then error() tells which).
  bool Next(Sentence& sentence);
  const std::optional<Error>& error() const { return error_; }
  // Whether the stream itself failed (not the end of the file).
  bool ReadFailed() const { return in_.bad(); }

 private:
  bool Fail(std::string rule);
  bool TokenLine(std::string_view line, Sentence& sentence);

  std::istream& in_;
  std::string line_;
  int number_ = 0;
  std::optional<Error> error_;
};

// The value of item `name` of a MISC field (`A=1|Name=value|...`), or
// nullopt.
std::optional<std::string_view> MiscItem(std::string_view misc, std::string_view name);

// A FEATS field with its items in alphabetical order (`_` when there are
// none), and `separator` between them.
std::string SortedFeats(std::string_view feats, char separator = '|');

}  // namespace vesk::workbench::conllu
