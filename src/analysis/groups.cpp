// Syntax groups of the current sentence: numbered from the process-wide
// group counter, typed by fixed Russian type names, holding word positions.
#include <algorithm>

#include "analysis/builtin_args.h"
#include "analysis/veskax.h"
#include "base/memory_budget.h"

namespace vesk {

namespace {

struct GroupTypeName {
  std::string_view name;  // code page 1251, quotes included
  int code;
};

// The type names as scripts write them. Code 8's own name ends in two
// quotes, which no string literal can hold; the name with one closing quote
// gives code 8 as well.
constexpr GroupTypeName kGroupTypes[] = {
    {"'\xEF\xEE\xE4\xEB\xE5\xE6\xE0\xF9\xE5\xE5'", 1},                  // 'подлежащее'
    {"'\xF1\xEA\xE0\xE7\xF3\xE5\xEC\xEE\xE5'", 2},                      // 'сказуемое'
    {"'\xE4\xEE\xEF\xEE\xEB\xED\xE5\xED\xE8\xE5'", 3},                  // 'дополнение'
    {"'\xEE\xE1\xF1\xF2\xEE\xFF\xF2\xE5\xEB\xFC\xF1\xF2\xE2\xEE'", 4},  // 'обстоятельство'
    {"'\xEE\xE1\xEE\xF1\xEE\xE1\xEB\xE5\xED\xE8\xE5'", 5},              // 'обособление'
    {"'\xE2\xE2\xEE\xE4\xED\xEE\xE5'", 6},                              // 'вводное'
    {"'\xED\xE5\xE2\xE2\xEE\xE4\xED\xEE\xE5'", 7},                      // 'невводное'
    {"'\xF1\xE5\xE3\xEC\xE5\xED\xF2''", 8},                             // 'сегмент''
    {"'\xF1\xEE\xFE\xE7'", 9},                                          // 'союз'
    {"'\xF1\xEB\xEE\xE2\xE0\xF0\xFC"
     "1'",
     10},                                   // 'словарь1'
    {"'\xF1\xE5\xE3\xEC\xE5\xED\xF2'", 8},  // 'сегмент'
};

}  // namespace

int CVeskax::GroupTypeCode(std::string_view text) {
  for (const GroupTypeName& type : kGroupTypes)
    if (type.name == text) return type.code;
  return -1;
}

// The type names a script can write, for the user.
std::string CVeskax::GroupTypeNames() {
  std::string names;
  for (size_t i = 0; i + 1 < std::size(kGroupTypes); ++i) {
    if (kGroupTypes[i].code == 8) continue;  // the name no literal can hold
    names += (names.empty() ? "" : ", ") + std::string(kGroupTypes[i].name);
  }
  return names + ", " + std::string(kGroupTypes[std::size(kGroupTypes) - 1].name);
}

std::string CVeskax::GroupTypeNameOf(int code) {
  std::string name;
  for (const GroupTypeName& type : kGroupTypes)
    if (type.code == code) name = std::string(type.name);  // the last: for code 8 the one a script can write
  return name;
}

Group* CVeskax::FindGroup(int g) {
  if (m_GroupsOutOfOrder) {
    for (Group& group : m_Groups)
      if (group.m_Id == g) return &group;
    return nullptr;
  }
  const auto it =
      std::lower_bound(m_Groups.begin(), m_Groups.end(), g, [](const Group& group, int id) { return group.m_Id < id; });
  return it != m_Groups.end() && it->m_Id == g ? &*it : nullptr;
}

int CVeskax::CreateGroup(int type) {
  memory_budget::Grow(sizeof(Group));
  Group group;
  group.m_Id = (*m_GroupCounter)++;
  group.m_Type = type;
  if (m_Groups.empty()) m_GroupsOutOfOrder = false;
  else if (group.m_Id <= m_Groups.back().m_Id) m_GroupsOutOfOrder = true;
  m_Groups.push_back(std::move(group));
  return m_Groups.back().m_Id;
}

bool CVeskax::AddToGroup(int g, int w) {
  Group* group = FindGroup(g);
  if (!group) return false;
  memory_budget::Grow(sizeof(int));
  group->m_Members.push_back(w);
  return true;
}

bool CVeskax::DeleteGroup(int g) {
  const Group* group = FindGroup(g);
  if (!group) return false;
  m_Groups.erase(m_Groups.begin() + (group - m_Groups.data()));
  return true;
}

// The members of g2 join the end of g1's, and g2 is removed. Nothing happens
// when either is missing, or when both are the same group.
void CVeskax::UniteGroups(int g1, int g2) {
  Group* first = FindGroup(g1);
  Group* second = FindGroup(g2);
  if (!first || !second || first == second) return;
  first->m_Members.insert(first->m_Members.end(), second->m_Members.begin(), second->m_Members.end());
  DeleteGroup(g2);
}

// creategroup(type): the new group's number; fails for a text that is no
// type name.
int CVeskax::BuiltinCreategroup(const Args& a) {
  if (a.size() != 1) return FailCount("creategroup", a.size(), "one group type name");
  const int type = GroupTypeCode(a[0]);
  if (type < 0) return Fail(a[0] + " is not a group type name (they are " + GroupTypeNames() + ")");
  SetNumberResult(CreateGroup(type));
  return 1;
}

// addtogroup(g, w): "#2" when group g exists (w is appended), "#0" otherwise.
int CVeskax::BuiltinAddtogroup(const Args& a) {
  if (a.size() != 2) return FailCount("addtogroup", a.size(), "a group number and a word position");
  const std::optional<int> g = NumberArg(a[0]), w = NumberArg(a[1]);
  if (!g) return FailNumber(a[0], "the group number");
  if (!w) return FailNumber(a[1], "the word position");
  SetThreeResult(AddToGroup(*g, *w) ? 2 : 0);
  return 1;
}

// settypegroup(g, type): group g's type (-1 for a text that is no type
// name); fails when group g does not exist.
int CVeskax::BuiltinSettypegroup(const Args& a) {
  if (a.size() != 2) return FailCount("settypegroup", a.size(), "a group number and a group type name");
  const std::optional<int> g = NumberArg(a[0]);
  if (!g) return FailNumber(a[0], "the group number");
  Group* group = FindGroup(*g);
  if (!group) return FailGroup(*g);
  group->m_Type = GroupTypeCode(a[1]);
  return 1;
}

// delgroup(g): removes group g; a missing group is no failure.
int CVeskax::BuiltinDelgroup(const Args& a) {
  if (a.size() != 1) return FailCount("delgroup", a.size(), "one group number");
  const std::optional<int> g = NumberArg(a[0]);
  if (!g) return FailNumber(a[0], "the group number");
  DeleteGroup(*g);
  return 1;
}

// unitedgroup(g1, g2): g2's members move to g1, g2 is removed; missing
// groups are no failure.
int CVeskax::BuiltinUnitedgroup(const Args& a) {
  if (a.size() != 2) return FailCount("unitedgroup", a.size(), "two group numbers");
  const std::optional<int> g1 = NumberArg(a[0]), g2 = NumberArg(a[1]);
  if (!g1) return FailNumber(a[0], "the first group number");
  if (!g2) return FailNumber(a[1], "the second group number");
  UniteGroups(*g1, *g2);
  return 1;
}

// setmaingroup(g, w): group g's main word; fails when g does not exist.
int CVeskax::BuiltinSetmaingroup(const Args& a) {
  if (a.size() != 2) return FailCount("setmaingroup", a.size(), "a group number and a word position");
  const std::optional<int> g = NumberArg(a[0]), w = NumberArg(a[1]);
  if (!g) return FailNumber(a[0], "the group number");
  if (!w) return FailNumber(a[1], "the word position");
  Group* group = FindGroup(*g);
  if (!group) return FailGroup(*g);
  group->m_Main = *w;
  return 1;
}

// setpargroup(g, p): group g's parent; fails unless both groups exist.
int CVeskax::BuiltinSetpargroup(const Args& a) {
  if (a.size() != 2) return FailCount("setpargroup", a.size(), "a group number and its parent's number");
  const std::optional<int> g = NumberArg(a[0]), p = NumberArg(a[1]);
  if (!g) return FailNumber(a[0], "the group number");
  if (!p) return FailNumber(a[1], "the parent group number");
  Group* group = FindGroup(*g);
  if (!group) return FailGroup(*g);
  if (!FindGroup(*p)) return FailGroup(*p);
  group->m_Parent = *p;
  return 1;
}

}  // namespace vesk
