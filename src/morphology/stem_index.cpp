#include "morphology/stem_index.h"

namespace vesk {

namespace {

// A range of the dictionary still to be indexed, and where its node goes.
struct Pending {
  int begin;
  int end;
  size_t depth;
  int parent_element;  // element whose child the node becomes; -1 for the root
};

char KeyAt(const std::string& stem, size_t depth) { return depth < stem.size() ? stem[depth] : '\0'; }

}  // namespace

void StemIndex::BuildIndex(const std::vector<CDicWord>& dic, int count) {
  m_Nodes.clear();
  m_Chars.clear();
  m_Starts.clear();
  m_Children.clear();
  std::vector<Pending> pending{{0, count, 0, -1}};
  while (!pending.empty()) {
    Pending range = pending.back();
    pending.pop_back();
    Node node;
    node.m_First = static_cast<int>(m_Chars.size());
    char previous = kTerminator;
    for (int i = range.begin; i < range.end; ++i) {
      char key = KeyAt(dic[i].m_Stem, range.depth);
      if (i != range.begin && key == previous) continue;
      m_Chars.push_back(key);
      m_Starts.push_back(i);
      m_Children.push_back(-1);
      previous = key;
    }
    m_Chars.push_back(kTerminator);
    m_Starts.push_back(range.end);
    m_Children.push_back(-1);
    node.m_Count = static_cast<int>(m_Chars.size()) - node.m_First;
    int node_number = static_cast<int>(m_Nodes.size());
    m_Nodes.push_back(node);
    if (range.parent_element >= 0) m_Children[range.parent_element] = node_number;
    // Runs with a key other than 0 get a node one byte deeper; pushed in
    // reverse so that nodes are made in key order.
    for (int e = node.m_Count - 2; e >= 0; --e) {
      int element = node.m_First + e;
      if (m_Chars[element] == '\0') continue;
      pending.push_back({m_Starts[element], m_Starts[element + 1], range.depth + 1, element});
    }
  }
  m_View = {m_Nodes, m_Chars, m_Starts, m_Children};
}

bool StemIndex::Use(const Arrays& arrays, int count) {
  m_Nodes.clear();
  m_Chars.clear();
  m_Starts.clear();
  m_Children.clear();
  m_View = {};
  const size_t elements = arrays.chars.size();
  if (arrays.starts.size() != elements || arrays.children.size() != elements || arrays.nodes.empty()) return false;
  const int64_t nodes = static_cast<int64_t>(arrays.nodes.size());
  // The loops gather what is wrong without a branch, so that they run at
  // the speed of memory.
  bool bad = false;
  for (const Node& node : arrays.nodes) {
    if (node.m_First < 0 || node.m_Count < 1 || static_cast<uint64_t>(node.m_First) + node.m_Count > elements)
      return false;
    const int last = node.m_First + node.m_Count - 1;
    const auto end_char = arrays.chars[last];
    const auto end_start = arrays.starts[last];
    bad |= (end_char != kTerminator) | (end_start < 0) | (end_start > count);
    for (int e = node.m_First; e < last; ++e)  // the analysis starts a run at an element's entry
      bad |= static_cast<uint32_t>(arrays.starts[e]) >= static_cast<uint32_t>(count);
  }
  for (int child : arrays.children) bad |= (child < -1) | (child >= nodes);
  if (bad) return false;
  m_View = arrays;
  return true;
}

int StemIndex::FindKey(int node, char key) const {
  const Node& n = m_View.nodes[node];
  const char* chars = m_View.chars.data() + n.m_First;
  for (int e = 0; e + 1 < n.m_Count; ++e)
    if (chars[e] == key) return e;
  return -1;
}

}  // namespace vesk
