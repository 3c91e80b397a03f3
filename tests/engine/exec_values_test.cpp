// Values: the number of a text, the three-valued comparison, the evaluation
// of a value list into its target, and ling values with and without an
// analysis object.
#include <gtest/gtest.h>

#include "exec_util.h"

namespace vesk::exec_test {
namespace {

TEST(ExecValues, NumberOfReadsLeadingDigits) {
  struct Case {
    const char* text;
    long long number;
  };
  for (const Case& c : std::vector<Case>{{"12", 12},
                                         {"  7x", 7},
                                         {"-3", -3},
                                         {"+4", 4},
                                         {"", 0},
                                         {"abc", 0},
                                         {"'5'", 0},
                                         {"99999999999999999999999", 1000000000000000000LL}})
    EXPECT_EQ(CParser::NumberOf(c.text), c.number) << c.text;
}

TEST(ExecValues, CompareByKind) {
  CParser p("", 0, "", nullptr, "");
  struct Case {
    const char* op;
    const char* left;
    const char* right;
    int result;
  };
  const std::vector<Case> cases = {
      {"==", "5", "5", 2},         {"!=", "5", "5", 0},
      {"==", "5", "'five'", -1},   {"<", "3", "12", 2},
      {"<", "'3'", "'12'", 0},     {"<", "'a'", "'b'", 2},
      {">", "#1", "#0", 2},        {"<", "5", "'b'", -1},
      {"<", "#-1", "#0", 2},       {"<=", "'ab'", "'abc'", 2},
      {">=", "'\xE0'", "'z'", 2},  {"==", "007", "7", 2},
      {"<", "\"a\"", "\"b\"", -1}, {"==", "", "", -1},
      {"=", "5", "5", 0},          {"==", "\"\xEC\xEE\xF0\xF4 a=b\"", "\"\xEC\xEE\xF0\xF4 a=b \"", 2},
      {"==", "\"\"", "\"x\"", 2},  {"!=", "\"\xEC\xEE\xF0\xF4 a=b\"", "\"\"", 2},
  };
  for (const Case& c : cases)
    EXPECT_EQ(p.Compare(c.op, c.left, c.right), c.result) << c.left << ' ' << c.op << ' ' << c.right;
}

// Evaluate over a hand-built value list for a target of each type.
struct EvalCase {
  int type;
  std::vector<std::string> values;  // after the target name
  const char* before;
  const char* after;  // the target's value afterwards
};

TEST(ExecValues, EvaluateByTargetType) {
  const std::vector<EvalCase> cases = {
      {kTypeInt, {"2", "-", "5"}, "7", "7"},
      {kTypeInt, {"5", "-", "5"}, "7", "0"},
      {kTypeInt, {"-", "5"}, "7", "5"},
      {kTypeInt, {"#1"}, "7", "7"},
      {kTypeInt, {"3", "<", "4"}, "7", "#2"},
      {kTypeLabel, {"#1"}, "", "#1"},
      {kTypeLabel, {"5", "==", "'five'"}, "", "#-1"},
      {kTypeLabel, {"mlab", "+", "1"}, "x", "mlab"},
      {kTypeLabel, {"1", "+", "mlab"}, "x", "x"},
      {kTypeString, {"'ab'", "+", "'cd'"}, "''", "'abcd'"},
      {kTypeString, {"'ab'", "-", "'cd'"}, "'x'", "'x'"},
      {kTypeString, {"5"}, "'x'", "'x'"},  // no operand of its kind: unchanged
      {kTypeString, {""}, "'x'", "'x'"},
      {kTypeBool3, {"4", "<=", "10"}, "#1", "#2"},  // a comparison into bool3
      {kTypeBool3, {"", "==", "3"}, "#1", "#1"},    // the comparison is never reached
      {kTypeBool3, {"5"}, "#1", "#1"},
      {kTypeBool3, {"mlab"}, "#1", "#1"},
      {kTypeBool3, {"mlab", "+", "#2"}, "#1", "#1"},  // a label name ends the evaluation
      {kTypeBool3, {"#2", "+", "mlab"}, "#1", "#1"},
      {kTypeBool3, {"#0", "==", "mlab"}, "#1", "#1"},
      {kTypeBool3, {"mlab", "==", "#2"}, "#1", "#1"},  // the comparison is never reached
      {kTypeBool3, {"", "==", "#2"}, "#1", "#1"},
      {kTypeBool3, {"<", "#2"}, "#1", "#1"},
      {kTypeBool3, {"#2", "+", "#0"}, "#1", "#2"},
      {kTypeBool3, {"#2", "==", "'x'"}, "#1", "#-1"},  // right side of another kind
      {kTypeBool3, {"1", "==", "1", "==", "1"}, "#1", "#1"},
      {kTypeLing,
       {"\"\xEC\xEE\xF0\xF4 a=b\"", "+", "\"\xEC\xEE\xF0\xF4 c=d\""},
       "\"\"",
       "\"\xEC\xEE\xF0\xF4 a=b c=d\""},
      {kTypeLing, {"\"\xEC\xEE\xF0\xF4 a=b\"", "-", "\"\""}, "\"\"", "\"\""},
  };
  for (const EvalCase& c : cases) {
    CParser p("", 0, "", nullptr, "");
    p.m_Scope = "main";
    p.m_Variables.push_back({"t", c.type, c.before, "main", 0, {}});
    p.m_Values = {"t"};
    p.m_Values.insert(p.m_Values.end(), c.values.begin(), c.values.end());
    p.Evaluate();
    std::string shown;
    for (const auto& v : c.values) shown += v + ' ';
    EXPECT_EQ(p.m_Variables[0].m_Value, c.after) << "type " << c.type << ": " << shown;
  }
}

TEST(ExecValues, ElementModeSendsEveryResultToTheElement) {
  CParser p("", 0, "", nullptr, "");
  p.m_Scope = "main";
  p.m_Variables.push_back({"a", kTypeInt, "", "main", 3, {"0", "0", "0"}});
  for (auto values : std::vector<std::vector<std::string>>{
           {"a", "1", "3", "<", "4"}, {"a", "2", "mlab"}, {"a", "3", "9"}, {"a", "-1", "9"}}) {
    p.m_Values = values;
    p.Evaluate();
  }
  EXPECT_EQ(p.m_Variables[0].m_Value, "");
  EXPECT_EQ(p.m_Variables[0].m_Elements, (std::vector<std::string>{"0", "#2", "mlab"}));
}

// A long string joined piece by piece in one expression stays linear: the
// value list of 20,000 pieces joins into one text of 20,000 letters.
TEST(ExecValues, ManyPiecesJoinIntoOneString) {
  CParser p("", 0, "", nullptr, "");
  p.m_Scope = "main";
  p.m_Variables.push_back({"s", kTypeString, "", "main", 0, {}});
  p.m_Values = {"s", "'x'"};
  for (int i = 1; i < 20000; ++i) {
    p.m_Values.push_back("+");
    p.m_Values.push_back("'x'");
  }
  // Evaluate also returns the result. The quotes of the pieces are dropped in joining, leaving a
  // single pair around the whole text.
  EXPECT_EQ(p.Evaluate(), "'" + std::string(20000, 'x') + "'");
}

class LingHost : public CBuiltinHost {
 public:
  int Dispatch(std::string, std::vector<std::string>) override { return 0; }
  std::string GetResult() const override { return ""; }
  // The size includes the two quotes: `"a"` has 3 characters and is kept, while `"abcd"` has 6 and
  // becomes `"long"`.
  std::string CanonicalLing(const std::string& ling) override { return ling.size() > 3 ? "\"long\"" : ling; }
  // Wrapping both operands, quotes included, in another pair gives a text that a plain join would
  // not produce, so the test can tell that this method was used.
  std::string JoinLing(const std::string& l, const std::string& r) override { return "\"" + l + r + "\""; }
};

TEST(ExecValues, LingValuesGoThroughTheAnalysisObject) {
  CParser p("", 0, "", nullptr, "", [](const std::string&, CMorfology*, const std::string&) {
    return std::unique_ptr<CBuiltinHost>(new LingHost);
  });
  // Both texts turn into `"long"` and so count as equal, although they differ. In the next check
  // `"a"` stays itself and no longer matches.
  EXPECT_EQ(p.Compare("==", "\"abcd\"", "\"efgh\""), 2);
  EXPECT_EQ(p.Compare("==", "\"a\"", "\"efgh\""), 0);
  p.m_Scope = "main";
  p.m_Variables.push_back({"l", kTypeLing, "", "main", 0, {}});
  p.m_Values = {"l", "\"a\"", "+", "\"b\""};
  EXPECT_EQ(p.Evaluate(), "\"\"a\"\"b\"\"");
}

// Answers #2 to every call and keeps the arguments of each.
class ArgumentLog : public CBuiltinHost {
 public:
  explicit ArgumentLog(std::vector<std::string>& log) : log_(log) {}
  int Dispatch(std::string name, std::vector<std::string> args) override {
    std::string call = name + "(";
    for (const std::string& a : args) call += a + "|";
    log_.push_back(call + ")");
    return 1;
  }
  std::string GetResult() const override { return "#2"; }
  std::string CanonicalLing(const std::string& ling) override { return ling; }
  std::string JoinLing(const std::string& l, const std::string&) override { return l; }

 private:
  std::vector<std::string>& log_;
};

// A builtin receives each variable's text as it is now, whichever way it
// was assigned: a literal, a copy of a variable, a number written over or
// written again, a text the assignment already had.
TEST(ExecValues, BuiltinArgumentsFollowTheirVariables) {
  std::vector<std::string> log;
  auto p =
      Loaded({"main()", "int i,n", "string s", "bool3 b", "i=0", "n=007", "while(i<4)", "s='a'", "if1(i>1)", "s='b'",
              "endif()", "n=n", "b=i<2", "addtogroup(s,i,n,b)", "n=n-0", "i=i+1", "endwhile()", "print(i,n,s,b)"},
             [&log](const std::string&, CMorfology*, const std::string&) {
               return std::unique_ptr<CBuiltinHost>(new ArgumentLog(log));
             });
  EXPECT_EQ(p->Execute(), -1);
  EXPECT_EQ(log, (std::vector<std::string>{"addtogroup('a'|0|7|#2|)", "addtogroup('a'|1|7|#2|)",
                                           "addtogroup('b'|2|7|#0|)", "addtogroup('b'|3|7|#0|)"}));
  EXPECT_EQ(p->m_PrintLines, (std::vector<std::string>{"47b#0"}));
}

}  // namespace
}  // namespace vesk::exec_test
