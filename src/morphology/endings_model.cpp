/*
 * Turns one line of the models file into an EndingsModel and derives its lookup data. ParseModel
 * takes what it can from the line and then prepares the model, while ModelLineDamage walks the
 * same fields only to report the first fault, so a caller wanting both runs both. The overload of
 * Prepare that takes indices skips the sorting, but falls back to it when an index is out of
 * range.
 */
#include "morphology/endings_model.h"

#include <algorithm>

#include "base/numbers.h"
#include "morphology/data_file.h"

namespace vesk {

namespace {

// The text from pos up to the next space (or the end of the line); pos moves
// past that space.
std::string_view NextField(std::string_view line, size_t& pos) {
  size_t space = line.find(' ', pos);
  size_t end = space == std::string_view::npos ? line.size() : space;
  std::string_view field = line.substr(pos, end - pos);
  pos = space == std::string_view::npos ? line.size() : space + 1;
  return field;
}

}  // namespace

EndingsModel ParseModel(std::string_view line) {
  EndingsModel model;
  // An entry normally has three spaces; the added one covers a last form number without its space,
  // as in "a b 0": 2 / 3 + 1 = 1.
  model.m_Entries.reserve(std::count(line.begin(), line.end(), ' ') / 3 + 1);
  size_t pos = 0;
  while (pos < line.size()) {
    size_t space = line.find(' ', pos);
    // A last piece without a space is dropped, but the entries before it stay.
    if (space == std::string_view::npos) break;
    EndingEntry entry;
    entry.m_Ending = std::string(line.substr(pos, space - pos));
    pos = space + 1;
    entry.m_TypeName = std::string(NextField(line, pos));
    entry.m_Form = ReadLeadingInt(NextField(line, pos));
    model.m_Entries.push_back(std::move(entry));
  }
  model.m_Count = static_cast<int>(model.m_Entries.size());
  model.Prepare();
  return model;
}

std::string ModelLineDamage(std::string_view line) {
  size_t pos = 0;
  while (pos < line.size()) {
    const size_t space = line.find(' ', pos);
    if (space == std::string_view::npos) return "the line ends in a piece of an entry";
    pos = space + 1;
    if (NextField(line, pos).empty()) return "an entry has no type name";
    if (!IsDigits(NextField(line, pos))) return "an entry's form number is not a number";
  }
  return {};
}

void EndingsModel::PrepareEndings() {
  m_Count = static_cast<int>(m_Entries.size());
  // Without a form-0 entry the normal ending stays empty, also when an edited model is prepared
  // again.
  m_Normal.clear();
  for (const EndingEntry& entry : m_Entries)
    if (entry.m_Form == 0) m_Normal = entry.m_Ending;
}

void EndingsModel::Prepare() {
  PrepareEndings();
  m_Firsts.resize(m_Count);
  for (int i = 0; i < m_Count; ++i) m_Firsts[i] = i;
  // Stable: of equal endings the first entry stays first, then drop the rest.
  auto ending = [this](int i) -> const std::string& { return m_Entries[i].m_Ending; };
  // Endings b, a, b give 0, 1, 2, sorted to 1, 0, 2 and cut to 1, 0.
  std::stable_sort(m_Firsts.begin(), m_Firsts.end(), [&ending](int a, int b) { return ending(a) < ending(b); });
  auto last = std::unique(m_Firsts.begin(), m_Firsts.end(), [&ending](int a, int b) { return ending(a) == ending(b); });
  m_Firsts.erase(last, m_Firsts.end());
}

bool EndingsModel::Prepare(std::vector<int> firsts) {
  // Only the range is checked; order and distinctness are up to the caller.
  for (int first : firsts) {
    if (first < 0 || first >= static_cast<int>(m_Entries.size())) {
      Prepare();
      return false;
    }
  }
  PrepareEndings();
  m_Firsts = std::move(firsts);
  return true;
}

}  // namespace vesk
