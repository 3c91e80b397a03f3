/*
 * Reads CoNLL-U line by line and hands on one checked sentence at a time. Next strips and
 * classifies each line, takes text and sent_id from comments, and gives the other lines to
 * TokenLine, which checks the fields and appends a word. HEADs are checked against the sentence
 * length once the sentence is complete. The first broken rule is kept in error_ and ends the
 * reading for good: later calls return false without touching the stream.
 */
#include "workbench/conllu_reader.h"

#include <algorithm>
#include <charconv>

#include "base/code_page.h"

namespace vesk::workbench::conllu {

namespace {

constexpr size_t kFields = 10;

// The whole text must be a number that fits int and is not negative, so "1a" and "-1" fail. The
// value may already be overwritten when this returns false.
bool Number(std::string_view text, int& value) {
  if (text.empty()) return false;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size() && value >= 0;
}

// Empty parts are kept, so the count is the separators plus one: "a||b" gives three parts, and an
// empty line gives one empty part. The parts point into the line and live no longer than it.
std::vector<std::string_view> Split(std::string_view line, char separator) {
  std::vector<std::string_view> parts;
  for (size_t start = 0;;) {
    const size_t end = line.find(separator, start);
    parts.push_back(line.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

// The value after "# name =" of a comment line, or nullopt.
std::optional<std::string_view> CommentValue(std::string_view line, std::string_view name) {
  line.remove_prefix(1);
  while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
  if (!line.starts_with(name)) return std::nullopt;
  line.remove_prefix(name.size());
  while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
  // The name must end here: for "# text_en = x" and the name "text", what is left starts with "_",
  // so it is no match.
  if (line.empty() || line.front() != '=') return std::nullopt;
  line.remove_prefix(1);
  // One blank after the sign belongs to the form; further blanks are part of the value.
  if (!line.empty() && line.front() == ' ') line.remove_prefix(1);
  return line;
}

}  // namespace

bool Reader::Fail(std::string rule) {
  error_ = Error{number_, std::move(rule)};
  return false;
}

bool Reader::TokenLine(std::string_view line, Sentence& sentence) {
  const std::vector<std::string_view> f = Split(line, '\t');
  if (f.size() != kFields)
    return Fail("a token line has 10 fields separated by tabs; this one has " + std::to_string(f.size()));
  for (std::string_view field : f)
    if (field.empty()) return Fail("a field is never empty (an unknown value is _)");
  // In "1-2" the cut is at 1 and both sides are numbers; "1-2-3" fails because "2-3" is none. Such
  // a line adds no token, so the expected ID of the next word stays as it was.
  if (f[0].find_first_of("-.") != std::string_view::npos) {
    const size_t cut = f[0].find_first_of("-.");
    int a = 0, b = 0;
    if (!Number(f[0].substr(0, cut), a) || !Number(f[0].substr(cut + 1), b))
      return Fail("the ID '" + std::string(f[0]) + "' is no number, range (1-2) or empty node (1.1)");
    return true;  // a multiword token or an empty node: its words follow
  }
  int id = 0;
  if (!Number(f[0], id)) return Fail("the ID '" + std::string(f[0]) + "' is no number");
  const int expected = static_cast<int>(sentence.tokens.size()) + 1;
  if (id != expected)
    return Fail("word IDs run 1, 2, 3... in a sentence: expected " + std::to_string(expected) + ", found " +
                std::to_string(id));
  Token t{std::string(f[1]), std::string(f[2]), std::string(f[3]), std::string(f[4]),
          std::string(f[5]), std::string(f[7]), std::string(f[9]), kNoHead};
  // With `_` the head stays kNoHead. Whether a number names a word can't be told yet, as it may
  // point to a later one.
  if (f[6] != "_" && !Number(f[6], t.head)) return Fail("HEAD '" + std::string(f[6]) + "' is no number");
  sentence.tokens.push_back(std::move(t));
  return true;
}

bool Reader::Next(Sentence& sentence) {
  sentence = Sentence{};
  std::vector<int> head_lines;  // the line of each word, for its HEAD
  while (!error_ && std::getline(in_, line_)) {
    ++number_;
    std::string_view line = line_;
    if (number_ == 1) line = WithoutByteOrderMark(line);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!IsValidUtf8(line)) return Fail("the text is not UTF-8");
    if (line.find_first_not_of(" \t") == std::string_view::npos) {
      // A line of blanks only is refused rather than taken as a sentence end.
      if (!line.empty()) return Fail("a line between sentences is empty (no blanks or tabs)");
      if (sentence.line == 0) continue;  // blank lines between sentences
      break;
    }
    if (sentence.line == 0) sentence.line = number_;
    if (line.front() == '#') {
      if (!sentence.tokens.empty()) return Fail("a comment comes before the words of its sentence");
      if (auto v = CommentValue(line, "text")) sentence.text = *v;
      if (auto v = CommentValue(line, "sent_id")) sentence.sent_id = *v;
      continue;
    }
    const size_t before = sentence.tokens.size();
    if (!TokenLine(line, sentence)) return false;
    // Keeps head_lines in step with the tokens; a range or empty node adds to neither.
    if (sentence.tokens.size() > before) head_lines.push_back(number_);
  }
  if (error_) return false;
  if (sentence.line == 0) return false;  // the end of the file
  if (sentence.tokens.empty()) return Fail("a sentence has at least one word");
  const int n = static_cast<int>(sentence.tokens.size());
  for (size_t i = 0; i < sentence.tokens.size(); ++i)
    if (sentence.tokens[i].head > n) {
      // Not Fail: number_ is already past the sentence, so the error takes the line kept for this
      // word. Heads 0 and kNoHead pass the check.
      error_ = Error{head_lines[i], "HEAD " + std::to_string(sentence.tokens[i].head) +
                                        " is no word of the sentence (it has " + std::to_string(n) + ")"};
      return false;
    }
  return true;
}

std::optional<std::string_view> MiscItem(std::string_view misc, std::string_view name) {
  // The sign must follow the name at once, so "Readings2=x" is not found as "Readings". The first
  // match wins, and the result points into misc.
  for (std::string_view item : Split(misc, '|'))
    if (item.size() > name.size() && item.starts_with(name) && item[name.size()] == '=')
      return item.substr(name.size() + 1);
  return std::nullopt;
}

std::string SortedFeats(std::string_view feats, char separator) {
  if (feats.empty() || feats == "_") return "_";
  // A comma separates items only when the field has no bar.
  std::vector<std::string_view> items = Split(feats, feats.find('|') != std::string_view::npos ? '|' : ',');
  std::sort(items.begin(), items.end());
  std::string text;
  for (std::string_view item : items) {
    if (!text.empty()) text += separator;
    text += item;
  }
  return text;
}

}  // namespace vesk::workbench::conllu
