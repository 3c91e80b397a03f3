#include "workbench/user_dic_edit.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "base/code_page.h"
#include "morphology/data_file.h"
#include "morphology/endings_model.h"
#include "morphology/morfology.h"
#include "morphology/user_dictionary.h"

namespace vesk::workbench {

namespace {

// The kinds of letters after which Russian writes endings alike (code page
// 1251, lower case), with their names (UTF-8); a character of none is only
// itself. A consonant of one kind stands for one of another where no ending
// begins with a letter that the spelling writes otherwise after either
// (traded: стол, столы, but флаг, флаги; рулю, but учу); a vowel, ь, ъ or й
// only for its own kind.
struct LetterKind {
  const char* letters;
  const char* name;
  bool consonant;
  std::string_view traded;  // first letters of endings written otherwise after it
};

constexpr std::string_view kTradedAfterVelars = "\xFB\xFD\xFE\xFF";  // ы э ю я
constexpr LetterKind kLetterKinds[] = {
    {"\xE0\xE5\xE8\xEE\xF3\xFB\xFD\xFE\xFF", "a vowel", false, ""},  // а е и о у ы э ю я
    {"\xFC", "ь", false, ""},
    {"\xFA", "ъ", false, ""},
    {"\xE9", "й", false, ""},
    {"\xE3\xEA\xF5", "г, к or х", true, kTradedAfterVelars},
    {"\xE6\xF7\xF8\xF9", "ж, ч, ш or щ", true, kTradedAfterVelars},
    {"\xF6", "ц", true, "\xFE\xFF"},                                                // ю я
    {"\xE1\xE2\xE4\xE7\xEB\xEC\xED\xEF\xF0\xF1\xF2\xF4", "a consonant", true, ""},  // б в д з л м н п р с т ф
};
constexpr int kNoKind = -1;

// The kind of a letter: its index in kLetterKinds, or kNoKind.
int KindOf(char c) {
  for (size_t k = 0; k < std::size(kLetterKinds); ++k)
    if (c != '\0' && std::strchr(kLetterKinds[k].letters, c) != nullptr) return static_cast<int>(k);
  return kNoKind;
}

// Whether a stem ending in mine takes the endings of the model as one
// ending in theirs does.
bool TakesTheSameEndings(char mine, char theirs, const EndingsModel& model) {
  const int a = KindOf(mine), b = KindOf(theirs);
  if (a == b) return a != kNoKind || mine == theirs;
  if (a == kNoKind || b == kNoKind || !kLetterKinds[a].consonant || !kLetterKinds[b].consonant) return false;
  const std::string traded = std::string(kLetterKinds[a].traded) + std::string(kLetterKinds[b].traded);
  for (const EndingEntry& entry : model.m_Entries)
    if (!entry.m_Ending.empty() && traded.find(entry.m_Ending[0]) != std::string::npos) return false;
  return true;
}

std::string KindName(char c) {
  const int kind = KindOf(c);
  return kind == kNoKind ? Cp1251ToUtf8(std::string(1, c)) : kLetterKinds[kind].name;
}

std::string Quoted(std::string_view cp1251) { return "'" + Cp1251ToUtf8(cp1251) + "'"; }

// Two forms of an entry other than its normal form, to show what goes
// wrong: first those whose ending begins with a letter the spelling rules
// trade after some kinds (ы, э, ю, я).
std::string SampleForms(CMorfology& morfology, const CDicWord& entry, std::string_view word) {
  std::vector<std::string> traded, others;
  std::set<std::string> seen{std::string(word)};
  for (const CMorfologyWord& form : morfology.FormsOf(entry)) {
    std::string text(form.Form());
    if (!seen.insert(text).second) continue;
    const bool trades = text.size() > entry.m_Stem.size() &&
                        kTradedAfterVelars.find(text[entry.m_Stem.size()]) != std::string_view::npos;
    (trades ? traded : others).push_back(std::move(text));
  }
  traded.insert(traded.end(), others.begin(), others.end());
  std::string list;
  for (size_t i = 0; i < traded.size() && i < 2; ++i) list += (i ? ", " : "") + traded[i];
  return Cp1251ToUtf8(list);
}

}  // namespace

std::optional<std::string> ModelMisfit(CMorfology& morfology, std::string_view word, std::string_view known,
                                       const std::vector<CDicWord>& entries) {
  for (const CDicWord& entry : entries) {
    const size_t ending = word.size() - entry.m_Stem.size();
    if (ending >= known.size() || entry.m_Stem.empty()) continue;  // a known stem that is empty
    const char mine = entry.m_Stem.back(), theirs = known[known.size() - ending - 1];
    if (TakesTheSameEndings(mine, theirs, morfology.ModelOf(entry.m_Model))) continue;
    const std::string where = ending == 0
                                  ? "the last letter is "
                                  : "the letter before -" + Cp1251ToUtf8(word.substr(entry.m_Stem.size())) + " is ";
    return Quoted(word) + " does not end as " + Quoted(known) + " does: " + where + KindName(mine) + " in " +
           Quoted(word) + " and " + KindName(theirs) + " in " + Quoted(known) + " (it would inflect as " +
           SampleForms(morfology, entry, word) + ")";
  }
  return std::nullopt;
}

bool AppendUserLine(const std::string& path, const std::string& cp1251_line, std::string& reason) {
  const std::string existing = ReadDataFile(path).value_or(std::string());
  const bool high = std::any_of(existing.begin(), existing.end(), [](char c) { return (c & 0x80) != 0; });
  const bool in_cp1251 = high && !IsUtf8Text(existing);
  std::string text = existing.empty() || existing.back() == '\n' ? "" : "\n";
  text += (in_cp1251 ? cp1251_line : Cp1251ToUtf8(cp1251_line)) + '\n';
  std::ofstream out(path, std::ios::binary | std::ios::app);
  if (out) out.write(text.data(), static_cast<std::streamsize>(text.size()));
  if (out) out.close();
  if (!out) reason = std::strerror(errno);
  return static_cast<bool>(out);
}

WordRemoval RemoveWordLines(std::string_view bytes, std::string_view word) {
  const DecodedFile decoded = DecodeTextFile(bytes);
  std::vector<std::string_view> lines;  // as decoded, line ends removed
  ForEachLine(decoded.cp1251, [&lines](std::string_view line) { lines.push_back(line); });
  WordRemoval removal;
  size_t pos = 0;
  for (size_t i = 0; i < lines.size() && pos < bytes.size(); ++i) {
    size_t end = bytes.find('\n', pos);
    end = end == std::string_view::npos ? bytes.size() : end + 1;
    UserLine line;
    std::string reason;
    const bool read = ParseUserLine(lines[i], line, reason) && line.kind != UserLine::Kind::kNone;
    if (read && line.word == word) {
      removal.removed.push_back(Cp1251ToUtf8(lines[i]));
    } else {
      if (read && line.kind == UserLine::Kind::kLike && line.known == word)
        removal.dependents.push_back(std::to_string(i + 1 - removal.removed.size()) + ": " + Cp1251ToUtf8(lines[i]));
      removal.text.append(bytes.substr(pos, end - pos));
    }
    pos = end;
  }
  if (pos < bytes.size()) removal.text.append(bytes.substr(pos));
  return removal;
}

RemoveResult RemoveUserWord(const std::string& path, std::string_view word) {
  RemoveResult result;
  std::error_code error;
  if (!std::filesystem::exists(path, error)) {
    result.status = RemoveResult::Status::kNoFile;
    return result;
  }
  DataNotes notes;
  std::optional<std::string> bytes = std::filesystem::is_regular_file(path, error) ? ReadDataFile(path, &notes)
                                                                                   : std::nullopt;
  if (!bytes) {
    result.status = RemoveResult::Status::kCannotRead;
    result.reason = notes.errors.empty() ? "not a regular file" : notes.errors.front().text;
    return result;
  }
  result.removal = RemoveWordLines(*bytes, word);
  if (result.removal.removed.empty()) return result;
  const std::string temporary = path + ".new";
  std::optional<std::string> failure = WriteDataFile(temporary, result.removal.text);
  if (!failure) {
    std::filesystem::rename(temporary, path, error);
    if (error) failure = error.message();
  }
  if (failure) {
    std::filesystem::remove(temporary, error);
    result.status = RemoveResult::Status::kCannotWrite;
    result.reason = *failure;
    return result;
  }
  result.status = RemoveResult::Status::kRemoved;
  return result;
}

}  // namespace vesk::workbench
