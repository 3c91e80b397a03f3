// Sentence starts found without the split agree with the split's sentences.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "token_helpers.h"
#include "graphematics/graphematyk.h"
#include "graphematics/sentence_ends.h"

namespace vesk {
namespace {

using testing::Cp;

// The bytes where the split's sentences after the first begin.
std::vector<size_t> SplitStarts(const std::string& text) {
  CGraphematyk g(text);
  int one = 1;
  g.Analyse(&one);
  std::vector<size_t> starts;
  for (size_t s = 1; s < g.m_Sentences.size(); ++s) starts.push_back(g.m_Sentences[s].m_Text - g.m_Buffer);
  return starts;
}

TEST(SentenceEnds, FindsTheSentencesTheSplitFinds) {
  const char* texts[] = {
      "",
      "А",
      "Мама мыла раму. Папа спит.\r\n",
      " Кто-то пришёл, т.е. Мы видели 3.14 XYZ и Xyz... Ёлка!\n",
      "нет конца. и тут. и там",
      "Конец. А",  // the upper-case letter is the last byte
      ". . . . . . . . . . . Б в. Г",
      "Раз?! Два!.. «Три» 4. (Пять) - «Шесть». 7",
      "Строка.\r\nСтрока.\r\n\r\nЕщё.\r\n",
  };
  for (const char* utf8 : texts) {
    const std::string text = Cp(utf8);
    const std::vector<size_t> want = SplitStarts(text);
    std::vector<size_t> got;
    SentenceEnds ends(text);
    for (size_t k = ends.NextStart(0); k < text.size(); k = ends.NextStart(k + 1)) got.push_back(k);
    EXPECT_EQ(got, want) << utf8;
    SentenceEnds counter(text);
    EXPECT_EQ(counter.CountBefore(text.size()), text.empty() ? 0 : static_cast<int>(want.size()) + 1) << utf8;
    for (size_t s = 0; s < want.size(); ++s) EXPECT_EQ(counter.CountBefore(want[s]), static_cast<int>(s) + 1) << utf8;
  }
}

}  // namespace
}  // namespace vesk
