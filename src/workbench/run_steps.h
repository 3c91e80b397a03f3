// The steps a run is made of, shared by a run over the whole corpus
// (run.cpp) and a run over shards of it (sharded_run.cpp). Internal to the
// workbench.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "graphematics/long_sentences.h"
#include "workbench/encoding.h"
#include "workbench/output_file.h"
#include "workbench/run.h"

namespace vesk {
class CMorfology;
}

namespace vesk::workbench {

class RunOutputs;

namespace steps {

// Attaches the parser to the control for as long as it lives.
class Attachment {
 public:
  Attachment(RunControl& control, CParser& parser) : control_(control) { control_.Attach(&parser); }
  ~Attachment() { control_.Detach(); }
  Attachment(const Attachment&) = delete;
  Attachment& operator=(const Attachment&) = delete;

 private:
  RunControl& control_;
};

// A warning for the front end, also kept in the result ("" tells nothing).
void Tell(const RunEvents& events, const std::string& utf8, RunResult& result);
// The corpus decoded at the edge; a file that cannot be read gives an empty
// corpus and a warning.
DecodedText ReadCorpus(const RunRequest& request, const RunEvents& events, RunResult& result);
// A corpus file (regular) larger than a block, which a run reads a piece at
// a time.
bool LargeCorpus(const RunRequest& request);
// The same, but a corpus file larger than a block is read a piece at a
// time (as a run of one job reads it), so that its bytes are never held
// beside its text; only a file that cannot be read at all is told as
// ReadCorpus tells it.
DecodedText ReadCorpusInPieces(const RunRequest& request, const RunEvents& events, RunResult& result);
// The warning about bytes of the corpus that are no UTF-8, if any.
void TellCorpusBytes(const RunRequest& request, const DecodedText& corpus, const RunEvents& events, RunResult& result);
void MissingDataFile(const RunEvents& events, RunResult& result, const std::string& path);
// Damaged data files are warnings; the first file that cannot be used at
// all ends the run before it starts (the others are told as warnings).
void TellDataNotes(const DataNotes& notes, const RunEvents& events, RunResult& result);
void OutputFailed(const OutputError& error, RunResult& result);

// The lent morphology, or one built from the data directory into `built`,
// its problems told; guessing set as the request asks.
CMorfology* PrepareMorfology(const RunRequest& request, CMorfology* lent, std::unique_ptr<CMorfology>& built,
                             const RunEvents& events, RunResult& result);

// Pass 1, the warnings about the script, the listing appended to log.txt
// and the data directory's print file emptied (`analysis`: the run
// context's, null for none). False when the run is not to go on (the
// result says why).
bool LoadAndList(CParser& parser, CVeskax* analysis, const RunRequest& request, RunControl& control,
                 RunOutputs& outputs, const RunEvents& events, RunResult& result);
// The outcome of pass 2 from what Execute returned; `sentence` (from 1, 0
// for none) is named in the cause of an error.
void Pass2Outcome(const CParser& parser, int rc, RunResult& result, int sentence);

// Sentences cut into parts: a warning for each of the first few, then one
// telling how many more there were. Sentences are numbered in the corpus,
// `first_sentence` of them before the text the run cuts.
class LongSentenceWarnings {
 public:
  LongSentenceWarnings(const RunEvents& events, RunResult& result, int first_sentence = 0)
      : events_(events), result_(result), first_sentence_(first_sentence) {}
  void Tell(const SentenceInParts& cut, std::string_view beginning, int limit);
  void Finish();
  // `more` sentences cut that were counted elsewhere and are not told one by one.
  void Skip(int more) { count_ += more; }
  int Count() const { return count_; }  // the sentences cut so far, told or not
  static std::string More(int more);    // the line of Finish

  static constexpr int kShown = 5;

 private:
  const RunEvents& events_;
  RunResult& result_;
  int first_sentence_;
  int count_ = 0;
};

}  // namespace steps
}  // namespace vesk::workbench
