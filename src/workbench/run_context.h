// The analysis object of one run, or of one shard of a run: the setup it is
// built with (one for single and sharded runs), the source it reads its
// sentences from, and the object itself, typed, once the parser has built
// it (the parser owns it). Internal to the workbench.
#pragma once

#include <functional>
#include <string>

#include "analysis/veskax.h"
#include "workbench/run.h"

namespace vesk::workbench {

class CorpusBlocks;

namespace steps {
class LongSentenceWarnings;
}

class CRunContext {
 public:
  // The setup every run takes from its request: the sentence limit, the
  // user's word lists, every word given a position.
  explicit CRunContext(const RunRequest& request);
  CRunContext(const CRunContext&) = delete;
  CRunContext& operator=(const CRunContext&) = delete;

  VeskaxSetup& Setup() { return m_Setup; }

  // Data files that are missing or damaged told to the front end and kept
  // in the result (both borrowed until the parser is built).
  void TellData(const RunEvents& events, RunResult& result);
  // The sentences come from `text` (decoded, borrowed until the parser is
  // built) or, when `blocks` is given, from its blocks: its sentences are
  // then counted before the first block is read, `stopped` cutting the count
  // short. Cut sentences are told to `cuts` either way (all borrowed).
  void ReadFrom(const std::string* text, CorpusBlocks* blocks, steps::LongSentenceWarnings& cuts,
                std::function<bool()> stopped = {});

  // What the parser builds its analysis object with: the workbench's own,
  // or, with `maker`, the front end's made from this setup. `built` is told
  // the workbench's object once it is made (before pass 1).
  HostFactory Factory(const HostMaker& maker = {}, std::function<void(CVeskax&)> built = {});

  // The analysis object, once built; null before, or when the front end's
  // maker made an object of its own.
  CVeskax* Analysis() const { return m_Analysis; }
  // The sentences of its source (of all blocks, as counted; 0 before).
  int Sentences() const;
  // The script is done with the sentence it worked on last (the sentence
  // watcher is told): that sentence of the corpus (from 1), the corpus
  // holding `first_sentence` sentences before the source; 0 for none.
  int LeaveSentence(int first_sentence);

 private:
  VeskaxSetup m_Setup;
  CVeskax* m_Analysis = nullptr;
  std::function<void(CVeskax&)> m_Built;
};

}  // namespace vesk::workbench
