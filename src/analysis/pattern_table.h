// The names a pattern can use, as the data set's types.par gives them: each
// grammatical characteristic with its position in a reading and its values
// with their codes, and the role numbers (the records at position 0). The
// command line prints it (vesk patterns); the editor can show the same
// table. Texts are code page 1251, as types.par holds them.
//
//   CVeskax veskax(std::string_view(), data_dir);
//   PatternTable table = BuildPatternTable(veskax.m_ParTypes);
//   table.characteristics[0].name;   // "часть_речи", position 1
#pragma once

#include <string>
#include <vector>

#include "analysis/veskax.h"

namespace vesk {

struct PatternValue {
  int code = 0;
  std::string name;
  // The Universal Dependencies names it stands for in the results
  // (analysis/ud_map.h), ASCII; empty for none and for roles.
  std::string ud;
};

struct PatternCharacteristic {
  std::string name;
  int position = 0;                  // 1..14; 0 for the roles
  std::vector<PatternValue> values;  // by code (then name)
};

struct PatternTable {
  // By position, then in the order types.par names them first.
  std::vector<PatternCharacteristic> characteristics;
  // The role pseudo-characteristics (position 0): the role numbers that
  // check() and find() take, by their names.
  std::vector<PatternCharacteristic> roles;
};

PatternTable BuildPatternTable(const std::vector<ParType>& records);

}  // namespace vesk
