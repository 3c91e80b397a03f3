// A text cut into blocks at sentence ends reads, block after block, as the
// whole text reads: the same sentences of the same tokens.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "token_helpers.h"
#include "graphematics/graphematyk.h"
#include "graphematics/sentence_blocks.h"

namespace vesk {
namespace {

using testing::Cp;

// One line per sentence: each token as [text]type.
void DescribeSentences(const std::string& text, bool continued, std::string& out) {
  CGraphematyk g(text);
  g.Analyse(nullptr);
  if (continued) ContinueAfterBoundary(g);
  for (const CGrSentense& s : g.m_Sentences) {
    out += '=';
    for (int t = s.m_FirstWord; t <= s.m_FirstWord + s.m_LastOffset; ++t) {
      const CGrWord& w = g.m_Words[static_cast<size_t>(t)];
      out += " [" + std::string(CGraphematyk::TextOf(w)) + ']' + std::to_string(w.m_Type);
    }
    out += '\n';
  }
}

// The sentences of the blocks of `text`, which arrives in pieces of
// `piece` bytes and is cut into blocks of about `block` bytes.
std::string Streamed(const std::string& text, size_t piece, size_t block, int* blocks = nullptr) {
  size_t at = 0;
  SentenceBlocks cut(
      [&](std::string& more) {
        if (at >= text.size()) return false;
        const size_t n = std::min(piece, text.size() - at);
        more.append(text, at, n);
        at += n;
        return true;
      },
      block);
  std::string out, one;
  int count = 0;
  while (cut.Next(one)) {
    DescribeSentences(one, count > 0, out);
    ++count;
  }
  if (blocks) *blocks = count;
  return out;
}

std::string Whole(const std::string& text) {
  std::string out;
  DescribeSentences(text, false, out);
  return out;
}

void ExpectSameInBlocks(const std::string& text, const std::string& label) {
  const std::string whole = Whole(text);
  for (size_t block : {size_t{1}, size_t{2}, size_t{3}, size_t{5}, size_t{8}, size_t{13}, size_t{64}})
    for (size_t piece : {size_t{1}, size_t{4}, size_t{1000}})
      ASSERT_EQ(Streamed(text, piece, block), whole) << label << " / block " << block << " / piece " << piece;
}

TEST(SentenceBlocks, ReadAsTheWholeText) {
  const char* texts[] = {
      "",
      "А",
      " ",
      "Мама мыла раму. Папа спит.\r\n",
      " Кто-то пришёл, т.е. Мы видели 3.14 XYZ и Xyz... Ёлка!\n",
      "нет конца. и тут. и там",  // no sentence ends at all
      "Конец. А",
      ". . . . . . . . . . . Б в. Г",
      "Раз?! Два!.. «Три» 4. (Пять) - «Шесть». 7",
      "Строка.\r\nСтрока.\r\n\r\nЕщё.\r\n",
      "Аа!   .  Бб. Вв.    \r\n\r\n   Гг.   ",
      "Аа. Бб. Вв. ",
      "Он сказал: «Нет». Она — «Да!» Потом... 1999 г. Конец.",
      " Кто-то пришёл, т.&. Мы видели 6.ка",  // a mark whose look-ahead runs past another
      "XYZz... Ёлк.- Дом стоит. Ёлк.-а",      // ".-" joins a word and marks the spaces before it

  };
  for (const char* utf8 : texts) ExpectSameInBlocks(Cp(utf8), utf8);
}

// Texts made of the pieces that decide where tokens and sentences end.
TEST(SentenceBlocks, ReadAsTheWholeTextOnGeneratedTexts) {
  const std::vector<std::string> parts = {
      Cp("Аб"), Cp("вг"), Cp("Ё"), Cp("ё"), "Xy", "zz", "7", "3.14", Cp("т.е."), ".",    "!",    "?",    "...", " ",
      "  ",     "\r\n",   "\n",    "\r",    ",",  "-",  "(", ")",    "\x85",     "\x98", "\xAB", "\xBB", "\t"};
  std::mt19937 random(20261215);
  for (int n = 0; n < 400; ++n) {
    std::string text;
    const int length = static_cast<int>(random() % 60);
    for (int i = 0; i < length; ++i) text += parts[random() % parts.size()];
    ExpectSameInBlocks(text, "generated text " + std::to_string(n));
  }
}

TEST(SentenceBlocks, BlocksEndAtTheFirstSentenceEndPastTheBlockSize) {
  const std::string text = Cp("Аа. Бб. Вв. Гг.");
  int blocks = 0;
  EXPECT_EQ(Streamed(text, 1, 1, &blocks), Whole(text));
  EXPECT_EQ(blocks, 4);
  EXPECT_EQ(Streamed(text, 1, 100, &blocks), Whole(text));
  EXPECT_EQ(blocks, 1);
  // A sentence longer than a block: its block grows to hold it.
  const std::string long_one = Cp("Аа ") + std::string(5000, 'x') + Cp(". Бб.");
  EXPECT_EQ(Streamed(long_one, 7, 16, &blocks), Whole(long_one));
  EXPECT_EQ(blocks, 2);
}

TEST(SentenceBlocks, TheRealCorpusReadsAsAWhole) {
  std::ifstream in(VESK_REAL_CORPUS, std::ios::binary);
  if (!in) GTEST_SKIP() << "no real corpus at " VESK_REAL_CORPUS;
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string text = testing::Cp(bytes);
  int blocks = 0;
  EXPECT_EQ(Streamed(text, 65536, 20000, &blocks), Whole(text));
  EXPECT_GT(blocks, 20);
}

}  // namespace
}  // namespace vesk
