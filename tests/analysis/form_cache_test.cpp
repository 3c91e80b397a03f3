// The cache of word forms' readings: every form added is found with its
// own readings, in order, through the growth of its table and across chunks
// (a form of more readings than a chunk holds included); a form never added
// is not found; a full cache starts afresh.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/form_cache.h"

namespace vesk::testing {
namespace {

// Readings that tell their form and place: m_DicIndex the form's number,
// m_Variant the reading's.
std::vector<CMorfologyWord> ReadingsOf(int form, int count) {
  std::vector<CMorfologyWord> readings(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    readings[static_cast<size_t>(i)].m_DicIndex = form;
    readings[static_cast<size_t>(i)].m_Variant = i;
  }
  return readings;
}

std::string FormOf(int n) { return "форма" + std::to_string(n) + std::string(static_cast<size_t>(n % 20), 'z'); }

TEST(FormCache, FindsEveryFormAddedWithItsOwnReadings) {
  FormCache cache;
  constexpr int kForms = 20000;
  auto count_of = [](int n) { return n == 777 ? 5000 : n % 7; };  // 0 readings too, and one huge form
  for (int n = 0; n < kForms; ++n) cache.Add(FormOf(n), ReadingsOf(n, count_of(n)));
  cache.Add(FormOf(3), ReadingsOf(99999, 2));  // a form already there keeps its readings
  EXPECT_EQ(cache.Size(), static_cast<size_t>(kForms));
  for (int n = 0; n < kForms; ++n) {
    const auto hit = cache.Find(FormOf(n));
    ASSERT_TRUE(hit.has_value()) << n;
    ASSERT_EQ(hit->size(), static_cast<size_t>(count_of(n))) << n;
    for (size_t i = 0; i < hit->size(); ++i) {
      EXPECT_EQ((*hit)[i].m_DicIndex, n);
      EXPECT_EQ((*hit)[i].m_Variant, static_cast<int>(i));
    }
  }
  for (const char* absent : {"", "форма", "форма1я", "форма20000"}) EXPECT_FALSE(cache.Find(absent)) << absent;
}

TEST(FormCache, AFullCacheStartsAfresh) {
  FormCache cache;
  EXPECT_FALSE(cache.Find("стол"));
  for (size_t n = 0; n < FormCache::kLimit; ++n) cache.Add(FormOf(static_cast<int>(n)), ReadingsOf(1, 1));
  EXPECT_TRUE(cache.Find(FormOf(0)));
  cache.Add("стол", ReadingsOf(2, 3));
  EXPECT_EQ(cache.Size(), 1u);
  EXPECT_FALSE(cache.Find(FormOf(0)));
  ASSERT_TRUE(cache.Find("стол"));
  EXPECT_EQ(cache.Find("стол")->size(), 3u);
}

}  // namespace
}  // namespace vesk::testing
