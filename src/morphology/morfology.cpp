#include "morphology/morfology.h"

#include "morphology/data_file.h"
#include "morphology/dictionary.h"

namespace vesk {

CMorfology::CMorfology(const std::string& dic_path, const std::string& model_path,
                       const std::string& types_path) {
  CTypeTable& types = ProcessTypeTable();
  if (types.Count() == 0) types.LoadTypes(types_path, &m_Notes);
  LoadModels(model_path);
  LoadDictionary(dic_path, m_Dic, &m_Notes);
  m_DicCount = static_cast<int>(m_Dic.size());
  BuildIndex();
  InternTypes();
}

CMorfology::CMorfology(const std::string& data_dir)
    : CMorfology(JoinDataPath(data_dir, "main.dic"), JoinDataPath(data_dir, "end.mdl"),
                 JoinDataPath(data_dir, "types.chn")) {}

void CMorfology::LoadModels(const std::string& path) {
  std::optional<std::string> bytes = ReadDataFile(path, &m_Notes);
  if (!bytes) return;
  DamagedLines damaged(&m_Notes, path);
  ForEachLine(*bytes, [this, &damaged](std::string_view line) {
    if (std::string problem = ModelLineDamage(line); !problem.empty())
      damaged.Add(static_cast<int>(m_Models.size()) + 1, std::move(problem));
    m_Models.push_back(ParseModel(line));
  });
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
