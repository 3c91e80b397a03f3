/*
 * Turns the grammemes of a source tag into fourteen numbers and those numbers into text. Tag
 * splits the string, TagValues looks its pieces up in two constant tables, and ReadingValues,
 * GramCode and DescribeValues work on the resulting array. Position p sits at index p - 1, and 0
 * means that the tag says nothing about it. The table of Russian names serves both DescribeValues
 * and ParRecords, so a value added to the lookup tables needs a name there too.
 */
#include "dataset/dataset_gram.h"

#include <algorithm>

#include "base/code_page.h"
#include "morphology/type_table.h"

namespace vesk::dataset {

namespace {

// Part of speech (position 1): the first row whose grammemes the tag has.
struct PosRow {
  const char* grammeme;
  const char* with;  // a second grammeme the tag must have, or nullptr
  int value;
};

// Order matters: the rows with a second grammeme stand before the bare ADJF and ADVB rows, which
// would otherwise match first. "ADJF,Anum" gives 11, while ADJF with neither Apro nor Anum falls
// through to 2.
constexpr PosRow kPartsOfSpeech[] = {
    {"NOUN", nullptr, 1},  {"ADJF", "Apro", 8},   {"ADJF", "Anum", 11},  {"ADJF", nullptr, 2},  {"NPRO", nullptr, 3},
    {"NUMR", nullptr, 4},  {"VERB", nullptr, 5},  {"INFN", nullptr, 5},  {"PRTF", nullptr, 6},  {"PRTS", nullptr, 6},
    {"GRND", nullptr, 7},  {"PRED", nullptr, 9},  {"ADVB", "Ques", 14},  {"ADVB", "Dmns", 15},  {"ADVB", nullptr, 10},
    {"ADJS", nullptr, 12}, {"COMP", nullptr, 13}, {"PRCL", nullptr, 17}, {"INTJ", nullptr, 18}, {"PREP", nullptr, 19},
    {"CONJ", nullptr, 22},
};

// Positions 2 to 14: a grammeme gives a value; the first row that applies to
// a position wins. Common gender (Ms-f) stands before masc and femn: a
// lexeme of common gender also names the gender of its agreement in some
// tags, and is still of common gender (its readings are split in two, see
// ReadingValues).
struct ValueRow {
  const char* grammeme;
  int position;
  int value;
};

// Some grammemes here also choose the part of speech, so one word fills two positions: INFN gives
// 5 at position 1 and 1 at position 6. Several grammemes may share a value, as gent and gen1 do.
constexpr ValueRow kValues[] = {
    {"Ms-f", 2, 4},  {"masc", 2, 1},  {"femn", 2, 2},  {"neut", 2, 3},  {"sing", 3, 1},  {"plur", 3, 2},
    {"nomn", 4, 1},  {"gent", 4, 2},  {"gen1", 4, 2},  {"datv", 4, 3},  {"accs", 4, 4},  {"acc2", 4, 4},
    {"ablt", 4, 5},  {"loct", 4, 6},  {"loc1", 4, 6},  {"voct", 4, 7},  {"gen2", 4, 8},  {"loc2", 4, 9},
    {"anim", 5, 1},  {"inan", 5, 2},  {"INFN", 6, 1},  {"indc", 6, 2},  {"impr", 6, 3},  {"pssv", 7, 1},
    {"actv", 7, 2},  {"ADJF", 8, 1},  {"PRTF", 8, 1},  {"ADJS", 8, 2},  {"PRTS", 8, 2},  {"GRND", 8, 3},
    {"1per", 9, 1},  {"2per", 9, 2},  {"3per", 9, 3},  {"past", 10, 1}, {"pres", 10, 2}, {"futr", 10, 3},
    {"perf", 11, 1}, {"impf", 11, 2}, {"tran", 12, 1}, {"intr", 12, 2}, {"Supr", 13, 1}, {"Cmp2", 13, 2},
    {"COMP", 13, 2}, {"Name", 14, 1}, {"Surn", 14, 2}, {"Patr", 14, 3}, {"Geox", 14, 4}, {"Orgn", 14, 5},
    {"Abbr", 14, 6}, {"Prnt", 14, 7},
};

// Names of positions and values (UTF-8 here, code page 1251 in the files).
struct NamedValue {
  int code;
  const char* name;
};

struct Characteristic {
  const char* name;
  int position;
  std::vector<NamedValue> values;
};

// Built once, on the first call. Value names use underscores instead of blanks, which keeps the
// descriptions free of blanks. Position 0 holds the roles; these reach types.par but no value
// array.
const std::vector<Characteristic>& Characteristics() {
  static const std::vector<Characteristic> table = {
      {"часть_речи",
       1,
       {{1, "существительное"},
        {2, "прилагательное"},
        {3, "местоимение"},
        {4, "числительное"},
        {5, "глагол"},
        {6, "причастие"},
        {7, "деепричастие"},
        {8, "местоименное_прилагательное"},
        {9, "предикатив"},
        {10, "наречие"},
        {11, "порядковое_числительное"},
        {12, "краткое_прилагательное"},
        {13, "компаратив"},
        {14, "вопросительное_наречие"},
        {15, "указательное_наречие"},
        {17, "частица"},
        {18, "междометие"},
        {19, "предлог"},
        {22, "союз"}}},
      {"род", 2, {{1, "мужской"}, {2, "женский"}, {3, "средний"}, {4, "общий"}}},
      {"число", 3, {{1, "единственное"}, {2, "множественное"}}},
      {"падеж",
       4,
       {{1, "именительный"},
        {2, "родительный"},
        {3, "дательный"},
        {4, "винительный"},
        {5, "творительный"},
        {6, "предложный"},
        {7, "звательный"},
        {8, "второй_родительный"},
        {9, "второй_предложный"}}},
      {"одушевленность", 5, {{1, "одушевленное"}, {2, "неодушевленное"}}},
      {"наклонение", 6, {{1, "инфинитив"}, {2, "изъявительное"}, {3, "повелительное"}}},
      {"залог", 7, {{1, "страдательный"}, {2, "действительный"}}},
      {"форма", 8, {{1, "полная"}, {2, "краткая"}, {3, "деепричастная"}}},
      {"лицо", 9, {{1, "первое"}, {2, "второе"}, {3, "третье"}}},
      {"время", 10, {{1, "прошедшее"}, {2, "настоящее"}, {3, "будущее"}}},
      {"вид", 11, {{1, "совершенный"}, {2, "несовершенный"}}},
      {"переходность", 12, {{1, "переходный"}, {2, "непереходный"}}},
      {"степень", 13, {{1, "превосходная"}, {2, "сравнительная"}}},
      {"разряд",
       14,
       {{1, "имя"},
        {2, "фамилия"},
        {3, "отчество"},
        {4, "топоним"},
        {5, "организация"},
        {6, "аббревиатура"},
        {7, "вводное"},
        {kGuessCategory, "догадка"}}},
      {"роль",
       0,
       {{1, "подлежащее"},
        {2, "дополнение"},
        {3, "сказуемое"},
        {4, "действительное_причастие"},
        {5, "страдательное_причастие"},
        {6, "инфинитив"},
        {7, "обстоятельство"},
        {8, "знак"},
        {9, "предлог"},
        {10, "союз"},
        {11, "частица"}}},
  };
  return table;
}

// The "?" comes back for a code without a name, such as 16 at position 1.
const char* ValueName(int position, int code) {
  for (const Characteristic& c : Characteristics())
    if (c.position == position)
      for (const NamedValue& v : c.values)
        if (v.code == code) return v.name;
  return "?";
}

// Casting makes the order independent of whether plain char is signed. Cyrillic bytes count as
// negative, so а (0xE0, -32) sorts before the underscore (95), the reverse of an unsigned
// comparison.
bool SignedLess(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return static_cast<signed char>(x) < static_cast<signed char>(y);
  });
}

}  // namespace

// The pieces are views into text, so the characters behind it must outlive the Tag.
Tag::Tag(std::string_view text) {
  size_t pos = 0;
  while (pos <= text.size()) {
    size_t end = text.find_first_of(", ", pos);
    if (end == std::string_view::npos) end = text.size();
    // Skips the empty pieces that adjacent separators or an empty text produce.
    if (end > pos) m_Grammemes.push_back(text.substr(pos, end - pos));
    pos = end + 1;
  }
}

bool Tag::Has(std::string_view grammeme) const {
  return std::find(m_Grammemes.begin(), m_Grammemes.end(), grammeme) != m_Grammemes.end();
}

GramValues TagValues(const Tag& tag) {
  GramValues values{};
  for (const PosRow& row : kPartsOfSpeech) {
    if (tag.Has(row.grammeme) && (row.with == nullptr || tag.Has(row.with))) {
      values[0] = static_cast<int16_t>(row.value);
      break;
    }
  }
  // A position still at 0 is free, which is how an earlier row wins. Position 1 is out of reach,
  // as the rows start at position 2.
  for (const ValueRow& row : kValues)
    if (values[row.position - 1] == 0 && tag.Has(row.grammeme))
      values[row.position - 1] = static_cast<int16_t>(row.value);
  return values;
}

std::vector<GramValues> ReadingValues(const GramValues& values) {
  // kGender is an array index, so 1 here means position 2.
  constexpr int kGender = 1, kCommon = 4, kMasculine = 1, kFeminine = 2;
  if (values[kGender] != kCommon) return {values};
  GramValues masculine = values, feminine = values;
  masculine[kGender] = kMasculine;
  feminine[kGender] = kFeminine;
  return {masculine, feminine};
}

// Position 1 takes two digits because its values reach 22; the others take one each.
// "NOUN,anim,masc sing,gent" has the values 1, 1, 1, 2, 1 and then zeros, which gives
// 011121000000000.
std::string GramCode(const GramValues& values) {
  std::string code(kCodeLength, '0');
  code[0] = static_cast<char>('0' + values[0] / 10 % 10);
  code[1] = static_cast<char>('0' + values[0] % 10);
  // Position p lands at digit index p, since the extra digit of position 1 shifts the rest by one.
  // A value above 9 would lose its tens.
  for (int p = 2; p <= 14; ++p) code[p] = static_cast<char>('0' + values[p - 1] % 10);
  return code;
}

std::string DescribeValues(const GramValues& values) {
  std::string text;
  for (int p = 1; p <= 14; ++p) {
    if (values[p - 1] == 0) continue;
    if (!text.empty()) text += ',';
    text += Utf8ToCodePage(ValueName(p, values[p - 1]));
  }
  return text.empty() ? "-" : text;
}

std::vector<ParRecord> ParRecords() {
  std::vector<ParRecord> records;
  for (const Characteristic& c : Characteristics())
    for (const NamedValue& v : c.values)
      records.push_back({Utf8ToCodePage(c.name), c.position, Utf8ToCodePage(v.name), v.code});
  // Sorting follows the conversion because the order is defined on code page bytes. The name is
  // compared first, as a value name can recur under another characteristic: предлог is both a part
  // of speech and a role.
  std::sort(records.begin(), records.end(), [](const ParRecord& a, const ParRecord& b) {
    if (a.name != b.name) return SignedLess(a.name, b.name);
    return SignedLess(a.value_name, b.value_name);
  });
  return records;
}

std::string Utf8ToCodePage(std::string_view utf8) {
  return Utf8ToCp1251(utf8, Cp1251Substitute{.byte = '?', .russian_letters_only = true});
}

// Each letter is a single byte in this code page, so the text keeps its length and can be changed
// in place.
void ReplaceYo(std::string& text) {
  for (char& c : text) {
    if (c == '\xB8') c = '\xE5';
    else if (c == '\xA8') c = '\xC5';
  }
}

}  // namespace vesk::dataset
