// Fuzz target of the graphematic analysis: arbitrary bytes cut into tokens
// and sentences, then the long sentences cut into parts. The tokens must
// tile the text, the sentences be ordered ranges of existing tokens, and no
// part be longer than the limit. The text read in small blocks that end at
// sentence ends must give the same sentences of the same tokens.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "graphematics/graphematyk.h"
#include "graphematics/sentence_blocks.h"
#include "graphematics/long_sentences.h"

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

// Each sentence as its tokens' texts and types.
void Describe(vesk::CGraphematyk& text, bool continued, std::string& out) {
  text.Analyse(nullptr);
  if (continued) vesk::ContinueAfterBoundary(text);
  for (const vesk::CGrSentense& s : text.m_Sentences) {
    out += '\n';
    for (int t = s.m_FirstWord; t <= s.m_FirstWord + s.m_LastOffset; ++t) {
      const vesk::CGrWord& w = text.m_Words[static_cast<size_t>(t)];
      out += '[';
      out.append(w.m_Text, static_cast<size_t>(w.m_Length));
      out += ']';
      out += static_cast<char>('a' + w.m_Type);
    }
  }
}

void CheckBlocks(std::string_view input, size_t block_size) {
  std::string whole;
  vesk::CGraphematyk text(input);
  Describe(text, false, whole);
  size_t at = 0;
  vesk::SentenceBlocks blocks(
      [&](std::string& more) {
        if (at >= input.size()) return false;
        const size_t n = input.size() - at < 3 ? input.size() - at : 3;
        more.append(input.substr(at, n));
        at += n;
        return true;
      },
      block_size);
  std::string streamed, block;
  for (bool first = true; blocks.Next(block); first = false) {
    vesk::CGraphematyk part(block);
    Describe(part, !first, streamed);
  }
  Require(streamed == whole);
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
  vesk::SplitLongSentences(text.m_Sentences, text.m_Words, limit);
  Require(text.m_Sentences.size() >= before);
  CheckSentences(text, limit);
  CheckBlocks(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1), static_cast<size_t>(limit));
  return 0;
}
