#include "morphology/user_dictionary.h"

#include <algorithm>
#include <filesystem>

#include "morphology/data_file.h"
#include "morphology/morfology.h"
#include "morphology/text_codec.h"

namespace vesk {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  size_t pos = 0;
  while (pos < line.size()) {
    while (pos < line.size() && IsBlank(line[pos])) ++pos;
    size_t end = pos;
    while (end < line.size() && !IsBlank(line[end])) ++end;
    if (end > pos) fields.push_back(line.substr(pos, end - pos));
    pos = end;
  }
  return fields;
}

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// A word as the analysis sees it: ё made е, Cyrillic capitals lower-cased.
// False, with the reason, for a word the analysis could never look up.
bool TakeWord(std::string_view field, std::string& word, std::string& reason) {
  word.assign(field);
  for (char& c : word)
    if (c == '\xB8' || c == '\xA8') c = '\xE5';
  if (!LowerCaseForm(word)) {
    reason = Quoted(field) + " holds a lower-case Latin letter, which the analysis never looks up";
    return false;
  }
  if (word.find(kUnmappableByte) != std::string::npos) {
    reason = Quoted(field) + " holds a character that code page 1251 cannot hold";
    return false;
  }
  return true;
}

bool TakeModelNumber(std::string_view field, int& model) {
  if (field.empty() || field.size() > 9) return false;
  for (char c : field)
    if (c < '0' || c > '9') return false;
  model = ReadWholeNumber(field);
  return true;
}

bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

}  // namespace

bool ParseUserLine(std::string_view line, UserLine& out, std::string& reason) {
  out = UserLine{};
  const std::vector<std::string_view> f = Fields(line);
  if (f.empty() || f[0][0] == '#') return true;
  if (f.size() == 3 && f[1] == "like") {
    out.kind = UserLine::Kind::kLike;
    return TakeWord(f[0], out.word, reason) && TakeWord(f[2], out.known, reason);
  }
  if (f.size() == 5 && f[1] == "=") {
    out.kind = UserLine::Kind::kEntry;
    std::string stem;
    int model = 0;
    if (!TakeWord(f[0], out.word, reason) || !TakeWord(f[2], stem, reason)) return false;
    if (!TakeModelNumber(f[3], model)) {
      reason = Quoted(f[3]) + " is not a model number";
      return false;
    }
    out.entry = CDicWord(std::move(stem), model, std::string(f[4]));
    return true;
  }
  reason = "expected 'WORD like KNOWN-WORD' or 'WORD = STEM MODEL TYPE'";
  return false;
}

std::vector<UserEntryResolver::Known> UserEntryResolver::EntriesOfLemma(const std::string& lemma) const {
  std::vector<Known> found;
  for (int x : m_Morfology.EntriesWithLemma(lemma)) {
    const CDicWord& entry = m_Morfology.m_Dic[x];
    found.push_back({&entry, m_Morfology.ModelOf(entry.m_Model).NormalEnding()});
  }
  if (auto it = m_Added.find(lemma); it != m_Added.end())
    for (const CDicWord& entry : it->second)
      found.push_back({&entry, m_Morfology.ModelOf(entry.m_Model).NormalEnding()});
  return found;
}

bool UserEntryResolver::AlreadyHeld(const CDicWord& entry) const {
  auto same = [&entry](const CDicWord& other) {
    return other.m_Stem == entry.m_Stem && other.m_Model == entry.m_Model && other.m_TypeName == entry.m_TypeName;
  };
  const auto [first, last] = m_Morfology.StemRange(entry.m_Stem);
  for (int x = first; x < last; ++x)
    if (same(m_Morfology.m_Dic[x])) return true;
  auto it = m_Added.find(entry.m_Stem + m_Morfology.ModelOf(entry.m_Model).NormalEnding());
  return it != m_Added.end() && std::any_of(it->second.begin(), it->second.end(), same);
}

std::vector<CDicWord> UserEntryResolver::ResolveLike(const UserLine& line, std::string& reason) const {
  const std::vector<Known> known = EntriesOfLemma(line.known);
  if (known.empty()) {
    reason = Quoted(line.known) + " is not the normal form of a word of the dictionary";
    return {};
  }
  std::vector<CDicWord> entries;
  bool held = false;
  for (const Known& k : known) {
    if (!EndsWith(line.word, k.normal) || line.word.size() == k.normal.size()) continue;
    CDicWord entry(line.word.substr(0, line.word.size() - k.normal.size()), k.entry->m_Model,
                   k.entry->m_TypeName);
    const bool repeated = std::any_of(entries.begin(), entries.end(), [&entry](const CDicWord& e) {
      return e.m_Stem == entry.m_Stem && e.m_Model == entry.m_Model && e.m_TypeName == entry.m_TypeName;
    });
    if (repeated) continue;
    if (AlreadyHeld(entry)) {
      held = true;
      continue;
    }
    entries.push_back(std::move(entry));
  }
  if (entries.empty() && held)
    reason = "adds nothing: " + Quoted(line.word) + " is already in the dictionary as " +
             Quoted(line.known) + " inflects";
  else if (entries.empty())
    reason = Quoted(line.word) + " does not end in -" + std::string(known.front().normal) + " as " +
             Quoted(line.known) + " does (or nothing is left of its stem)";
  return entries;
}

bool UserEntryResolver::HasTypeName(const std::string& name) {
  if (m_TypeNames.empty())
    for (const TypeEntry& type : ProcessTypeTable().Entries()) m_TypeNames.insert(type.m_Name);
  return m_TypeNames.count(name) != 0;
}

std::vector<CDicWord> UserEntryResolver::ResolveEntry(const UserLine& line, std::string& reason) {
  const CDicWord& entry = line.entry;
  const EndingsModel& model = m_Morfology.ModelOf(entry.m_Model);
  if (model.m_Count == 0) {
    reason = "model " + std::to_string(entry.m_Model) + " does not exist";
    return {};
  }
  if (!HasTypeName(entry.m_TypeName)) {
    reason = "the type " + Quoted(entry.m_TypeName) + " is not in types.chn";
    return {};
  }
  const std::string lemma = entry.m_Stem + model.NormalEnding();
  if (lemma != line.word) {
    reason = "the normal form of " + entry.m_Stem + " with model " + std::to_string(entry.m_Model) +
             " is " + Quoted(lemma) + ", not " + Quoted(line.word);
    return {};
  }
  if (AlreadyHeld(entry)) {
    reason = "adds nothing: the dictionary already holds this entry of " + Quoted(line.word);
    return {};
  }
  return {entry};
}

std::vector<CDicWord> UserEntryResolver::Resolve(const UserLine& line, std::string& reason) {
  switch (line.kind) {
    case UserLine::Kind::kLike: return ResolveLike(line, reason);
    case UserLine::Kind::kEntry: return ResolveEntry(line, reason);
    case UserLine::Kind::kNone: break;
  }
  return {};
}

void UserEntryResolver::Remember(const std::vector<CDicWord>& entries) {
  for (const CDicWord& entry : entries)
    m_Added[entry.m_Stem + m_Morfology.ModelOf(entry.m_Model).NormalEnding()].push_back(entry);
}

UserDictionary ParseUserDictionary(std::string_view bytes, const std::string& path,
                                   const CMorfology& morfology) {
  UserDictionary dic;
  dic.found = true;
  UserEntryResolver resolver(morfology);
  int number = 0;
  ForEachLine(DecodeTextFile(bytes).cp1251, [&](std::string_view text) {
    ++number;
    UserLine line;
    std::string reason;
    std::vector<CDicWord> entries;
    if (ParseUserLine(text, line, reason) && line.kind != UserLine::Kind::kNone)
      entries = resolver.Resolve(line, reason);
    if (!reason.empty()) dic.warnings.push_back({path, number, reason});
    resolver.Remember(entries);
    for (CDicWord& entry : entries) {
      dic.entries.push_back(std::move(entry));
      dic.lines.push_back(number);
    }
  });
  return dic;
}

UserDictionary ReadUserDictionary(const std::string& path, const CMorfology& morfology) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return UserDictionary{};
  std::optional<std::string> bytes = ReadDataFile(path);
  if (!bytes) return UserDictionary{};
  return ParseUserDictionary(*bytes, path, morfology);
}

}  // namespace vesk
