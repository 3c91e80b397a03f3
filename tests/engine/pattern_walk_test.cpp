// The one walk of a pattern's elements: where the elements begin, how the
// blanks and the last character cut them, where a visitor stops it; and the
// interpreter's reading of ling values without an analysis object, which
// walks it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/parser.h"
#include "engine/pattern_walk.h"

namespace vesk {
namespace {

const std::string kMorf = "\xEC\xEE\xF0\xF4";  // "морф"

struct Walked {
  bool begins = false;
  std::vector<std::string> elements;  // as written; "|" after the last one
};

Walked WalkAll(const std::string& text) {
  Walked walked;
  walked.begins = WalkPattern(text, [&](const PatternElement& element) {
    walked.elements.push_back(std::string(element.text) + (element.last ? "|" : ""));
    return true;
  });
  return walked;
}

TEST(PatternWalk, ElementsBetweenBlanksTheLastLosingTheTextsLastCharacter) {
  struct Case {
    std::string text;
    bool begins;
    std::vector<std::string> elements;
  };
  const std::vector<Case> cases = {
      {"\"" + kMorf + " a=b c=d\"", true, {"a=b", "c=d|"}},
      {"\"" + kMorf + " a=b\"", true, {"a=b|"}},
      {"x " + kMorf + " a=b!", true, {"a=b|"}},  // anywhere in the text; any last character
      {"\"" + kMorf + " a=b  c=d\"", true, {"a=b", "", "c=d|"}},
      {"\"" + kMorf + " a=b \"", true, {"a=b", "|"}},
      {"\"" + kMorf + " a=b ", true, {"a=b", "|"}},
      {"\"" + kMorf + " \"", true, {"|"}},
      {"\"" + kMorf + " ", true, {"|"}},
      {"\"" + kMorf + "\"", false, {}},
      {"\"" + kMorf, false, {}},
      {"\"a=b\"", false, {}},
      {"", false, {}},
  };
  for (const Case& c : cases) {
    const Walked walked = WalkAll(c.text);
    EXPECT_EQ(walked.begins, c.begins) << c.text;
    EXPECT_EQ(walked.elements, c.elements) << c.text;
  }
}

TEST(PatternWalk, NameAndValueAtTheFirstEquals) {
  struct Case {
    const char* text;
    bool equals;
    const char* name;
    const char* value;
  };
  const std::vector<Case> cases = {
      {"a=b", true, "a", "b"}, {"a=b=c", true, "a", "b=c"}, {"=b", true, "", "b"},
      {"a=", true, "a", ""},   {"ab", false, "ab", ""},     {"", false, "", ""},
  };
  for (const Case& c : cases) {
    const std::string text = "\"" + kMorf + " " + c.text + "\"";
    int visits = 0;
    WalkPattern(text, [&](const PatternElement& element) {
      ++visits;
      EXPECT_EQ(element.HasEquals(), c.equals) << c.text;
      EXPECT_EQ(element.Name(), c.name) << c.text;
      EXPECT_EQ(element.Value(), c.value) << c.text;
      return true;
    });
    EXPECT_EQ(visits, 1) << c.text;
  }
}

TEST(PatternWalk, StopsWhereTheVisitorSays) {
  std::vector<std::string> seen;
  const bool begins = WalkPattern("\"" + kMorf + " a=b stop c=d\"", [&](const PatternElement& element) {
    seen.emplace_back(element.text);
    return element.text != "stop";
  });
  EXPECT_TRUE(begins);
  EXPECT_EQ(seen, (std::vector<std::string>{"a=b", "stop"}));
}

// Without an analysis object every name=value is read as written, up to the
// first element without "=" or with an empty name or value.
TEST(PatternWalk, TheInterpretersReadingWithoutAnAnalysisObject) {
  CParser parser("", 0, "", nullptr, "");
  const std::string empty = "\"" + kMorf + "\"";
  struct Case {
    std::string ling;
    std::string canonical;
  };
  const std::vector<Case> cases = {
      {"\"" + kMorf + " a=b c=d\"", "\"" + kMorf + " a=b c=d\""},
      {"\"" + kMorf + " a=b  c=d\"", "\"" + kMorf + " a=b\""},
      {"\"" + kMorf + " a=b c \"", "\"" + kMorf + " a=b\""},
      {"\"" + kMorf + " a=b =d e=f\"", "\"" + kMorf + " a=b\""},
      {"\"" + kMorf + " a= e=f\"", empty},
      {"\"" + kMorf + " a=b \"", "\"" + kMorf + " a=b\""},
      {"\"" + kMorf + "\"", empty},
      {"\"\"", empty},
  };
  for (const Case& c : cases) EXPECT_EQ(parser.CanonicalLing(c.ling), c.canonical) << c.ling;
  EXPECT_EQ(parser.JoinLing("\"" + kMorf + " a=b\"", "\"x " + kMorf + " c=d e\""), "\"" + kMorf + " a=b c=d\"");
}

}  // namespace
}  // namespace vesk
