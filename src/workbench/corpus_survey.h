// The survey of a large corpus file (UTF-8 or code page 1251, not UTF-16
// or UTF-32) in parts read side by side on threads, for a run over shards:
// the same findings as reading it through in one pass (CorpusStream), so
// that the one pass before the workers start takes a part of the time.
// Each part begins at a byte that does not continue a UTF-8 sequence, where
// decoding starts afresh; lines and columns are carried from part to part.
// Internal to the workbench.
#pragma once

#include <string>
#include <vector>

#include "workbench/corpus_stream.h"
#include "workbench/encoding.h"

namespace vesk::workbench {

struct SurveyFindings {
  std::string error;            // the system's reason when a read failed
  unsigned long long read = 0;  // the bytes read (fewer than the size: the file shrank)
  size_t multibyte = 0;         // as Utf8Decoder counts them
  InvalidBytes invalid;
  int first_unmappable_line = -1;
  bool raw_high = false;               // a byte above 0x7F, read as code page 1251
  bool decoded_high = false;           // the same in the text decoded from UTF-8
  unsigned long long utf8_size = 0;    // the characters of the text, decoded from UTF-8
  unsigned long long cp1251_size = 0;  // and read as code page 1251
  std::vector<CorpusStream::Checkpoint> as_utf8, as_cp1251;
};

// The file open at `fd` (`size` bytes when it was opened) surveyed in
// `parts` parts read in pieces of `piece_size`; `decode`: decoded as UTF-8
// too (for an encoding other than code page 1251). Whether the file
// changed meanwhile is for the caller to see.
SurveyFindings SurveyInParts(int fd, unsigned long long size, bool decode, int parts, size_t piece_size);

}  // namespace vesk::workbench
