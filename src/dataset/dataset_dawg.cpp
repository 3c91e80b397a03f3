#include "dataset/dataset_dawg.h"

#include <cstring>

namespace vesk::dataset {

namespace {

constexpr uint32_t kExtensionBit = 1u << 9;
constexpr uint32_t kIsLeafBit = 1u << 31;

uint32_t ReadU32(std::string_view bytes, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(bytes[at + i]);
  return v;
}

uint32_t Offset(uint32_t base) { return (base >> 10) << ((base & kExtensionBit) >> 6); }
uint32_t Label(uint32_t base) { return base & (kIsLeafBit | 0xFF); }

}  // namespace

bool WordsDawg::Load(std::string_view bytes) {
  m_Units.clear();
  m_Guide.clear();
  if (bytes.size() < 8) return false;
  uint64_t units = ReadU32(bytes, 0);
  if (units == 0 || 4 + units * 4 + 4 > bytes.size()) return false;
  uint64_t guide = ReadU32(bytes, 4 + units * 4);
  if (8 + units * 4 + guide * 2 > bytes.size() || guide < units) return false;
  m_Units.resize(units);
  for (uint64_t i = 0; i < units; ++i) m_Units[i] = ReadU32(bytes, 4 + i * 4);
  m_Guide.assign(bytes.begin() + 8 + units * 4, bytes.begin() + 8 + units * 4 + guide * 2);
  return true;
}

int64_t WordsDawg::Follow(uint8_t label, int64_t index) const {
  int64_t next = (index ^ Offset(m_Units[index]) ^ label) & 0xFFFFFFFF;
  if (next >= static_cast<int64_t>(m_Units.size())) return kMissing;
  if (Label(m_Units[next]) != label) return kMissing;
  return next;
}

// From the node at the end of the path down the first children to the first
// node that ends a key.
bool WordsDawg::Descend(std::vector<int64_t>& path, std::string& key) const {
  int64_t index = path.back();
  while (!HasValue(index)) {
    uint8_t label = ChildLabel(index);
    index = label == 0 ? kMissing : Follow(label, index);
    if (index == kMissing || key.size() >= kMaxKey) return false;
    key.push_back(static_cast<char>(label));
    path.push_back(index);
  }
  return true;
}

// To the first child of the node just reported, or else to the next sibling
// of the nearest node on the path that has one. False at the end of the
// graph (path empty) or on damage.
bool WordsDawg::Advance(std::vector<int64_t>& path, std::string& key) const {
  int64_t index = path.back();
  uint8_t label = ChildLabel(index);
  if (label != 0) {
    index = Follow(label, index);
    if (index == kMissing || key.size() >= kMaxKey) return false;
    key.push_back(static_cast<char>(label));
    path.push_back(index);
    return true;
  }
  for (;;) {
    label = SiblingLabel(path.back());
    path.pop_back();
    if (path.empty()) return false;
    uint8_t last = static_cast<uint8_t>(key.back());
    key.pop_back();
    if (label == 0) continue;
    if (label <= last) return false;  // siblings stand in ascending order: no cycle
    index = Follow(label, path.back());
    if (index == kMissing) return false;
    key.push_back(static_cast<char>(label));
    path.push_back(index);
    return true;
  }
}

bool WordsDawg::DecodeKey(std::string_view key, std::string_view& word, int& paradigm, int& form) {
  if (key.size() < 5 || key[key.size() - 5] != '\x01') return false;
  auto b = [&key](size_t i) { return static_cast<uint8_t>(key[key.size() - 4 + i]); };
  paradigm = ((b(0) ^ 1) << 6) + (b(1) >> 1);
  form = ((b(2) ^ 1) << 6) + (b(3) >> 1);
  word = key.substr(0, key.size() - 5);
  return true;
}

}  // namespace vesk::dataset
