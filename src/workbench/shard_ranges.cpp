#include "workbench/shard_ranges.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>

#include "graphematics/classify.h"
#include "graphematics/sentence_ends.h"
#include "workbench/encoding.h"
#include "workbench/run_steps.h"

namespace vesk::workbench {

namespace {

// The bytes of the file read past a checkpoint; doubled while no cut is found.
constexpr size_t kWindow = size_t{1} << 16;

uint8_t ClassAt(std::string_view text, size_t i) { return ClassOf(static_cast<unsigned char>(text[i])); }
bool IsMark(char c) { return c == '.' || c == '?' || c == '!'; }
bool PassedOver(uint8_t c) { return c == kClassSpace || c == kClassPunct || c == kClassMark; }

// A cut between sentences: where the next shard begins (the byte after the
// mark), the end of the spaces there, in bytes of the file, and the cut in
// characters of the text.
struct ByteCut {
  unsigned long long begin = 0;
  unsigned long long spaces_end = 0;
  unsigned long long text = 0;
};

// Up to `size` bytes of the file from `at`; false when a read failed.
bool ReadAt(int fd, unsigned long long at, size_t size, std::string& bytes) {
  bytes.resize(size);
  size_t got = 0;
  while (got < size) {
    const ssize_t n = ::pread(fd, bytes.data() + got, size - got, static_cast<off_t>(at + got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  bytes.resize(got);
  return true;
}

// The byte of `raw` (UTF-8, decoded afresh from its start to `text`) where
// character `k` of the text begins, `k` being the character after a mark:
// a mark is decoded only from its own byte, so it follows the mark byte
// that has as many marks before it.
size_t AfterMark(std::string_view raw, std::string_view text, size_t k) {
  auto marks = std::count_if(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(k), IsMark);
  size_t at = 0;
  for (; at < raw.size() && marks > 0; ++at)
    if (IsMark(raw[at])) --marks;
  return at;
}

// The byte of `raw` from `from` (where character `k` of `text` begins)
// where character `end` begins, that character a letter or a digit: the
// bytes before it decode to the characters before it, and it is the
// first that its bytes decode to. npos when there is no such byte.
size_t ByteOf(std::string_view raw, size_t from, std::string_view text, size_t k, size_t end) {
  const std::string_view chars = text.substr(k, end - k);
  size_t p = from;
  for (; p < raw.size() && p <= from + 4 * chars.size(); ++p) {
    if (Utf8ToCp1251(raw.substr(from, p - from)) != chars) continue;
    const std::string next = Utf8ToCp1251(raw.substr(p, 4));
    if (!next.empty() && next[0] == text[end]) return p;
  }
  return std::string_view::npos;
}

// The text of the file from `at` (`raw` its bytes), decoded afresh.
std::string Decode(const CorpusStream& surveyed, std::string_view raw, bool complete) {
  if (!surveyed.Utf8()) return std::string(raw);
  std::string text;
  Utf8Decoder().Feed(raw, complete, text);
  return text;
}

// The first cut at or after character `target` of the text, as
// SentenceEnds::NextBoundary finds it over the whole text: in a window of the
// file decoded afresh from a checkpoint before the target with a
// character a cut's look-back stops on between them (or from the start),
// grown until the cut's look-ahead ends inside it. Null when there is none
// (or a read failed: `failed`).
std::optional<ByteCut> CutNear(int fd, const CorpusStream& surveyed, unsigned long long target, bool& failed) {
  const std::vector<CorpusStream::Checkpoint>& points = surveyed.Checkpoints();
  size_t c = 0;
  while (c + 1 < points.size() && points[c + 1].text <= target) ++c;
  // The bytes up to the checkpoint after the target.
  const unsigned long long reach = c + 1 < points.size() ? points[c + 1].byte : surveyed.Size();
  std::string raw;
  for (size_t window = kWindow;;) {
    const CorpusStream::Checkpoint& at = points[c];
    const unsigned long long span = reach - at.byte;
    if (!ReadAt(fd, at.byte, static_cast<size_t>(span) + window, raw)) {
      failed = true;
      return std::nullopt;
    }
    const bool complete = at.byte + raw.size() >= surveyed.Size();
    const size_t skip = at.byte == 0 && StartsWithByteOrderMark(raw) ? kUtf8ByteOrderMark.size() : 0;
    const std::string_view bytes = std::string_view(raw).substr(skip);
    const std::string text = Decode(surveyed, bytes, complete);
    const size_t local = static_cast<size_t>(target - at.text);
    size_t stop = 0;  // the first character a look-back stops on
    while (stop < text.size() && PassedOver(ClassAt(text, stop))) ++stop;
    if (at.text > 0 && stop + 2 > local) {  // the look-back may reach before the window
      --c;
      continue;
    }
    SentenceEnds ends(text, complete);
    const size_t k = local <= text.size() ? ends.NextBoundary(local) : text.size();
    if (k >= text.size()) {
      if (complete) return std::nullopt;
      window *= 2;
      continue;
    }
    size_t spaces = k;
    while (ClassAt(text, spaces) == kClassSpace) ++spaces;  // a letter or digit follows them
    const size_t begin = surveyed.Utf8() ? AfterMark(bytes, text, k) : k;
    const size_t end = surveyed.Utf8() ? ByteOf(bytes, begin, text, k, spaces) : spaces;
    if (end == std::string_view::npos) {
      failed = true;
      return std::nullopt;
    }
    return ByteCut{at.byte + skip + begin, at.byte + skip + end, at.text + k};
  }
}

}  // namespace

std::vector<Shard> CutFileIntoShards(const std::string& path, const CorpusStream& surveyed, int count) {
  if (surveyed.Checkpoints().empty() || count < 1) return {};
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return {};
  const unsigned long long size = surveyed.TextSize();
  const auto n = static_cast<unsigned long long>(count);
  std::vector<Shard> shards(static_cast<size_t>(count));
  unsigned long long begin = 0, begin_text = 0;  // the next shard's, in bytes and in characters
  bool failed = false;
  for (size_t i = 0; i < shards.size() && !failed; ++i) {
    Shard& shard = shards[i];
    shard.begin = static_cast<size_t>(begin);
    shard.end = static_cast<size_t>(surveyed.Size());
    if (i + 1 == shards.size() || begin == surveyed.Size()) continue;
    const unsigned long long target = size / n * (i + 1) + size % n * (i + 1) / n;
    if (target <= begin_text) {  // the shard before took this one's text: it stays empty
      shard.end = shard.begin;
      continue;
    }
    const std::optional<ByteCut> cut = CutNear(fd, surveyed, target, failed);
    if (!cut) {
      begin = surveyed.Size();
      continue;
    }
    shard.end = static_cast<size_t>(cut->spaces_end);
    begin = cut->begin;
    begin_text = cut->text;
  }
  ::close(fd);
  if (failed) return {};
  return shards;
}

CountedRange CountRange(const std::string& path, const CorpusStream& surveyed, const Shard& shard, size_t block_size,
                        int max_sentence_tokens, const std::function<bool()>& stop) {
  CountedRange counted;
  std::unique_ptr<CorpusStream> stream = CorpusStream::OpenRange(
      path, surveyed, shard.begin, shard.end, std::min(std::max<size_t>(block_size, 4), CorpusStream::kPieceSize));
  if (!stream) {
    counted.error = "it cannot be opened again";
    return counted;
  }
  counted.blocks = CorpusBlocks::OfStream(std::move(stream), block_size);
  auto cut = [&counted](const SentenceInParts& sentence, std::string_view beginning) {
    if (++counted.cut_count <= steps::LongSentenceWarnings::kShown)
      counted.cuts.emplace_back(sentence, std::string(beginning));
  };
  counted.sentences =
      counted.blocks->CountSentences(max_sentence_tokens, cut, stop, shard.begin > 0, &counted.originals);
  counted.error = counted.blocks->Error();
  return counted;
}

int ShardTally::Publish(size_t index, int sentences) {
  std::unique_lock<std::mutex> lock(lock_);
  counts_[index] = sentences;
  told_.notify_all();
  int before = 0;
  for (size_t i = 0; i < index; ++i) {
    told_.wait(lock, [this, i] { return counts_[i] >= 0; });
    before += counts_[i];
  }
  return before;
}

}  // namespace vesk::workbench
