// Long sentences cut into parts of at most a limit of tokens; texts whose
// sentences are within the limit keep their sentences unchanged.
#include "graphematics/long_sentences.h"

#include "token_helpers.h"

namespace vesk::testing {
namespace {

// The text of each sentence, separated by "|".
std::string SentenceTexts(const CGraphematyk& g) {
  std::string out;
  for (const CGrSentense& s : g.m_Sentences)
    out += (out.empty() ? "" : "|") +
           workbench::Cp1251ToUtf8(std::string_view(s.m_Text, static_cast<size_t>(s.m_Length)));
  return out;
}

TEST(LongSentences, LongSentencesBecomePartsOfTheLimit) {
  struct Case {
    const char* text;
    int limit;
    const char* sentences;  // first-last tokens after the cut
    const char* texts;
    size_t cuts;
  };
  const Case cases[] = {
      // Within the limit: nothing changes (the space after a mark still
      // belongs to both sentences).
      {"Мама мыла раму. Папа спит.", 7, "0-6 6-10", "Мама мыла раму.| Папа спит.", 0},
      // 7 tokens with a limit of 3: parts of 3, 3 and 1.
      {"мама мыла раму папа", 3, "0-2 3-5 6-6", "мама мыла| раму |папа", 1},
      {"мама мыла раму папа", 1, "0-0 1-1 2-2 3-3 4-4 5-5 6-6", "мама| |мыла| |раму| |папа", 1},
      // Only the long sentence is cut; the short one after it keeps its range.
      {"мама мыла раму папа спит. Дом", 5, "0-4 5-9 10-10 10-11", "мама мыла раму| папа спит.| | Дом", 1},
  };
  for (const Case& c : cases) {
    CGraphematyk g(Cp(c.text));
    g.Analyse(nullptr);
    const std::vector<SentenceInParts> cuts = SplitLongSentences(g.m_Sentences, g.m_Words, c.limit);
    EXPECT_EQ(DumpSentences(g), c.sentences) << c.text;
    EXPECT_EQ(SentenceTexts(g), c.texts) << c.text;
    EXPECT_EQ(cuts.size(), c.cuts) << c.text;
  }
}

TEST(LongSentences, TellsWhatWasCut) {
  CGraphematyk g(Cp("Дом стоит. А б в г д е ж з и к л м н о. Кот."));
  g.Analyse(nullptr);
  const std::vector<SentenceInParts> cuts = SplitLongSentences(g.m_Sentences, g.m_Words, 10);
  ASSERT_EQ(cuts.size(), 1u);
  EXPECT_EQ(cuts[0].sentence, 1);
  EXPECT_EQ(cuts[0].tokens, 30);
  EXPECT_EQ(cuts[0].parts, 3);
  EXPECT_EQ(cuts[0].first_part, 1);
  EXPECT_EQ(g.m_Sentences.size(), 5u);
}

}  // namespace
}  // namespace vesk::testing
