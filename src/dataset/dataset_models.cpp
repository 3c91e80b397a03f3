// Endings models and type names of the data set, from the paradigms of the
// source dictionary.
#include <algorithm>
#include <map>
#include <set>

#include "dataset/dataset_gram.h"
#include "dataset/dataset_lemmas.h"
#include "dataset/dataset_plan.h"
#include "morphology/type_table.h"

namespace vesk::dataset {

namespace {

// Two-byte type names: Cyrillic letters, lower case first, never a blank or
// a Latin 'x'. 64 * 64 names but one: ДГ is the type of guessed readings.
constexpr int kNameCount = 64 * 64 - 1;
constexpr int kGuessName = 36 * 64 + 35;  // Д and Г are letters 36 and 35

std::string Letters(int k) {
  auto letter = [](int i) { return static_cast<char>(i < 32 ? 0xE0 + i : 0xC0 + i - 32); };
  return {letter(k / 64), letter(k % 64)};
}

std::string TypeName(int k) { return Letters(k < kGuessName ? k : k + 1); }

// Values equal in every reading of every form of a paradigm; 0 where they
// differ. readings(tag) gives the value sets of the readings of a tag.
template <typename Readings>
GramValues LexemeValues(const std::vector<uint16_t>& paradigm, Readings&& readings) {
  size_t n = paradigm.size() / 3;
  if (n == 0) return GramValues{};
  GramValues common = readings(paradigm[n]).front();
  for (size_t i = 0; i < n; ++i)
    for (const GramValues& values : readings(paradigm[n + i]))
      for (int p = 0; p < 14; ++p)
        if (values[p] != common[p]) common[p] = 0;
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
    for (auto g = grouped.rbegin(); g != grouped.rend() && g->ending == e.ending; ++g) same = same || g->type == e.type;
    if (!same) grouped.push_back(e);
  }
  entries = std::move(grouped);
}

// The entries of one model: its lemma form first (form number 0), then
// the other forms in paradigm order, each keeping its index as its form
// number, but the paradigm's first form, which takes the lemma's index
// (0 marks the lemma). A form gets one entry per reading of its tag
// (tag_types), all with the same ending and form number.
std::vector<PlannedEntry> ModelEntries(const SourceDictionary& source, const std::vector<uint16_t>& paradigm, int lemma,
                                       const std::vector<int>& forms, const std::vector<std::vector<int>>& tag_types) {
  const size_t n = paradigm.size() / 3;
  std::vector<PlannedEntry> entries;
  auto add = [&](int i, int form) {
    std::string ending = source.suffixes[paradigm[i]];
    ReplaceYo(ending);
    for (int type : tag_types[paradigm[n + i]]) entries.push_back({ending, type, form});
  };
  add(lemma, 0);
  for (int i : forms)
    if (i != lemma) add(i, i == 0 ? lemma : i);
  GroupByEnding(entries);
  return entries;
}

// The forms of one model: of one paradigm, with one lemma form.
struct ModelForms {
  size_t paradigm = 0;
  int lemma = 0;
  std::vector<int> forms;
};

// The models of one paradigm: one per prefix that its forms carry, its
// first form the lemma, as the source gives them; a group of forms whose
// lemma rule picks another form (an ordinal, a verb whose paradigm does not
// begin with its infinitive) gets a model of its own, made after the models
// of all paradigms (later), so that the models keep the order they have
// without the rules.
void PlanParadigm(const SourceDictionary& source, size_t p, const std::vector<std::vector<int>>& tag_types,
                  DataSetPlan& plan, std::vector<ModelForms>& later) {
  const std::vector<uint16_t>& paradigm = source.paradigms[p];
  const std::vector<int>& lemma_of = plan.lemma_of[p];
  const size_t n = paradigm.size() / 3;
  std::map<int, std::vector<int>> groups;  // by lemma form
  for (size_t i = 0; i < n; ++i) groups[lemma_of[i]].push_back(static_cast<int>(i));
  plan.model_of[p].assign(n, -1);
  std::set<int> first_forms;
  for (size_t prefix = 0; prefix < source.prefixes.size(); ++prefix) {
    size_t first = 0;
    while (first < n && paradigm[2 * n + first] != prefix) ++first;
    auto group = groups.find(static_cast<int>(first));
    if (first == n || group == groups.end()) continue;
    first_forms.insert(group->first);
    for (int i : group->second) plan.model_of[p][i] = static_cast<int>(plan.models.size());
    plan.models.push_back(ModelEntries(source, paradigm, group->first, group->second, tag_types));
  }
  for (auto& [lemma, forms] : groups)
    if (!first_forms.count(lemma)) later.push_back({p, lemma, std::move(forms)});
}

struct CodeSets {
  std::set<std::string> ending;  // codes of the readings of the forms
  std::set<std::string> lexeme;  // codes of the lexemes
};

// The codes of all paradigms, readings(tag) giving the value sets of a tag's
// readings; the lexeme values of each paradigm go to lexemes when given.
template <typename Readings>
CodeSets CollectCodes(const SourceDictionary& source, Readings&& readings, std::vector<GramValues>* lexemes) {
  CodeSets codes;
  for (const auto& paradigm : source.paradigms) {
    size_t n = paradigm.size() / 3;
    for (size_t i = 0; i < n; ++i)
      for (const GramValues& values : readings(paradigm[n + i])) codes.ending.insert(GramCode(values));
    GramValues lexeme = LexemeValues(paradigm, readings);
    codes.lexeme.insert(GramCode(lexeme));
    if (lexemes) lexemes->push_back(lexeme);
  }
  return codes;
}

GramValues ValuesOfCode(const std::string& code) {
  GramValues v{};
  v[0] = static_cast<int16_t>((code[0] - '0') * 10 + code[1] - '0');
  for (int p = 2; p <= 14; ++p) v[p - 1] = static_cast<int16_t>(code[p] - '0');
  return v;
}

// The name numbers of the codes. The codes the tags give by themselves
// (common gender as 4) are numbered first, sorted, the codes of the forms
// before those of the lexemes; a code that only the readings give (the
// masculine and feminine twins of common gender, a lexeme with its gender
// left 0) is numbered after all of them. So a type's name depends on the
// tags alone, and readings that common gender does not touch keep theirs.
struct CodeNumbers {
  std::map<std::string, int> ending, lexeme;
  int count = 0;

  CodeNumbers(const CodeSets& named, const CodeSets& used) {
    for (const std::string& code : named.ending) ending.emplace(code, count++);
    for (const std::string& code : named.lexeme) lexeme.emplace(code, count++);
    for (const std::string& code : used.ending)
      if (ending.emplace(code, count).second) ++count;
    for (const std::string& code : used.lexeme)
      if (lexeme.emplace(code, count).second) ++count;
  }
};

// Appends a type for each code, in the order of their numbers; index gets
// each code's place in plan.types.
void AddTypes(const std::set<std::string>& codes, const std::map<std::string, int>& numbers, DataSetPlan& plan,
              std::map<std::string, int>& index) {
  std::vector<std::pair<int, std::string>> by_number;
  for (const std::string& code : codes) by_number.emplace_back(numbers.at(code), code);
  std::sort(by_number.begin(), by_number.end());
  for (const auto& [number, code] : by_number) {
    index[code] = static_cast<int>(plan.types.size());
    plan.types.push_back({TypeName(number), ValuesOfCode(code)});
  }
}

}  // namespace

bool PlanModels(const SourceDictionary& source, DataSetPlan& plan) {
  std::vector<std::vector<GramValues>> tag_own, tag_readings;
  for (const std::string& tag : source.tags) {
    GramValues values = TagValues(Tag(tag));
    tag_own.push_back({values});
    tag_readings.push_back(ReadingValues(values));
  }
  auto own = [&tag_own](size_t t) -> const std::vector<GramValues>& { return tag_own[t]; };
  auto readings = [&tag_readings](size_t t) -> const std::vector<GramValues>& { return tag_readings[t]; };
  std::vector<GramValues> lexeme_values;
  const CodeSets used = CollectCodes(source, readings, &lexeme_values);
  const CodeNumbers numbers(CollectCodes(source, own, nullptr), used);
  if (numbers.count > kNameCount) return false;
  // Ending types stand before the dictionary types.
  plan.types.clear();
  std::map<std::string, int> ending_type, lexeme_type;
  AddTypes(used.ending, numbers.ending, plan, ending_type);
  AddTypes(used.lexeme, numbers.lexeme, plan, lexeme_type);
  // Last, so that it overlays every other: the mark of guessed readings.
  GramValues guess{};
  guess[13] = kGuessCategory;
  plan.types.push_back({Letters(kGuessName), guess});
  std::vector<std::vector<int>> tag_types(source.tags.size());
  for (size_t t = 0; t < source.tags.size(); ++t)
    for (const GramValues& values : tag_readings[t])
      if (auto it = ending_type.find(GramCode(values)); it != ending_type.end()) tag_types[t].push_back(it->second);
  plan.models.clear();
  plan.model_of.assign(source.paradigms.size(), {});
  plan.lemma_of.clear();
  plan.dic_type_of.clear();
  const std::vector<LemmaKind> kinds = LemmaKinds(source);
  std::vector<ModelForms> later;
  for (size_t p = 0; p < source.paradigms.size(); ++p) {
    plan.lemma_of.push_back(LemmaForms(source.paradigms[p], kinds));
    PlanParadigm(source, p, tag_types, plan, later);
    plan.dic_type_of.push_back(lexeme_type.at(GramCode(lexeme_values[p])));
  }
  for (const ModelForms& model : later) {
    for (int i : model.forms) plan.model_of[model.paradigm][i] = static_cast<int>(plan.models.size());
    plan.models.push_back(ModelEntries(source, source.paradigms[model.paradigm], model.lemma, model.forms, tag_types));
  }
  return true;
}

}  // namespace vesk::dataset
