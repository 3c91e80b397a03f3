// The keywords and builtins every program knows, in one table: the loader
// enters them in the function table in this order (InitTables), the
// interpreter recognises the statement keywords by their position in it, and
// the analysis object dispatches the builtins by the same position. Beside
// it, the type keywords by type code. The editor colours the words of both.
//
// The first eleven entries are the statement keywords ("main" among them),
// the rest are builtins carried out by the analysis object. Parameter types
// are recorded only: neither loading nor running checks the number or the
// types of the arguments of a call.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "engine/program.h"

namespace vesk {

enum class EntryKind { kKeyword, kBuiltin };

struct SystemEntry {
  std::string_view name;
  EntryKind kind;
  int result_type;
  std::array<int, 4> params;  // the first param_count are listed; -1 any type
  int param_count;
};

inline constexpr int kAnyType = -1;

// The type keywords, by type code (program.h): the loader enters them in the
// type table in this order (InitTables).
inline constexpr std::string_view kTypeKeywords[] = {"int", "bool3", "string", "ling", "label", "void"};
static_assert(std::size(kTypeKeywords) == kTypeVoid + 1, "one keyword per type code");

// Positions in kSystemEntries.
enum SystemEntryId : int {
  kEntryEnd,
  kEntryPrint,
  kEntryStop,
  kEntryIf1,
  kEntryIf2,
  kEntryMain,
  kEntryWhile,
  kEntryWhile3,
  kEntryEndwhile,
  kEntryGoto,
  kEntryEndif,
  kEntryFind,
  kEntryCheck,
  kEntrySinhro,
  kEntryDel,
  kEntryLeft,
  kEntryRight,
  kEntryLoadlist,
  kEntryFindinlist,
  kEntryPlace,
  kEntryGetnow,
  kEntryGetword,
  kEntryGetsent,
  kEntryLoadsent,
  kEntryCreategroup,
  kEntryAddtogroup,
  kEntrySettypegroup,
  kEntryDelgroup,
  kEntryUnitedgroup,
  kEntrySetmaingroup,
  kEntrySetpargroup,
  kEntryOutveskax,
  kSystemEntryCount,
};

inline constexpr int kFirstBuiltin = kEntryFind;  // entries before it are keywords

inline constexpr SystemEntry kSystemEntries[] = {
    {"end", EntryKind::kKeyword, kTypeLabel, {kAnyType}, 1},
    {"print", EntryKind::kKeyword, kTypeLabel, {kAnyType}, 1},
    {"stop", EntryKind::kKeyword, kTypeLabel, {}, 0},
    {"if1", EntryKind::kKeyword, kTypeLabel, {kTypeBool3}, 1},
    {"if2", EntryKind::kKeyword, kTypeLabel, {kTypeBool3}, 1},
    {"main", EntryKind::kKeyword, kTypeInt, {}, 0},
    {"while", EntryKind::kKeyword, kTypeLabel, {kTypeBool3}, 1},
    {"while3", EntryKind::kKeyword, kTypeLabel, {kTypeBool3}, 1},
    {"endwhile", EntryKind::kKeyword, kTypeLabel, {}, 0},
    {"goto", EntryKind::kKeyword, kTypeLabel, {kTypeVoid}, 1},
    {"endif", EntryKind::kKeyword, kTypeLabel, {}, 0},
    {"find", EntryKind::kBuiltin, kTypeInt, {kTypeInt, kTypeInt, kTypeInt, kTypeLing}, 4},
    {"check", EntryKind::kBuiltin, kTypeBool3, {kTypeInt, kTypeLing}, 2},
    {"sinhro", EntryKind::kBuiltin, kTypeBool3, {}, 0},
    {"del", EntryKind::kBuiltin, kTypeLabel, {}, 0},
    {"left", EntryKind::kBuiltin, kTypeLabel, {}, 0},
    {"right", EntryKind::kBuiltin, kTypeLabel, {}, 0},
    {"loadlist", EntryKind::kBuiltin, kTypeLabel, {}, 0},
    {"findinlist", EntryKind::kBuiltin, kTypeBool3, {}, 0},
    {"place", EntryKind::kBuiltin, kTypeLabel, {}, 0},
    {"getnow", EntryKind::kBuiltin, kTypeInt, {}, 0},
    {"getword", EntryKind::kBuiltin, kTypeString, {}, 0},
    {"getsent", EntryKind::kBuiltin, kTypeString, {}, 0},
    {"loadsent", EntryKind::kBuiltin, kTypeBool3, {}, 0},
    {"creategroup", EntryKind::kBuiltin, kTypeInt, {}, 0},
    {"addtogroup", EntryKind::kBuiltin, kTypeBool3, {}, 0},
    {"settypegroup", EntryKind::kBuiltin, kTypeInt, {}, 0},
    {"delgroup", EntryKind::kBuiltin, kTypeInt, {}, 0},
    {"unitedgroup", EntryKind::kBuiltin, kTypeInt, {}, 0},
    {"setmaingroup", EntryKind::kBuiltin, kTypeInt, {}, 0},
    {"setpargroup", EntryKind::kBuiltin, kTypeInt, {}, 0},
    {"outveskax", EntryKind::kBuiltin, kTypeLabel, {}, 0},
};
static_assert(std::size(kSystemEntries) == kSystemEntryCount, "one entry per id");

// The position of the entry named `name`, or -1.
constexpr int SystemEntryIndex(std::string_view name) {
  for (int i = 0; i < kSystemEntryCount; ++i)
    if (kSystemEntries[i].name == name) return i;
  return -1;
}

// Whether `name` is one of the statement keywords (the entries before
// kFirstBuiltin).
constexpr bool IsStatementKeyword(std::string_view name) {
  const int i = SystemEntryIndex(name);
  return i >= 0 && i < kFirstBuiltin;
}

namespace system_entries_detail {
constexpr bool KindsInStep() {
  for (int i = 0; i < kSystemEntryCount; ++i)
    if ((kSystemEntries[i].kind == EntryKind::kKeyword) != (i < kFirstBuiltin)) return false;
  return true;
}
}  // namespace system_entries_detail
static_assert(system_entries_detail::KindsInStep(), "the keywords come first, then the builtins");
static_assert(SystemEntryIndex("end") == kEntryEnd && SystemEntryIndex("main") == kEntryMain &&
                  SystemEntryIndex("while3") == kEntryWhile3 && SystemEntryIndex("endif") == kEntryEndif &&
                  SystemEntryIndex("find") == kEntryFind && SystemEntryIndex("getnow") == kEntryGetnow &&
                  SystemEntryIndex("loadsent") == kEntryLoadsent && SystemEntryIndex("outveskax") == kEntryOutveskax,
              "the ids name their entries");

}  // namespace vesk
