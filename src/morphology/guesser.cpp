#include "morphology/guesser.h"

#include <algorithm>
#include <array>

#include "morphology/morfology.h"

namespace vesk {

namespace {

// Of the paradigms found, those followed by at least this share of the forms
// of the most followed one are given, kMostChoices at most.
constexpr int kShareOfTop = 4;  // one in four
constexpr size_t kMostChoices = 3;
// What a worked-out guess keeps for later forms with the same ending.
constexpr size_t kKept = 32;

// A row: kLongestEnding letters of six bits, then the paradigm.
constexpr int kLetterBits = 6;
constexpr int kParadigmBits = 64 - kLetterBits * CGuesser::kLongestEnding;
constexpr uint64_t kParadigmMask = (uint64_t{1} << kParadigmBits) - 1;
static_assert(kParadigmBits >= 20, "room for the paradigms of a dictionary");

// The six-bit code of a letter: 0 is no letter (before the first), а to я
// (and А to Я) 1 to 32, the hyphen 33, anything else one of the codes
// above (rare in a dictionary; such letters may share a code).
constexpr std::array<uint8_t, 256> MakeLetterCodes() {
  std::array<uint8_t, 256> codes{};
  for (int b = 0; b < 256; ++b) codes[b] = static_cast<uint8_t>(34 + b % 30);
  for (int b = 0; b < 32; ++b) codes[0xE0 + b] = codes[0xC0 + b] = static_cast<uint8_t>(1 + b);
  codes['-'] = 33;
  return codes;
}
constexpr std::array<uint8_t, 256> kLetterCodes = MakeLetterCodes();

// The last letters of stem followed by ending (kLongestEnding at most) as the
// highest bits of a row, the last letter highest.
uint64_t BackwardLetters(std::string_view stem, std::string_view ending) {
  uint64_t key = 0;
  int shift = 64 - kLetterBits;
  auto take = [&](std::string_view text) {
    for (size_t i = text.size(); i-- > 0 && shift >= kParadigmBits; shift -= kLetterBits)
      key |= uint64_t{kLetterCodes[static_cast<unsigned char>(text[i])]} << shift;
  };
  take(ending);
  take(stem);
  return key;
}

// The bits of a row that hold its last `letters` letters.
uint64_t LetterMask(int letters) { return ~uint64_t{0} << (64 - kLetterBits * letters); }

bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

}  // namespace

CGuesser::CGuesser(const CMorfology& morfology) : m_Morfology(morfology) { MakeRows(); }

// One row per dictionary form (an entry and one distinct ending of its
// model); equal rows are then made one, with their count.
void CGuesser::MakeRows() {
  std::vector<int> entry_group;
  std::vector<uint64_t> forms = CollectForms(entry_group);
  MakeGroups(entry_group);
  std::sort(forms.begin(), forms.end());
  m_Rows.reserve(forms.size() / 2);
  m_Forms.reserve(forms.size() / 2);
  for (uint64_t form : forms) {
    if (!m_Rows.empty() && m_Rows.back() == form) {
      ++m_Forms.back();
    } else {
      m_Rows.push_back(form);
      m_Forms.push_back(1);
    }
  }
  m_Rows.shrink_to_fit();
  m_Forms.shrink_to_fit();
}

// The rows of every dictionary form, unsorted. The entries of a (model,
// dictionary type) are one group (entry_group gets each entry's, -1 for
// none); the group's paradigms are consecutive numbers, one per distinct
// ending of the model.
std::vector<uint64_t> CGuesser::CollectForms(std::vector<int>& entry_group) {
  const CMorfology& m = m_Morfology;
  size_t count = 0;
  for (int x = 0; x < m.m_DicCount; ++x) count += m.ModelOf(m.Dic()[x].m_Model).DistinctEndings().size();
  std::vector<uint64_t> forms;
  forms.reserve(count);
  std::unordered_map<std::string_view, int> type_number;
  std::unordered_map<uint64_t, std::pair<int, uint64_t>> group_of;  // group, its first paradigm
  entry_group.assign(m.m_DicCount, -1);
  for (int x = 0; x < m.m_DicCount; ++x) {
    const CDicWord& entry = m.Dic()[x];
    const EndingsModel& model = m.ModelOf(entry.m_Model);
    const std::vector<int>& endings = model.DistinctEndings();
    if (endings.empty()) continue;
    const int type = type_number.try_emplace(entry.m_TypeName, static_cast<int>(type_number.size())).first->second;
    const uint64_t id = static_cast<uint64_t>(entry.m_Model) << 32 | static_cast<uint32_t>(type);
    auto [it, added] = group_of.try_emplace(id, static_cast<int>(group_of.size()), m_Paradigms.size());
    if (added) {
      if (m_Paradigms.size() + endings.size() > kParadigmMask) break;  // no room: the rest is not guessed from
      for (int first : endings) m_Paradigms.push_back({it->second.first, first});
    }
    entry_group[x] = it->second.first;
    for (size_t i = 0; i < endings.size(); ++i)
      forms.push_back(BackwardLetters(entry.m_Stem, model.m_Entries[endings[i]].m_Ending) | (it->second.second + i));
  }
  m_GroupStart.assign(group_of.size() + 1, 0);
  return forms;
}

// The members of the groups in dictionary order, by a counting sort.
void CGuesser::MakeGroups(const std::vector<int>& entry_group) {
  for (int g : entry_group)
    if (g >= 0) ++m_GroupStart[g + 1];
  for (size_t g = 1; g < m_GroupStart.size(); ++g) m_GroupStart[g] += m_GroupStart[g - 1];
  m_Members.resize(m_GroupStart.back());
  std::vector<int> next(m_GroupStart.begin(), m_GroupStart.end() - 1);
  for (int x = 0; x < static_cast<int>(entry_group.size()); ++x)
    if (entry_group[x] >= 0) m_Members[next[entry_group[x]]++] = x;
}

// The paradigms of rows [from, to), the most followed first (then in
// dictionary order), kKept at most.
std::vector<CGuesser::Candidate> CGuesser::Count(size_t from, size_t to) const {
  std::unordered_map<uint32_t, int> forms;
  for (size_t r = from; r < to; ++r)
    forms[static_cast<uint32_t>(m_Rows[r] & kParadigmMask)] += static_cast<int>(m_Forms[r]);
  std::vector<Candidate> candidates;
  for (const auto& [paradigm, count] : forms) {
    const Paradigm& p = m_Paradigms[paradigm];
    const int entry = m_Members[m_GroupStart[p.group]];
    const EndingsModel& model = m_Morfology.ModelOf(m_Morfology.Dic()[entry].m_Model);
    candidates.push_back({entry, p.group, p.first, static_cast<int>(model.m_Entries[p.first].m_Ending.size()), count});
  }
  std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
    if (a.forms != b.forms) return a.forms > b.forms;
    return a.entry != b.entry ? a.entry < b.entry : a.first < b.first;
  });
  if (candidates.size() > kKept) candidates.resize(kKept);
  return candidates;
}

// The ending of a paradigm may reach beyond the shared letters: it must
// still end the form, and leave a stem. Of those that fit, the ones followed
// by at least kShareOfTop of the forms of the most followed one, kMostChoices
// at most: their places in known.
std::vector<size_t> CGuesser::Choose(std::string_view form, const std::vector<Candidate>& known) const {
  std::vector<size_t> chosen;
  for (size_t i = 0; i < known.size() && chosen.size() < kMostChoices; ++i) {
    const Candidate& c = known[i];
    const EndingsModel& model = m_Morfology.ModelOf(m_Morfology.Dic()[c.entry].m_Model);
    const std::string& ending = model.m_Entries[c.first].m_Ending;
    if (ending.size() >= form.size() || !EndsWith(form, ending)) continue;
    if (!chosen.empty() && c.forms * kShareOfTop < known[chosen.front()].forms) break;
    chosen.push_back(i);
  }
  return chosen;
}

// The first entry of the candidate's group whose form with the candidate's
// ending ends in the shared letters (there is one unless the table was cut
// short); else the first entry of the group.
int CGuesser::Exemplar(const Candidate& candidate, std::string_view letters) const {
  const EndingsModel& model = m_Morfology.ModelOf(m_Morfology.Dic()[candidate.entry].m_Model);
  const std::string& ending = model.m_Entries[candidate.first].m_Ending;
  if (EndsWith(ending, letters)) return candidate.entry;
  const std::string_view stem_part = letters.substr(0, letters.size() - ending.size());
  for (int m = m_GroupStart[candidate.group]; m < m_GroupStart[candidate.group + 1]; ++m)
    if (EndsWith(m_Morfology.Dic()[m_Members[m]].m_Stem, stem_part)) return m_Members[m];
  return candidate.entry;
}

std::vector<CGuesser::Candidate> CGuesser::Guess(std::string_view form, int& shared) {
  const int longest = std::min<int>(kLongestEnding, static_cast<int>(form.size()) - 1);
  const uint64_t letters_of_form = BackwardLetters(form, {});
  for (int letters = longest; letters >= kShortestEnding; --letters) {
    const uint64_t key = letters_of_form & LetterMask(letters);
    auto known = m_Known.find(key | static_cast<uint64_t>(letters));
    if (known == m_Known.end()) {
      const auto first = std::lower_bound(m_Rows.begin(), m_Rows.end(), key);
      const auto last = std::upper_bound(first, m_Rows.end(), key | ~LetterMask(letters));
      known = m_Known
                  .emplace(key | static_cast<uint64_t>(letters), Count(static_cast<size_t>(first - m_Rows.begin()),
                                                                       static_cast<size_t>(last - m_Rows.begin())))
                  .first;
    }
    const std::vector<size_t> chosen = Choose(form, known->second);
    if (chosen.empty()) continue;
    shared = letters;
    std::vector<Candidate> guesses;
    for (size_t i : chosen) {
      Candidate& c = known->second[i];
      if (!c.exemplar_found) {
        c.entry = Exemplar(c, form.substr(form.size() - letters));
        c.exemplar_found = true;
      }
      guesses.push_back(c);
    }
    return guesses;
  }
  shared = 0;
  return {};
}

}  // namespace vesk
