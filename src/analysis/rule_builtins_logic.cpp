// The rule builtins of logic and place: "and", "or" and "not" of truth
// values in the three-valued logic of the conditions (#0 no, #1 partly, #2
// yes: "and" is the least, "or" the greatest, "not" turns #0 and #2 round
// and keeps #1), and "sentnum", the loaded sentence's number in the whole
// corpus (m_CorpusFirstSentence: the sentences before the text this object
// reads, a shard's or a corpus file's).
#include <algorithm>

#include "analysis/builtin_args.h"
#include "analysis/veskax.h"

namespace vesk {

namespace {

constexpr std::string_view kOrdinals[] = {"first", "second", "third", "fourth"};

// The value 0, 1 or 2 of a truth value "#0", "#1", "#2"; -1 for any other text.
int TruthOf(std::string_view text) {
  if (text.size() != 2 || text[0] != '#' || text[1] < '0' || text[1] > '2') return -1;
  return text[1] - '0';
}

// The least (`least`) or the greatest of 2 to 4 truth values; -1 with the
// failure told through `fail`.
template <typename FailFn>
int Fold(std::span<const std::string> a, bool least, FailFn fail) {
  int value = least ? 2 : 0;
  for (size_t i = 0; i < a.size(); ++i) {
    const int truth = TruthOf(a[i]);
    if (truth < 0) {
      fail("the " + std::string(kOrdinals[i]) + " argument " + a[i] + " is no truth value #0, #1 or #2" +
           (a[i] == "#-1" ? " (#-1: a comparison that could not be made)" : ""));
      return -1;
    }
    value = least ? std::min(value, truth) : std::max(value, truth);
  }
  return value;
}

}  // namespace

int CVeskax::RuleAnd(const Args& a) {
  if (!args::CountIn(a, 2, 4)) return FailCount("and", a.size(), "two to four truth values");
  const int value = Fold(a, true, [this](std::string why) { Fail(std::move(why)); });
  if (value < 0) return 0;
  args::SetThree(m_Result, value);
  return 1;
}

int CVeskax::RuleOr(const Args& a) {
  if (!args::CountIn(a, 2, 4)) return FailCount("or", a.size(), "two to four truth values");
  const int value = Fold(a, false, [this](std::string why) { Fail(std::move(why)); });
  if (value < 0) return 0;
  args::SetThree(m_Result, value);
  return 1;
}

int CVeskax::RuleNot(const Args& a) {
  if (a.size() != 1) return FailCount("not", a.size(), "one truth value");
  const int value = Fold(a, true, [this](std::string why) { Fail(std::move(why)); });
  if (value < 0) return 0;
  args::SetThree(m_Result, 2 - value);
  return 1;
}

// sentnum(): the number, from 1, of the sentence "loadsent" loaded last in
// the whole corpus (a shard's sentences after those of the shards before
// it); 0 before the first sentence and after the last.
int CVeskax::RuleSentnum(const Args& a) {
  if (!a.empty()) return FailCount("sentnum", a.size(), "no arguments");
  const int loaded = LoadedSentence();
  SetNumberResult(loaded < 0 ? 0 : m_CorpusFirstSentence + loaded + 1);
  return 1;
}

}  // namespace vesk
