// The grammatical type table (types.chn): short type names with code strings
// of digits, and GetGram, which turns an ending type and a dictionary type
// into the fourteen characteristic values of a reading.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include <unordered_map>
#include <vector>

#include "morphology/data_file.h"
#include "morphology/text_hash.h"

namespace vesk {

// Fourteen characteristic values: positions 1..14 at indices 0..13.
using GramValues = std::array<int16_t, 14>;

// The characters of a code that GetGram reads.
inline constexpr int kCodeLength = 15;

struct TypeEntry {
  std::string m_Name;  // text before the first space of the line
  std::string m_Code;  // text after the first 'x' (the whole line without one)
};

class CTypeTable {
 public:
  // Reads every line of the file into an entry, in file order, if the table
  // is empty; a loaded table is not read again. Returns false when the table
  // is empty and the file cannot be opened (the table stays empty). A file
  // that is not there, cannot be used, is empty or has damaged lines (no 'x'
  // and 15-digit code) is noted in `notes` when given.
  bool LoadTypes(const std::string& path, DataNotes* notes = nullptr);

  // Empties the table, so that the next LoadTypes reads its file.
  void UnloadTypes() {
    m_Entries.clear();
    m_ByName.clear();
    m_Hash = 0;
  }
  // The content hash of the file the table was read from (that of no bytes
  // when it could not be read): what the characteristics a data image holds
  // were worked out with.
  uint64_t ContentHashOf() const;

  // The entry of one line of types.chn.
  static TypeEntry ParseTypeLine(std::string_view line);

  // The fourteen values of a reading whose ending has type end_type and whose
  // dictionary entry has type dic_type (all 0 when no entry is named
  // end_type). See the walk in type_table.cpp: it visits only the lines
  // of the names asked for, found by name.
  GramValues GetGram(std::string_view end_type, std::string_view dic_type) const;
  // The same with a third type that overlays as the dictionary type does
  // (the mark of a guessed reading).
  GramValues GetGram(std::string_view end_type, std::string_view dic_type, std::string_view mark_type) const;

  int Count() const { return static_cast<int>(m_Entries.size()); }
  const std::vector<TypeEntry>& Entries() const { return m_Entries; }

 private:
  std::vector<TypeEntry> m_Entries;
  uint64_t m_Hash = 0;  // ContentHash of the bytes read; 0 before they are read
  // Per name, the numbers of its lines in file order.
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return static_cast<size_t>(HashText(0, name)); }
  };
  std::unordered_map<std::string, std::vector<int>, NameHash, std::equal_to<>> m_ByName;

  const std::vector<int>& LinesOf(std::string_view name) const;
  // GetGram with or without a mark type.
  GramValues Walk(std::string_view end_type, std::string_view dic_type, const std::string_view* mark) const;
};

// The table of the whole process, loaded by the first CMorfology.
CTypeTable& ProcessTypeTable();

// Fourteen values from a code of 15 characters (zero bytes where the code is
// shorter): position 1 from characters 0 and 1 as a two-digit number, position
// p from character p. A character that is not a digit reads as 0.
GramValues ParseGramCode(const char (&code)[kCodeLength]);

}  // namespace vesk
