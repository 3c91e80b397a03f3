// Endings models (end.mdl): one model per line, each a list of endings with
// the type name of the form and a form number (0 for the normal form).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vesk {

struct EndingEntry {
  int m_Form = 0;          // form number; 0 marks the normal-form entry
  std::string m_Ending;    // the ending, possibly empty
  std::string m_TypeName;  // type name of the form
};

class EndingsModel {
 public:
  int m_Count = 0;                     // number of entries
  std::vector<EndingEntry> m_Entries;  // in file order

  // Worked out once per model: the normal-form ending (that of the last
  // form-0 entry) and, per distinct ending, the index of its first entry.
  // Call again after changing m_Entries.
  void Prepare();
  // The same with the first entries of the distinct endings known (in the
  // order of the endings, as DistinctEndings gives them; a data image holds
  // them). False, and the model prepared as Prepare does it, when one of
  // them is no entry.
  bool Prepare(std::vector<int> firsts);
  // The first entry of each distinct ending, in the order of the endings.
  const std::vector<int>& DistinctEndings() const { return m_Firsts; }
  const std::string& NormalEnding() const { return m_Normal; }

 private:
  std::string m_Normal;
  std::vector<int> m_Firsts;  // first entry of each distinct ending, by ending

  void PrepareEndings();  // m_Count, m_Normal
};

// One line of end.mdl into one model: entries of three fields, each field
// followed by one space. A field with no space after it runs to the end of
// the line (so a last form number without its blank still counts).
EndingsModel ParseModel(std::string_view line);

// What is wrong with a line of end.mdl ("" when nothing): every entry has a
// type name and a form number of digits, and the line ends with a whole
// entry.
std::string ModelLineDamage(std::string_view line);

}  // namespace vesk
