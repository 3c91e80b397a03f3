// The one reader of leading numbers: white space, sign, digits, and where it
// saturates.
#include "base/numbers.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace vesk {
namespace {

// No case here saturates, since 1000 lies above every value. "0x10" stops at the x and gives 0,
// and a sign with no digit right after it gives 0 too. The last literal is split because the hex
// escape would otherwise take in the 5.
TEST(LeadingNumber, ReadsAsTheCLibraryDoes) {
  const struct {
    std::string text;
    long long value;
  } cases[] = {
      {"42", 42},
      {"  \t\n\v\f\r17x", 17},
      {"+5", 5},
      {"-12abc", -12},
      {"", 0},
      {"abc", 0},
      {"- 3", 0},
      {"0x10", 0},
      {"007", 7},
      {"3 4", 3},
      {"--1", 0},
      {"\x01"
       "5",
       0},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadLeadingNumber(c.text, 1000), c.value) << c.text;
}

// With bound 1005, three digits already give 100, which is 1005 / 10, so only the last digit tells
// 1004 from a saturated value.
TEST(LeadingNumber, SaturatesAtItsBoundExactly) {
  EXPECT_EQ(ReadLeadingNumber("999", 1000), 999);
  EXPECT_EQ(ReadLeadingNumber("1000", 1000), 1000);
  EXPECT_EQ(ReadLeadingNumber("1001", 1000), 1000);
  EXPECT_EQ(ReadLeadingNumber("-99999999999999999999999", 1000), -1000);
  EXPECT_EQ(ReadLeadingNumber("1004", 1005), 1004);  // not cut short near the bound
  EXPECT_EQ(ReadLeadingNumber("99999999999999999999999", LLONG_MAX), LLONG_MAX);
}

// The negative range reaches one further, so -INT_MAX must not become INT_MIN.
TEST(LeadingNumber, IntsClampToTheirRange) {
  EXPECT_EQ(ReadLeadingInt("2147483647"), INT_MAX);
  EXPECT_EQ(ReadLeadingInt("2147483648"), INT_MAX);
  EXPECT_EQ(ReadLeadingInt("-2147483648"), INT_MIN);
  EXPECT_EQ(ReadLeadingInt("-2147483649"), INT_MIN);
  EXPECT_EQ(ReadLeadingInt("-2147483647"), -INT_MAX);
  EXPECT_EQ(ReadLeadingInt("99999999999999999999"), INT_MAX);
}

}  // namespace
}  // namespace vesk
