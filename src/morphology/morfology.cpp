#include "morphology/morfology.h"

#include <algorithm>

#include "morphology/data_file.h"
#include "morphology/dictionary.h"

namespace vesk {

CMorfology::CMorfology(const std::string& dic_path, const std::string& model_path,
                       const std::string& types_path, const std::string& user_dic_path) {
  CTypeTable& types = ProcessTypeTable();
  if (types.Count() == 0 && !types.LoadTypes(types_path)) m_Missing.push_back(types_path);
  LoadModels(model_path);
  if (!LoadDictionary(dic_path, m_Dic)) m_Missing.push_back(dic_path);
  m_DicCount = static_cast<int>(m_Dic.size());
  if (!user_dic_path.empty()) MergeUserDictionary(user_dic_path);
  BuildIndex();
  InternTypes();
}

CMorfology::CMorfology(const std::string& data_dir)
    : CMorfology(JoinDataPath(data_dir, "main.dic"), JoinDataPath(data_dir, "end.mdl"),
                 JoinDataPath(data_dir, "types.chn")) {}

CMorfology::CMorfology(const std::string& data_dir, const std::string& user_dic_path)
    : CMorfology(JoinDataPath(data_dir, "main.dic"), JoinDataPath(data_dir, "end.mdl"),
                 JoinDataPath(data_dir, "types.chn"), user_dic_path) {}

// The user's entries, sorted by stem (stably, so in file order), merged into
// the sorted dictionary after the entries of main.dic with the same stem.
void CMorfology::MergeUserDictionary(const std::string& path) {
  m_UserDicPath = path;
  UserDictionary user = ReadUserDictionary(path, *this);
  m_UserDicFound = user.found;
  m_UserDicWarnings = std::move(user.warnings);
  if (user.entries.empty()) return;
  std::vector<int> order(user.entries.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  std::stable_sort(order.begin(), order.end(), [&user](int a, int b) {
    return StemLess(user.entries[a].m_Stem, user.entries[b].m_Stem);
  });
  std::vector<CDicWord> merged;
  merged.reserve(m_Dic.size() + order.size());
  m_UserLines.clear();
  m_UserLines.reserve(merged.capacity());
  size_t main = 0;
  for (int u : order) {
    while (main < m_Dic.size() && !StemLess(user.entries[u].m_Stem, m_Dic[main].m_Stem)) {
      merged.push_back(std::move(m_Dic[main++]));
      m_UserLines.push_back(0);
    }
    merged.push_back(std::move(user.entries[u]));
    m_UserLines.push_back(user.lines[u]);
  }
  for (; main < m_Dic.size(); ++main) {
    merged.push_back(std::move(m_Dic[main]));
    m_UserLines.push_back(0);
  }
  m_Dic = std::move(merged);
  m_DicCount = static_cast<int>(m_Dic.size());
  m_UserEntryCount = static_cast<int>(order.size());
}

std::pair<int, int> CMorfology::StemRange(std::string_view stem) const {
  auto begin = m_Dic.begin(), end = m_Dic.begin() + m_DicCount;
  auto first = std::lower_bound(begin, end, stem, [](const CDicWord& e, std::string_view s) {
    return std::string_view(e.m_Stem) < s;
  });
  auto last = first;
  while (last != end && last->m_Stem == stem) ++last;
  return {static_cast<int>(first - begin), static_cast<int>(last - begin)};
}

std::vector<int> CMorfology::EntriesWithLemma(std::string_view lemma) const {
  std::vector<int> found;
  for (size_t depth = 0; depth <= lemma.size(); ++depth) {
    const auto [first, last] = StemRange(lemma.substr(0, depth));
    for (int x = first; x < last; ++x)
      if (ModelOf(m_Dic[x].m_Model).NormalEnding() == lemma.substr(depth)) found.push_back(x);
  }
  return found;
}

std::vector<CMorfologyWord> CMorfology::FormsOf(const CDicWord& entry) {
  const EndingsModel& model = ModelOf(entry.m_Model);
  std::vector<CMorfologyWord> forms;
  for (int e = 0; e < model.m_Count; ++e) {
    const EndingEntry& ending = model.m_Entries[e];
    CMorfologyWord& form = forms.emplace_back(entry.m_Stem + ending.m_Ending);
    form.m_Variant = e;
    form.m_EndType = ending.m_TypeName;
    form.m_DicType = entry.m_TypeName;
    form.m_Lemma = entry.m_Stem + model.NormalEnding();
    form.m_Stem = entry.m_Stem;
    const GramValues gram = ProcessTypeTable().GetGram(ending.m_TypeName, entry.m_TypeName);
    std::copy(gram.begin(), gram.end(), form.m_Gram);
  }
  return forms;
}

void CMorfology::LoadModels(const std::string& path) {
  std::optional<std::string> bytes = ReadDataFile(path);
  if (!bytes) {
    m_Missing.push_back(path);
    return;
  }
  ForEachLine(*bytes, [this](std::string_view line) { m_Models.push_back(ParseModel(line)); });
}

void CMorfology::BuildIndex() {
  m_Index.BuildIndex(m_Dic, m_DicCount);
  m_Runs.Build(m_Dic, m_DicCount, [this](int number) -> const EndingsModel& { return ModelOf(number); });
  m_Root = m_Index.Root();
  m_Node = -1;
}

const EndingsModel& CMorfology::ModelOf(int number) const {
  static const EndingsModel kEmpty;
  if (number < 0 || number >= static_cast<int>(m_Models.size())) return kEmpty;
  return m_Models[number];
}

int CMorfology::InternType(const std::string& name) {
  auto [it, added] = m_TypeIds.try_emplace(name, static_cast<int>(m_TypeIds.size()));
  return it->second;
}

void CMorfology::InternTypes() {
  m_DicTypeIds.clear();
  m_DicTypeIds.reserve(m_Dic.size());
  for (const CDicWord& entry : m_Dic) m_DicTypeIds.push_back(InternType(entry.m_TypeName));
  m_EndTypeIds.assign(m_Models.size(), {});
  for (size_t m = 0; m < m_Models.size(); ++m)
    for (const EndingEntry& entry : m_Models[m].m_Entries)
      m_EndTypeIds[m].push_back(InternType(entry.m_TypeName));
  m_GramCache.clear();
}

// GetGram of the process's type table, worked out once per pair of names.
const GramValues& CMorfology::GramOf(int end_type_id, int dic_type_id,
                                     const std::string& end_type, const std::string& dic_type) {
  uint64_t key = static_cast<uint64_t>(static_cast<uint32_t>(end_type_id)) << 32 |
                 static_cast<uint32_t>(dic_type_id);
  auto it = m_GramCache.find(key);
  if (it == m_GramCache.end())
    it = m_GramCache.emplace(key, ProcessTypeTable().GetGram(end_type, dic_type)).first;
  return it->second;
}

}  // namespace vesk
