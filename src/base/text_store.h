// A store of texts that hands out views which stay valid as long as the
// store lives: each distinct text is kept once. Safe to use from several
// threads at once.
#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <unordered_set>

namespace vesk {

class TextStore {
 public:
  // The store's copy of text (made on first use).
  std::string_view Keep(std::string_view text);
  // The number of distinct texts kept.
  size_t Count() const;

 private:
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
  };
  mutable std::mutex m_Lock;
  // Nodes do not move, so views of their strings stay valid.
  std::unordered_set<std::string, Hash, std::equal_to<>> m_Texts;
};

// The store of the whole process: texts of readings set by hand.
TextStore& ProcessTextStore();

}  // namespace vesk
