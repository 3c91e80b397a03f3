// The word list files (lists/*.ves) and the builtins over them:
// "loadlist" and "findinlist". The three lists of the data directory are
// code page 1251 (their format); a list that loadlist loads may also be
// UTF-8 (detected, as scripts are).
//
// A list file: two whole numbers (m_Number, m_Columns; the rest of the line
// holding the second is skipped), one separator line (its first character
// is the column separator of a two-column list), then one entry per line up
// to the end of the file. A final line break is followed by one more, empty
// entry. A line's CR before its LF is dropped, as a text-mode read does.
#include <algorithm>
#include <filesystem>

#include "analysis/builtin_args.h"
#include "analysis/data_read.h"
#include "analysis/veskax.h"
#include "base/code_page.h"
#include "base/memory_budget.h"
#include "morphology/data_file.h"
#include "morphology/morfology.h"

namespace vesk {

namespace {

// The line starting at pos (without its line end); pos moves past the LF.
// Returns false when pos is already at the end of the text.
bool NextLine(std::string_view text, size_t& pos, bool& ended_by_lf, std::string_view& line) {
  if (pos > text.size()) return false;
  const size_t lf = text.find('\n', pos);
  const size_t end = lf == std::string_view::npos ? text.size() : lf;
  line = text.substr(pos, end - pos);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  ended_by_lf = lf != std::string_view::npos;
  pos = end + 1;
  return true;
}

void AddEntry(WordList& list, std::string_view line) {
  if (list.m_Columns <= 1) {
    list.m_Left.emplace_back(line);
    return;
  }
  const size_t cut = line.find(list.m_Separator);
  if (cut == std::string_view::npos) {
    list.m_Left.emplace_back(line);
    list.m_Right.emplace_back(line);
  } else {
    list.m_Left.emplace_back(line.substr(0, cut));
    list.m_Right.emplace_back(line.substr(cut + 1));
  }
}

// The line (from 1) of a position of a text.
int LineAt(std::string_view text, size_t pos) {
  return 1 +
         static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(std::min(pos, text.size())), '\n'));
}

// A list file; a file that does not start with its two numbers is noted as
// damaged (when `damaged` is given) and gives an empty list.
WordList ParseList(std::string_view text, DamagedLines* damaged = nullptr) {
  WordList list;
  size_t pos = 0;
  if (!data_read::Int(text, pos, list.m_Number) || !data_read::Int(text, pos, list.m_Columns)) {
    if (damaged && text.find_first_not_of(" \t\r\n") != std::string_view::npos)
      damaged->Add(LineAt(text, pos), "the list does not start with two whole numbers (its size and columns)");
    return list;
  }
  std::string_view line;
  bool lf = false;
  if (!NextLine(text, pos, lf, line) || !lf) return list;  // rest of the numbers' line
  if (!NextLine(text, pos, lf, line)) return list;         // the separator line
  if (list.m_Columns > 1) list.m_Separator = line.empty() ? 0 : line[0];
  if (!lf) return list;
  // Every following line is an entry; an end after a final LF gives one
  // more, empty entry.
  while (NextLine(text, pos, lf, line)) {
    AddEntry(list, line);
    if (!lf) break;
  }
  return list;
}

}  // namespace

bool CVeskax::LoadList(const std::string& path) {
  std::optional<std::string> bytes = ReadDataFile(path, &m_Notes);
  DamagedLines damaged(&m_Notes, path);
  m_Lists.push_back(ParseList(bytes.value_or(std::string()), &damaged));
  return true;
}

const std::unordered_set<std::string>& CVeskax::ListIndex(size_t list) {
  if (m_ListIndex.size() < m_Lists.size()) m_ListIndex.resize(m_Lists.size());
  std::unordered_set<std::string>& index = m_ListIndex[list];
  if (index.empty() && !m_Lists[list].m_Left.empty())
    index.insert(m_Lists[list].m_Left.begin(), m_Lists[list].m_Left.end());
  return index;
}

namespace {

// The file `name` of a folder, read, when its real path (symbolic links
// resolved) lies inside the folder's real path; nullopt otherwise.
std::optional<std::string> ReadInside(const std::string& folder, std::string_view name) {
  namespace fs = std::filesystem;
  if (folder.empty()) return std::nullopt;
  std::error_code error;
  const fs::path root = fs::canonical(folder, error);
  if (error) return std::nullopt;
  const fs::path file = fs::canonical(root / fs::path(std::string(name)), error);
  if (error) return std::nullopt;
  const auto [in_root, in_file] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
  if (in_root != root.end() || in_file == file.end()) return std::nullopt;
  return ReadDataFile(file.string());
}

}  // namespace

// loadlist(name): loads the list file `name` of the data directory's lists
// folder, or else of the user's lists folder (m_UserListsDir), as one more
// word list; UTF-8 or code page 1251, detected. Result: the new list's
// number. Fails for a name that is not a string, is empty, holds a path
// separator or "..", and when neither folder holds a readable file of that
// name whose real path (symbolic links resolved) lies inside the folder.
int CVeskax::BuiltinLoadlist(const Args& a) {
  if (a.size() != 1 || !args::IsString(a[0]))
    return FailCount("loadlist", a.size(), "one file name, as a text in single quotes");
  const std::string_view name = args::Inside(a[0]);
  if (name.empty() || name.find_first_of("/\\:") != std::string_view::npos ||
      name.find("..") != std::string_view::npos || name.find('\0') != std::string_view::npos)
    return Fail("a list is named by its file name in the data directory's lists folder, without a path");
  std::optional<std::string> bytes = ReadInside(m_DataDir + "lists", name);
  if (!bytes) bytes = ReadInside(m_UserListsDir, name);
  if (!bytes) {
    std::string where = m_DataDir + "lists/" + std::string(name);
    if (!m_UserListsDir.empty()) where += " or " + m_UserListsDir + "/" + std::string(name);
    return Fail("cannot read the list file " + where + " (or it lies outside its folder)");
  }
  // Its entries: the text again and a string record per line.
  memory_budget::Grow(bytes->size() + static_cast<uint64_t>(std::count(bytes->begin(), bytes->end(), '\n')) * 64);
  m_Lists.push_back(ParseList(DecodeTextFile(*bytes).cp1251));
  SetNumberResult(m_Lists.size() - 1);
  return 1;
}

// findinlist(n) / findinlist(n, w): "#2" when the text of word w (default the
// current word), lower-cased, or one of its admitted lemmas is an entry of
// the left column of list n; "#0" otherwise. Fails for a list or a word
// that does not exist.
int CVeskax::BuiltinFindinlist(const Args& a) {
  if (!args::CountIn(a, 1, 2)) return FailCount("findinlist", a.size(), "a list number and a word position");
  const std::optional<int> n = NumberArg(a[0]);
  if (!n) return FailNumber(a[0], "the list number");
  if (*n < 0 || static_cast<size_t>(*n) >= m_Lists.size())
    return Fail("no list has the number " + a[0] + " (lists 0 to " + std::to_string(m_Lists.size() - 1) + ")");
  int w;
  if (!ReadWordPosition(a.size() == 2 ? &a[1] : nullptr, w)) return 0;
  const std::unordered_set<std::string>& index = ListIndex(static_cast<size_t>(*n));
  const CVeskaxWord& word = m_SentenceWords[w];
  std::string lower = word.Form();
  LowerCaseForm(lower);
  bool found = index.count(lower) > 0;
  for (int i = word.m_Index; !found && i < word.m_Index + word.m_VariantCount; ++i)
    found = m_Analyses[i].m_Active && index.count(std::string(m_Analyses[i].Lemma())) > 0;
  SetThreeResult(found ? 2 : 0);
  return 1;
}

}  // namespace vesk
