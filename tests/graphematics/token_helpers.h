// Helpers for the graphematics tests: texts are written in UTF-8 in the
// tests and handed to the processor in code page 1251; the result is dumped
// back in UTF-8 so that expected values read as the text does.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "workbench/encoding.h"
#include "graphematics/graphematyk.h"

namespace vesk::testing {

inline std::string Cp(std::string_view utf8) { return workbench::Utf8ToCp1251(utf8); }

// "[text]type" for each token, separated by blanks.
inline std::string DumpTokens(const CGraphematyk& g) {
  std::string out;
  for (const CGrWord& w : g.m_Words) {
    if (!out.empty()) out += ' ';
    out += '[' + workbench::Cp1251ToUtf8(CGraphematyk::TextOf(w)) + ']' + std::to_string(w.m_Type);
  }
  return out;
}

// "first-last" for each sentence, separated by blanks.
inline std::string DumpSentences(const CGraphematyk& g) {
  std::string out;
  for (const CGrSentense& s : g.m_Sentences) {
    if (!out.empty()) out += ' ';
    out += std::to_string(s.m_FirstWord) + '-' + std::to_string(s.m_FirstWord + s.m_LastOffset);
  }
  return out;
}

// The tokens tile the buffer: each starts where the one before it ended and
// the last ends at the end of the text. Sentences are ordered ranges of
// existing tokens.
inline void ExpectWellFormed(const CGraphematyk& g, const std::string& label) {
  const char* at = g.m_Buffer;
  for (const CGrWord& w : g.m_Words) {
    ASSERT_EQ(w.m_Text, at) << label;
    at += w.m_Length;
  }
  EXPECT_EQ(at, g.m_Buffer + g.m_TextLength) << label;
  EXPECT_EQ(g.m_Buffer[g.m_TextLength], '\0') << label;
  int next_first = 0;
  for (const CGrSentense& s : g.m_Sentences) {
    EXPECT_LE(s.m_FirstWord, next_first) << label;
    EXPECT_GE(s.m_LastOffset, 0) << label;
    EXPECT_LT(s.m_FirstWord + s.m_LastOffset, static_cast<int>(g.m_Words.size())) << label;
    next_first = s.m_FirstWord + s.m_LastOffset;
  }
}

// A processor over the UTF-8 text, analysed and checked for well-formedness.
struct Tokenised {
  explicit Tokenised(std::string_view utf8) : g(Cp(utf8)) {
    EXPECT_EQ(g.Analyse(nullptr), 1);
    ExpectWellFormed(g, std::string(utf8));
  }
  std::string Tokens() const { return DumpTokens(g); }
  std::string Sentences() const { return DumpSentences(g); }
  CGraphematyk g;
};

}  // namespace vesk::testing
