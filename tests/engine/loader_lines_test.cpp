// What single source lines become: the statements stored for them, or an
// error on their line. Each line is read in the main program after a prelude
// that defines f and g and declares the variables the lines use.
#include <gtest/gtest.h>

#include "loader_util.h"

namespace vesk::loader_test {
namespace {

const std::vector<std::string> kPrelude = {
    "int f(int p,int q)",
    "int g(int p,int q)",
    "end(p)",
    "main()",
    "int x",
    "int y",
    "int a",
    "int b",
    "int c",
    "int d",
    "int i",
    "string s",
    "bool3 u",
    "int t[5]",
};

// "error" when the line is reported, else the statements stored for it.
std::string LoadLine(const std::string& line) {
  std::vector<std::string> lines = kPrelude;
  lines.push_back(line);
  const int at = static_cast<int>(kPrelude.size());
  Loaded loaded = Load(Script(lines));
  if (loaded.result == at) return "error";
  if (loaded.result >= 0) return "error at " + std::to_string(loaded.result);
  return StatementsOf(*loaded.parser, at);
}

struct Case {
  const char* line;
  const char* stored;  // "error", "none", or the statements
};

void Check(const std::vector<Case>& cases) {
  for (const Case& c : cases) EXPECT_EQ(LoadLine(c.line), c.stored) << "line: " << c.line;
}

TEST(LoaderLines, WhatEachKindOfLineBecomes) {
  Check({
      {"int x", "0: %x"},
      {"int a,b", "0: %a %b"},
      {"int x=5", "0: %x !5"},
      {"string w[3]", "0: %w"},
      {"x=y+1", "1: %x %y + !1"},
      {"b=x<=10", "1: %b %x <= !10"},
      {"x=f(a,'t')", "1: %_1 %a ; 1: %_2 !'t' ; 1: %x @f $_1 $_2"},
      {"print(x)", "1: %_1 %x ; 2: @print $_1"},
      {"stop()", "2: @stop"},
      {"main()", "2: @main"},
      {"int h(int a,string b)", "3: @h"},
      {"@again:", "none"},
      {"", "none"},
      {"// only a comment", "none"},
      {"stop", "-1:"},
  });
}

TEST(LoaderLines, EdgeCasesOfTheScanner) {
  Check({
      {"x = 5", "error"},  // the blank after x asks for a type keyword
      {"x=5", "1: %x !5"},
      {"int a , b", "error"},
      {"int a, b", "0: %a %b"},
      {"x=5 +y", "error"},  // no blank after a literal
      {"x=y +5", "1: %x %y + !5"},
      {"y=f(a)<3", "error"},
      {"y=t[i]<3", "error"},
      {"y=f(a)+3", "1: %_1 %a ; 1: %y @f $_1 + !3"},
      {"y=f(a)==3", "1: %_1 %a ; 1: %y @f $_1 == !3"},
      {"f('a,b)')", "1: %_1 !'a,b)' ; 2: @f $_1"},
      {"f(\"a,\"b\")", "1: %_1 !\"a ; 1: %_2 !\"b\" ; 2: @f $_1 $_2"},  // split at the comma
      {"f(\"a,b\")", "error"},                                          // the second argument b" is no operand
      {"b=#1", "1: %b !#1"},
      {"b=#3", "error"},
      {"b=#12", "error"},
      {"x=12+y", "1: %x !12 + %y"},
      {"int w[x]", "error"},
      {"int w[00]", "error"},
      {"int w[0]", "0: %w"},
      {"int w[5x]", "0: %w"},
      {"int w[-3]", "error"},  // a negative count
      {"int w[-0]", "error"},
      {"int w[ \t+3]", "0: %w"},  // blanks (a tab is one) and a sign before the digits
      {"int w[\v3]", "error"},    // other control bytes are no blanks
      {"int w[\f3]", "error"},
      {"int w[\n3]", "error"},    // a LF without a CR is an ordinary byte
      {"s='a//b'", "1: %s !'a"},  // the comment cuts the quoted text
  });
}

// A single-quoted text anywhere in a call argument keeps its commas and
// parentheses; a quote inside a pattern opens nothing, and a pattern
// protects nothing.
TEST(LoaderLines, QuotedTextsInsideArguments) {
  Check({
      {"if1(s==',')", "1: %_1 %s == !',' ; 2: @if1 $_1"},
      {"if1(s=='a,b')", "1: %_1 %s == !'a,b' ; 2: @if1 $_1"},
      {"if1(s==')')", "1: %_1 %s == !')' ; 2: @if1 $_1"},
      {"if1(s=='(')", "1: %_1 %s == !'(' ; 2: @if1 $_1"},
      {"f(s+',',x)", "1: %_1 %s + !',' ; 1: %_2 %x ; 2: @f $_1 $_2"},
      {"f(s+'a,b'+s+',',x)", "1: %_1 %s + !'a,b' + %s + !',' ; 1: %_2 %x ; 2: @f $_1 $_2"},
      {"f(g(x,','),y)", "1: %_2 %x ; 1: %_3 !',' ; 1: %_1 @g $_2 $_3 ; 1: %_2 %y ; 2: @f $_1 $_2"},
      {"f(s==\"a'b\",x)", "1: %_1 %s == !\"a'b\" ; 1: %_2 %x ; 2: @f $_1 $_2"},
      {"f(s==\"a,b\")", "error"},  // as before: the comma of a pattern splits
      // A text that never closes takes the rest of the line, as an argument
      // opened by a quote does: the call is stored without it.
      {"f(s=='a,b)", "2: @f"},
      {"f('a,b)", "2: @f"},
      {"f('a,b)')", "1: %_1 !'a,b)' ; 2: @f $_1"},  // as before
  });
}

// Per state, the characters it accepts and those it rejects.
TEST(LoaderLines, StatesAcceptAndReject) {
  Check({
      // 1: start of a line
      {"  x=5", "1: %x !5"},
      {"\tx=5", "1: %x !5"},
      {"_1=x", "1: %_1 %x"},
      {"@l:x=5", "1: %x !5"},
      {"5", "error"},
      {"X=5", "error"},
      {"=5", "error"},
      // 2: first word
      {"int", "-1:"},
      {"t[2]=x", "1: %_1 !2 ; 1: %t $_1 %x"},
      {"zz=5", "error"},
      {"zz[1]=5", "error"},
      {"x(5)", "error"},
      {"x+1", "error"},
      {"x[1] =5", "error"},
      // 3: a declared name expected
      {"int  q", "0: %q"},
      {"int _q", "0: %_q"},
      {"int 5", "error"},
      {"int Q", "error"},
      {"int ", "error"},
      {"int q,", "error"},
      // 4: an operand expected
      {"x= 5", "1: %x !5"},
      {"x='a'", "1: %x !'a'"},
      {"x=\"a\"", "1: %x !\"a\""},
      {"x=#2", "1: %x !#2"},
      {"x=", "error"},
      {"x=y+", "error"},
      {"x=-5", "error"},
      {"x=(5)", "error"},
      // 5: a declared name
      {"int q=5", "0: %q !5"},
      {"int q[2]", "0: %q"},
      {"int q ", "error"},
      {"int q;", "error"},
      {"int q\xC6", "error"},  // no Cyrillic letter in a name
      // 7: a literal
      {"x=5<3", "1: %x !5 < !3"},
      {"x=5<=3", "1: %x !5 <= !3"},
      {"x=5>=3", "1: %x !5 >= !3"},
      {"x=5==3", "1: %x !5 == !3"},
      {"x=5!=3", "1: %x !5 != !3"},
      {"x=5-y", "1: %x !5 - %y"},
      {"x='a b'", "1: %x !'a b'"},
      {"s='\xC6\xF3\xEA \xB8\xEB\xEA\xE0'", "1: %s !'\xC6\xF3\xEA \xB8\xEB\xEA\xE0'"},  // 'Жук ёлка'
      {"s=\"\xF1\xF3\xF9 1\"", "1: %s !\"\xF1\xF3\xF9 1\""},
      {"x='a", "1: %x !'a"},
      {"x=#", "1: %x !#"},
      {"x=5a", "error"},
      {"x=5 ", "error"},
      {"x=5=3", "error"},
      {"x=5!3", "error"},
      {"x='a'b", "error"},
      {"x=5,", "error"},
      // 8: a name operand, or the end of a call or index
      {"x=y -1", "1: %x %y - !1"},
      {"x=y==1", "1: %x %y == !1"},
      {"x=y!=1", "1: %x %y != !1"},
      {"x=y<1", "1: %x %y < !1"},
      {"x=t[1]==2", "1: %_1 !1 ; 1: %x %t $_1 == !2"},
      {"x=y z", "error"},  // blanks are skipped: the name read is yz
      {"x=y=1", "error"},
      {"x=y!1", "error"},
      {"x=y,1", "error"},
      {"x=zz", "error"},
      {"x=zz+1", "error"},
      {"x=zz(1)", "error"},
      {"x=f(a)>3", "error"},
      {"x=f(a)!=3", "error"},
      // 9: a call argument expected
      {"print()", "2: @print"},
      {"print( x)", "1: %_1 %x ; 2: @print $_1"},
      {"f(a,)", "1: %_1 %a ; 2: @f $_1"},
      {"print(", "error"},
      // 10 to 13: parameters
      {"int h()", "3: @h"},
      {"int h(int a)", "3: @h"},
      {"int h(int  a)", "3: @h"},
      {"int h(intx a)", "error"},
      {"int h(Int a)", "error"},
      {"int h(int_a b)", "error"},
      {"int h(int a )", "error"},
      {"int h(", "error"},
      {"int h(int", "error"},
      {"int h(int ", "error"},
      {"int h(int a", "error"},
      {"int h(int a,", "error"},
      // 14: the rest of the line is ignored
      {"int h() any (text", "3: @h"},
      {"int w[3] any", "0: %w"},
      // 15: call argument text
      {"print(a+1)", "1: %_1 %a + !1 ; 2: @print $_1"},
      {"print(g(a,b))", "1: %_2 %a ; 1: %_3 %b ; 1: %_1 @g $_2 $_3 ; 2: @print $_1"},
      {"print('(,)')", "1: %_1 !'(,)' ; 2: @print $_1"},
      {"print('a", "2: @print"},  // the argument is dropped at the line end
      // 16: label name
      {"@lab el:x=5", "1: %x !5"},
      {"@\xEC\xE5\xF2\xEA\xE0:", "none"},  // @метка:
      {"@again", "-1:"},
      // 19: element count
      {"int w[ 3]", "0: %w"},
      {"int w[3", "0: %w"},
      {"int w[]", "error"},
      // 20: index text
      {"t[i]=1", "1: %_1 %i ; 1: %t $_1 !1"},
      {"t[i", "1: %t"},
  });
}

// Every byte above 0x7F (the Cyrillic letters and signs of code page 1251),
// and every control byte but tab, CR and the zero, stands in quoted texts,
// comments and label names as it is, and never in a name.
TEST(LoaderLines, EveryByteOfTheCodePageInQuotesAndComments) {
  for (int b = 1; b < 256; ++b) {
    if (b < 0x80 && (b >= 0x20 || b == '\t' || b == '\r')) continue;
    const std::string c(1, static_cast<char>(b));
    EXPECT_EQ(LoadLine("s='" + c + "'"), "1: %s !'" + c + "'") << b;
    EXPECT_EQ(LoadLine("s=\"" + c + "\""), "1: %s !\"" + c + "\"") << b;
    EXPECT_EQ(LoadLine("x=1// " + c), "1: %x !1") << b;
    EXPECT_EQ(LoadLine("@" + c + ":"), "none") << b;
    EXPECT_EQ(LoadLine("int q" + c), "error") << b;
    EXPECT_EQ(LoadLine("x=y" + c), "error") << b;
  }
}

TEST(LoaderLines, ArraysGetTheirElements) {
  struct ArrayCase {
    const char* line;
    int count;
    size_t elements;
    const char* initial;
  };
  const ArrayCase cases[] = {
      {"int w[3]", 3, 3, "0"},  {"bool3 w[2]", 2, 2, "#0"}, {"string w[3]", 3, 3, "''"}, {"ling w[1]", 1, 1, "\"\""},
      {"label w[4]", 4, 0, ""}, {"int w[0]", 0, 0, ""},     {"int w[5x]", 5, 5, "0"},
  };
  for (const ArrayCase& c : cases) {
    std::vector<std::string> lines = kPrelude;
    lines.push_back(c.line);
    Loaded loaded = Load(Script(lines));
    ASSERT_EQ(loaded.result, -1) << c.line;
    const Variable& w = loaded.parser->m_Variables.back();
    EXPECT_EQ(w.m_Name, "w");
    EXPECT_EQ(w.m_Count, c.count) << c.line;
    ASSERT_EQ(w.m_Elements.size(), c.elements) << c.line;
    for (const std::string& e : w.m_Elements) EXPECT_EQ(e, c.initial) << c.line;
  }
}

}  // namespace
}  // namespace vesk::loader_test
