/*
 * Turns a ShardRecord into text and back, and tells whether two records belong to one run.
 * FormatShardRecord writes a key, a blank and a value per line, then a last line with the checksum
 * of the text above it. ParseShardRecord takes the lines in turn, finds the key in kFields and
 * lets that entry's reader check the value and store it; MissingField then reports what did not
 * turn up. The keys stand both in kFields and in FormatShardRecord, so a field must be changed in
 * both, and in Difference if shards must agree on it.
 */
#include "workbench/shard_record.h"

#include <charconv>
#include <cstdio>
#include <iterator>

namespace vesk::workbench {

namespace {

// A whole number of digits only, at most `max`.
std::optional<uint64_t> Number(std::string_view text, uint64_t max) {
  if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
  uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // A number too large for 64 bits comes back as an error from from_chars, so it is refused and
  // does not wrap to a small value that would pass `max`.
  if (error != std::errc() || end != text.data() + text.size() || value > max) return std::nullopt;
  return value;
}

// Lower case only, as ChecksumBuilder::Text writes it.
bool IsChecksum(std::string_view text) {
  return text.size() == 16 && text.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

// The words of a value: the first `n - 1` cut at blanks, the last the rest.
std::vector<std::string_view> Words(std::string_view value, size_t n) {
  // Only the first blanks cut, so a path with blanks stays whole: "- /data/my user.dic" with n = 2
  // gives "-" and "/data/my user.dic". When the blanks run out there are fewer than n words, which
  // is why the callers check the size. The words are views into the caller's text.
  std::vector<std::string_view> words;
  while (words.size() + 1 < n) {
    const size_t blank = value.find(' ');
    if (blank == std::string_view::npos) break;
    words.push_back(value.substr(0, blank));
    value.remove_prefix(blank + 1);
  }
  words.push_back(value);
  return words;
}

bool ReadShard(std::string_view value, ShardRecord& r) {
  const size_t slash = value.find('/');
  if (slash == std::string_view::npos) return false;
  const std::optional<uint64_t> count = Number(value.substr(slash + 1), kMaxShardCount);
  const std::optional<uint64_t> index = Number(value.substr(0, slash), kMaxShardCount);
  // Shards count from 0: "3/4" is the last of four, "4/4" is refused, and so is "0/0". Both
  // numbers are at most kMaxShardCount, so the casts to int lose nothing.
  if (!count || !index || *count < 1 || *index >= *count) return false;
  r.index = static_cast<int>(*index);
  r.count = static_cast<int>(*count);
  return true;
}

bool ReadInput(std::string_view value, ShardRecord::Input& input) {
  const std::vector<std::string_view> words = Words(value, 2);
  if (words.size() != 2 || (!IsChecksum(words[0]) && words[0] != "-")) return false;
  input = {std::string(words[0]), std::string(words[1])};
  return true;
}

bool ReadPart(std::string_view value, ShardRecord::Part& part) {
  const std::vector<std::string_view> words = Words(value, 3);
  constexpr uint64_t kMaxSize = uint64_t{1} << 62;
  if (words.size() != 3 || !IsChecksum(words[2])) return false;
  const std::optional<uint64_t> from = Number(words[0], kMaxSize);
  const std::optional<uint64_t> to = Number(words[1], kMaxSize);
  // FROM equal to TO is accepted: the shard added nothing to that file.
  if (!from || !to || *from > *to) return false;
  part = {*from, *to, std::string(words[2])};
  return true;
}

bool ReadCorpus(std::string_view value, ShardRecord& r) {
  const std::vector<std::string_view> words = Words(value, 3);
  if (words.size() != 3 || !Number(words[0], UINT64_MAX) || words[1].empty() || words[2].empty()) return false;
  // The value is kept as one string, path and time included, so Difference compares it as written.
  // The time is only checked for not being empty.
  r.corpus.emplace_back(value);
  return true;
}

struct Field {
  const char* key;
  bool (*read)(std::string_view value, ShardRecord& r);
  const char* form;  // what the value must be
};

// The order matters at both ends: ParseShardRecord looks up "shard" as the first entry and
// "finished" as the last, so a new field goes between them. In the readers, `(r.x = v, true)`
// stores the value and reports success.
const Field kFields[] = {
    {"shard", ReadShard, "I/N: shard I (0 to N-1) of N shards, N from 1 to 1000000"},
    {"script", [](std::string_view v, ShardRecord& r) { return IsChecksum(v) && (r.script = v, true); },
     "a checksum of 16 hexadecimal digits"},
    {"options", [](std::string_view v, ShardRecord& r) { return !v.empty() && (r.options = v, true); },
     "the options of the run"},
    {"data", [](std::string_view v, ShardRecord& r) { return ReadInput(v, r.data); }, "a checksum and a folder"},
    {"lists", [](std::string_view v, ShardRecord& r) { return ReadInput(v, r.lists); }, "a checksum and a folder"},
    {"user-dic", [](std::string_view v, ShardRecord& r) { return ReadInput(v, r.user_dic); },
     "a checksum (or -) and a file"},
    {"corpus", ReadCorpus, "a size, a modification time and a file"},
    {"files", [](std::string_view v, ShardRecord& r) { return (r.cp1251 = v == "cp1251") || v == "utf-8"; },
     "utf-8 or cp1251"},
    {"log.txt", [](std::string_view v, ShardRecord& r) { return ReadPart(v, r.listing); },
     "FROM TO CHECKSUM, FROM not past TO"},
    {"print.txt", [](std::string_view v, ShardRecord& r) { return ReadPart(v, r.printed); },
     "FROM TO CHECKSUM, FROM not past TO"},
    {"out", [](std::string_view v, ShardRecord& r) { return ReadPart(v, r.syntax); },
     "FROM TO CHECKSUM, FROM not past TO"},
    {"groups",
     [](std::string_view v, ShardRecord& r) {
       const std::optional<uint64_t> groups = Number(v, kMaxShardGroups);
       // The test is whether a number was read, not its value, so 0 groups pass.
       return groups && (r.groups = static_cast<long long>(*groups), true);
     },
     "a whole number from 0 to 2147483647"},
    {"finished", [](std::string_view v, ShardRecord& r) { return (r.finished = v == "yes") || v == "no"; },
     "yes or no"},
};
constexpr size_t kFieldCount = std::size(kFields);
constexpr const char* kSeal = "record";

std::string PartLine(const char* name, const ShardRecord::Part& part) {
  // A part whose checksum was not set is written with the checksum of no bytes, since ReadPart
  // refuses a line without 16 digits.
  return std::string(name) + ' ' + std::to_string(part.from) + ' ' + std::to_string(part.to) + ' ' +
         (part.checksum.empty() ? Checksum("") : part.checksum) + '\n';
}

std::string InputLine(const char* name, const ShardRecord::Input& input) {
  return std::string(name) + ' ' + (input.checksum.empty() ? "-" : input.checksum) + ' ' + input.place + '\n';
}

// What is wrong with the fields read, once every line is: nothing, or a
// field that is missing.
std::string MissingField(const bool (&seen)[kFieldCount], bool sealed) {
  // `corpus` is excepted because it may come any number of times, none included. The seal is
  // looked at last, so a record that lost several lines is reported by the first field it lacks.
  for (size_t i = 0; i < kFieldCount; ++i)
    if (!seen[i] && std::string_view(kFields[i].key) != "corpus")
      return std::string("the field '") + kFields[i].key +
             "' is missing: the record is cut short or is of an earlier version of vesk; run the shard again";
  if (!sealed) return "the field 'record' (the record's checksum) is missing; run the shard again";
  return {};
}

}  // namespace

std::optional<std::string> ShardRecord::Difference(const ShardRecord& o) const {
  if (count != o.count)
    return "the count of shards differs (" + std::to_string(count) + " and " + std::to_string(o.count) + ")";
  if (script != o.script) return std::string("the field 'script' differs (another script)");
  if (options != o.options) return "the field 'options' differs (" + options + " and " + o.options + ")";
  if (data.checksum != o.data.checksum)
    return "the field 'data' differs (another data set: " + data.place + " and " + o.data.place + ")";
  if (lists.checksum != o.lists.checksum)
    return "the field 'lists' differs (other word lists: " + lists.place + " and " + o.lists.place + ")";
  if (user_dic.checksum != o.user_dic.checksum)
    return "the field 'user-dic' differs (another user dictionary: " + user_dic.place + " and " + o.user_dic.place +
           ")";
  // The lists are compared in order: the same files named in another order count as a difference.
  if (corpus != o.corpus) return std::string("the field 'corpus' differs (other corpus files, or files changed since)");
  if (cp1251 != o.cp1251) return std::string("the field 'files' differs (UTF-8 and code page 1251)");
  return std::nullopt;
}

// The result reads back only if `script` is a checksum and `options` is not empty; a default-built
// record has neither. No value may hold a line break, since the parser cuts the text at each one.
std::string FormatShardRecord(const ShardRecord& record) {
  std::string text = "shard " + std::to_string(record.index) + '/' + std::to_string(record.count) + '\n';
  text += "script " + record.script + '\n';
  text += "options " + record.options + '\n';
  text += InputLine("data", record.data) + InputLine("lists", record.lists) + InputLine("user-dic", record.user_dic);
  for (const std::string& file : record.corpus) text += "corpus " + file + '\n';
  text += std::string("files ") + (record.cp1251 ? "cp1251" : "utf-8") + '\n';
  text += PartLine("log.txt", record.listing) + PartLine("print.txt", record.printed) + PartLine("out", record.syntax);
  text += "groups " + std::to_string(record.groups) + '\n';
  text += std::string("finished ") + (record.finished ? "yes" : "no") + '\n';
  return text + kSeal + ' ' + Checksum(text) + '\n';
}

std::optional<ShardRecord> ParseShardRecord(std::string_view text, std::string& problem) {
  ShardRecord record;
  bool seen[kFieldCount] = {};
  bool sealed = false;
  problem.clear();
  // Setting `problem` here keeps the loop from starting; inside the loop it ends the reading at
  // the first bad line.
  if (!text.empty() && text.back() != '\n') problem = "the record ends inside a line (it is cut short)";
  int number = 0;
  for (size_t at = 0; at < text.size() && problem.empty();) {
    const size_t end = std::min(text.find('\n', at), text.size());
    const std::string_view line = text.substr(at, end - at);
    const std::string where = "line " + std::to_string(++number) + ": ";
    const size_t blank = line.find(' ');
    const std::string key(line.substr(0, blank));
    const std::string_view value = blank == std::string_view::npos ? std::string_view() : line.substr(blank + 1);
    const Field* field = nullptr;
    for (const Field& f : kFields) field = key == f.key ? &f : field;
    if (sealed) {
      problem = where + "nothing may follow the record's checksum";
    } else if (key == kSeal) {
      sealed = true;
      // `at` is where the seal's own line starts, so the checksum covers the lines above with
      // their line breaks, just as FormatShardRecord took it.
      if (value != Checksum(text.substr(0, at)))
        problem = "the record's checksum does not match its lines: the record was changed; run the shard again";
    } else if (key == "run") {
      // Must come before the test for an unknown key: "run" is not in kFields and would be
      // reported as no field at all.
      problem = where + "the record is of an earlier version of vesk; run the shard again";
    } else if (!field) {
      problem = where + "'" + key + "' is no field of a record";
    } else if (seen[field - kFields] && key != "corpus") {
      problem = where + "the field '" + key + "' is given twice";
    } else if (!field->read(value, record)) {
      problem = where + "the field '" + key + "' takes " + field->form;
    }
    if (field) seen[field - kFields] = true;
    at = end + 1;
  }
  // Told ahead of missing fields or a missing seal, and without the "no valid record" prefix.
  // `seen` is needed because `finished` is false by default: it tells "finished no" from a record
  // without that line.
  if (problem.empty() && seen[kFieldCount - 1] && !record.finished) {
    problem = (seen[0] ? "shard " + std::to_string(record.index) : std::string("the shard")) + " did not finish";
    return std::nullopt;
  }
  if (problem.empty()) problem = text.empty() ? std::string("the record is empty") : MissingField(seen, sealed);
  if (problem.empty()) return record;
  problem = "this is no valid record of a shard: " + problem;
  return std::nullopt;
  return record;
}

void ChecksumBuilder::Add(std::string_view bytes) {
  uint64_t hash = hash_;
  // The bytes are taken as unsigned: a signed char from 0x80 up would be sign-extended and change
  // the upper bits of the hash too. The product wraps modulo 2^64 as the hash intends. The state
  // carries over between calls, so pieces added in order give the same checksum as the whole.
  for (unsigned char byte : bytes) {
    hash ^= byte;
    hash *= 1099511628211ull;
  }
  hash_ = hash;
}

std::string ChecksumBuilder::Text() const {
  char text[17];
  // Padded with zeros to the 16 digits IsChecksum demands: a hash of 255 gives "00000000000000ff".
  // The 17th byte holds the terminating null.
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash_));
  return text;
}

std::string Checksum(std::string_view bytes) {
  ChecksumBuilder builder;
  builder.Add(bytes);
  return builder.Text();
}

}  // namespace vesk::workbench
