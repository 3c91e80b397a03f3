// Readings for word forms the dictionary lacks, predicted from their final
// letters. Of the dictionary's forms that share the form's longest known
// ending (its last kLongestEnding letters at most, kShortestEnding at least,
// and never the whole form), the paradigms that most of them follow (an
// endings model, the ending of the model within the shared letters or
// beyond, a dictionary type) give the form the readings it would have as a
// word of theirs. Readings made so carry the dictionary type kGuessTypeName
// (the data set gives it a characteristic a rule can test).
//
// The table of endings is made from the dictionary when the guesser is
// made: one row per distinct (final letters, paradigm) with the number of
// dictionary forms, each row one number: the final letters read backwards
// (six bits a letter, first letter highest), then the paradigm. Sorted, the
// forms that share an ending of any length are one range of it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vesk {

class CMorfology;

// The dictionary type of guessed readings: ДГ (code page 1251). The data
// set never gives it to an entry of its own.
inline constexpr std::string_view kGuessTypeName = "\xC4\xC3";

class CGuesser {
 public:
  static constexpr int kShortestEnding = 3;
  static constexpr int kLongestEnding = 7;

  // One paradigm a form may follow.
  struct Candidate {
    int entry = 0;                // a dictionary entry of the paradigm, with the shared ending if one has it
    int group = 0;                // the entries of the model and type (internal)
    int first = 0;                // the model entry where the ending's run starts
    int ending_size = 0;          // bytes of the model's ending at the end of the form
    int forms = 0;                // dictionary forms with the shared ending in this paradigm
    bool exemplar_found = false;  // entry has the shared ending (internal)
  };

  explicit CGuesser(const CMorfology& morfology);

  // The paradigms for a lower-cased form, the most followed first; empty
  // when no ending of kShortestEnding letters or more is known. shared gets
  // the letters of the ending found.
  std::vector<Candidate> Guess(std::string_view form, int& shared);

 private:
  struct Paradigm {
    int group;  // the entries of its model and dictionary type
    int first;  // the model entry where its ending's run starts
  };

  const CMorfology& m_Morfology;
  std::vector<uint64_t> m_Rows;   // letters and paradigm, sorted
  std::vector<uint32_t> m_Forms;  // per row: dictionary forms
  std::vector<Paradigm> m_Paradigms;
  // The dictionary entries of each (model, dictionary type), in dictionary
  // order: group g is m_Members[m_GroupStart[g], m_GroupStart[g + 1]).
  std::vector<int> m_GroupStart;
  std::vector<int> m_Members;
  // Guesses already worked out, by letters and their number.
  std::unordered_map<uint64_t, std::vector<Candidate>> m_Known;

  void MakeRows();
  std::vector<uint64_t> CollectForms(std::vector<int>& entry_group);
  void MakeGroups(const std::vector<int>& entry_group);
  std::vector<Candidate> Count(size_t from, size_t to) const;
  std::vector<size_t> Choose(std::string_view form, const std::vector<Candidate>& known) const;
  int Exemplar(const Candidate& candidate, std::string_view letters) const;
};

}  // namespace vesk
