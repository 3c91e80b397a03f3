/*
 * Cuts overlong sentences by replacing their records with records for consecutive token ranges;
 * tokens and text stay untouched. MaxSentenceTokens gives the limit that SplitLongSentences takes.
 * FirstPartBeginning needs the list after the split, because it finds the part by its new number.
 */
#include "graphematics/long_sentences.h"

#include <algorithm>
#include <climits>

#include "base/memory_budget.h"
#include "graphematics/memory.h"

namespace vesk {

namespace {

// The part of `count` tokens from token `first`.
CGrSentense Part(const std::vector<CGrWord>& words, int first, int count) {
  CGrSentense part;
  const CGrWord& head = words[first];
  const CGrWord& tail = words[first + count - 1];
  part.m_Text = head.m_Text;
  // Measured from pointers, so both tokens must lie in the same buffer.
  part.m_Length = static_cast<int>(tail.m_Text + tail.m_Length - head.m_Text);
  part.m_FirstWord = first;
  part.m_LastOffset = count - 1;
  return part;
}

}  // namespace

int MaxSentenceTokens(int requested) {
  if (requested > 0) return requested;
  const uint64_t held = memory_budget::Limit() / kHeldBytesPerToken;
  // Clamped in 64 bits before the cast, so a huge budget cannot overflow int; 4 MiB gives 4096,
  // raised to 10,000.
  return static_cast<int>(std::clamp<uint64_t>(held, kLeastMaxSentenceTokens, INT_MAX));
}

std::vector<SentenceInParts> SplitLongSentences(std::vector<CGrSentense>& sentences, const std::vector<CGrWord>& words,
                                                int limit) {
  std::vector<SentenceInParts> splits;
  if (limit < 1) return splits;
  // The offset is inclusive: below `limit` means at most `limit` tokens.
  size_t k = 0;
  while (k < sentences.size() && sentences[k].m_LastOffset < limit) ++k;
  if (k == sentences.size()) return splits;  // nothing to split: the list stays as it is
  std::vector<CGrSentense> out(sentences.begin(), sentences.begin() + static_cast<long>(k));
  for (; k < sentences.size(); ++k) {
    const CGrSentense& sentence = sentences[k];
    const int tokens = sentence.m_LastOffset + 1;
    if (tokens <= limit) {
      if (out.size() == out.capacity()) GrowArray(out);
      out.push_back(sentence);
      continue;
    }
    // Recorded before the parts are added, so out.size() is the first part's number. The division
    // rounds up: 25 tokens at limit 10 make 3 parts, of 10, 10 and 5.
    splits.push_back({static_cast<int>(k), tokens, (tokens + limit - 1) / limit, static_cast<int>(out.size())});
    for (int first = 0; first < tokens; first += limit) {
      if (out.size() == out.capacity()) GrowArray(out);
      out.push_back(Part(words, sentence.m_FirstWord + first, std::min(limit, tokens - first)));
    }
  }
  sentences.swap(out);
  return splits;
}

std::string_view FirstPartBeginning(const SentenceInParts& split, const std::vector<CGrSentense>& sentences,
                                    const std::vector<CGrWord>& words) {
  constexpr int kBeginningTokens = 12;
  const CGrSentense& part = sentences[static_cast<size_t>(split.first_part)];
  // A part of 5 tokens ends at offset 4, a longer one is cut at offset 11.
  const CGrWord& last =
      words[static_cast<size_t>(part.m_FirstWord + std::min(part.m_LastOffset, kBeginningTokens - 1))];
  return {part.m_Text, static_cast<size_t>(last.m_Text + last.m_Length - part.m_Text)};
}

}  // namespace vesk
