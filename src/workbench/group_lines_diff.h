// What changed between the `out` files of two output folders (the group
// lines outveskax() writes: "NUMBER TYPE WORDS "), for output folders that
// hold no results file. The file has no sentence boundaries, so the
// groups are compared as lines, in step, each by its type and words (its
// number left out: numbers shift when a rule makes one group more); where
// the files part, the nearest line both have within a window of lines
// joins them again. What is held is that window, never the files.
//
//   GroupDiffTotals totals;
//   auto failure = DiffGroupLines("old/out", "new/out", totals,
//                                 [](bool in_new, const std::string& group) { ... });
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "workbench/sentence_pairs.h"

namespace vesk::workbench {

struct GroupDiffTotals {
  long long same = 0, only_old = 0, only_new = 0;
};

// `use` hears of each group only one file has: in the new file when
// `in_new`, else in the old; the group as "TYPE WORDS" (UTF-8).
using GroupDiffUse = std::function<void(bool in_new, const std::string& group)>;
std::optional<PairFailure> DiffGroupLines(const std::string& old_path, const std::string& new_path,
                                          GroupDiffTotals& totals, const GroupDiffUse& use);
std::optional<PairFailure> DiffGroupLines(std::istream& old_in, std::istream& new_in, GroupDiffTotals& totals,
                                          const GroupDiffUse& use);

}  // namespace vesk::workbench
