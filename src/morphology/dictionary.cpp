/*
 * Turns the lines of a stem dictionary into a vector of entries ordered by stem. LoadDictionary
 * reads the bytes and hands them to ParseDictionary, which checks each line with DicLineDamage and
 * then parses it with ParseDicLine, both splitting it through TakeField. LeadingKey and
 * SortedOrder give the byte order of StemLess to texts held elsewhere.
 */
#include "morphology/dictionary.h"

#include <algorithm>
#include <cstring>

#include "base/numbers.h"
#include "morphology/data_file.h"

namespace vesk {

namespace {

// The text from pos to the next space; pos moves past it. At the end of the
// text the field is empty.
std::string_view TakeField(std::string_view text, size_t& pos) {
  if (pos >= text.size()) return {};
  size_t space = text.find(' ', pos);
  if (space == std::string_view::npos) space = text.size();
  std::string_view field = text.substr(pos, space - pos);
  // Just one space is skipped, so two in a row yield an empty field between them.
  pos = space + 1;
  return field;
}

}  // namespace

CDicWord ParseDicLine(std::string_view line) {
  std::string text(line);
  text += ' ';
  size_t pos = 0;
  std::string_view stem = TakeField(text, pos);
  std::string_view model = TakeField(text, pos);
  std::string_view type = TakeField(text, pos);
  // The fields are views into the local text, so stem and type are copied out before it goes away.
  return CDicWord(std::string(stem), ReadLeadingInt(model), std::string(type));
}

std::string DicLineDamage(std::string_view line) {
  std::string text(line);
  text += ' ';
  size_t pos = 0;
  TakeField(text, pos);
  if (!IsDigits(TakeField(text, pos))) return "the model number after the stem is not a number";
  if (TakeField(text, pos).empty()) return "the line has no type name after the model number";
  return {};
}

bool StemLess(const std::string& a, const std::string& b) {
  size_t n = std::min(a.size(), b.size());
  int c = n == 0 ? 0 : std::memcmp(a.data(), b.data(), n);
  return c < 0 || (c == 0 && a.size() < b.size());
}

uint64_t LeadingKey(std::string_view text) {
  uint64_t key = 0;
  // The first byte lands highest, so comparing the numbers compares bytes from the left: "ab"
  // gives 0x6162000000000000.
  for (size_t i = 0; i < 8; ++i) key = key << 8 | (i < text.size() ? static_cast<unsigned char>(text[i]) : 0);
  return key;
}

std::vector<int> SortedOrder(const std::vector<std::string_view>& texts) {
  std::vector<std::pair<uint64_t, int>> keys;
  keys.reserve(texts.size());
  for (size_t i = 0; i < texts.size(); ++i) keys.emplace_back(LeadingKey(texts[i]), static_cast<int>(i));
  std::stable_sort(keys.begin(), keys.end(), [&texts](const auto& a, const auto& b) {
    if (a.first != b.first) return a.first < b.first;
    // Equal keys decide nothing yet: the texts may differ after byte eight, or just in trailing
    // zero bytes.
    return texts[a.second] < texts[b.second];
  });
  std::vector<int> order;
  order.reserve(keys.size());
  for (const auto& key : keys) order.push_back(key.second);
  return order;
}

bool LoadDictionary(const std::string& path, std::vector<CDicWord>& dic, DataNotes* notes) {
  dic.clear();
  std::optional<std::string> bytes = ReadDataFile(path, notes);
  if (!bytes) return false;
  ParseDictionary(*bytes, path, dic, notes);
  return true;
}

void ParseDictionary(std::string_view bytes, const std::string& path, std::vector<CDicWord>& dic, DataNotes* notes) {
  dic.clear();
  DamagedLines damaged(notes, path);
  ForEachLine(bytes, [&dic, &damaged](std::string_view line) {
    // A damaged line is noted but still becomes an entry, so until the sort dic.size() + 1 is the
    // number of the current line, counted from 1.
    if (std::string problem = DicLineDamage(line); !problem.empty())
      damaged.Add(static_cast<int>(dic.size()) + 1, std::move(problem));
    dic.push_back(ParseDicLine(line));
  });
  auto less = [](const CDicWord& a, const CDicWord& b) { return StemLess(a.m_Stem, b.m_Stem); };
  if (!std::is_sorted(dic.begin(), dic.end(), less)) std::stable_sort(dic.begin(), dic.end(), less);
}

}  // namespace vesk
