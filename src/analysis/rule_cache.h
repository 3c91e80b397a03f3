// What the rule builtins keep between calls of one analysis object: the
// sets written in calls ('два|две|три'), read once per distinct text, the
// compiled regular expressions, and a buffer for a lower-cased form, so
// that a call allocates nothing once they have grown.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "analysis/rule_regex.h"

namespace vesk {

struct RuleCache {
  struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  using TextSet = std::unordered_set<std::string, TextHash, std::equal_to<>>;
  // A set by its argument text (quotes included): its elements lower-cased,
  // ё read as е; `empty_element` when one of them is empty.
  struct WrittenSet {
    TextSet elements;
    bool empty_element = false;
  };
  static constexpr size_t kSetLimit = 1024;  // emptied when full
  std::unordered_map<std::string, WrittenSet, TextHash, std::equal_to<>> sets;
  // Before the map: the sets asked for last, one comparison of the text each.
  struct FrontSlot {
    std::string text;
    const WrittenSet* set = nullptr;
  };
  std::array<FrontSlot, 16> front;
  CRegexCache regex;
  std::string lowered;  // a form or lemma lower-cased

  const WrittenSet& Set(std::string_view text);
  const WrittenSet& ReadSet(std::string_view text);
};

// A set argument as read: a set written in the call, or a word list.
struct RuleSetRef {
  const RuleCache::TextSet* set = nullptr;
  const std::unordered_set<std::string>* list = nullptr;
  bool Has(const std::string& text) const {
    return set ? set->find(std::string_view(text)) != set->end() : list->count(text) > 0;
  }
};

// A text as the sets compare it: Cyrillic and Latin capitals lower-cased,
// ё read as е (code page 1251), into `out`.
void LowerForSet(std::string_view text, std::string& out);

}  // namespace vesk
