// CGraphematyk: cuts a whole text into tokens (CGrWord) and sentences
// (CGrSentense). Every byte of the text belongs to exactly one token; a
// sentence is an inclusive range of token indices. The records point into the
// processor's buffer and live as long as the processor.
//
//   CGraphematyk text(bytes, length);                 // a text in memory
//   CGraphematyk file(CGraphematyk::kFromFile, path); // a file read whole
//   text.Analyse(nullptr);
//
// The text is code page 1251. The analysis rewrites some bytes in place (ё and
// Ё read as е and Е, every byte without a class of its own reads as a space).
// A text that cannot be had (a missing or unreadable file, a negative length,
// a text of 2 GiB or more, no memory for the buffer) is the empty text: length
// 0, no tokens, no sentences.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "graphematics/lingvo.h"
#include "graphematics/word.h"

namespace vesk {

class CGraphematyk : public CLingvo {
 public:
  // Picks the constructor that reads a file: CGraphematyk(kFromFile, path).
  struct FromFileTag {
    explicit constexpr FromFileTag() = default;
  };
  static constexpr FromFileTag kFromFile{};

  // The empty text.
  CGraphematyk();
  // A copy of the first `length` bytes of `text` (which need not be
  // terminated; text[length] is not read).
  CGraphematyk(const char* text, int length);
  // A copy of `text`.
  explicit CGraphematyk(std::string_view text);
  // The whole content of the file at `path`, as raw bytes (no line-end
  // conversion). A file that cannot be opened or read gives the empty text.
  CGraphematyk(FromFileTag, const std::string& path);
  ~CGraphematyk() override;

  // Runs the graphematic analysis over the buffer, appending to m_Words and
  // m_Sentences. Call it once per object (a second call changes nothing).
  // The argument is not read. Returns 1.
  int Analyse(int* unused) override;

  // A copy of `text` in place of the text held, not yet analysed (the
  // tokens and sentences of the text before are dropped).
  void ReplaceText(std::string_view text);

  // The text of a token or sentence record of this processor.
  static std::string_view TextOf(const CGrWord& word) { return {word.m_Text, static_cast<size_t>(word.m_Length)}; }

  std::vector<CGrWord> m_Words;          // the tokens, in text order
  std::vector<CGrSentense> m_Sentences;  // the sentences, in text order
  int m_TextLength = 0;                  // length of the text in bytes
  char* m_Buffer = nullptr;              // the text and one zero byte, owned

 private:
  void Adopt(const char* text, size_t length);
  void ReadFile(const std::string& path);
};

}  // namespace vesk
