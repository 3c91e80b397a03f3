/*
 * Turns a shard's record into lines of a key, a blank and a value, and reads them back. Parsing
 * hands each line to ReadLine, which fills the field for its key, so a key added to the writer
 * needs a branch there too. One line that does not fit rejects the whole text.
 */
#include "workbench/shard_record.h"

#include <cstdio>
#include <sstream>

namespace vesk::workbench {

namespace {

std::string PartLine(const char* name, const ShardRecord::Part& part) {
  return std::string(name) + ' ' + std::to_string(part.from) + ' ' + std::to_string(part.to) + '\n';
}

bool ReadPart(std::istringstream& line, ShardRecord::Part& part) {
  return static_cast<bool>(line >> part.from >> part.to) && part.from <= part.to;
}

// One line of a record into `record`; false for a line it cannot hold.
bool ReadLine(const std::string& key, std::istringstream& line, const std::string& rest, ShardRecord& record) {
  if (key == "shard") {
    char slash = 0;
    // The index counts from 0: with 4 shards, 3/4 is taken and 4/4 refused.
    return static_cast<bool>(line >> record.index >> slash >> record.count) && slash == '/' &&
           record.count >= 1 && record.index >= 0 && record.index < record.count;
  }
  if (key == "run") return record.run = rest, true;
  if (key == "corpus") return record.corpus.push_back(rest), true;
  // The assignment is also the test: cp1251 stores true and passes, utf-8 stores false and passes
  // by the second comparison, other words fail.
  if (key == "files") return (record.cp1251 = rest == "cp1251") || rest == "utf-8";
  if (key == "log.txt") return ReadPart(line, record.listing);
  if (key == "print.txt") return ReadPart(line, record.printed);
  if (key == "out") return ReadPart(line, record.syntax);
  if (key == "groups") return static_cast<bool>(line >> record.groups) && record.groups >= 0;
  if (key == "finished") return (record.finished = rest == "yes") || rest == "no";
  return false;
}

}  // namespace

std::string FormatShardRecord(const ShardRecord& record) {
  std::string text = "shard " + std::to_string(record.index) + '/' + std::to_string(record.count) + '\n';
  text += "run " + record.run + '\n';
  for (const std::string& file : record.corpus) text += "corpus " + file + '\n';
  text += std::string("files ") + (record.cp1251 ? "cp1251" : "utf-8") + '\n';
  text += PartLine("log.txt", record.listing) + PartLine("print.txt", record.printed) + PartLine("out", record.syntax);
  text += "groups " + std::to_string(record.groups) + '\n';
  text += std::string("finished ") + (record.finished ? "yes" : "no") + '\n';
  return text;
}

std::optional<ShardRecord> ParseShardRecord(std::string_view text) {
  ShardRecord record;
  bool has_shard = false;
  std::istringstream lines{std::string(text)};
  for (std::string line; std::getline(lines, line);) {
    // Only the first blank splits, so a corpus path with blanks stays whole.
    const size_t blank = line.find(' ');
    if (blank == std::string::npos) return std::nullopt;
    const std::string key = line.substr(0, blank);
    std::istringstream rest(line.substr(blank + 1));
    if (!ReadLine(key, rest, line.substr(blank + 1), record)) return std::nullopt;
    has_shard = has_shard || key == "shard";
  }
  // Other lines may be absent; their fields then keep the defaults.
  if (!has_shard) return std::nullopt;
  return record;
}

std::string Checksum(std::string_view bytes) {
  uint64_t hash = 14695981039346656037ull;
  // As unsigned char, bytes from 0x80 up are not sign-extended into the hash.
  for (unsigned char byte : bytes) {
    hash ^= byte;
    hash *= 1099511628211ull;
  }
  // Room for 16 digits and the ending zero; the format pads with zeros, so the width is fixed.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

}  // namespace vesk::workbench
