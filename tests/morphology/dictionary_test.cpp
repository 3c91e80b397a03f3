/*
 * Checks how dictionary lines become entries sorted by stem, and how a byte tree over those
 * entries finds the runs that share a stem. Parsing is tested on text alone. The index tests build
 * small entry lists in stem order, pass them to BuildIndex with their size, then walk from the
 * root key by key and compare the positions stored there with places in the list.
 */
#include "morphology/dictionary.h"

#include <gtest/gtest.h>

#include "morphology/stem_index.h"
#include "test_util.h"

namespace vesk {
namespace {

using testing::Cp;

TEST(Dictionary, ParsesLines) {
  struct Case {
    std::string line, stem;
    int model;
    std::string type;
  };
  // Fields that are absent or unreadable give an empty string or 0, a number too large stops at
  // the int maximum, and a fourth field is dropped.
  const Case cases[] = {
      {"стол 3 мс", "стол", 3, "мс"},
      {"стол 3", "стол", 3, ""},
      {" 5 мр", "", 5, "мр"},            // empty stem
      {"стол abc мс", "стол", 0, "мс"},  // non-numeric model number
      {"стол -4 мс", "стол", -4, "мс"},
      {"стол 3 мс лишнее", "стол", 3, "мс"},
      {"стол 99999999999 мс", "стол", 2147483647, "мс"},
      {"", "", 0, ""},
  };
  for (const Case& c : cases) {
    CDicWord w = ParseDicLine(Cp(c.line));
    EXPECT_EQ(w.m_Stem, Cp(c.stem)) << c.line;
    EXPECT_EQ(w.m_Model, c.model) << c.line;
    EXPECT_EQ(w.m_TypeName, Cp(c.type)) << c.line;
    EXPECT_STREQ(w.GetText(), w.m_Stem.c_str());
  }
}

TEST(Dictionary, UnsortedFileIsSortedStablyByStem) {
  std::vector<CDicWord> dic(1);  // replaced
  // A stem sorts before its extensions, so the order is empty, дом, дом, дома, я, which gives
  // models 5, 2, 4, 1, 3.
  ParseDictionary(Cp("дома 1 а\nдом 2 б\nя 3 в\nдом 4 г\n 5 д\r\n"), "main.dic", dic, nullptr);
  std::string order;
  for (const CDicWord& w : dic) order += std::to_string(w.m_Model);
  EXPECT_EQ(order, "52413");  // equal stems дом keep file order 2, 4
}

// Keeps the order given and does not sort, so callers list the stems in ascending order.
std::vector<CDicWord> Dic(std::initializer_list<const char*> stems) {
  std::vector<CDicWord> dic;
  for (const char* s : stems) dic.emplace_back(Cp(s), 0, "");
  return dic;
}

// The node reached from the root over the bytes of prefix (-1 when none).
int NodeOf(const StemIndex& index, const std::string& prefix) {
  int node = index.Root();
  for (char c : prefix) {
    int e = index.FindKey(node, c);
    if (e < 0) return -1;
    node = index.Child(node, e);
  }
  return node;
}

// The shape of a node, read from the index's arrays.
int CountOf(const StemIndex& index, int node) { return index.GetArrays().nodes[node].m_Count; }
// A node's keys lie side by side in one shared array from m_First on; e must be below the node's
// count, as nothing checks it here.
char KeyOf(const StemIndex& index, int node, int e) {
  const StemIndex::Arrays arrays = index.GetArrays();
  return arrays.chars[arrays.nodes[node].m_First + e];
}

TEST(StemIndex, DomAndDoma) {
  std::vector<CDicWord> dic = Dic({"дом", "дома"});
  StemIndex index;
  index.BuildIndex(dic, 2);
  int root = index.Root();
  ASSERT_EQ(CountOf(index, root), 2);  // one run д, then the terminator
  EXPECT_EQ(KeyOf(index, root, 0), Cp("д")[0]);
  EXPECT_EQ(KeyOf(index, root, 1), 'q');
  // The terminator's start is the end of the node's last run, here the size of the dictionary.
  EXPECT_EQ(index.Start(root, 1), 2);
  int dom = NodeOf(index, Cp("дом"));
  // NodeOf gives -1 for a missing path, which must not reach the array access in CountOf.
  ASSERT_GE(dom, 0);
  ASSERT_EQ(CountOf(index, dom), 3);
  EXPECT_EQ(KeyOf(index, dom, 0), '\0');
  EXPECT_EQ(index.Start(dom, 0), 0);
  EXPECT_EQ(index.Child(dom, 0), -1);
  int doma = index.Child(dom, 1);
  EXPECT_EQ(KeyOf(index, dom, 1), Cp("а")[0]);
  EXPECT_EQ(KeyOf(index, doma, 0), '\0');
  EXPECT_EQ(index.Start(doma, 0), 1);
}

TEST(StemIndex, EqualStemsFormOneRunAndEmptyStemIsKeyZeroOfRoot) {
  std::vector<CDicWord> dic = Dic({"", "кот", "кот"});
  StemIndex index;
  index.BuildIndex(dic, 3);
  EXPECT_EQ(index.FindKey(index.Root(), '\0'), 0);
  EXPECT_EQ(index.Start(index.Root(), 0), 0);
  int kot = NodeOf(index, Cp("кот"));
  ASSERT_EQ(CountOf(index, kot), 2);
  // The run of кот is entries 1 and 2: it begins at its own start and ends before the next key's
  // start, 3.
  EXPECT_EQ(index.Start(kot, 0), 1);
  EXPECT_EQ(index.Start(kot, 1), 3);
}

TEST(StemIndex, VeryLongStemsNeedNoMachineStack) {
  std::vector<CDicWord> dic;
  dic.emplace_back(std::string(300000, 'A'), 0, "");
  dic.emplace_back(std::string(300000, 'A') + "B", 0, "");
  StemIndex index;
  index.BuildIndex(dic, 2);
  // The root, one node for each of the 300000 shared letters, and one for B; the end of a stem
  // takes no node.
  EXPECT_EQ(index.GetArrays().nodes.size(), 300002u);
  EXPECT_EQ(NodeOf(index, std::string(300000, 'A') + "B") >= 0, true);
}

TEST(StemIndex, EmptyDictionaryHasARootWithTheTerminatorOnly) {
  StemIndex index;
  index.BuildIndex({}, 0);
  ASSERT_EQ(index.Root(), 0);
  EXPECT_EQ(CountOf(index, 0), 1);
  // With no empty stem there is no zero key, and the terminator is not taken for one.
  EXPECT_EQ(index.FindKey(0, '\0'), -1);
}

}  // namespace
}  // namespace vesk
