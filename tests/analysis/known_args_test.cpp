// Builtin calls with what the interpreter knows of their arguments
// (DispatchKnown): the facts give the results the texts give, number
// results are told as numbers, and a literal's id never outlives the
// pattern it found (the cache emptied when full, the program compiled
// again).
#include <deque>

#include "analysis_fixture.h"
#include "engine/rule_entries.h"
#include "engine/system_entries.h"

namespace vesk::testing {
namespace {

constexpr const char* kNom = "\"морф падеж=именительный\"";
constexpr const char* kAcc = "\"морф падеж=винительный\"";

int EntryOf(std::string_view name) {
  const int system = SystemEntryIndex(name);
  return system >= 0 ? system : kFirstRuleEntry + RuleEntryIndex(name);
}

class KnownArgsTest : public VeskaxTest {
 protected:
  // The call with the facts given (one per argument, default: none known);
  // its result (UTF-8) or "FAIL", and whether it was told as a number.
  std::string CallKnown(const std::string& name, const std::vector<std::string>& args, std::vector<ArgFact> facts = {},
                        bool* is_number = nullptr) {
    std::vector<std::string>& texts = calls_.emplace_back();  // (a deque: the texts stay in place)
    for (const std::string& a : args) texts.push_back(Cp(a));
    const std::span<const std::string> span(texts);
    facts.resize(args.size());
    std::string result;
    CBuiltinHost::KnownCall call{span, facts, &result};
    const int ok = vx_->DispatchKnown(EntryOf(Cp(name)), call);
    if (is_number) *is_number = call.result_is_number;
    if (ok && call.result_is_number) {
      EXPECT_EQ(std::to_string(call.result_number), result) << name;
    }
    return ok ? Utf(result) : "FAIL";
  }
  // A fact that the text is a number.
  static ArgFact Number(long long n) { return {nullptr, n, true}; }
  static ArgFact Literal(const std::string& text) { return {&text, 0, false}; }

  std::deque<std::vector<std::string>> calls_;
};

TEST_F(KnownArgsTest, FactsGiveTheResultsOfTheTexts) {
  Open("Мама мыла раму.");
  ASSERT_EQ(Call("loadsent"), "#2");
  const std::string nom = Cp(kNom), acc = Cp(kAcc);
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::vector<ArgFact> facts;
  };
  const std::vector<Case> cases = {
      {"check", {kNom, "0"}, {Literal(nom), Number(0)}},
      {"check", {kAcc, "2"}, {Literal(acc), Number(2)}},
      {"find", {kAcc, "0", "'право'", "'неточно'"}, {Literal(acc), Number(0)}},
      {"count", {kNom, "1"}, {Literal(nom), Number(1)}},
      {"at", {"1", kAcc, "1"}, {Number(1), Literal(acc), Number(1)}},
      {"getword", {"2"}, {Number(2)}},
      {"place", {"7"}, {Number(7)}},
  };
  for (const Case& c : cases) {
    const std::string plain = Call(c.name, c.args);
    EXPECT_EQ(CallKnown(c.name, c.args, c.facts), plain) << c.name << " " << c.args[0];
    EXPECT_EQ(CallKnown(c.name, c.args), plain) << c.name << " without facts";
  }
  bool is_number = false;
  EXPECT_EQ(CallKnown("find", {kAcc, "0", "'право'", "'неточно'"}, {}, &is_number),
            Call("find", {kAcc, "0", "'право'", "'неточно'"}));
  EXPECT_TRUE(is_number);
  EXPECT_EQ(CallKnown("check", {kNom, "0"}, {}, &is_number), "#2");
  EXPECT_FALSE(is_number);
}

TEST_F(KnownArgsTest, ALiteralIdNeverOutlivesItsPattern) {
  Open("Мама мыла раму.");
  ASSERT_EQ(Call("loadsent"), "#2");
  std::string literal = Cp(kNom);
  EXPECT_EQ(CallKnown("check", {kNom, "0"}, {Literal(literal)}), "#2");
  // The cache emptied when full: the id finds the pattern parsed again.
  for (int i = 0; i < 1100; ++i)
    ASSERT_EQ(Call("count", {std::string("\"морф падеж=винительный x=") + std::to_string(i) + "\"", "2"}), "1");
  EXPECT_EQ(CallKnown("check", {kNom, "0"}, {Literal(literal)}), "#2");
  EXPECT_EQ(CallKnown("check", {kNom, "2"}, {Literal(literal)}), "#0");
  // Compiled again, the same storage may hold another literal.
  literal = Cp(kAcc);
  vx_->ProgramCompiled();
  EXPECT_EQ(CallKnown("check", {kAcc, "2"}, {Literal(literal)}), "#2");
  EXPECT_EQ(CallKnown("check", {kAcc, "0"}, {Literal(literal)}), "#0");
}

}  // namespace
}  // namespace vesk::testing
