// Patterns: the text form of ling values, "морф" followed by elements
// name=value (each after one blank) between double quotes, parsed into
// characteristic positions and codes through types.par and formatted back.
#include "analysis/veskax.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "engine/pattern_walk.h"

namespace vesk {

namespace {

// Parsed patterns kept per analysis object; the cache is emptied when full.
constexpr size_t kPatternCacheLimit = 1024;

}  // namespace

// Reads the elements after "морф " up to the first one that is not
// name=value, names a characteristic or value types.par lacks, or names the
// role pseudo-characteristic (position 0): that one sets m_PatternRole and
// ends the pattern. Never fails; the elements read so far are the pattern.
Pattern CVeskax::ParsePattern(std::string_view text) {
  const ParsedPattern& parsed = ParseCached(text);
  if (parsed.second != -1) m_PatternRole = parsed.second;
  return parsed.first;
}

namespace {

// The slot of the front of the pattern cache for a text: patterns differ
// most at their ends.
size_t FrontSlotOf(std::string_view text) {
  uint64_t tail = 0;
  const size_t n = std::min<size_t>(text.size(), sizeof tail);
  std::memcpy(&tail, text.data() + text.size() - n, n);
  return static_cast<size_t>(((tail ^ text.size()) * 0x9E3779B97F4A7C15ull) >> 58);  // 64 slots
}

}  // namespace

const CVeskax::ParsedPattern& CVeskax::ParseCached(std::string_view text) {
  PatternFrontSlot& front = m_PatternFront[FrontSlotOf(text)];
  if (front.parsed && front.text == text) return *front.parsed;
  const ParsedPattern& parsed = ParseUncached(text);
  front.text.assign(text);
  front.parsed = &parsed;
  return parsed;
}

namespace {

size_t IdSlotOf(const std::string* id) {
  return static_cast<size_t>((reinterpret_cast<uintptr_t>(id) * 0x9E3779B97F4A7C15ull) >> 58);  // 64 slots
}

}  // namespace

const CVeskax::ParsedPattern& CVeskax::ParseArg(const std::string& arg) {
  const ArgFact* fact = FactOf(arg);
  if (!fact || !fact->literal) return ParseCached(arg);
  PatternIdSlot& slot = m_PatternById[IdSlotOf(fact->literal)];
  if (slot.id == fact->literal && slot.parsed) return *slot.parsed;
  const ParsedPattern& parsed = ParseCached(arg);
  slot = {fact->literal, &parsed};
  return parsed;
}

const CVeskax::ParsedPattern& CVeskax::ParseUncached(std::string_view text) {
  if (auto hit = m_PatternCache.find(text); hit != m_PatternCache.end()) return hit->second;
  Pattern pattern;
  int role = -1;
  WalkPattern(text, [&](const PatternElement& element) {
    if (!element.HasEquals()) return false;
    const int name = FindParType(element.Name(), 0, false, 0);
    if (name < 0) return false;
    const int position = m_ParTypes[name].m_Position;
    const int value = FindParType(element.Value(), name, true, position);
    if (value < 0) return false;
    if (position == 0) {
      role = m_ParTypes[value].m_Code;
      return false;
    }
    pattern.m_Positions.push_back(position);
    pattern.m_Codes.push_back(m_ParTypes[value].m_Code);
    return true;
  });
  if (m_PatternCache.size() >= kPatternCacheLimit) {
    m_PatternCache.clear();
    for (PatternFrontSlot& slot : m_PatternFront) slot.parsed = nullptr;
    ForgetPatternIds();
  }
  return m_PatternCache.emplace(std::string(text), ParsedPattern(std::move(pattern), role)).first->second;
}

// "морф" and, for each position and code, " name=value" of the first record
// of types.par with that position and code (a pair without one adds
// nothing), between double quotes.
std::string CVeskax::FormatPattern(const Pattern& pattern) const {
  std::string text = "\"";
  text += kPatternWord;
  for (size_t i = 0; i < pattern.m_Positions.size() && i < pattern.m_Codes.size(); ++i) {
    for (const ParType& record : m_ParTypes) {
      if (record.m_Position != pattern.m_Positions[i] || record.m_Code != pattern.m_Codes[i]) continue;
      text += ' ';
      text += record.m_Name;
      text += '=';
      text += record.m_ValueName;
      break;
    }
  }
  text += '"';
  return text;
}

int CVeskax::GramAt(const CMorfologyWord& analysis, int position) {
  if (position >= 1 && position <= 14) return analysis.m_Gram[position - 1];
  return position;
}

bool CVeskax::Fits(const CMorfologyWord& analysis, const Pattern& pattern) {
  for (size_t i = 0; i < pattern.m_Positions.size(); ++i)
    if (GramAt(analysis, pattern.m_Positions[i]) != pattern.m_Codes[i]) return false;
  return true;
}

// Ling values as the expression evaluator compares them: equal when their
// canonical texts are.
std::string CVeskax::CanonicalLing(const std::string& ling) { return FormatPattern(ParsePattern(ling)); }

// "+" of two ling values: both parsed as complete texts, the left pattern's
// elements followed by the right one's, formatted.
std::string CVeskax::JoinLing(const std::string& left, const std::string& right) {
  Pattern joined = ParsePattern(left);
  const Pattern tail = ParsePattern(right);
  joined.m_Positions.insert(joined.m_Positions.end(), tail.m_Positions.begin(), tail.m_Positions.end());
  joined.m_Codes.insert(joined.m_Codes.end(), tail.m_Codes.begin(), tail.m_Codes.end());
  return FormatPattern(joined);
}

}  // namespace vesk
