// The entries of the dictionary whose normal form (the stem and the normal
// ending of the entry's model) is a given word: the sorted stems are narrowed
// byte by byte along the word, and at each length the entries whose stem is
// exactly the word's beginning are tried. The narrowing of the last word is
// kept, so a word that shares a beginning with it (words looked up in sorted
// order) starts where the two part. Long runs of one short stem (the empty
// stem, с, об ...) are answered from a table of their normal endings, made
// on first use.
// Internal to the morphology.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vesk {

class CMorfology;

class LemmaFinder {
 public:
  explicit LemmaFinder(const CMorfology& morfology) : m_Morfology(morfology) {}

  // The entries, in dictionary order.
  std::vector<int> Find(std::string_view lemma);

 private:
  static constexpr int kLongRun = 8;
  // One byte of the narrowing at depth d: [lo, hi) the entries whose stems
  // begin with the word's first d bytes, [lo, run) those of exactly d bytes.
  struct Step {
    int lo, run, hi;
  };
  const CMorfology& m_Morfology;
  std::string m_Last;         // the word of the last Find
  std::vector<Step> m_Steps;  // its narrowing, by depth
  // By the first entry of a long run: its entries by normal ending.
  std::unordered_map<int, std::unordered_multimap<std::string_view, int>> m_LongRuns;

  size_t StepsToKeep(std::string_view lemma) const;
  bool NextStep(std::string_view lemma);
  void FindInRun(int first, int end, std::string_view normal, std::vector<int>& found);
};

}  // namespace vesk
