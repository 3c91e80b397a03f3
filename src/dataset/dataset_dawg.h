// Reader of the word list of the source dictionary (words.dawg): a directed
// acyclic word graph stored as a double array of 32-bit units plus a guide of
// two bytes per unit (first child label, next sibling label). Every key is a
// word form in code page 1251, byte 1, and four bytes that hold the paradigm
// number and the form's index in the paradigm.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vesk::dataset {

class WordsDawg {
 public:
  // Takes the file's bytes. False when they are not a word graph.
  bool Load(std::string_view bytes);

  // Walks every key in byte order and calls fn(key). Returns false when the
  // graph is damaged (a unit out of range, a key without end).
  template <typename Fn>
  bool ForEachKey(Fn&& fn) const;

  // The paradigm number and form index of a key "word \1 b0 b1 b2 b3";
  // false when the key has no such tail.
  static bool DecodeKey(std::string_view key, std::string_view& word, int& paradigm, int& form);

 private:
  static constexpr int64_t kMissing = -1;
  static constexpr size_t kMaxKey = 4096;
  static constexpr uint64_t kMaxKeys = uint64_t{1} << 28;  // far above any real dictionary
  std::vector<uint32_t> m_Units;
  std::vector<uint8_t> m_Guide;

  int64_t Follow(uint8_t label, int64_t index) const;
  bool HasValue(int64_t index) const { return (m_Units[index] & (1u << 8)) != 0; }
  uint8_t ChildLabel(int64_t index) const { return m_Guide[index * 2]; }
  uint8_t SiblingLabel(int64_t index) const { return m_Guide[index * 2 + 1]; }

  // One step of the walk: moves to the next key after the one on the path.
  bool Advance(std::vector<int64_t>& path, std::string& key) const;
  bool Descend(std::vector<int64_t>& path, std::string& key) const;
};

template <typename Fn>
bool WordsDawg::ForEachKey(Fn&& fn) const {
  if (m_Units.empty()) return true;
  std::vector<int64_t> path{0};
  std::string key;
  if (!Descend(path, key)) return path.empty();
  for (uint64_t keys = 1;; ++keys) {
    if (keys > kMaxKeys) return false;
    fn(std::string_view(key));
    if (!Advance(path, key)) return path.empty();
    if (!Descend(path, key)) return false;
  }
}

}  // namespace vesk::dataset
