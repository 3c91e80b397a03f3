// Fuzz target of the graphematic analysis: arbitrary bytes cut into tokens
// and sentences, then the long sentences cut into parts. The tokens must
// tile the text, the sentences be ordered ranges of existing tokens, and no
// part be longer than the limit.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "graphematics/graphematyk.h"
#include "graphematics/sentence_cut.h"

namespace {

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

void CheckTokens(const vesk::CGraphematyk& text) {
  const char* at = text.m_Buffer;
  for (const vesk::CGrWord& word : text.m_Words) {
    Require(word.m_Text == at && word.m_Length >= 0);
    at += word.m_Length;
  }
  Require(text.m_TextLength == 0 || at == text.m_Buffer + text.m_TextLength);
}

void CheckSentences(const vesk::CGraphematyk& text, int limit) {
  const long long tokens = static_cast<long long>(text.m_Words.size());
  long long previous = 0;
  for (const vesk::CGrSentense& s : text.m_Sentences) {
    Require(s.m_FirstWord >= previous && s.m_LastOffset >= 0);
    Require(s.m_FirstWord + static_cast<long long>(s.m_LastOffset) < tokens);
    Require(limit <= 0 || s.m_LastOffset < limit);
    previous = s.m_FirstWord;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const int limit = 1 + data[0] % 16;  // the first byte: the longest part
  vesk::CGraphematyk text(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
  text.Analyse(nullptr);
  CheckTokens(text);
  CheckSentences(text, 0);
  const size_t before = text.m_Sentences.size();
  vesk::CutLongSentences(text.m_Sentences, text.m_Words, limit);
  Require(text.m_Sentences.size() >= before);
  CheckSentences(text, limit);
  return 0;
}
