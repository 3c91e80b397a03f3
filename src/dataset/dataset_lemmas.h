// Which form of a paradigm of the source dictionary is the lemma of each of
// its forms. The source joins lexemes into one paradigm (a cardinal numeral
// with its ordinal, a verb with its participles), and its first form is
// not always the lemma a linguist expects:
// - an ordinal numeral's lemma is its own masculine nominative singular
//   (второй, not два): the nearest such form at or before it in the
//   paradigm, else the first one after it;
// - a verb's, a participle's and a gerund's lemma is the paradigm's first
//   infinitive (содержать, not содержимый);
// - every other form, and a form whose rule finds no form, keeps the first
//   form of the paradigm.
// A lemma is always a form with the same prefix (of the superlatives with
// наи-, the comparatives with по-); where the rule's form has another
// prefix, the first form with the form's own prefix is its lemma.
#pragma once

#include <cstdint>
#include <vector>

#include "dataset/dataset_source.h"

namespace vesk::dataset {

// What the lemma rules see in one tag.
enum class LemmaKind : uint8_t {
  kOther,
  kVerbal,      // VERB, PRTF, PRTS, GRND
  kInfinitive,  // INFN
  kOrdinal,     // ADJF with Anum
  kOrdinalHead  // ADJF with Anum, masculine nominative singular
};

// The kind of each tag of the source.
std::vector<LemmaKind> LemmaKinds(const SourceDictionary& source);

// For each form of the paradigm, the index of the form that is its lemma.
std::vector<int> LemmaForms(const std::vector<uint16_t>& paradigm, const std::vector<LemmaKind>& kinds);

}  // namespace vesk::dataset
