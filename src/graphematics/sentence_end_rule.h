// The one rule of where a sentence ends, for the tokeniser (split.cpp),
// which applies it as it walks the text, and for SentenceEnds, which finds
// sentence starts without tokenising. A sentence mark ends a sentence when a
// space-class byte follows it and the look-ahead from the byte after that,
// over spaces, punctuation and marks and never reaching the text's last
// byte, stops on an upper-case letter or a digit. The mark at the last byte
// never does. The rule reads only the bytes' classes, so it holds for a text
// whose bytes the tokeniser has rewritten as for the text as it was.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "graphematics/classify.h"

namespace vesk {

// Bytes the look-ahead after a sentence mark passes over.
constexpr bool PassedOverAfterMark(uint8_t m) { return m == kClassSpace || m == kClassPunct || m == kClassMark; }
// Bytes that, found by the look-ahead, end the sentence: the next one begins with them.
constexpr bool BeginsSentence(uint8_t m) { return m == kClassUpperCyr || m == kClassUpperLat || m == kClassDigit; }

class CSentenceEndRule {
 public:
  // The text (code page 1251); an empty one ends no sentence.
  explicit CSentenceEndRule(std::string_view text) : m_Text(text.data()), m_Last(text.empty() ? 0 : text.size() - 1) {}

  // True when the sentence mark at `i` ends a sentence.
  bool EndsAt(size_t i) {
    return i < m_Last && ClassAt(i) == kClassMark && ClassAt(i + 1) == kClassSpace && LookAheadBegins(i + 2);
  }
  // The rest of the rule, for a walk that has seen the mark at `from` - 2
  // and the space-class byte after it: whether the look-ahead from `from`
  // stops on an upper-case letter or a digit before the text's last byte.
  bool LookAheadBegins(size_t from) {
    const size_t last = m_Last;
    size_t stop;
    if (from >= m_ScanFrom && from <= m_ScanStop) {
      stop = m_ScanStop;
    } else {
      stop = from;
      while (stop < last && PassedOverAfterMark(ClassAt(stop))) ++stop;
      m_ScanFrom = from;
      m_ScanStop = stop;
    }
    return stop < last && BeginsSentence(ClassAt(stop));
  }

 private:
  uint8_t ClassAt(size_t k) const { return ClassOf(static_cast<unsigned char>(m_Text[k])); }

  const char* m_Text;
  size_t m_Last;  // the position of the text's last byte
  // The last look-ahead: every byte from m_ScanFrom up to m_ScanStop
  // (exclusive) is passed over, so a look-ahead starting anywhere in between
  // stops at m_ScanStop too. This keeps a walk over the text linear on texts
  // like ". . . . ." where every mark would otherwise scan to the end.
  size_t m_ScanFrom = 1;
  size_t m_ScanStop = 0;
};

}  // namespace vesk
