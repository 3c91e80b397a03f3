// The tokeniser: one pass over the buffer, byte by byte, that splits it into
// tokens and sentences.
//
// The pending token grows byte by byte. Before a byte it is closed (added to
// the token list) when it is word-like and the byte is no letter, digit or
// hyphen, or when it is a run of separators and the byte is of another class;
// a full stop directly followed by a hyphen never closes it. After a sentence
// mark followed by a space, the rule of sentence_end_rule.h (a look-ahead
// over spaces, punctuation and marks to an upper-case letter or a digit)
// decides whether the sentence ends there. A mark directly followed by a letter, digit or punctuation (т.е.,
// 3.14) marks the pending token and the token before it as type 13.
//
// The last byte of the text closes or joins the pending token by the same
// rules as any other byte; then the pending token is added and the last
// sentence ends with it.
#include <unistd.h>

#include "base/memory_budget.h"
#include "graphematics/classify.h"
#include "graphematics/graphematyk.h"
#include "graphematics/memory.h"
#include "graphematics/sentence_end_rule.h"

namespace vesk {

namespace {

// Token types beyond the byte classes.
constexpr int kTypeUpperCyr = 9;
constexpr int kTypeUpperLat = 11;
constexpr int kTypeMixedCaseCyr = 14;
constexpr int kTypeMixedCaseLat = 15;

// A pending token of this class grows by letters, digits and hyphens.
constexpr bool WordLike(uint8_t cur) {
  return cur == kClassNone || (cur >= kClassLowerCyr && cur <= kClassDigit) || cur >= 9;
}

constexpr bool IsLetterOrDigit(uint8_t m) { return m >= kClassLowerCyr && m <= kClassDigit; }

// The two cases of one script: 2 and 3, or 4 and 5.
constexpr bool OtherCaseOf(uint8_t cur, uint8_t m) {
  return (cur == kClassLowerCyr && m == kClassUpperCyr) || (cur == kClassUpperCyr && m == kClassLowerCyr) ||
         (cur == kClassLowerLat && m == kClassUpperLat) || (cur == kClassUpperLat && m == kClassLowerLat);
}

// The type of a finished token from its class, its count of letters in the
// case opposite to its first letter's, its first byte's class and its mark.
int TokenType(uint8_t cur, int opposite, uint8_t first, bool marked) {
  if (marked) return kClassMixed;
  if (opposite == 0) {
    if (cur == kClassUpperCyr) return kTypeUpperCyr;
    if (cur == kClassUpperLat) return kTypeUpperLat;
    return cur;
  }
  if ((first == kClassUpperCyr || first == kClassUpperLat) && opposite == 1) return first + 8;
  if (cur == kClassLowerCyr || cur == kClassUpperCyr) return kTypeMixedCaseCyr;
  if (cur == kClassLowerLat || cur == kClassUpperLat) return kTypeMixedCaseLat;
  return cur;
}

// Tokens to reserve for a text: a Russian text averages a token every two
// to three bytes. Memory that is reserved but never written costs nothing
// but address space; the reservation stays within half the machine's memory
// (a text with more tokens grows the array as it goes).
size_t TokenEstimate(size_t length) {
  size_t estimate = length / 2 + 2;
#if defined(_SC_PHYS_PAGES) && defined(_SC_PAGESIZE)
  const long pages = ::sysconf(_SC_PHYS_PAGES);
  const long page = ::sysconf(_SC_PAGESIZE);
  if (pages > 0 && page > 0) {
    const size_t cap = static_cast<size_t>(pages) / 2 * static_cast<size_t>(page) / sizeof(CGrWord);
    if (estimate > cap) estimate = cap;
  }
#endif
  return estimate;
}

class Splitter {
 public:
  Splitter(char* buffer, size_t length, std::vector<CGrWord>& words, std::vector<CGrSentense>& sentences)
      : buf_(buffer), len_(length), words_(words), sentences_(sentences), ends_({buffer, length}) {}

  void Run();

 private:
  char* const buf_;
  const size_t len_;
  std::vector<CGrWord>& words_;
  std::vector<CGrSentense>& sentences_;

  // The pending token: first byte, class, opposite-case letters, mark. Its
  // length is the distance from its first byte to the byte being looked at.
  size_t start_ = 0;
  uint8_t cur_ = kClassNone;
  int opposite_ = 0;
  bool marked_ = false;

  // The pending sentence: first byte and first token.
  size_t sentence_start_ = 0;
  int first_word_ = 0;

  // Where sentences end (the look-ahead after a mark).
  CSentenceEndRule ends_;

  unsigned char At(size_t i) const { return static_cast<unsigned char>(buf_[i]); }
  bool ClosesBefore(uint8_t m, unsigned char byte, unsigned char next) const;
  void Extend(uint8_t m, unsigned char byte);
  size_t SkipRun(size_t i);
  void AddToken(size_t end);
  void StartToken(size_t i);
  void AfterMark(size_t i, unsigned char next);
  void AppendSentence(size_t end, int last_offset);
};

bool Splitter::ClosesBefore(uint8_t m, unsigned char byte, unsigned char next) const {
  const bool close = WordLike(cur_) ? (!IsLetterOrDigit(m) && byte != '-') : m != cur_;
  return close && !(byte == '.' && next == '-');
}

void Splitter::Extend(uint8_t m, unsigned char byte) {
  if (cur_ == kClassNone) {
    cur_ = m;
  } else if (m != cur_ && byte != '-') {
    if (OtherCaseOf(cur_, m)) ++opposite_;
    else cur_ = kClassMixed;
  }
}

// After the byte at i: takes in the bytes that follow and would join the
// pending token without changing it (its own class; any letter or digit in a
// mixed token), up to but not including the text's last byte. Marks are not
// taken in: each one looks ahead. Returns the position of the last byte taken.
size_t Splitter::SkipRun(size_t i) {
  const uint8_t cur = cur_;
  const size_t last = len_ - 1;
  size_t k = i + 1;
  if (cur == kClassMixed) {
    while (k < last && IsLetterOrDigit(Classify(buf_ + k))) ++k;
  } else if (cur != kClassMark) {
    while (k < last && Classify(buf_ + k) == cur) ++k;
  }
  return k - 1;
}

void Splitter::AddToken(size_t end) {
  // The token array is reserved ahead; its memory grows as it is written.
  constexpr size_t kTokensPerCheck = size_t{1} << 16;
  if (words_.size() % kTokensPerCheck == 0) memory_budget::Grow(kTokensPerCheck * sizeof(CGrWord));
  if (words_.size() == words_.capacity()) GrowArray(words_);
  CGrWord& word = words_.emplace_back();
  word.m_Text = buf_ + start_;
  word.m_Length = static_cast<int>(end - start_);
  word.m_Type = TokenType(cur_, opposite_, ClassOf(At(start_)), marked_);
}

void Splitter::StartToken(size_t i) {
  start_ = i;
  cur_ = kClassNone;
  opposite_ = 0;
  marked_ = false;
}

void Splitter::AfterMark(size_t i, unsigned char next) {
  const uint8_t after = ClassOf(next);
  if (after == kClassSpace) {
    if (!ends_.LookAheadBegins(i + 2)) return;
    // The sentence's range reaches one token past its mark (the space).
    AppendSentence(i + 1, static_cast<int>(words_.size()) - first_word_ + 1);
    first_word_ = static_cast<int>(words_.size()) + 1;
    sentence_start_ = i + 1;
  } else if (after != kClassMark) {  // т.е., 3.14: an abbreviation or number
    cur_ = kClassMixed;
    marked_ = true;
    if (!words_.empty()) words_.back().m_Type = kClassMixed;
  }
}

// A sentence from the pending sentence's first byte up to `end` (exclusive).
void Splitter::AppendSentence(size_t end, int last_offset) {
  if (sentences_.size() == sentences_.capacity()) GrowArray(sentences_);
  CGrSentense& sentence = sentences_.emplace_back();
  sentence.m_Text = buf_ + sentence_start_;
  sentence.m_Length = static_cast<int>(end - sentence_start_);
  sentence.m_FirstWord = first_word_;
  sentence.m_LastOffset = last_offset;
}

void Splitter::Run() {
  const size_t last = len_ - 1;
  for (size_t i = 0;; ++i) {
    const unsigned char next = i == last ? At(i) : At(i + 1);
    const uint8_t m = Classify(buf_ + i);
    const unsigned char byte = At(i);
    if (ClosesBefore(m, byte, next)) {
      AddToken(i);
      StartToken(i);
    }
    Extend(m, byte);
    if (i == last) break;
    if (m == kClassMark) AfterMark(i, next);
    else i = SkipRun(i);
  }
  AddToken(len_);
  AppendSentence(len_, static_cast<int>(words_.size()) - 1 - first_word_);
}

}  // namespace

int CGraphematyk::Analyse(int* /*unused*/) {
  // A second call finds the text already tokenised and changes nothing.
  if (m_TextLength <= 0 || m_Buffer == nullptr || !m_Words.empty()) return 1;
  const auto length = static_cast<size_t>(m_TextLength);
  // Reserving the arrays up front saves most regrowth (a sentence rarely
  // averages fewer than 24 bytes).
  ReserveArray(m_Words, TokenEstimate(length));
  ReserveArray(m_Sentences, length / 24 + 1);
  Splitter(m_Buffer, length, m_Words, m_Sentences).Run();
  return 1;
}

}  // namespace vesk
