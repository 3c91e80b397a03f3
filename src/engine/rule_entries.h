// The library of rule builtins: builtins beside the system entries, in the
// same form (name, result type, parameter types), each with the synopsis
// and the one line the help listing, the editor and the guide show. The
// analysis object carries them out (analysis/rule_table.cpp holds the
// operation of each, in this order).
//
// A library name is found only after the system entries and only where the
// script has no function of that name: the loader enters it in the function
// table when a call names it and the table does not know the name
// (CParser::FindCalled), so a script that defines a function of the same
// name, or never calls one, loads as it did before the library existed.
// Its entry number, as the interpreter hands it to the analysis object, is
// kFirstRuleEntry plus its position here.
//
// In the synopses w is a word position (default the current word), OFFSET
// a number of words from w (to the left a text, '-1'), Q a question about a
// word: a pattern, a role number or a set of forms 'а|б|в'.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "engine/system_entries.h"

namespace vesk {

struct RuleEntry {
  std::string_view name;
  int result_type;
  std::array<int, 4> params;  // the first param_count are listed; -1 any type
  int param_count;
  std::string_view synopsis;  // how a call is written; [..] may be left out
  std::string_view summary;   // what it answers and does, one line (UTF-8)
};

// Positions in kRuleEntries.
enum RuleEntryId : int {
  kRuleRemove,
  kRuleSelect,
  kRuleAt,
  kRuleAtall,
  kRuleNearest,
  kRuleFormin,
  kRuleLemmain,
  kRuleMatch,
  kRuleShape,
  kRuleCount,
  kRuleLemma,
  kRuleAnd,
  kRuleOr,
  kRuleNot,
  kRuleSentnum,
  kRuleEntryCount,
};

// Entry numbers of the library follow those of the system entries.
inline constexpr int kFirstRuleEntry = kSystemEntryCount;

inline constexpr RuleEntry kRuleEntries[] = {
    {"remove",
     kTypeBool3,
     {kTypeLing, kTypeInt, kTypeBool3},
     3,
     "remove(PATTERN[,w][,IF])",
     "withdraws the admitted readings of word w that fit, unless none would be left, when IF is #2 or #1: "
     "#2 when it withdrew any"},
    {"select",
     kTypeBool3,
     {kTypeLing, kTypeInt, kTypeBool3},
     3,
     "select(PATTERN[,w][,IF])",
     "keeps only the admitted readings of word w that fit, when at least one does and IF is #2 or #1: "
     "#2 when it withdrew any"},
    {"at",
     kTypeBool3,
     {kAnyType, kAnyType, kTypeInt},
     3,
     "at(OFFSET,Q[,w])",
     "the word OFFSET from w: #2 every admitted reading fits Q, #1 some, #0 none or no word there"},
    {"atall",
     kTypeBool3,
     {kAnyType, kAnyType, kTypeInt},
     3,
     "atall(OFFSET,Q[,w])",
     "#2 when the word OFFSET from w is there and every admitted reading fits Q, else #0 (the careful context)"},
    {"nearest",
     kTypeInt,
     {kAnyType, kAnyType, kAnyType, kTypeInt},
     4,
     "nearest(OFFSET,Q[,BARRIER[,w]])",
     "the position of the nearest word from w+OFFSET on, in the offset's direction, with a reading that fits Q, "
     "before a word with a reading that fits BARRIER (\"\": none); 9999 when none"},
    {"formin",
     kTypeBool3,
     {kAnyType, kTypeInt},
     2,
     "formin('а|б|в'[,w]), formin(LIST[,w])",
     "#2 when the form of w, lower-cased with ё read as е, is in the set (or the left column of word list LIST), "
     "else #0"},
    {"lemmain",
     kTypeBool3,
     {kAnyType, kTypeInt},
     2,
     "lemmain('а|б|в'[,w]), lemmain(LIST[,w])",
     "#2 every admitted lemma of w is in the set (or list), #1 some, #0 none"},
    {"match",
     kTypeBool3,
     {kTypeString, kTypeInt},
     2,
     "match('REGEX'[,w])",
     "#2 when the regular expression (PCRE2, Unicode) matches in the form of w as written, else #0"},
    {"shape",
     kTypeBool3,
     {kTypeString, kTypeInt},
     2,
     "shape('KIND'[,w])",
     "the form's shape: 'заглавная', 'прописные', 'цифры', 'латиница', 'знак' (#2 yes, #1 partly, #0 no)"},
    {"count",
     kTypeInt,
     {kTypeLing, kTypeInt},
     2,
     "count(PATTERN[,w])",
     "the number of admitted readings of w that fit (\"\": of all)"},
    {"lemma",
     kTypeString,
     {kTypeInt},
     1,
     "lemma([w])",
     "the lemma of the first admitted reading of w, '' when none is left"},
    {"and",
     kTypeBool3,
     {kTypeBool3, kTypeBool3, kTypeBool3, kTypeBool3},
     4,
     "and(a,b[,c[,d]])",
     "the least of the truth values (#0 before #1 before #2)"},
    {"or",
     kTypeBool3,
     {kTypeBool3, kTypeBool3, kTypeBool3, kTypeBool3},
     4,
     "or(a,b[,c[,d]])",
     "the greatest of the truth values"},
    {"not", kTypeBool3, {kTypeBool3}, 1, "not(a)", "#2 for #0, #0 for #2, #1 for #1"},
    {"sentnum",
     kTypeInt,
     {},
     0,
     "sentnum()",
     "the number of the loaded sentence in the whole corpus, from 1 (0 before the first)"},
};
static_assert(std::size(kRuleEntries) == kRuleEntryCount, "one entry per id");

// The position in kRuleEntries of the entry named `name`, or -1.
constexpr int RuleEntryIndex(std::string_view name) {
  for (int i = 0; i < kRuleEntryCount; ++i)
    if (kRuleEntries[i].name == name) return i;
  return -1;
}

// The name of entry number `entry`: a system entry's or a library entry's.
constexpr std::string_view EntryName(int entry) {
  if (entry >= 0 && entry < kSystemEntryCount) return kSystemEntries[entry].name;
  if (entry >= kFirstRuleEntry && entry < kFirstRuleEntry + kRuleEntryCount)
    return kRuleEntries[entry - kFirstRuleEntry].name;
  return {};
}

namespace rule_entries_detail {
constexpr bool NoClash() {
  for (const RuleEntry& entry : kRuleEntries)
    if (SystemEntryIndex(entry.name) >= 0) return false;
  return true;
}
}  // namespace rule_entries_detail
static_assert(rule_entries_detail::NoClash(), "no library name is a system entry's");
static_assert(RuleEntryIndex("remove") == kRuleRemove && RuleEntryIndex("nearest") == kRuleNearest &&
                  RuleEntryIndex("lemma") == kRuleLemma && RuleEntryIndex("sentnum") == kRuleSentnum,
              "the ids name their entries");

}  // namespace vesk
