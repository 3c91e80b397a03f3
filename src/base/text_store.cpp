/*
 * Keeps one copy of each distinct text under a mutex and hands out views of it.
 */
#include "base/text_store.h"

namespace vesk {

std::string_view TextStore::Keep(std::string_view text) {
  if (text.empty()) return {};
  std::lock_guard<std::mutex> lock(m_Lock);
  // The transparent hash allows a look-up by view, so a std::string is made only for a new text.
  auto it = m_Texts.find(text);
  if (it == m_Texts.end()) it = m_Texts.emplace(text).first;
  return *it;
}

size_t TextStore::Count() const {
  std::lock_guard<std::mutex> lock(m_Lock);
  return m_Texts.size();
}

TextStore& ProcessTextStore() {
  static TextStore* const store = new TextStore;  // never destroyed: readings may outlive static objects
  return *store;
}

}  // namespace vesk
