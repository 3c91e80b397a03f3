// Universal Dependencies names of the readings of the shipped data set: the
// part of speech (UPOS) and the features (FEATS) a characteristic value
// stands for, looked up by its position in a reading and its code. The
// table is the documented mapping of the results in CoNLL-U and JSON (vesk
// patterns prints it beside every value). Values it does not list (a
// verb's transitivity, the разряд of names, the common gender) have no
// Universal Dependencies name here and are left out.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "graphematics/word.h"

namespace vesk::ud {

// What the value `code` at `position` (1..14) stands for: "UPOS=NOUN",
// "Case=Gen", "Mood=Ind|VerbForm=Fin"; empty when nothing.
std::string_view MappingOf(int position, int code);

struct Reading {
  std::string upos = "X";                    // X when the part of speech maps to nothing
  std::map<std::string, std::string> feats;  // by name (the order CoNLL-U wants)
};

// The UPOS and features of a reading.
Reading Of(const CMorfologyWord& reading);

// FEATS as CoNLL-U writes them: "Case=Gen|Number=Sing", or "_" for none.
std::string FeatsText(const std::map<std::string, std::string>& feats);

}  // namespace vesk::ud
