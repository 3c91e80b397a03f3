/*
 * Sums up files so that two states of them can be compared: checksums of a file or folder, a stamp
 * from size and time, and the facts of a byte range. AddFolder feeds names, sizes and contents to
 * one ChecksumBuilder, using AddFile for the contents. ReadPartFacts passes the same blocks to the
 * checksum and to GroupScan, so a part is read once. Contents are read in blocks, so memory does
 * not grow with the file.
 */
#include "workbench/shard_files.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace vesk::workbench {

namespace {

constexpr size_t kBlock = size_t{1} << 20;

// Adds the bytes of a file; false when it cannot be read to its end.
bool AddFile(ChecksumBuilder& builder, const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  std::string block(kBlock, '\0');
  // The last read usually comes up short and sets eof, so gcount() and not the block size says
  // what to add. On a false result the bytes read before the failure are already in the builder.
  while (file) {
    file.read(block.data(), static_cast<std::streamsize>(block.size()));
    builder.Add(std::string_view(block.data(), static_cast<size_t>(file.gcount())));
  }
  return file.eof();
}

// Adds the regular files of a folder, names written as `prefix` + name.
void AddFolder(ChecksumBuilder& builder, const std::filesystem::path& folder, const std::vector<std::string>& skip,
               const std::string& prefix) {
  std::error_code error;
  std::vector<std::string> names;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    std::error_code ignored;
    const std::string name = it->path().filename().string();
    const bool temporary = name.rfind(".vesk-", 0) == 0;  // a spool of a run writing there
    if (it->is_regular_file(ignored) && !temporary && std::find(skip.begin(), skip.end(), name) == skip.end())
      names.push_back(name);
  }
  // A directory is listed in no fixed order; without the sort equal folders could give different
  // checksums.
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    const std::string path = (folder / name).string();
    std::error_code ignored;
    // The zero bytes end the name and the size, so that neither can run into what follows: name
    // `a1` with size 2 differs from name `a` with size 12.
    builder.Add(prefix + name + '\0' + std::to_string(std::filesystem::file_size(path, ignored)) + '\0');
    if (!AddFile(builder, path)) builder.Add("\0unreadable\0");
  }
}

// Follows the bytes of out for the group number each line begins with.
class GroupScan {
 public:
  // The state is kept between calls, so a number cut by a block's end is read on in the next
  // block. `12 x` counts as 12; `x 12` and `12x` do not count, as only digits from the line's
  // start up to a blank do.
  void Add(std::string_view bytes) {
    for (const char c : bytes) {
      if (in_number_) {
        if (c >= '0' && c <= '9') {
          value_ = std::min(value_ * 10 + (c - '0'), kHuge);
          digits_ = true;
        } else {
          if (c == ' ' && digits_) top_ = std::max(top_, value_);
          in_number_ = false;
        }
      }
      // Tested after the number is closed, since the same line end may close one line's number and
      // open the next.
      if (c == '\n') in_number_ = true, value_ = 0, digits_ = false;
    }
  }
  long long Top() const { return top_; }

 private:
  static constexpr long long kHuge = 1'000'000'000'000'000'000LL;
  bool in_number_ = true;
  bool digits_ = false;
  long long value_ = 0;
  long long top_ = -1;
};

}  // namespace

std::string FolderChecksum(const std::string& folder, const std::vector<std::string>& skip, const std::string& sub) {
  ChecksumBuilder builder;
  AddFolder(builder, folder.empty() ? "." : folder, skip, "");
  if (!sub.empty()) AddFolder(builder, std::filesystem::path(folder.empty() ? "." : folder) / sub, skip, sub + '/');
  return builder.Text();
}

std::string FileChecksum(const std::string& path) {
  ChecksumBuilder builder;
  return AddFile(builder, path) ? builder.Text() : "-";
}

std::string CorpusStamp(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return "0 0 " + path;
  char mtime[48];
  // Nanoseconds are padded to nine digits: 5 s and 42 ns give 5.000000042, not 5.42.
  std::snprintf(mtime, sizeof mtime, "%lld.%09ld", static_cast<long long>(st.st_mtim.tv_sec),
                static_cast<long>(st.st_mtim.tv_nsec));
  return std::to_string(st.st_size) + ' ' + mtime + ' ' + path;
}

PartFacts ReadPartFacts(const std::string& path, const ShardRecord::Part& part, bool groups) {
  PartFacts facts;
  std::error_code error;
  facts.file_size = static_cast<uint64_t>(std::filesystem::file_size(path, error));
  if (error) facts.file_size = 0;
  std::ifstream file(path, std::ios::binary);
  // For the part [100, 250) reading starts at 99: that byte tells whether the part starts a line,
  // then is dropped, and 150 bytes go into the checksum.
  const uint64_t start = part.from == 0 ? 0 : part.from - 1;  // the byte before the part too
  if (facts.file_size < part.to || (part.to > 0 && !file.seekg(static_cast<std::streamoff>(start)))) return facts;
  ChecksumBuilder builder;
  GroupScan scan;
  std::string block;
  char last = '\n';
  for (uint64_t at = start; at < part.to;) {
    block.resize(static_cast<size_t>(std::min<uint64_t>(kBlock, part.to - at)));
    if (!file.read(block.data(), static_cast<std::streamsize>(block.size()))) return facts;
    std::string_view bytes = block;
    if (at == start && part.from > 0) {
      facts.starts_line = bytes.front() == '\n';
      bytes.remove_prefix(1);
    }
    builder.Add(bytes);
    if (groups) scan.Add(bytes);
    if (!bytes.empty()) last = bytes.back();
    // Counts the whole block, the dropped byte included, as `at` is a position in the file.
    at += block.size();
  }
  facts.there = true;
  // An empty part starts and ends a line wherever it lies, whatever byte stands before it.
  if (part.from == 0 || part.from == part.to) facts.starts_line = true;
  facts.ends_line = part.from == part.to || last == '\n';
  facts.checksum = builder.Text();
  facts.top_group = scan.Top();
  return facts;
}

}  // namespace vesk::workbench
