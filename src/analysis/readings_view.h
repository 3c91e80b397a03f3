// The readings of the current sentence as a linguist checks rules against
// them: each word with its role flags and every reading (its index in the
// sentence's reading list, lemma, the characteristics by the names and
// values of types.par, admitted or withdrawn), and the syntax groups built
// on the sentence. A plain snapshot, taken when a SentenceWatcher is told;
// texts are code page 1251.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "analysis/veskax.h"

namespace vesk {

struct ReadingView {
  int index = 0;  // in the sentence's reading list (as "sinhro" pairs name them)
  std::string lemma;
  // The characteristics given (non-zero), in position order: name and
  // value as types.par names them ("p14" and the code when it has none).
  std::vector<std::pair<std::string, std::string>> characteristics;
  bool active = true;      // admitted (false: withdrawn by "del")
  CMorfologyWord reading;  // the reading itself (codes, stem, types; its texts
                           // are views of the morphology, valid while it lives;
                           // those of a reading of all words, while its sentence is loaded)
};

struct WordView {
  int position = 0;        // the word's position in the sentence
  std::string text;        // as the corpus writes it
  std::vector<int> roles;  // role flags set, 1 to 12
  std::vector<ReadingView> readings;
};

// A token of the sentence that holds letters or digits but has no position
// (CVeskax::m_Unplaced).
struct UnplacedView {
  int before = 0;    // the position of the word after it
  std::string text;  // as the corpus writes it
  std::string kind;  // what it is, as all words name it (analysis/all_words.h)
};

struct SentenceView {
  int sentence = -1;  // from 0 in the corpus
  std::string text;   // as "getsent" gives it, without quotes
  std::vector<WordView> words;
  std::vector<UnplacedView> unplaced;  // in text order
  std::vector<Group> groups;
  std::vector<std::string> role_names;  // by role number, 0 to 12, as types.par names them
  // The fourteen characteristics by position (1 to 14 at 0 to 13), as
  // types.par names them ("pN" where it names none), for views that show
  // them all whatever the readings have.
  std::vector<std::string> characteristic_names;
};

// The current sentence of `veskax`, numbered `sentence`.
SentenceView ViewSentence(const CVeskax& veskax, int sentence);

// The characteristics of a reading by their names in types.par.
std::vector<std::pair<std::string, std::string>> NamedCharacteristics(const CVeskax& veskax,
                                                                      const CMorfologyWord& reading);

// A role's name in types.par (its record at position 0), or its number.
std::string RoleName(const CVeskax& veskax, int role);

// The name of the characteristic at position 1 to 14 in types.par, or "pN".
std::string CharacteristicName(const CVeskax& veskax, int position);

}  // namespace vesk
