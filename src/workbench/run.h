// One run of a script, as the Run command makes it, shared by the command
// line and the editor: the corpus decoded at the edge, the morphology (built
// from the data directory unless one is lent), the parser and its analysis
// object, pass 1, the listing appended to OUT/log.txt, the data directory's
// print file emptied, pass 2, and at a normal end the printed lines appended
// to OUT/print.txt. The syntax groups go to OUT/out as "outveskax" writes
// them. The front end shows the report, the printed lines and the debug view.
//
// The output folder is checked (and created when missing) before anything
// else; an output that cannot be opened, written or closed ends the run with
// kOutputError, naming it; what was written before stays.
//
//   workbench::RunControl control;            // Break and Stop, any thread
//   workbench::RunEvents events;              // warnings, progress, debug view
//   workbench::RunResult r = workbench::RunScript(request, morfology, control, events);
#pragma once

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/veskax.h"
#include "engine/parser.h"
#include "graphematics/long_sentences.h"
#include "workbench/encoding.h"
#include "workbench/profile.h"
#include "workbench/script_input.h"
#include "workbench/trace.h"

namespace vesk {
class CMorfology;
}

namespace vesk::workbench {

// What one run needs.
struct RunRequest {
  ScriptText script;
  std::optional<std::string> corpus_path;  // none: an empty corpus, no warning
  // A corpus path that names no corpus (workbench/run_paths.h) is an error
  // of the run, before anything is written (kInputError). True: the
  // corpus is then empty, with a warning; so the editor's Open Text,
  // cancelled, leaves a name that names no file and the run goes on.
  bool missing_corpus_is_empty = false;
  Encoding encoding = Encoding::kAuto;  // how the corpus is read
  std::string data_dir;                 // ends in '/'
  std::string out_dir;                  // "" (the current directory) or ends in '/'
  // The run appends to OUT/log.txt, OUT/print.txt and OUT/out and empties
  // DATA/print.txt; false for a run that only looks inside (the readings
  // view), which writes no file.
  bool write_files = true;
  // The trace of the run (workbench/trace.h), when asked for.
  std::optional<TraceSettings> trace;
  // Keep the profile of the run (workbench/profile.h).
  bool profile = false;
  // The user dictionary of a morphology built for the run: this file, else
  // user.dic of the data directory (see user_words.h).
  std::optional<std::string> user_dic;
  bool guess = false;  // words the dictionary lacks get guessed readings
  // Every token that holds letters or digits gets a position; one without
  // readings gets the reading of its kind (analysis/all_words.h).
  bool all_words = false;
  // A morphology the run builds is left to the end of the process
  // (KeepToExit): for a command that exits after the run.
  bool keep_morfology = false;
  std::string user_lists_dir;  // where loadlist looks after DATA/lists ("" for nowhere)
  // A sentence of more tokens is read as parts of this many, with a
  // warning; kMaxSentenceByBudget: only a sentence that holding whole would
  // take past the memory budget (MaxSentenceTokens).
  int max_sentence_tokens = kMaxSentenceByBudget;
  // Workers on threads of their own, sharing the morphology. 1: the corpus
  // is run as a whole, as always. More: it is cut at sentence ends into
  // that many shards, each run as if it were a corpus of its own, and their
  // outputs are written in corpus order (workbench/sharded_run.h).
  int jobs = 1;
  // Several corpus files, each a document of its own, run in their order
  // as a run over shards (never cut; the output files are UTF-8 unless the
  // encoding is code page 1251). Used instead of corpus_path when it holds
  // two or more.
  std::vector<std::string> corpus_files;
  // Only shard `index` of `count` of the corpus (or of the corpus files):
  // its outputs, and the record of the shard that `vesk merge` reads
  // (shard_record.h), go to the output folder.
  struct ShardPick {
    int index = 0;
    int count = 1;
  };
  std::optional<ShardPick> shard;
  // A corpus file of more bytes than this is read in blocks of about this
  // size that end at sentence ends, so that a run's memory does not grow
  // with the corpus (workbench/corpus_blocks.h); its outputs are those of
  // reading it whole.
  size_t block_size = kDefaultBlockSize;
  static constexpr size_t kDefaultBlockSize = size_t{1} << 20;
  // Whether the run goes over shards (sharded_run.h).
  bool Sharded() const { return jobs > 1 || shard || corpus_files.size() > 1; }
};

enum class RunOutcome {
  kFinished,
  kPass1Error,
  kPass2Error,
  kStopped,
  kOutputError,      // an output could not be opened, written or closed
  kInputError,       // an input (a data file, the corpus) cannot be used at all
  kOutputOverInput,  // an output is one of the inputs: nothing was written
};

struct RunResult {
  RunOutcome outcome = RunOutcome::kFinished;
  int line = -1;  // the failing line of a pass error
  // UTF-8. For a pass error: what went wrong at the line, when there is
  // more to say than the line (else empty). For kOutputError,
  // kInputError and kOutputOverInput: why `failed_path` cannot be used.
  std::string cause;
  // A pass 2 error whose cause points at another line than `line` (a user
  // function called with too few arguments fails at its definition; the
  // cause points at the call): that line, else -1.
  int cause_line = -1;
  // A pass error whose cause lies in a file of shared functions (the
  // script's `#use` line is then `line`): that file's path as the user
  // finds it (SharedFilePath), and cause_line is its line there; else empty.
  std::string cause_file;
  // A pass 2 error while the script worked on a sentence: that sentence of
  // the corpus (from 1, as --trace-sentences counts), named in the cause; else 0.
  int error_sentence = 0;
  std::string failed_path;  // kOutputError, kInputError, kOutputOverInput: the file
  // The output view's lines (code page 1251), unless RunEvents::printed
  // took them.
  std::vector<std::string> printed;
  // Beside `printed`, line for line: the sentence of the corpus (from 1)
  // the script had loaded when it printed the line, 0 when none.
  std::vector<int> printed_sentences;
  std::vector<std::string> warnings;  // every warning told (UTF-8), in order
  // Where in `warnings` those of the morphology begin, after the corpus's:
  // a front end that lends a morphology tells its warnings there, in the
  // order of a run that builds it. Past the end when the run did not come
  // to the morphology.
  size_t morfology_warnings_at = std::string::npos;
  bool cp1251_files = false;               // the output files were written in code page 1251
  bool corpus_missing = false;             // a corpus path that names no readable file
  std::vector<std::string> missing_files;  // data files that could not be read
  std::optional<Profile> profile;          // when asked for and pass 2 ran
  // A run over shards whose error was in a shard: that shard (from 0) and
  // the sentence of the corpus it begins with (from 1).
  int error_shard = -1;
  int error_shard_sentence = 0;
  std::string error_document;  // the corpus file of that shard, of a list
};

// Makes the analysis object of a run from what the run provides (the
// decoded corpus, the syntax output, progress and missing-file sinks). The
// default is the analysis object of the workbench.
using HostMaker = std::function<HostFactory(const VeskaxSetup& setup)>;

// What a run tells its front end while it goes. Every member may be empty.
struct RunEvents {
  // A warning for the user, in UTF-8 (the text after "vesk: warning: ").
  std::function<void(const std::string& utf8)> warning;
  // Sentences asked for by "loadsent" so far, out of all of the corpus.
  std::function<void(int loaded, int total)> progress;
  // The debug view of a `stop` statement or of Break; the run goes on when
  // it returns.
  std::function<void(const CParser& parser, CParser::DebugReason why)> show_variables;
  // The warnings about the script (workbench/script_warnings.h), told after
  // pass 1 when the script has loaded; computed only when this is set.
  std::function<void(const std::vector<Diagnostic>& warnings)> script_warnings;
  // Told true just before pass 2 starts and false when it has ended.
  std::function<void(bool executing)> executing;
  // At a normal end, each printed line in order (code page 1251, without a
  // line end), after they have been appended to OUT/print.txt. Returns false
  // to be told no more. When empty, the lines go to RunResult::printed.
  std::function<bool(std::string_view cp1251)> printed;
  HostMaker host_maker;
  // Told the workbench's analysis object of the run once it is built, before
  // pass 1 (not when host_maker made one of its own).
  std::function<void(CVeskax& analysis)> analysis_built;
  // Told of every sentence the script loads and leaves (the readings view,
  // the trace); borrowed, null for none.
  SentenceWatcher* sentence_watcher = nullptr;
};

// Break and Stop of a run, from any thread or from a signal handler. A
// request made before the parser exists (while the corpus is read, for
// instance) takes effect at the first statement.
class RunControl {
 public:
  void Break();  // the debug view before the next statement; the run goes on
  void Stop();   // the run ends before the next statement
  bool StopRequested() const { return stop_.load(); }
  bool BreakRequested() const { return break_.load(); }
  // Whether the run's parser exists yet (before it, the corpus and the data
  // are being read; a Break then waits for the first statement).
  bool Attached() const { return parser_.load() != nullptr; }
  // Whether the script has ended (its parser, or every shard's, is gone):
  // what is left is writing the outputs, which a Break can no longer show
  // anything of and a Stop does not cut short.
  bool ScriptEnded() const { return ended_.load(); }
  void MarkScriptEnded() { ended_.store(true); }

  // The run's parser, while it exists (RunScript attaches and detaches it).
  void Attach(CParser* parser);
  void Detach();

 private:
  std::atomic<bool> break_{false};
  std::atomic<bool> stop_{false};
  std::atomic<bool> ended_{false};
  std::atomic<CParser*> parser_{nullptr};
  std::atomic<int> busy_{0};  // Break or Stop calls touching parser_
};

// Runs the script over the corpus. `morfology` is borrowed; when null, the
// morphology is built from the data directory for this run.
RunResult RunScript(const RunRequest& request, CMorfology* morfology, RunControl& control, const RunEvents& events);

}  // namespace vesk::workbench
