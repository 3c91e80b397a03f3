// The readings view of one sentence of a corpus (analysis/readings_view.h):
// as "loadsent" loads it, and, with a script, as the script leaves it (what
// "del" withdrew, the groups built), the script run over the corpus up to
// that sentence without writing any file.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "analysis/readings_view.h"
#include "workbench/run.h"

namespace vesk::workbench {

struct SentenceReadings {
  std::optional<SentenceView> before;  // as loaded; none when the corpus has no such sentence
  std::optional<SentenceView> after;   // as the script left it (script runs only)
  // The script's run; without a script, the run that loaded the sentence
  // (its outcome tells an input that cannot be used).
  RunResult run;
};

// Sentence `sentence` (from 0) of the corpus, as "loadsent" loads it.
// `morfology` is borrowed; null: built from the data directory.
SentenceReadings ReadSentence(const RunRequest& corpus, CMorfology* morfology, int sentence, const RunEvents& events);

// The first sentence (from 0), at `from` or after it, whose text (code page
// 1251, as "getsent" gives it) `matches`; -1 when none does. The corpus is
// read as "loadsent" reads it, no script runs.
int FindSentence(const RunRequest& corpus, CMorfology* morfology,
                 const std::function<bool(const std::string&)>& matches, int from, const RunEvents& events);

// The sentence the run's analysis object has loaded now (while its script
// is stopped, for a debugger); none before the first "loadsent" or without
// an analysis object.
std::optional<SentenceView> CurrentSentence(const CParser& parser);

// The script of `request` run over its corpus until it is done with
// sentence `sentence` (the run then stops), writing no file.
SentenceReadings RunToSentence(RunRequest request, CMorfology* morfology, int sentence, RunEvents events);

}  // namespace vesk::workbench
