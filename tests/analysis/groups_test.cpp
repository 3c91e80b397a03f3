// Syntax groups, the syntax output lines, and agreement with withdrawal.
#include "analysis_fixture.h"

namespace vesk::testing {
namespace {

constexpr const char* kSentence = "Мама мыла раму. Папа спит.";

std::string N(int base, int offset) { return std::to_string(base + offset); }

TEST_F(VeskaxTest, GroupBuiltins) {
  Open(kSentence);
  ASSERT_EQ(Call("loadsent"), "#2");
  const int g = CVeskax::s_GroupCounter;  // the counter is process-wide
  const CallCase cases[] = {
      {"creategroup", {"'подлежащее'"}, N(g, 0)},
      {"creategroup", {"'сегмент'"}, N(g, 1)},  // code 8, one closing quote
      {"creategroup", {"'сегмент'''"}, "FAIL"},
      {"creategroup", {"'группа'"}, "FAIL"},  // the counter does not move
      {"creategroup", {"'словарь1'"}, N(g, 2)},
      {"creategroup", {}, "FAIL"},
      {"addtogroup", {N(g, 0), "0"}, "#2"},
      {"addtogroup", {N(g, 0), "0"}, "#2"},  // twice: listed twice
      {"addtogroup", {N(g, 1), "1"}, "#2"},
      {"addtogroup", {N(g, 1), "2"}, "#2"},
      {"addtogroup", {N(g, 2), "77"}, "#2"},  // any position is taken
      {"addtogroup", {"-5", "0"}, "#0"},
      {"addtogroup", {N(g, 0)}, "FAIL"},
      {"addtogroup", {N(g, 0), "x"}, "FAIL"},
      {"settypegroup", {N(g, 1), "'сказуемое'"}, ""},
      {"settypegroup", {N(g, 2), "'прочее'"}, ""},  // type -1
      {"settypegroup", {"-5", "'сказуемое'"}, "FAIL"},
      {"setmaingroup", {N(g, 1), "1"}, ""},
      {"setmaingroup", {"-5", "1"}, "FAIL"},
      {"setpargroup", {N(g, 1), N(g, 0)}, ""},
      {"setpargroup", {N(g, 1), "-5"}, "FAIL"},
      {"setpargroup", {"-5", N(g, 0)}, "FAIL"},
      {"delgroup", {"-5"}, ""},
      {"delgroup", {"x"}, "FAIL"},
      {"unitedgroup", {N(g, 0), "-5"}, ""},
      {"unitedgroup", {N(g, 0), N(g, 0)}, ""},  // with itself: no change
      {"unitedgroup", {N(g, 0)}, "FAIL"},
  };
  for (const CallCase& c : cases) EXPECT_EQ(Call(c.name, c.args), c.expected) << Describe(c);
  ASSERT_EQ(vx_->m_Groups.size(), 3u);
  EXPECT_EQ(vx_->m_Groups[1].m_Type, 2);
  EXPECT_EQ(vx_->m_Groups[1].m_Main, 1);
  EXPECT_EQ(vx_->m_Groups[1].m_Parent, g);
  EXPECT_EQ(vx_->m_Groups[2].m_Type, -1);

  EXPECT_EQ(Call("outveskax"), "");
  EXPECT_EQ(out_, N(g, 0) + " 1 Мама Мама \r\n" + N(g, 1) + " 2 мыла раму \r\n" + N(g, 2) + " -1  \r\n");

  // Uniting (0 0) with (1 2) keeps the first number; the second is gone.
  EXPECT_EQ(Call("unitedgroup", {N(g, 0), N(g, 1)}), "");
  EXPECT_EQ(vx_->m_Groups[0].m_Members, (std::vector<int>{0, 0, 1, 2}));
  EXPECT_EQ(Call("setmaingroup", {N(g, 1), "0"}), "FAIL");
  EXPECT_EQ(Call("delgroup", {N(g, 2)}), "");
  ASSERT_EQ(vx_->m_Groups.size(), 1u);

  // The next sentence starts without groups; numbers go on rising.
  ASSERT_EQ(Call("loadsent"), "#2");
  EXPECT_TRUE(vx_->m_Groups.empty());
  EXPECT_EQ(Call("creategroup", {"'сказуемое'"}), N(g, 3));
}

// Every group of many is found by its number, after deletions and unions
// too; a counter set back (numbers no longer rising, one given twice) still
// finds each group, the first of a number.
TEST_F(VeskaxTest, GroupsAreFoundAmongMany) {
  Open(kSentence);
  ASSERT_EQ(Call("loadsent"), "#2");
  const int g = CVeskax::s_GroupCounter;
  for (int i = 0; i < 500; ++i) ASSERT_EQ(Call("creategroup", {"'сегмент'"}), N(g, i));
  for (int i = 499; i >= 0; i -= 3) EXPECT_EQ(Call("addtogroup", {N(g, i), std::to_string(i)}), "#2") << i;
  EXPECT_EQ(Call("delgroup", {N(g, 250)}), "");
  EXPECT_EQ(Call("unitedgroup", {N(g, 1), N(g, 499)}), "");
  EXPECT_EQ(Call("addtogroup", {N(g, 250), "0"}), "#0");
  EXPECT_EQ(Call("addtogroup", {N(g, 499), "0"}), "#0");
  EXPECT_EQ(Call("addtogroup", {N(g, 500), "0"}), "#0");
  EXPECT_EQ(Call("addtogroup", {N(g, -1), "0"}), "#0");
  ASSERT_EQ(vx_->m_Groups.size(), 498u);
  EXPECT_EQ(vx_->m_Groups[1].m_Members, (std::vector<int>{1, 499}));
  EXPECT_EQ(vx_->m_Groups[497].m_Id, g + 498);

  CVeskax::s_GroupCounter = g + 10;  // set back: g + 10 is given twice
  EXPECT_EQ(Call("creategroup", {"'союз'"}), N(g, 10));
  EXPECT_EQ(Call("addtogroup", {N(g, 10), "7"}), "#2");
  EXPECT_EQ(vx_->m_Groups[10].m_Members, (std::vector<int>{10, 7}));  // the first g + 10
  EXPECT_TRUE(vx_->m_Groups.back().m_Members.empty());
  EXPECT_EQ(Call("addtogroup", {N(g, 498), "1"}), "#2");
  EXPECT_EQ(Call("delgroup", {N(g, 10)}), "");
  EXPECT_EQ(Call("settypegroup", {N(g, 10), "'союз'"}), "");  // the second one is left
  EXPECT_EQ(vx_->m_Groups.back().m_Type, 9);
  CVeskax::s_GroupCounter = g + 500;
}

TEST_F(VeskaxTest, OutveskaxAppendsEveryCall) {
  Open(kSentence);
  ASSERT_EQ(Call("loadsent"), "#2");
  EXPECT_EQ(Call("outveskax"), "");  // no groups: nothing added
  EXPECT_EQ(sink_calls_, 1);
  EXPECT_EQ(out_, "");
  const std::string g = Call("creategroup", {"'подлежащее'"});
  Call("addtogroup", {g, "0"});
  Call("outveskax");
  Call("outveskax");
  EXPECT_EQ(out_, g + " 1 Мама \r\n" + g + " 1 Мама \r\n");
  EXPECT_EQ(Call("outveskax", {"1"}), "FAIL");
  EXPECT_EQ(sink_calls_, 3);
}

TEST_F(VeskaxTest, AgreementAndWithdrawal) {
  Open(kSentence);
  ASSERT_EQ(Call("loadsent"), "#2");
  // Мама agrees with the verb reading of мыла only (gender, number).
  EXPECT_EQ(Call("sinhro", {"0", "1"}), "#2");
  ASSERT_EQ(vx_->m_Pairs.size(), 1u);
  EXPECT_EQ(vx_->m_Pairs[0].m_First, 0);
  EXPECT_EQ(vx_->m_Pairs[0].m_Second, 1);
  // мыла against Мама: one of its three readings agrees.
  EXPECT_EQ(Call("sinhro", {"1", "0"}), "#1");
  EXPECT_EQ(Call("sinhro", {"0", "1"}), "#2");
  EXPECT_EQ(Call("del", {"0", "1"}), "#2");
  EXPECT_EQ(Call("check", {"\"морф падеж=именительный\"", "1"}), "#0");
  EXPECT_EQ(Call("check", {"\"морф часть_речи=глагол\"", "1"}), "#2");
  EXPECT_EQ(Call("check", {"3", "1"}), "#1");  // role flags stay
  // sinhro still compares withdrawn readings.
  EXPECT_EQ(Call("sinhro", {"1", "1"}), "#2");
  EXPECT_EQ(vx_->m_Pairs.size(), 3u);  // each reading with itself
  const CallCase cases[] = {
      {"sinhro", {"0", "3"}, "#0"},  // the full stop has no readings
      {"sinhro", {"3", "0"}, "#0"},
      {"sinhro", {"0", "1", "x", "y"}, "#2"},   // role 0 for both
      {"sinhro", {"0", "1", "3", "-1"}, "#0"},  // Мама cannot be a predicate
      {"sinhro", {"0", "1", "1", "3"}, "#2"},
      {"sinhro", {"0", "1", "1", "8"}, "#0"},
      {"sinhro", {"0", "9"}, "FAIL"},
      {"sinhro", {"x", "1"}, "FAIL"},
      {"sinhro", {"0"}, "FAIL"},
      {"sinhro", {"0", "1", "1"}, "FAIL"},
      {"del", {"0"}, "FAIL"},
      {"del", {"0", "1", "2"}, "FAIL"},
      {"del", {"0", "9"}, "FAIL"},
      {"del", {"\"морф\"", "9"}, "FAIL"},
      {"del", {"\"морф\"", "x"}, "FAIL"},
      {"del", {"x", "1"}, "FAIL"},
  };
  for (const CallCase& c : cases) EXPECT_EQ(Call(c.name, c.args), c.expected) << Describe(c);
  // With no pairs, "del" of two positions withdraws every reading of both.
  EXPECT_EQ(Call("sinhro", {"0", "3"}), "#0");
  EXPECT_EQ(Call("del", {"0", "2"}), "#2");
  EXPECT_EQ(Call("check", {"-1", "0"}), "#0");
  EXPECT_EQ(Call("check", {"-1", "2"}), "#0");
  // The empty pattern fits every reading.
  EXPECT_EQ(Call("del", {"\"\"", "1"}), "");
  EXPECT_EQ(Call("check", {"-1", "1"}), "#0");
  // loadsent keeps the pairs; a new sentence brings its readings back.
  ASSERT_EQ(Call("loadsent"), "#2");
  EXPECT_TRUE(vx_->m_Pairs.empty());
  EXPECT_EQ(Call("check", {"-1", "0"}), "#2");
}

}  // namespace
}  // namespace vesk::testing
