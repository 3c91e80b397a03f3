#include "analysis/all_words.h"

#include <algorithm>

#include "analysis/veskax.h"

namespace vesk::all_words {

namespace {

struct Value {
  int code;
  std::string_view name;  // code page 1251
};

// неизвестное_слово, латинское_слово, число_цифрами, смешанное_слово.
constexpr Value kValues[] = {
    {kUnknownWord, "\xED\xE5\xE8\xE7\xE2\xE5\xF1\xF2\xED\xEE\xE5_\xF1\xEB\xEE\xE2\xEE"},
    {kLatinWord, "\xEB\xE0\xF2\xE8\xED\xF1\xEA\xEE\xE5_\xF1\xEB\xEE\xE2\xEE"},
    {kNumber, "\xF7\xE8\xF1\xEB\xEE_\xF6\xE8\xF4\xF0\xE0\xEC\xE8"},
    {kMixedWord, "\xF1\xEC\xE5\xF8\xE0\xED\xED\xEE\xE5_\xF1\xEB\xEE\xE2\xEE"},
};

constexpr std::string_view kPartOfSpeech = "\xF7\xE0\xF1\xF2\xFC_\xF0\xE5\xF7\xE8";  // часть_речи

// Byte by byte, each byte a signed number: the order of types.par.
bool SignedLess(std::string_view a, std::string_view b) {
  // Bytes from 0x80 up count as negative, so Cyrillic sorts before ASCII: 0xF7 is -9 and '_' is
  // 95. A plain char comparison would depend on the platform's signedness.
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return static_cast<signed char>(x) < static_cast<signed char>(y);
  });
}

bool IsCyrillic(unsigned char b) { return b >= 0xC0; }
bool IsLatin(unsigned char b) { return (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z'); }
bool IsDigit(unsigned char b) { return b >= '0' && b <= '9'; }

// Where the records of position 1 are (first, end), or where they would
// stand, and the name they go by.
struct Place {
  size_t first = 0;
  size_t end = 0;
  std::string name;
};

Place PlaceOf(const std::vector<ParType>& records) {
  Place place;
  const auto named = std::find_if(records.begin(), records.end(), [](const ParType& r) { return r.m_Position == 1; });
  if (named != records.end()) {
    place.name = named->m_Name;
    place.first = static_cast<size_t>(named - records.begin());
  } else {
    place.name = std::string(kPartOfSpeech);
    while (place.first < records.size() && !SignedLess(place.name, records[place.first].m_Name)) ++place.first;
  }
  // With no record at position 1 the loop below stops at once, leaving an empty range at the
  // insertion point.
  place.end = place.first;
  while (place.end < records.size() && records[place.end].m_Position == 1 && records[place.end].m_Name == place.name)
    ++place.end;
  return place;
}

}  // namespace

int KindOf(std::string_view token) {
  bool cyrillic = false, latin = false, digit = false;
  for (char c : token) {
    const auto b = static_cast<unsigned char>(c);
    cyrillic |= IsCyrillic(b);
    latin |= IsLatin(b);
    digit |= IsDigit(b);
  }
  // Each flag adds 0 or 1: "mp3" has Latin and digit, sum 2, so it is mixed; "1990" has sum 1 and
  // is a number.
  const int scripts = cyrillic + latin + digit;
  if (scripts == 0) return 0;
  if (scripts > 1) return kMixedWord;
  return cyrillic ? kUnknownWord : latin ? kLatinWord : kNumber;
}

std::string_view NameOf(int kind) {
  for (const Value& v : kValues)
    if (v.code == kind) return v.name;
  return {};
}

void AddValues(std::vector<ParType>& records) {
  for (const Value& v : kValues) {
    const bool known = std::any_of(records.begin(), records.end(), [&v](const ParType& r) {
      return r.m_Position == 1 && (r.m_Code == v.code || r.m_ValueName == v.name);
    });
    if (known) continue;
    // Looked up anew for each value, because the previous insert moved the end of the range.
    // Starting with no position 1 records, the codes end up in the order 26, 25, 28, 27.
    Place place = PlaceOf(records);
    size_t at = place.first;
    while (at < place.end && SignedLess(records[at].m_ValueName, v.name)) ++at;
    records.insert(records.begin() + static_cast<long>(at), ParType{place.name, 1, std::string(v.name), v.code});
  }
}

std::string Lowered(std::string_view token) {
  std::string lower(token);
  for (char& c : lower) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 0xC0 && b <= 0xDF) c = static_cast<char>(b + 0x20);
    else if (b >= 'A' && b <= 'Z') c = static_cast<char>(b + ('a' - 'A'));
  }
  return lower;
}

CMorfologyWord ReadingOf(int kind, int token, std::string_view lemma) {
  CMorfologyWord reading;
  reading.m_Type = 2;
  reading.m_Index = token;
  reading.m_DicIndex = -1;  // no dictionary entry
  reading.m_VariantCount = 1;
  // Position p is stored at index p - 1, so the part of speech goes to index 0.
  reading.m_Gram[0] = static_cast<int16_t>(kind);
  reading.ViewText(CMorfologyWord::kLemma, lemma);
  reading.ViewText(CMorfologyWord::kStem, lemma);
  return reading;
}

}  // namespace vesk::all_words
