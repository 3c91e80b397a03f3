// The texts of readings: the store that keeps them, and readings made by
// hand, whose texts outlive the strings they were set from.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "base/text_store.h"
#include "graphematics/word.h"

namespace vesk {
namespace {

TEST(TextStoreTest, KeepsEachTextOnceAndItsViewsStayValid) {
  TextStore store;
  std::string text = "first";
  const std::string_view first = store.Keep(text);
  // Overwriting the source shows that the view refers to the store's own copy, not to the caller's
  // string.
  text = "changed";
  EXPECT_EQ(first, "first");
  // Comparing addresses, not characters, proves that the second Keep added no second copy.
  EXPECT_EQ(store.Keep("first").data(), first.data());
  for (int i = 0; i < 10000; ++i) store.Keep("text " + std::to_string(i));  // many rehashes
  EXPECT_EQ(first, "first");
  EXPECT_EQ(store.Keep("first").data(), first.data());
  // The 10000 numbered texts plus "first"; the repeated Keep calls add nothing.
  EXPECT_EQ(store.Count(), 10001u);
  EXPECT_TRUE(store.Keep("").empty());
}

TEST(TextStoreTest, ThreadsKeepingTheSameTextsGetTheSameViews) {
  TextStore store;
  std::vector<std::vector<const char*>> seen(2);
  std::vector<std::thread> threads;
  // Each thread appends only to its own inner vector, so the store is the only object both of them
  // change.
  for (auto& views : seen)
    threads.emplace_back([&store, &views] {
      for (int i = 0; i < 2000; ++i) views.push_back(store.Keep("word " + std::to_string(i)).data());
    });
  for (std::thread& t : threads) t.join();
  // These are pointers, so equality means both threads got the same stored copy of each word,
  // whichever kept it first.
  EXPECT_EQ(seen[0], seen[1]);
  EXPECT_EQ(store.Count(), 2000u);
}

TEST(ReadingTextsTest, ReadingsMadeByHandKeepTheirTextsInCopies) {
  std::vector<CMorfologyWord> copies;
  {
    std::string lemma = "lemma", stem = "ste", ending = "ms";
    CMorfologyWord reading(ending);
    reading.SetText(CMorfologyWord::kLemma, lemma);
    reading.SetText(CMorfologyWord::kStem, stem);
    reading.SetText(CMorfologyWord::kEndType, "end");
    // The sources change while the reading is alive, and go out of scope before the copies are
    // checked.
    lemma.assign(100, 'x');
    stem.clear();
    copies.push_back(reading);
    copies.resize(100, reading);
  }
  for (const CMorfologyWord& r : copies) {
    EXPECT_EQ(r.Lemma(), "lemma");
    EXPECT_EQ(r.Stem(), "ste");
    EXPECT_EQ(r.Ending(), "ms");
    EXPECT_EQ(r.EndType(), "end");
    EXPECT_EQ(r.DicType(), "");
    // The form is stem plus ending: "ste" + "ms".
    EXPECT_EQ(r.Form(), "stems");
  }
  EXPECT_EQ(CMorfologyWord().Form(), "");
}

TEST(ReadingTextsTest, SentenceWordsKeepTheirFormAsTheirText) {
  CVeskaxWord word("form");
  word.m_Roles[3] = true;
  std::vector<CVeskaxWord> words(3, word);
  words.push_back(std::move(word));
  // Erasing the front shifts the later words down by assignment, so the three left also test that
  // path.
  words.erase(words.begin());
  for (const CVeskaxWord& w : words) {
    EXPECT_EQ(w.Form(), "form");
    EXPECT_STREQ(w.GetText(), "form");
    EXPECT_TRUE(w.m_Roles[3]);
  }
}

}  // namespace
}  // namespace vesk
