/*
 * Cuts a file into byte ranges, surveys each range on a thread of its own and adds the findings up
 * in file order. SurveyInParts picks the cuts with PartStart, then runs SurveyPart over them; a
 * thread writes only to its own Part, and all are joined before the first Merge. With `decode`
 * set, the bytes are counted both as UTF-8 and as code page 1251, with separate checkpoints. Merge
 * must take the parts from first to last, since lines, columns and text sizes build on those
 * before.
 */
#include "workbench/corpus_survey.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <thread>

namespace vesk::workbench {

namespace {

bool HasHighByte(std::string_view bytes) {
  return std::any_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) > 0x7F; });
}
bool Continues(unsigned char b) { return b >= 0x80 && b <= 0xBF; }

// One part: what it finds, its lines and columns counted from its start,
// its text from its start.
struct Part {
  // The bytes [begin, end). A part's end is the begin of the next one, so they neither overlap nor
  // leave a gap; a part may be empty.
  unsigned long long begin = 0, end = 0;
  Utf8Decoder decoder;
  SurveyFindings found;
};

// Reads up to `size` bytes at `at`; false on a failed read (`error`).
bool ReadAt(int fd, unsigned long long at, size_t size, std::string& bytes, std::string& error) {
  // pread takes its own offset, so the threads can share fd without moving a common file position.
  // It may return fewer bytes than asked for, hence the loop; a result shorter than `size` means
  // the end of the file.
  bytes.resize(size);
  size_t got = 0;
  while (got < size) {
    const ssize_t n = ::pread(fd, bytes.data() + got, size - got, static_cast<off_t>(at + got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = std::strerror(errno);
      return false;
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  bytes.resize(got);
  return true;
}

void SurveyPart(int fd, bool decode, size_t piece_size, Part& part) {
  SurveyFindings& found = part.found;
  std::string raw, decoded;
  for (unsigned long long at = part.begin; at < part.end;) {
    const size_t want = static_cast<size_t>(std::min<unsigned long long>(piece_size, part.end - at));
    if (!ReadAt(fd, at, want, raw, found.error)) return;
    found.read += raw.size();
    if (raw.empty()) break;  // the file shrank
    const bool first = at == 0;
    at += raw.size();
    // The decoder must be told of the last piece, as no later one can complete a sequence it holds
    // back.
    const bool last = at >= part.end || raw.size() < want;
    if (first && StartsWithByteOrderMark(raw)) raw.erase(0, kUtf8ByteOrderMark.size());
    found.raw_high = found.raw_high || HasHighByte(raw);
    found.cp1251_size += raw.size();
    if (decode) {
      decoded.clear();
      part.decoder.Feed(raw, last, decoded);
      found.decoded_high = found.decoded_high || HasHighByte(decoded);
      found.utf8_size += decoded.size();
    }
    // No checkpoint after the last piece: Merge adds one at the start of the following part, and
    // the place would stand twice.
    if (last) break;
    found.as_cp1251.push_back({at, found.cp1251_size});
    // Bytes the decoder still holds have given no text yet, so decoding afresh starts before them:
    // with `at` 1000 and 1 byte pending, at 999.
    if (decode) found.as_utf8.push_back({at - part.decoder.Pending(), found.utf8_size});
  }
}

// The first byte at or after `at` that does not continue a UTF-8 sequence.
unsigned long long PartStart(int fd, unsigned long long at, unsigned long long size) {
  std::string bytes, error;
  while (at < size && ReadAt(fd, at, 64, bytes, error) && !bytes.empty()) {
    for (const char c : bytes) {
      if (!Continues(static_cast<unsigned char>(c))) return at;
      ++at;
    }
  }
  return std::min(at, size);
}

// Part `part`'s findings after those of the parts before it (`into`), its
// lines counted on from `lines` and its first line's columns from `columns`.
void Merge(SurveyFindings& into, const Part& part, int lines, unsigned long long columns) {
  const SurveyFindings& found = part.found;
  const Utf8Decoder& decoder = part.decoder;
  // The base is the text size before this part, so this has to come before the sizes are added
  // below.
  for (const auto& [list, from, base] : {std::tuple{&into.as_utf8, &found.as_utf8, into.utf8_size},
                                         {&into.as_cp1251, &found.as_cp1251, into.cp1251_size}}) {
    list->push_back({part.begin, base});
    for (const CorpusStream::Checkpoint& point : *from) list->push_back({point.byte, base + point.text});
  }
  into.read += found.read;
  into.multibyte += decoder.Multibyte();
  const InvalidBytes& invalid = decoder.Invalid();
  // Tested before the count is added, so the first part with invalid bytes sets the place. Only a
  // part's first line may have begun earlier: with 10 characters before the part, column 3 there
  // becomes 13; on later lines it stays 3.
  if (into.invalid.count == 0 && invalid.count > 0) {
    into.invalid.first_line = lines + invalid.first_line;
    into.invalid.first_column = invalid.first_column + (invalid.first_line == 0 ? columns : 0);
  }
  into.invalid.count += invalid.count;
  if (into.first_unmappable_line < 0 && decoder.FirstUnmappableLine() >= 0)
    into.first_unmappable_line = lines + decoder.FirstUnmappableLine();
  into.raw_high = into.raw_high || found.raw_high;
  into.decoded_high = into.decoded_high || found.decoded_high;
  into.utf8_size += found.utf8_size;
  into.cp1251_size += found.cp1251_size;
  if (into.error.empty()) into.error = found.error;
}

}  // namespace

SurveyFindings SurveyInParts(int fd, unsigned long long size, bool decode, int parts, size_t piece_size) {
  const auto n = static_cast<unsigned long long>(std::max(parts, 1));
  std::vector<Part> survey(static_cast<size_t>(n));
  for (size_t i = 0; i < survey.size(); ++i) {
    // Spreads the remainder without multiplying the full size by i, which could overflow: 11 bytes
    // in 3 parts are cut at 3 and 7, before PartStart moves the cuts on.
    survey[i].begin = i == 0 ? 0 : PartStart(fd, size / n * i + size % n * i / n, size);
    if (i > 0) survey[i - 1].end = survey[i].begin;
  }
  survey.back().end = size;
  std::vector<std::thread> threads;
  for (Part& part : survey)
    threads.emplace_back([fd, decode, piece_size, &part] { SurveyPart(fd, decode, piece_size, part); });
  for (std::thread& thread : threads) thread.join();
  SurveyFindings all;
  int lines = 0;
  unsigned long long columns = 0;  // the characters of the line the next part begins in, before it
  for (Part& part : survey) {
    Merge(all, part, lines, columns);
    // A part without a line end only lengthens the line it began in, so its characters are added;
    // otherwise those after its last line end count alone.
    columns = part.decoder.Line() > 0 ? part.decoder.LineChars() : columns + part.decoder.LineChars();
    lines += part.decoder.Line();
  }
  all.as_utf8.erase(all.as_utf8.begin());  // the start: the caller's first checkpoint
  all.as_cp1251.erase(all.as_cp1251.begin());
  return all;
}

}  // namespace vesk::workbench
