// The character index over the sorted stems of the dictionary: a tree in
// which every node element stands for one stem beginning. A key-0 element
// gives the first dictionary entry whose stem is exactly the beginning that
// leads to its node; any other element leads to the node one byte deeper.
#pragma once

#include <string_view>
#include <vector>

#include "graphematics/word.h"

namespace vesk {

class StemIndex {
 public:
  // The terminator that closes every node: key 'q', start = end of the
  // node's range.
  static constexpr char kTerminator = 'q';

  struct Node {
    int m_First = 0;  // first element in the element arrays
    int m_Count = 0;  // number of runs plus one (the terminator)
  };

  // Builds the index over dic[0, count). The stems must be sorted byte-wise.
  // Works through an explicit list of pending ranges, so a stem of any length
  // costs no machine stack.
  void BuildIndex(const std::vector<CDicWord>& dic, int count);

  int Root() const { return m_Nodes.empty() ? -1 : 0; }
  const Node& GetNode(int node) const { return m_Nodes[node]; }
  int NodeCount() const { return static_cast<int>(m_Nodes.size()); }

  // Element e of a node (0 <= e < m_Count).
  char Char(int node, int e) const { return m_Chars[m_Nodes[node].m_First + e]; }
  int Start(int node, int e) const { return m_Starts[m_Nodes[node].m_First + e]; }
  int Child(int node, int e) const { return m_Children[m_Nodes[node].m_First + e]; }

  // The first element of the node with the given key among its runs (the
  // terminator excluded), or -1.
  int FindKey(int node, char key) const;

 private:
  std::vector<Node> m_Nodes;
  std::vector<char> m_Chars;     // one key per element
  std::vector<int> m_Starts;     // first dictionary entry of each element
  std::vector<int> m_Children;   // child node of each element, -1 for none
};

}  // namespace vesk
