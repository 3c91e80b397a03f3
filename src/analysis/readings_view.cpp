/*
 * Copies the current sentence of a CVeskax into a SentenceView, with names from types.par in place
 * of numbers. ViewSentence goes through the words, the slice of m_Analyses that belongs to each,
 * and the unplaced tokens. Names come from scans of m_ParTypes in file order, where the first
 * matching record wins.
 */
#include "analysis/readings_view.h"

#include "analysis/all_words.h"

namespace vesk {

namespace {

// The first record of types.par with this position and code, or null.
const ParType* RecordOf(const CVeskax& veskax, int position, int code) {
  for (const ParType& record : veskax.m_ParTypes)
    if (record.m_Position == position && record.m_Code == code) return &record;
  return nullptr;
}

}  // namespace

std::vector<std::pair<std::string, std::string>> NamedCharacteristics(const CVeskax& veskax,
                                                                      const CMorfologyWord& reading) {
  std::vector<std::pair<std::string, std::string>> named;
  for (int p = 1; p <= 14; ++p) {
    // Positions count from 1 and m_Gram from 0. A code 3 at position 14 without a record gives
    // "p14" and "3".
    const int code = reading.m_Gram[p - 1];
    if (code == 0) continue;
    if (const ParType* record = RecordOf(veskax, p, code)) named.emplace_back(record->m_Name, record->m_ValueName);
    else named.emplace_back("p" + std::to_string(p), std::to_string(code));
  }
  return named;
}

std::string RoleName(const CVeskax& veskax, int role) {
  const ParType* record = RecordOf(veskax, 0, role);
  return record ? record->m_ValueName : std::to_string(role);
}

// Any record at the position will do, whatever its code; where several names share it, the first
// in the file is given.
std::string CharacteristicName(const CVeskax& veskax, int position) {
  for (const ParType& record : veskax.m_ParTypes)
    if (record.m_Position == position) return record.m_Name;
  return "p" + std::to_string(position);
}

SentenceView ViewSentence(const CVeskax& veskax, int sentence) {
  SentenceView view;
  view.sentence = sentence;
  view.text = veskax.SentenceText();
  view.groups = veskax.m_Groups;
  // Role 0 is included so that a role number indexes role_names directly.
  for (int role = 0; role <= 12; ++role) view.role_names.push_back(RoleName(veskax, role));
  for (int position = 1; position <= 14; ++position)
    view.characteristic_names.push_back(CharacteristicName(veskax, position));
  for (size_t w = 0; w < veskax.m_SentenceWords.size(); ++w) {
    const CVeskaxWord& word = veskax.m_SentenceWords[w];
    WordView wv;
    wv.position = static_cast<int>(w);
    wv.text = word.Form();
    for (int role = 1; role <= 12; ++role)
      if (word.m_Roles[role]) wv.roles.push_back(role);
    for (int i = word.m_Index; i < word.m_Index + word.m_VariantCount; ++i) {
      // Ends the word's readings at the first index outside m_Analyses; a negative m_Index
      // therefore gives none.
      if (i < 0 || i >= static_cast<int>(veskax.m_Analyses.size())) break;
      const CMorfologyWord& reading = veskax.m_Analyses[static_cast<size_t>(i)];
      wv.readings.push_back(
          {i, std::string(reading.Lemma()), NamedCharacteristics(veskax, reading), reading.m_Active, reading});
    }
    view.words.push_back(std::move(wv));
  }
  for (const CVeskax::Unplaced& token : veskax.m_Unplaced) {
    const int kind = all_words::KindOf(token.m_Text);
    // The kind is looked up as a value code of position 1, with the name from all_words when no
    // record has it.
    const ParType* record = RecordOf(veskax, 1, kind);
    view.unplaced.push_back(
        {token.m_Before, token.m_Text, record ? record->m_ValueName : std::string(all_words::NameOf(kind))});
  }
  return view;
}

}  // namespace vesk
