// Endings models and type names of the data set, from the paradigms of the
// source dictionary.
#include <algorithm>
#include <map>

#include "morphology/dataset_gram.h"
#include "morphology/dataset_plan.h"

namespace vesk::dataset {

namespace {

// Two-byte type names: Cyrillic letters, lower case first, never a blank or
// a Latin 'x'. 64 * 64 names.
constexpr int kNameCount = 64 * 64;

std::string TypeName(int k) {
  auto letter = [](int i) { return static_cast<char>(i < 32 ? 0xE0 + i : 0xC0 + i - 32); };
  return {letter(k / 64), letter(k % 64)};
}

// Values equal in every form of a paradigm; 0 where forms differ.
GramValues LexemeValues(const std::vector<uint16_t>& paradigm, const std::vector<GramValues>& tags) {
  size_t n = paradigm.size() / 3;
  if (n == 0) return GramValues{};
  GramValues common = tags[paradigm[n]];
  for (size_t i = 1; i < n; ++i)
    for (int p = 0; p < 14; ++p)
      if (tags[paradigm[n + i]][p] != common[p]) common[p] = 0;
  return common;
}

// Entries of equal ending stand together (in the order their endings first
// appear); an entry equal to an earlier one in ending and type is dropped.
void GroupByEnding(std::vector<PlannedEntry>& entries) {
  std::map<std::string, int> first;
  std::vector<std::pair<int, int>> order;  // (group, position)
  for (int i = 0; i < static_cast<int>(entries.size()); ++i)
    order.emplace_back(first.try_emplace(entries[i].ending, i).first->second, i);
  std::stable_sort(order.begin(), order.end());
  std::vector<PlannedEntry> grouped;
  for (const auto& [group, i] : order) {
    const PlannedEntry& e = entries[i];
    bool same = false;  // equal endings are the last ones added
    for (auto g = grouped.rbegin(); g != grouped.rend() && g->ending == e.ending; ++g)
      same = same || g->type == e.type;
    if (!same) grouped.push_back(e);
  }
  entries = std::move(grouped);
}

// The models of one paradigm: one per prefix that its forms carry. The first
// entry of each model is its normal form (form number 0); the others keep
// their index in the paradigm.
void PlanParadigm(const SourceDictionary& source, size_t p, const std::vector<int>& tag_type,
                  DataSetPlan& plan) {
  const std::vector<uint16_t>& paradigm = source.paradigms[p];
  size_t n = paradigm.size() / 3;
  plan.model_of[p].assign(source.prefixes.size(), -1);
  for (size_t prefix = 0; prefix < source.prefixes.size(); ++prefix) {
    std::vector<PlannedEntry> entries;
    for (size_t i = 0; i < n; ++i) {
      if (paradigm[2 * n + i] != prefix) continue;
      PlannedEntry entry{source.suffixes[paradigm[i]], tag_type[paradigm[n + i]],
                         entries.empty() ? 0 : static_cast<int>(i)};
      ReplaceYo(entry.ending);
      entries.push_back(std::move(entry));
    }
    if (entries.empty()) continue;
    GroupByEnding(entries);
    plan.model_of[p][prefix] = static_cast<int>(plan.models.size());
    plan.models.push_back(std::move(entries));
  }
}

}  // namespace

bool PlanModels(const SourceDictionary& source, DataSetPlan& plan) {
  std::vector<GramValues> tag_values;
  for (const std::string& tag : source.tags) tag_values.push_back(TagValues(Tag(tag)));
  // Distinct codes of the forms, then of the lexemes, each sorted.
  std::map<std::string, int> ending_codes, lexeme_codes;
  std::vector<GramValues> lexeme_values;
  for (const auto& paradigm : source.paradigms) {
    size_t n = paradigm.size() / 3;
    for (size_t i = 0; i < n; ++i) ending_codes.emplace(GramCode(tag_values[paradigm[n + i]]), 0);
    lexeme_values.push_back(LexemeValues(paradigm, tag_values));
    lexeme_codes.emplace(GramCode(lexeme_values.back()), 0);
  }
  if (ending_codes.size() + lexeme_codes.size() > static_cast<size_t>(kNameCount)) return false;
  plan.types.clear();
  auto name_all = [&plan](std::map<std::string, int>& codes, const auto& values_of) {
    for (auto& [code, index] : codes) {
      index = static_cast<int>(plan.types.size());
      plan.types.push_back({TypeName(index), values_of(code)});
    }
  };
  auto values_of_code = [](const std::string& code) {
    GramValues v{};
    v[0] = static_cast<int16_t>((code[0] - '0') * 10 + code[1] - '0');
    for (int p = 2; p <= 14; ++p) v[p - 1] = static_cast<int16_t>(code[p] - '0');
    return v;
  };
  name_all(ending_codes, values_of_code);
  name_all(lexeme_codes, values_of_code);
  std::vector<int> tag_type(source.tags.size(), 0);
  for (size_t t = 0; t < source.tags.size(); ++t) {
    auto it = ending_codes.find(GramCode(tag_values[t]));
    if (it != ending_codes.end()) tag_type[t] = it->second;
  }
  plan.models.clear();
  plan.model_of.assign(source.paradigms.size(), {});
  plan.dic_type_of.clear();
  for (size_t p = 0; p < source.paradigms.size(); ++p) {
    PlanParadigm(source, p, tag_type, plan);
    plan.dic_type_of.push_back(lexeme_codes[GramCode(lexeme_values[p])]);
  }
  return true;
}

}  // namespace vesk::dataset
