// Long sentences split into parts. A text without sentence ends (a transcript
// without punctuation, a list of one word per line) is one sentence, and
// every reading of every word of a sentence is held at once while a script
// works on it; a part of at most a limit of tokens keeps that bounded. A
// text whose sentences are all within the limit keeps its sentences as they
// are.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "graphematics/word.h"

namespace vesk {

// A limit of tokens in a sentence given as 0: by the memory budget.
inline constexpr int kMaxSentenceByBudget = 0;
// The fewest tokens a sentence is split at by the memory budget.
inline constexpr int kLeastMaxSentenceTokens = 10'000;
// The memory a sentence is taken to need while a script works on it, per
// token: the readings of a sentence of ordinary text take about 600 bytes a
// token (a sentence of 200,000 tokens, 100,000 words: 120 MiB).
inline constexpr uint64_t kHeldBytesPerToken = 1024;

// The limit of tokens in a sentence: `requested` when it is 1 or more
// (--max-sentence); otherwise a sentence is split only when holding it would
// pass the memory budget: budget / kHeldBytesPerToken tokens (a budget of
// 1 GiB reads a sentence of a million tokens whole), at least
// kLeastMaxSentenceTokens.
int MaxSentenceTokens(int requested);

// A sentence that was split into parts (numbers from 0, as the sentence
// list had them).
struct SentenceInParts {
  int sentence = 0;    // its number before the split
  int tokens = 0;      // its tokens
  int parts = 0;       // the parts it became
  int first_part = 0;  // the number of its first part after the split
};

// Splits every sentence of more than `limit` tokens (limit >= 1) into
// consecutive parts of `limit` tokens, the last one shorter; each part is a
// sentence of its own. Returns the sentences split, in text order.
std::vector<SentenceInParts> SplitLongSentences(std::vector<CGrSentense>& sentences, const std::vector<CGrWord>& words,
                                                int limit);

// The text of the first few tokens of a split sentence's first part, for a
// warning that names it (the sentences and tokens after the split).
std::string_view FirstPartBeginning(const SentenceInParts& split, const std::vector<CGrSentense>& sentences,
                                    const std::vector<CGrWord>& words);

}  // namespace vesk
