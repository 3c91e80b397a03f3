/*
 * Cuts a corpus into shards of roughly equal bytes that end at sentence boundaries, and shifts the
 * group numbers at the start of output lines so that outputs numbered separately can follow one
 * another.
 */
#include "workbench/shards.h"

#include "graphematics/classify.h"
#include "graphematics/sentence_ends.h"

namespace vesk::workbench {

std::vector<Shard> CutIntoShards(std::string_view corpus, int count) {
  std::vector<Shard> shards(static_cast<size_t>(count));
  SentenceEnds ends(corpus);
  SentenceEnds counter(corpus);
  size_t begin = 0;
  int starts = 0;  // sentences other than the first that begin before `begin`
  for (int i = 0; i < count; ++i) {
    Shard& shard = shards[static_cast<size_t>(i)];
    if (i > 0) starts += counter.CountStarts(shards[static_cast<size_t>(i) - 1].begin, begin);
    shard.begin = begin;
    shard.first_sentence = begin == 0 ? 0 : 1 + starts;
    if (i + 1 == count) {
      shard.end = corpus.size();
    } else {
      // size * (i + 1) / count, split into quotient and remainder so the product cannot overflow:
      // 11 bytes in 3 shards give targets 3 and 7.
      const size_t target = corpus.size() / static_cast<size_t>(count) * static_cast<size_t>(i + 1) +
                            corpus.size() % static_cast<size_t>(count) * static_cast<size_t>(i + 1) /
                                static_cast<size_t>(count);
      // A sentence that ran past this target leaves the shard empty.
      shard.end = target <= begin ? begin : ends.NextBoundary(target);
    }
    begin = shard.end;
  }
  // The spaces after each shard's last mark: the first token of the next.
  for (size_t i = 0; i + 1 < shards.size(); ++i) {
    // Only `end` moves; the next shard's `begin` stays, so both hold these spaces.
    size_t& end = shards[i].end;
    if (end == shards[i].begin) continue;
    while (end < corpus.size() && ClassOf(static_cast<unsigned char>(corpus[end])) == kClassSpace) ++end;
  }
  return shards;
}

std::string RaiseGroupNumbers(std::string_view lines, long long offset) {
  std::string raised;
  raised.reserve(lines.size() + lines.size() / 8);
  while (!lines.empty()) {
    const size_t end = lines.find('\n');
    const size_t length = end == std::string_view::npos ? lines.size() : end + 1;
    const std::string_view line = lines.substr(0, length);
    lines.remove_prefix(length);
    size_t digits = 0;
    while (digits < line.size() && digits < 18 && line[digits] >= '0' && line[digits] <= '9') ++digits;
    // At most 18 digits are read, which std::stoll can hold; a longer number is copied unchanged.
    // With offset 30, "12 a" becomes "42 a".
    if (digits == 0 || offset == 0 || (digits < line.size() && line[digits] >= '0' && line[digits] <= '9')) {
      raised += line;
      continue;
    }
    raised += std::to_string(std::stoll(std::string(line.substr(0, digits))) + offset);
    raised += line.substr(digits);
  }
  return raised;
}

}  // namespace vesk::workbench
