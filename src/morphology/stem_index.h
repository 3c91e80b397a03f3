// The character index over the sorted stems of the dictionary: a tree in
// which every node element stands for one stem beginning. A key-0 element
// gives the first dictionary entry whose stem is exactly the beginning that
// leads to its node; any other element leads to the node one byte deeper.
// Internal to the morphology.
#pragma once

#include <cstdint>
#include <span>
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

  StemIndex() = default;
  StemIndex(const StemIndex&) = delete;
  StemIndex& operator=(const StemIndex&) = delete;
  StemIndex(StemIndex&&) = default;  // the arrays stay where they are
  StemIndex& operator=(StemIndex&&) = default;

  // Builds the index over dic[0, count). The stems must be sorted byte-wise.
  // Works through an explicit list of pending ranges, so a stem of any length
  // costs no machine stack.
  void BuildIndex(const std::vector<CDicWord>& dic, int count);

  // The arrays of the index, as a data image stores them.
  struct Arrays {
    std::span<const Node> nodes;
    std::span<const char> chars;    // one key per element
    std::span<const int> starts;    // first dictionary entry of each element
    std::span<const int> children;  // child node of each element, -1 for none
  };
  Arrays GetArrays() const { return m_View; }
  // Reads arrays made by BuildIndex over `count` entries where they are
  // (a mapped image, which must outlive the index). False, and the index
  // left empty, when they do not hold together: a node outside the element
  // arrays or without its terminator, a child that is no node, an
  // element's entry outside the dictionary.
  bool Use(const Arrays& arrays, int count);

  int Root() const { return m_View.nodes.empty() ? -1 : 0; }

  // Element e of a node (0 <= e < m_Count).
  int Start(int node, int e) const { return m_View.starts[m_View.nodes[node].m_First + e]; }
  int Child(int node, int e) const { return m_View.children[m_View.nodes[node].m_First + e]; }

  // The first element of the node with the given key among its runs (the
  // terminator excluded), or -1.
  int FindKey(int node, char key) const;

 private:
  // The arrays BuildIndex makes.
  std::vector<Node> m_Nodes;
  std::vector<char> m_Chars;
  std::vector<int> m_Starts;
  std::vector<int> m_Children;
  Arrays m_View;  // what the index reads: the arrays above or those of an image
};

}  // namespace vesk
