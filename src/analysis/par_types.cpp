// types.par, the parameter type table: records of four white-space-separated
// fields (characteristic name, position, value name, value code), read to the
// end of the file or to the first record that cannot be read. Names are kept
// whole.
//
// FindParType walks the table in file order and leaves it early on the
// assumption that it is sorted: characteristics by name, values by name
// within one, bytes compared as signed 8-bit numbers.
#include <algorithm>

#include "analysis/data_read.h"
#include "analysis/veskax.h"

namespace vesk {

// A record that cannot be read ends the table. Past the end of the file
// that is its normal end; anywhere else the table is cut short, which would
// leave the characteristics after it unknown to every pattern: an error
// naming the line, not a warning.
void CVeskax::LoadParTypes(const std::string& path) {
  const std::optional<std::string> bytes = ReadDataFile(path, &m_Notes);
  if (!bytes) return;
  const std::string_view text = *bytes;
  size_t pos = 0;
  for (;;) {
    ParType record;
    const size_t start = pos;
    if (!data_read::Word(text, pos, record.m_Name) || !data_read::Int(text, pos, record.m_Position) ||
        !data_read::Word(text, pos, record.m_ValueName) || !data_read::Int(text, pos, record.m_Code)) {
      const size_t rest = text.find_first_not_of(" \t\r\n\v\f", start);
      if (rest == std::string_view::npos) return;
      const int line = 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(rest), '\n'));
      m_Notes.errors.push_back({path, line, "the record is not 'name position value code'; the table stops here"});
      return;
    }
    m_ParTypes.push_back(std::move(record));
  }
}

// Looks up a characteristic name (by_value false: compares m_Name from
// `start`) or a value name of the characteristic at `position` (by_value
// true: compares m_ValueName from the characteristic's first record). The
// first record whose name begins with the key wins; the walk matches the
// key one byte at a time and skips a byte that matches nothing. Returns the
// record's index or -1.
int CVeskax::FindParType(std::string_view key, int start, bool by_value, int position) const {
  const int n = static_cast<int>(key.size());
  const int count = static_cast<int>(m_ParTypes.size());
  if (n == 0 || start < 0) return -1;
  int result = -1;
  int i = 0;
  int j = start;
  for (;;) {
    while (j < count) {
      const ParType& record = m_ParTypes[j];
      if (by_value && record.m_Position != position) return -1;
      const std::string& s = by_value ? record.m_ValueName : record.m_Name;
      if (n > static_cast<int>(s.size())) {
        ++j;
        continue;
      }
      if (i == n) return result;
      const auto key_byte = static_cast<signed char>(key[i]);
      const auto name_byte = static_cast<signed char>(s[i]);
      if (key_byte == name_byte) {
        result = j;
        ++i;
      } else if (key_byte < name_byte) {
        return -1;
      } else {
        ++j;
      }
    }
    ++i;
    if (i >= n) return result;
    j = start;
  }
}

}  // namespace vesk
