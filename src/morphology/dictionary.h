// The dictionary of stems (main.dic): one entry per line, "stem model type".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "graphematics/word.h"
#include "morphology/data_file.h"

namespace vesk {

// The entry of one line: a space is appended, then the stem is the text
// before the first space, the model number the text up to the second (read
// as a whole number), the type name the text up to the third.
CDicWord ParseDicLine(std::string_view line);

// Byte-wise order of stems, bytes compared as unsigned.
bool StemLess(const std::string& a, const std::string& b);

// The first eight bytes of a text as one number that orders as StemLess
// orders the texts (a shorter text padded with zero bytes): most
// comparisons of a sort are then decided without looking at the texts.
uint64_t LeadingKey(std::string_view text);

// Sorts texts as StemLess orders them (stably); order gets the indices.
std::vector<int> SortedOrder(const std::vector<std::string_view>& texts);

// What is wrong with a line of main.dic ("" when nothing): a model number
// of digits and a type name after the stem.
std::string DicLineDamage(std::string_view line);

// Reads main.dic into dic (replacing its contents). Stems that are not in
// ascending order are sorted by stem alone, stably, so that equal stems keep
// their file order. Returns false when the file cannot be opened (dic empty).
// What is wrong with the file is noted in `notes` when given.
bool LoadDictionary(const std::string& path, std::vector<CDicWord>& dic, DataNotes* notes = nullptr);
// The same over the bytes of the file at path (read already).
void ParseDictionary(std::string_view bytes, const std::string& path, std::vector<CDicWord>& dic, DataNotes* notes);

}  // namespace vesk
