/*
 * Reads five files of a folder into one SourceDictionary and gathers what went wrong as text
 * instead of throwing. LoadSource reads all the files first and parses none of them if any is
 * absent or unreadable. Each parser then takes its bytes by position in the SourceFileNames list,
 * so that order and the indices must change together. The range check runs last, because it
 * compares the paradigms with the sizes of the other three lists.
 */
#include "dataset/dataset_source.h"

#include <nlohmann/json.hpp>

#include "dataset/dataset_gram.h"
#include "morphology/data_file.h"

namespace vesk::dataset {

namespace {

using Json = nlohmann::json;

// A JSON file parsed without exceptions; discarded on a syntax error.
Json ParseJson(const std::string& bytes) { return Json::parse(bytes, nullptr, false); }

// A JSON text with a syntax error arrives as a discarded value, which is no array, so it fails
// here too. On a non-string item, out keeps the items before it.
bool ReadStringArray(const Json& json, std::vector<std::string>& out, bool to_code_page) {
  if (!json.is_array()) return false;
  out.clear();
  for (const Json& item : json) {
    if (!item.is_string()) return false;
    const std::string& text = item.get_ref<const std::string&>();
    out.push_back(to_code_page ? Utf8ToCodePage(text) : text);
  }
  return true;
}

// meta.json is a list of [key, value] pairs; the prefixes are in
// compile_options.paradigm_prefixes.
bool ReadPrefixes(const Json& meta, std::vector<std::string>& prefixes) {
  if (!meta.is_array()) return false;
  for (const Json& pair : meta) {
    // Pairs of another shape are passed over; the first well-formed compile_options pair decides
    // the result.
    if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string()) continue;
    if (pair[0].get_ref<const std::string&>() != "compile_options" || !pair[1].is_object()) continue;
    auto it = pair[1].find("paradigm_prefixes");
    return it != pair[1].end() && ReadStringArray(*it, prefixes, true);
  }
  return false;
}

// paradigms.array: little-endian 16-bit numbers; the count, then for each
// paradigm its length and that many numbers.
bool ReadParadigms(const std::string& bytes, std::vector<std::vector<uint16_t>>& paradigms) {
  size_t words = bytes.size() / 2;
  auto at = [&bytes](size_t i) {
    // The casts to uint8_t stop a negative char from spreading its sign bit: bytes 34 F2 give
    // 0xF234.
    return static_cast<uint16_t>(static_cast<uint8_t>(bytes[2 * i]) | static_cast<uint8_t>(bytes[2 * i + 1]) << 8);
  };
  if (words == 0) return false;
  size_t count = at(0), pos = 1;
  paradigms.clear();
  for (size_t p = 0; p < count; ++p) {
    if (pos >= words) return false;
    size_t size = at(pos++);
    // The size must split into three equal parts. For the words 1, 3, 5, 0, 2 the size is 3 and
    // pos is 2, and 2 + 3 = 5 just fits.
    if (size % 3 != 0 || pos + size > words) return false;
    paradigms.emplace_back(size);
    for (size_t i = 0; i < size; ++i) paradigms.back()[i] = at(pos + i);
    pos += size;
  }
  return true;
}

// Every number of every paradigm names an existing suffix, tag and prefix.
bool ParadigmsInRange(const SourceDictionary& source) {
  // PlanModels indexes the suffixes, tags and prefixes with these numbers unchecked, so it relies
  // on this test.
  for (const auto& paradigm : source.paradigms) {
    size_t n = paradigm.size() / 3;
    for (size_t i = 0; i < n; ++i)
      if (paradigm[i] >= source.suffixes.size() || paradigm[n + i] >= source.tags.size() ||
          paradigm[2 * n + i] >= source.prefixes.size())
        return false;
  }
  return true;
}

}  // namespace

const std::vector<std::string>& SourceFileNames() {
  static const std::vector<std::string> names = {"words.dawg", "paradigms.array", "suffixes.json",
                                                 "gramtab-opencorpora-int.json", "meta.json"};
  return names;
}

// Success is judged by problems being empty, so it must come in empty. *unusable is only ever set
// to true; the caller initialises it.
bool LoadSource(const std::string& dir, SourceDictionary& source, std::vector<std::string>& problems, bool* unusable) {
  std::vector<std::string> bytes;
  for (const std::string& name : SourceFileNames()) {
    DataNotes notes;
    std::optional<std::string> file = ReadDataFile(JoinDataPath(dir, name), &notes);
    for (const std::string& path : notes.missing) problems.push_back("missing: " + path);
    for (const DataWarning& error : notes.errors) problems.push_back(error.path + ": " + error.text);
    if (unusable && !notes.errors.empty()) *unusable = true;
    // An unread file still adds an empty string, which keeps the later indices in step.
    bytes.push_back(file.value_or(std::string()));
  }
  if (!problems.empty()) return false;
  auto check = [&problems](bool ok, const std::string& what) {
    if (!ok) problems.push_back("damaged: " + what);
  };
  check(source.words.Load(bytes[0]), "words.dawg");
  check(ReadParadigms(bytes[1], source.paradigms), "paradigms.array");
  check(ReadStringArray(ParseJson(bytes[2]), source.suffixes, true), "suffixes.json");
  check(ReadStringArray(ParseJson(bytes[3]), source.tags, false), "gramtab-opencorpora-int.json");
  check(ReadPrefixes(ParseJson(bytes[4]), source.prefixes), "meta.json");
  if (problems.empty()) check(ParadigmsInRange(source), "paradigms.array (numbers out of range)");
  return problems.empty();
}

}  // namespace vesk::dataset
