// The graphematic split: one pass over the buffer, byte by byte, that cuts it
// into tokens and sentences.
//
// The pending token grows byte by byte. Before a byte it is closed (added to
// the token list) when it is word-like and the byte is no letter, digit or
// hyphen, or when it is a run of separators and the byte is of another class;
// a full stop directly followed by a hyphen never closes it. After a sentence
// mark followed by a space, a look ahead over spaces, punctuation and marks
// decides whether the sentence ends there (an upper-case letter or a digit
// follows). A mark directly followed by a letter, digit or punctuation (т.е.,
// 3.14) marks the pending token and the token before it as type 13.
//
// The last byte of the text closes or joins the pending token by the same
// rules as any other byte; then the pending token is added and the last
// sentence ends with it.
#include "graphematics/classify.h"
#include "graphematics/graphematyk.h"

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
  return (cur == kClassLowerCyr && m == kClassUpperCyr) ||
         (cur == kClassUpperCyr && m == kClassLowerCyr) ||
         (cur == kClassLowerLat && m == kClassUpperLat) ||
         (cur == kClassUpperLat && m == kClassLowerLat);
}

// Bytes the look-ahead after a sentence mark passes over.
constexpr bool SkippedAfterMark(uint8_t m) {
  return m == kClassSpace || m == kClassPunct || m == kClassMark;
}

// Bytes that, found by the look-ahead, end the sentence.
constexpr bool StartsSentence(uint8_t m) {
  return m == kClassUpperCyr || m == kClassUpperLat || m == kClassDigit;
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

class Splitter {
 public:
  Splitter(char* buffer, size_t length, std::vector<CGrWord>& words,
           std::vector<CGrSentense>& sentences)
      : buf_(buffer), len_(length), words_(words), sentences_(sentences) {}

  void Run();

 private:
  char* const buf_;
  const size_t len_;
  std::vector<CGrWord>& words_;
  std::vector<CGrSentense>& sentences_;

  // The pending token: start, length, class, opposite-case letters, mark.
  size_t start_ = 0;
  int count_ = 0;
  uint8_t cur_ = kClassNone;
  int opposite_ = 0;
  bool marked_ = false;

  // The pending sentence: first byte, byte count, first token.
  size_t sentence_start_ = 0;
  int sentence_length_ = 0;
  int first_word_ = 0;

  // The last look-ahead after a mark: every byte from scan_from_ up to
  // scan_stop_ (exclusive) is passed over, so a look-ahead starting anywhere
  // in between stops at scan_stop_ too. This keeps the walk linear on texts
  // like ". . . . ." where every mark would otherwise scan to the end.
  size_t scan_from_ = 1;
  size_t scan_stop_ = 0;

  unsigned char At(size_t i) const { return static_cast<unsigned char>(buf_[i]); }
  bool ClosesBefore(uint8_t m, unsigned char byte, unsigned char next) const;
  void Extend(uint8_t m, unsigned char byte);
  void AddToken();
  void StartToken(size_t i);
  void AfterMark(size_t i, unsigned char next);
  bool SentenceStartFollows(size_t from);
  void AppendSentence(int last_offset);
};

bool Splitter::ClosesBefore(uint8_t m, unsigned char byte, unsigned char next) const {
  const bool close = WordLike(cur_) ? (!IsLetterOrDigit(m) && byte != '-') : m != cur_;
  return close && !(byte == '.' && next == '-');
}

void Splitter::Extend(uint8_t m, unsigned char byte) {
  ++count_;
  if (cur_ == kClassNone) {
    cur_ = m;
  } else if (m != cur_ && byte != '-') {
    if (OtherCaseOf(cur_, m))
      ++opposite_;
    else
      cur_ = kClassMixed;
  }
}

void Splitter::AddToken() {
  CGrWord& word = words_.emplace_back();
  word.m_Text = buf_ + start_;
  word.m_Length = count_;
  word.m_Type = TokenType(cur_, opposite_, ClassOf(At(start_)), marked_);
}

void Splitter::StartToken(size_t i) {
  start_ = i;
  count_ = 0;
  cur_ = kClassNone;
  opposite_ = 0;
  marked_ = false;
}

void Splitter::AfterMark(size_t i, unsigned char next) {
  const uint8_t after = ClassOf(next);
  if (after == kClassSpace) {
    if (!SentenceStartFollows(i + 2)) return;
    // The sentence's range reaches one token past its mark (the space).
    AppendSentence(static_cast<int>(words_.size()) - first_word_ + 1);
    first_word_ = static_cast<int>(words_.size()) + 1;
    sentence_start_ = i + 1;
    sentence_length_ = 0;
  } else if (after != kClassMark) {  // т.е., 3.14: an abbreviation or number
    cur_ = kClassMixed;
    marked_ = true;
    if (!words_.empty()) words_.back().m_Type = kClassMixed;
  }
}

// Looks from `from` over spaces, punctuation and marks, never reaching the
// text's last byte; true when it stops on an upper-case letter or a digit.
bool Splitter::SentenceStartFollows(size_t from) {
  const size_t limit = len_ - 1;
  size_t stop;
  if (from >= scan_from_ && from <= scan_stop_) {
    stop = scan_stop_;
  } else {
    stop = from;
    while (stop < limit && SkippedAfterMark(ClassOf(At(stop)))) ++stop;
    scan_from_ = from;
    scan_stop_ = stop;
  }
  return stop < limit && StartsSentence(ClassOf(At(stop)));
}

void Splitter::AppendSentence(int last_offset) {
  CGrSentense& sentence = sentences_.emplace_back();
  sentence.m_Text = buf_ + sentence_start_;
  sentence.m_Length = sentence_length_;
  sentence.m_FirstWord = first_word_;
  sentence.m_LastOffset = last_offset;
}

void Splitter::Run() {
  const size_t last = len_ - 1;
  for (size_t i = 0;; ++i) {
    const unsigned char next = i == last ? At(i) : At(i + 1);
    const uint8_t m = Classify(buf_ + i);
    const unsigned char byte = At(i);
    ++sentence_length_;
    if (ClosesBefore(m, byte, next)) {
      AddToken();
      StartToken(i);
    }
    Extend(m, byte);
    if (i == last) break;
    if (m == kClassMark) AfterMark(i, next);
  }
  AddToken();
  AppendSentence(static_cast<int>(words_.size()) - 1 - first_word_);
}

}  // namespace

int CGraphematyk::Analyse(int* /*unused*/) {
  // A second call finds the text already cut and changes nothing.
  if (m_TextLength <= 0 || m_Buffer == nullptr || !m_Words.empty()) return 1;
  const auto length = static_cast<size_t>(m_TextLength);
  // A Russian text averages a token every three to four bytes and a sentence
  // every hundred or so; reserving that saves most regrowth of the arrays.
  m_Words.reserve(length / 3 + 2);
  m_Sentences.reserve(length / 128 + 1);
  Splitter(m_Buffer, length, m_Words, m_Sentences).Run();
  return 1;
}

}  // namespace vesk
