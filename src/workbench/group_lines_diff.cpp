/*
 * Walks two streams of group lines side by side and reports the lines that only one has. Equal
 * front lines are counted and dropped; at a difference both queues are filled up to the window and
 * the nearest common line is sought. Lines before it go to the callback, and the walk resumes
 * there. Fill has to come before any look at the front, as Take needs a line to be there.
 */
#include "workbench/group_lines_diff.h"

#include <cerrno>
#include <cstring>
#include <deque>
#include <fstream>

#include "workbench/encoding.h"

namespace vesk::workbench {

namespace {

// Limits the lines held per side, and with it how far ahead a common line can be found.
constexpr size_t kWindow = 256;

// One side: the lines read ahead, each as "TYPE WORDS" in UTF-8.
struct Side {
  std::istream& in;
  std::deque<std::string> lines;

  void Fill(size_t n) {
    // The size is tested before getline, or a line would be read and lost. Fewer than n lines
    // afterwards means that the stream has ended.
    for (std::string line; lines.size() < n && std::getline(in, line);) {
      while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
      if (line.empty()) continue;
      const size_t blank = line.find(' ');
      // Drops the number: "7 X a b" becomes "X a b". A line without a blank becomes an empty group
      // and still takes part.
      std::string group = blank == std::string::npos ? std::string() : line.substr(blank + 1);
      lines.push_back(LooksLikeUtf8(group) ? group : Cp1251ToUtf8(group));  // out is written in either
    }
  }
  std::string Take() {
    std::string line = std::move(lines.front());
    lines.pop_front();
    return line;
  }
};

}  // namespace

std::optional<PairFailure> DiffGroupLines(std::istream& old_in, std::istream& new_in, GroupDiffTotals& totals,
                                          const GroupDiffUse& use) {
  Side a{old_in, {}}, b{new_in, {}};
  for (;;) {
    a.Fill(1);
    b.Fill(1);
    if (a.lines.empty() || b.lines.empty()) break;
    if (a.lines.front() == b.lines.front()) {
      a.Take(), b.Take(), ++totals.same;
      continue;
    }
    a.Fill(kWindow);
    b.Fill(kWindow);
    size_t skip_a = a.lines.size(), skip_b = b.lines.size();  // none found: all of the window parts
    // Pairs are tried by growing total of skipped lines, from 1 because the fronts are known to
    // differ. With old B C and new X B C, distance 1 and i = 0 match B, so only X is reported. The
    // break leaves just the inner loop; the changed skip_a ends the outer one.
    for (size_t distance = 1; distance < a.lines.size() + b.lines.size() && skip_a == a.lines.size(); ++distance)
      for (size_t i = 0; i <= distance; ++i)
        if (i < a.lines.size() && distance - i < b.lines.size() && a.lines[i] == b.lines[distance - i]) {
          skip_a = i, skip_b = distance - i;
          break;
        }
    // At least one line is taken here, so the outer loop always advances.
    for (size_t i = 0; i < skip_a; ++i, ++totals.only_old) use(false, a.Take());
    for (size_t i = 0; i < skip_b; ++i, ++totals.only_new) use(true, b.Take());
  }
  for (; !a.lines.empty(); a.Fill(1), ++totals.only_old) use(false, a.Take());
  for (; !b.lines.empty(); b.Fill(1), ++totals.only_new) use(true, b.Take());
  // A read error ends getline just as the end of the file does, so it is told apart only now,
  // after groups may already have been reported.
  if (old_in.bad() || new_in.bad())
    return PairFailure{true, old_in.bad() ? "OLD" : "NEW", 0, "cannot be read to its end"};
  return std::nullopt;
}

std::optional<PairFailure> DiffGroupLines(const std::string& old_path, const std::string& new_path,
                                          GroupDiffTotals& totals, const GroupDiffUse& use) {
  std::ifstream a(old_path, std::ios::binary), b(new_path, std::ios::binary);
  if (!a) return PairFailure{true, old_path, 0, std::string("cannot be read: ") + std::strerror(errno)};
  if (!b) return PairFailure{true, new_path, 0, std::string("cannot be read: ") + std::strerror(errno)};
  std::optional<PairFailure> failure = DiffGroupLines(a, b, totals, use);
  // The stream version knows no paths and names the sides OLD and NEW; the real path is put in
  // here.
  if (failure) failure->path = failure->path == "OLD" ? old_path : new_path;
  return failure;
}

}  // namespace vesk::workbench
