/*
 * Matches the sentences of two CoNLL-U streams by a text key and hands them out step by step.
 * ForEachPair checks the inputs and asks SentencePairs::Next for steps until the end or a failure;
 * Next reads ahead through Fill, compares keys and removes what it hands out through Take. Each
 * side's queue and keys run in parallel and must change together. A failed step names only the
 * side; BrokenRule takes the cause from its reader.
 */
#include "workbench/sentence_pairs.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace vesk::workbench {

namespace {

// Appends `text` with ё as е (and in lower case when `fold_case`).
void AppendFolded(std::string& out, std::string_view text, bool fold_case, bool drop_blanks) {
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (drop_blanks && (c == ' ' || c == '\t')) continue;
    // Lead bytes D0 and D1 cover U+0400 to U+047F, where the Russian letters lie. ё arrives as D1
    // 91, gives 0x451, becomes 0x435 and leaves as D0 B5. A lead byte that ends the text is copied
    // as it is.
    if (i + 1 < text.size() && (c == 0xD0 || c == 0xD1)) {
      const auto d = static_cast<unsigned char>(text[i + 1]);
      unsigned code = ((c & 0x1F) << 6) | (d & 0x3F);
      if (code == 0x451) code = 0x435;                      // ё
      if (code == 0x401) code = fold_case ? 0x435 : 0x415;  // Ё
      // The lead byte may change with the case: Р (D0 A0, 0x420) becomes р (D1 80, 0x440), so both
      // bytes are made anew from the code.
      if (fold_case && code >= 0x410 && code <= 0x42F) code += 0x20;
      out += static_cast<char>(0xC0 | (code >> 6));
      out += static_cast<char>(0x80 | (code & 0x3F));
      ++i;
      continue;
    }
    out += fold_case && c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : static_cast<char>(c);
  }
}

// Why the tokens of two sentences of the same text differ, or "".
std::string TokensDiffer(const conllu::Sentence& a, const conllu::Sentence& b) {
  // Case counts here. The numbers of tokens are compared last: 5 against 6 is the reason only when
  // the first 5 forms agree.
  const size_t n = std::min(a.tokens.size(), b.tokens.size());
  for (size_t i = 0; i < n; ++i)
    if (Folded(a.tokens[i].form, false) != Folded(b.tokens[i].form, false))
      return "token " + std::to_string(i + 1) + " is '" + a.tokens[i].form + "' in one, '" + b.tokens[i].form +
             "' in the other";
  if (a.tokens.size() != b.tokens.size())
    return std::to_string(a.tokens.size()) + " tokens in one, " + std::to_string(b.tokens.size()) + " in the other";
  return {};
}

}  // namespace

std::string Folded(std::string_view text, bool fold_case) {
  std::string out;
  AppendFolded(out, text, fold_case, false);
  return out;
}

std::string SentenceKey(const conllu::Sentence& sentence) {
  std::string key;
  // Forms run together give the key of the `# text` they spell out, so a file without that line
  // still matches one with it.
  if (!sentence.text.empty()) {
    AppendFolded(key, sentence.text, false, true);
  } else {
    for (const conllu::Token& t : sentence.tokens) AppendFolded(key, t.form, false, true);
  }
  return key;
}

// True with fewer than `n` held means the file ended, so callers look at the queue. Once the
// reader has an error, sentences still queued are not handed out.
bool SentencePairs::Fill(Side& side, size_t n) {
  if (side.reader.error()) return false;
  while (!side.done && side.queue.size() < n) {
    conllu::Sentence s;
    if (!side.reader.Next(s)) {
      side.done = true;
      return !side.reader.error();
    }
    side.keys.push_back(SentenceKey(s));
    side.queue.push_back(std::move(s));
  }
  return true;
}

// A side asked for must have a sentence queued: front() is not checked. Misaligned pairs count in
// paired_ too, since their texts matched.
PairStep SentencePairs::Take(bool first, bool second) {
  PairStep step;
  step.kind = first && second ? PairStep::kPair : first ? PairStep::kOnlyFirst : PairStep::kOnlySecond;
  if (first) {
    step.first = std::move(a_.queue.front());
    a_.queue.pop_front();
    a_.keys.pop_front();
  }
  if (second) {
    step.second = std::move(b_.queue.front());
    b_.queue.pop_front();
    b_.keys.pop_front();
  }
  if (step.kind == PairStep::kPair) {
    ++paired_;
    step.why = TokensDiffer(step.first, step.second);
    if (!step.why.empty()) step.kind = PairStep::kMisaligned;
  }
  return step;
}

PairStep SentencePairs::Next() {
  PairStep failed;
  if (!Fill(a_, 1)) return failed.kind = PairStep::kFirstError, failed;
  if (!Fill(b_, 1)) return failed.kind = PairStep::kSecondError, failed;
  if (a_.queue.empty() || b_.queue.empty()) {
    if (a_.queue.empty() && b_.queue.empty()) return PairStep{};
    return Take(!a_.queue.empty(), !b_.queue.empty());
  }
  if (a_.keys.front() == b_.keys.front()) return Take(true, true);
  // The files part here: the nearest sentence both have, within the window.
  if (!Fill(a_, kWindow)) return failed.kind = PairStep::kFirstError, failed;
  if (!Fill(b_, kWindow)) return failed.kind = PairStep::kSecondError, failed;
  // Nearest is the smallest i + j, from 1 because the fronts differ. For X Y Z against Y Z, i = 1
  // and j = 0 match, so X leaves as kOnlyFirst and the next call pairs Y. One sentence leaves per
  // call, and the search is made again from the new fronts.
  for (size_t distance = 1; distance < a_.keys.size() + b_.keys.size(); ++distance)
    for (size_t i = 0; i <= distance; ++i) {
      const size_t j = distance - i;
      if (i < a_.keys.size() && j < b_.keys.size() && a_.keys[i] == b_.keys[j]) return Take(i > 0, i == 0);
    }
  // Without a pair so far, the files count as different texts. After one, only the front of the
  // first side is dropped, which moves its window on.
  if (paired_ == 0) {
    failed.kind = PairStep::kDifferentTexts;
    failed.first.line = a_.queue.front().line;
    failed.second.line = b_.queue.front().line;
    return failed;
  }
  return Take(true, false);
}

namespace {

PairFailure BrokenRule(const std::string& path, const conllu::Reader& reader) {
  if (reader.ReadFailed()) return {true, path, 0, "cannot be read to its end"};
  return {false, path, reader.error()->line, "not CoNLL-U: " + reader.error()->rule};
}

}  // namespace

std::optional<PairFailure> ForEachPair(std::istream& first, const std::string& first_name, std::istream& second,
                                       const std::string& second_name, const PairUse& use) {
  conllu::Reader a(first), b(second);
  SentencePairs pairs(a, b);
  // The sentence read for this check stays queued, so Next() still hands it out.
  if (pairs.FirstEmpty()) return PairFailure{false, first_name, 0, "the file holds no sentence"};
  if (pairs.SecondEmpty()) return PairFailure{false, second_name, 0, "the file holds no sentence"};
  for (PairStep step;;) {
    step = pairs.Next();
    switch (step.kind) {
      case PairStep::kEnd: return std::nullopt;
      case PairStep::kFirstError: return BrokenRule(first_name, a);
      case PairStep::kSecondError: return BrokenRule(second_name, b);
      case PairStep::kDifferentTexts:
        return PairFailure{false, first_name, step.first.line,
                           "the files hold different texts: none of the " + std::to_string(SentencePairs::kWindow) +
                               " sentences from here is among those of " + second_name + " from its line " +
                               std::to_string(step.second.line)};
      // On a later failure `use` has already had the steps before it, so what it gathered is
      // partial.
      default: use(step);
    }
  }
}

std::optional<PairFailure> ForEachPair(const std::string& first_path, const std::string& second_path,
                                       const PairUse& use) {
  std::ifstream files[2];
  const std::string* paths[2] = {&first_path, &second_path};
  for (int i = 0; i < 2; ++i) {
    std::error_code ec;
    // Asked before opening: on Linux a folder can be opened and fails only when read. With `ec` a
    // missing path does not throw and is left to open().
    if (std::filesystem::is_directory(*paths[i], ec)) return PairFailure{true, *paths[i], 0, "is a folder, not a file"};
    files[i].open(*paths[i], std::ios::binary);
    if (!files[i]) return PairFailure{true, *paths[i], 0, std::string("cannot be read: ") + std::strerror(errno)};
  }
  return ForEachPair(files[0], first_path, files[1], second_path, use);
}

}  // namespace vesk::workbench
