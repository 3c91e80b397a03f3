// The source dictionary of the data set, read from its folder: the word
// graph, the paradigms, the suffixes, the tags and the paradigm prefixes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "dataset/dataset_dawg.h"

namespace vesk::dataset {

struct SourceDictionary {
  WordsDawg words;
  // Each paradigm: n suffix numbers, n tag numbers, n prefix numbers.
  std::vector<std::vector<uint16_t>> paradigms;
  std::vector<std::string> suffixes;  // code page 1251
  std::vector<std::string> tags;      // grammemes, as in the file
  std::vector<std::string> prefixes;  // code page 1251
};

// The files the source folder must hold.
const std::vector<std::string>& SourceFileNames();

// Reads the source folder. On failure returns false with one problem per
// line in problems ("missing: NAME" for a file that is not there, otherwise
// what is wrong with a file); *unusable (when given) is set when a file is
// there but cannot be read at all (a directory, a FIFO, a device).
bool LoadSource(const std::string& dir, SourceDictionary& source, std::vector<std::string>& problems,
                bool* unusable = nullptr);

}  // namespace vesk::dataset
