// The user dictionary: words of the user's own, added to the dictionary in
// memory when the morphology is loaded (main.dic is never rewritten). A text
// file, UTF-8 or code page 1251 (detected), one entry per line:
//
//   гуглить like рулить     # the new word inflects as the known word does
//   гугл like стол
//   ксерить = ксер 369 рД   # stem, model number and type name, as in main.dic
//   # a comment (from a field that starts with #); blank lines are skipped
//
// "WORD like KNOWN": every dictionary entry whose normal form is KNOWN gives
// an entry with its model and type and the stem WORD minus the normal ending
// that KNOWN has (гуглить like рулить: рул + ить, so гугл + ить). KNOWN may
// also be a word of an earlier line. "WORD = STEM MODEL TYPE": the entry as
// written; its normal form (STEM and the model's normal ending) must be
// WORD. Words are taken as the analysis sees them: lower-cased, ё made е.
// A line that gives no entry is skipped with a warning naming its line.
#pragma once

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "graphematics/word.h"
#include "morphology/data_file.h"
#include "morphology/lemma_finder.h"

namespace vesk {

class CMorfology;

// One line of the user dictionary, read but not yet checked.
struct UserLine {
  enum class Kind { kNone, kLike, kEntry };
  Kind kind = Kind::kNone;  // kNone: a blank or comment line
  std::string word;         // lower-cased, ё made е
  std::string known;        // kLike: the known word, lower-cased, ё made е
  CDicWord entry;           // kEntry: the entry as written
};

// Reads one line (code page 1251). False, with the reason, when it is
// neither blank, a comment, nor one of the two forms.
bool ParseUserLine(std::string_view line, UserLine& out, std::string& reason);

// Checks lines against a dictionary and gives their entries.
class UserEntryResolver {
 public:
  explicit UserEntryResolver(const CMorfology& morfology) : m_Morfology(morfology), m_Lemmas(morfology) {}

  // The entries of a line (kLike or kEntry); empty, with the reason, when
  // the line gives none. An entry the dictionary or an earlier line already
  // holds is not given again.
  std::vector<CDicWord> Resolve(const UserLine& line, std::string& reason);

  // Makes the entries of a resolved line known to later lines.
  void Remember(const std::vector<CDicWord>& entries);

  // Looks the words of many lines (known words and new ones) up at once, in
  // sorted order, so that each lookup starts where it parts from the one
  // before; Resolve uses what they found.
  void LookUpWords(const std::vector<std::string_view>& words);

 private:
  // A normal form: the entries of the dictionary and of earlier lines that
  // have it.
  struct Lemma {
    std::string text;
    std::vector<int> main;        // entries of the dictionary, in its order
    std::vector<CDicWord> added;  // entries of earlier lines
  };
  const CMorfology& m_Morfology;
  LemmaFinder m_Lemmas;
  std::vector<Lemma> m_Table;  // sorted by text
  // The names of the type table, gathered on first use.
  std::unordered_set<std::string> m_TypeNames;

  Lemma& LemmaOf(std::string_view text);
  bool HasTypeName(const std::string& name);
  bool AlreadyHeld(const CDicWord& entry, const Lemma& lemma) const;
  std::vector<CDicWord> ResolveLike(const UserLine& line, std::string& reason);
  std::vector<CDicWord> ResolveEntry(const UserLine& line, std::string& reason);
};

// The entries of a user dictionary file, in file order, with the line of
// each, and a warning for every line skipped.
struct UserDictionary {
  bool found = false;  // the file could be read
  std::vector<CDicWord> entries;
  std::vector<int> lines;  // per entry, its line (from 1)
  std::vector<DataWarning> warnings;
  // A file that is there but cannot be read (a directory, a FIFO, a device
  // in its place, or no permission): an error, as for every data file.
  std::vector<DataWarning> errors;
};

// Reads and checks the file at path against the morphology's dictionary.
// A file that is not there adds nothing, without an error.
UserDictionary ReadUserDictionary(const std::string& path, const CMorfology& morfology);

// The same over the file's text (bytes as read; path names it in warnings).
UserDictionary ParseUserDictionary(std::string_view bytes, const std::string& path, const CMorfology& morfology);

}  // namespace vesk
