// The fourteen characteristic positions of the data set: how a tag of the
// source dictionary (grammemes such as "NOUN,anim,masc sing,gent") maps to
// values, and the names of positions and values written to types.par.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "morphology/type_table.h"

namespace vesk::dataset {

// The grammemes of a tag (separated by commas and blanks).
class Tag {
 public:
  explicit Tag(std::string_view text);
  bool Has(std::string_view grammeme) const;

 private:
  std::vector<std::string_view> m_Grammemes;
};

// The value of position 14 (разряд) that marks a guessed reading (догадка);
// the type of guessed readings (kGuessTypeName) gives it.
inline constexpr int16_t kGuessCategory = 8;

// The fourteen values of a tag.
GramValues TagValues(const Tag& tag);

// The value sets of the readings of a form whose tag gives values: the
// values themselves, or for common gender (род 4) two sets, masculine (1)
// then feminine (2), so that the form agrees with words of either gender.
std::vector<GramValues> ReadingValues(const GramValues& values);

// The 15-digit code of types.chn for fourteen values.
std::string GramCode(const GramValues& values);

// A readable description of the values in code page 1251 (value names joined
// by commas, "-" when all are 0); never holds a blank or a Latin 'x'.
std::string DescribeValues(const GramValues& values);

// One record of types.par, texts in code page 1251.
struct ParRecord {
  std::string name;
  int position;
  std::string value_name;
  int code;
};

// Every record of types.par (the characteristics, and the roles at position
// 0), sorted as the lookup needs: by name, then by value name, bytes
// compared as signed numbers.
std::vector<ParRecord> ParRecords();

// UTF-8 to code page 1251 for the Cyrillic texts of the source; characters
// the code page lacks become '?'.
std::string Utf8ToCodePage(std::string_view utf8);

// ё and Ё (code page 1251) replaced by е and Е.
void ReplaceYo(std::string& text);

}  // namespace vesk::dataset
