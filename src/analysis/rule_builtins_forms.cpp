// The rule builtins on a word's form and lemmas: "formin" and "lemmain" (a
// set written in the call, 'два|две|три', or a loaded word list), "match"
// (a regular expression, rule_regex.h) and "shape" (capitals, digits,
// Latin letters, punctuation). A set is read once per distinct text; a
// call allocates nothing once the buffers have grown.
#include "analysis/builtin_args.h"
#include "analysis/question.h"
#include "analysis/rule_cache.h"
#include "analysis/veskax.h"

namespace vesk {

namespace {

bool IsCyrillicCapital(unsigned char c) { return (c >= 0xC0 && c <= 0xDF) || c == 0xA8; }
bool IsCyrillic(unsigned char c) { return c >= 0xC0 || c == 0xA8 || c == 0xB8; }
bool IsLatin(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsLetter(unsigned char c) { return IsCyrillic(c) || IsLatin(c); }
bool IsCapital(unsigned char c) { return IsCyrillicCapital(c) || (c >= 'A' && c <= 'Z'); }
bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }

// The kinds of "shape", code page 1251 with their quotes.
constexpr std::string_view kCapitalFirst = "'\xE7\xE0\xE3\xEB\xE0\xE2\xED\xE0\xFF'";  // 'заглавная'
constexpr std::string_view kCapitals = "'\xEF\xF0\xEE\xEF\xE8\xF1\xED\xFB\xE5'";      // 'прописные'
constexpr std::string_view kDigits = "'\xF6\xE8\xF4\xF0\xFB'";                        // 'цифры'
constexpr std::string_view kLatin = "'\xEB\xE0\xF2\xE8\xED\xE8\xF6\xE0'";             // 'латиница'
constexpr std::string_view kMark = "'\xE7\xED\xE0\xEA'";                              // 'знак'

constexpr const char* kAbc = "\xE0|\xE1|\xE2";  // а|б|в

std::string SetTakes() {
  return "a set ('" + std::string(kAbc) + "') or a list number, and a word position (it may be left out)";
}

std::string ShapeKinds() {
  return std::string(kCapitalFirst) + ", " + std::string(kCapitals) + ", " + std::string(kDigits) + ", " +
         std::string(kLatin) + " or " + std::string(kMark);
}

// 2 when every character counted passes, 1 when some do, 0 when none does
// (or none is counted).
template <typename Counted, typename Passes>
int Share(std::string_view text, Counted counted, Passes passes) {
  int yes = 0, no = 0;
  for (char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (!counted(c)) continue;
    (passes(c) ? yes : no) += 1;
  }
  return yes == 0 ? 0 : (no == 0 ? 2 : 1);
}

}  // namespace

void LowerForSet(std::string_view text, std::string& out) {
  out.assign(text);
  for (char& ch : out) {
    const auto c = static_cast<unsigned char>(ch);
    if (c >= 0xC0 && c <= 0xDF) ch = static_cast<char>(c + 0x20);
    else if (c >= 'A' && c <= 'Z') ch = static_cast<char>(c + 0x20);
    else if (c == 0xA8 || c == 0xB8) ch = '\xE5';
  }
}

const RuleCache::WrittenSet& RuleCache::Set(std::string_view text) {
  FrontSlot& slot = front[(text.size() * 31 + static_cast<unsigned char>(text[text.size() / 2])) % front.size()];
  if (slot.set && slot.text == text) return *slot.set;
  const WrittenSet& set = ReadSet(text);
  slot.text.assign(text);
  slot.set = &set;
  return set;
}

const RuleCache::WrittenSet& RuleCache::ReadSet(std::string_view text) {
  if (auto hit = sets.find(text); hit != sets.end()) return hit->second;
  if (sets.size() >= kSetLimit) {
    sets.clear();
    for (FrontSlot& slot : front) slot.set = nullptr;
  }
  WrittenSet set;
  std::string element_lowered;
  const std::string_view inside = text.substr(1, text.size() - 2);
  for (size_t from = 0;;) {
    const size_t bar = inside.find('|', from);
    const std::string_view element =
        inside.substr(from, bar == std::string_view::npos ? std::string_view::npos : bar - from);
    if (element.empty()) set.empty_element = true;
    LowerForSet(element, element_lowered);
    set.elements.insert(element_lowered);
    if (bar == std::string_view::npos) break;
    from = bar + 1;
  }
  return sets.emplace(std::string(text), std::move(set)).first->second;
}

bool CVeskax::FormIn(std::string_view set_text, int w) {
  RuleCache& rules = Rules();
  const RuleCache::WrittenSet& set = rules.Set(set_text);
  LowerForSet(m_SentenceWords[w].Form(), rules.lowered);
  return set.elements.find(std::string_view(rules.lowered)) != set.elements.end();
}

// A context's question of word w: a set of forms (a text question) answers
// 2 or 0; any other is "check"'s.
int CVeskax::AskContext(const Question& q, int w) {
  if (q.kind == Question::kText) return FormIn(q.text, w) ? 2 : 0;
  return Ask(q, w);
}

// A set argument: a text 'а|б|в' (its elements `items`, for the failure)
// or the number of a word list. False, with the failure told, for another.
bool CVeskax::ReadSetOrList(const std::string& arg, std::string_view items, RuleSetRef& out) {
  if (args::IsString(arg)) {
    const RuleCache::WrittenSet& written = Rules().Set(arg);
    if (written.empty_element)
      return Fail("the set " + arg + " has an empty element: its " + std::string(items) + " are written '" + kAbc +
                  "'");
    out.set = &written.elements;
    return true;
  }
  const std::optional<int> n = NumberArg(arg);
  if (!n) return FailNumber(arg, "the set (a text '" + std::string(kAbc) + "') or list number");
  if (*n < 0 || static_cast<size_t>(*n) >= m_Lists.size())
    return Fail("no list has the number " + arg + " (lists 0 to " + std::to_string(m_Lists.size() - 1) + ")");
  out.list = &ListIndex(static_cast<size_t>(*n));
  return true;
}

// formin(SET[,w]) / lemmain(SET[,w]): SET is a text 'а|б|в' or a list number.
int CVeskax::RuleFormin(const Args& a) {
  if (!args::CountIn(a, 1, 2)) return FailCount("formin", a.size(), SetTakes());
  int w;
  RuleSetRef set;
  if (!ReadWordPosition(a.size() == 2 ? &a[1] : nullptr, w) || !ReadSetOrList(a[0], "forms", set)) return 0;
  RuleCache& rules = Rules();
  LowerForSet(m_SentenceWords[w].Form(), rules.lowered);
  args::SetThree(m_Result, set.Has(rules.lowered) ? 2 : 0);
  return 1;
}

int CVeskax::RuleLemmain(const Args& a) {
  if (!args::CountIn(a, 1, 2)) return FailCount("lemmain", a.size(), SetTakes());
  int w;
  RuleSetRef set;
  if (!ReadWordPosition(a.size() == 2 ? &a[1] : nullptr, w) || !ReadSetOrList(a[0], "lemmas", set)) return 0;
  RuleCache& rules = Rules();
  const CVeskaxWord& word = m_SentenceWords[w];
  int yes = 0, no = 0;
  for (int i = word.m_Index; i < word.m_Index + word.m_VariantCount; ++i) {
    if (!m_Analyses[i].m_Active) continue;
    LowerForSet(m_Analyses[i].Lemma(), rules.lowered);
    (set.Has(rules.lowered) ? yes : no) += 1;
  }
  args::SetThree(m_Result, yes == 0 ? 0 : (no == 0 ? 2 : 1));
  return 1;
}

// match('REGEX'[,w]): whether the expression matches in the form of w as
// the corpus writes it.
int CVeskax::RuleMatch(const Args& a) {
  if (!args::CountIn(a, 1, 2) || !args::IsString(a[0]))
    return FailCount("match", a.size(),
                     "a regular expression as a text in single quotes, and a word position (it may be left out)");
  int w;
  if (!ReadWordPosition(a.size() == 2 ? &a[1] : nullptr, w)) return 0;
  RuleCache& rules = Rules();
  std::string why;
  const CRegexCache::Compiled* regex = rules.regex.Get(args::Inside(a[0]), why);
  if (!regex) return Fail("the regular expression " + a[0] + " does not compile: " + why);
  args::SetThree(m_Result, rules.regex.Matches(*regex, m_SentenceWords[w].Form()) ? 2 : 0);
  return 1;
}

// shape('KIND'[,w]): the shape of the form of w, as the corpus writes it.
int CVeskax::RuleShape(const Args& a) {
  if (!args::CountIn(a, 1, 2))
    return FailCount("shape", a.size(), "a kind (" + ShapeKinds() + ") and a word position (it may be left out)");
  int w;
  if (!ReadWordPosition(a.size() == 2 ? &a[1] : nullptr, w)) return 0;
  const CVeskaxWord& word = m_SentenceWords[w];
  const std::string& form = word.Form();
  int answer = 0;
  if (a[0] == kCapitalFirst) {
    answer = !form.empty() && IsCapital(static_cast<unsigned char>(form[0])) ? 2 : 0;
  } else if (a[0] == kCapitals) {
    answer = Share(form, IsLetter, IsCapital);
  } else if (a[0] == kDigits) {
    answer = Share(
        form, [](unsigned char) { return true; }, IsDigit);
  } else if (a[0] == kLatin) {
    answer = Share(form, IsLetter, IsLatin);
  } else if (a[0] == kMark) {
    answer = word.m_Roles[8] ? 2 : 0;
  } else {
    return Fail("the kind of shape is " + ShapeKinds() + ", not " + a[0]);
  }
  args::SetThree(m_Result, answer);
  return 1;
}

}  // namespace vesk
