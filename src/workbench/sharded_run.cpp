#include "workbench/sharded_run.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <new>
#include <thread>
#include <utility>
#include <vector>

#include "analysis/veskax.h"
#include "base/memory_budget.h"
#include "morphology/morfology.h"
#include "workbench/corpus_blocks.h"
#include "workbench/corpus_stream.h"
#include "workbench/encoding.h"
#include "workbench/files.h"
#include "workbench/print_spool.h"
#include "workbench/run_context.h"
#include "workbench/run_outputs.h"
#include "workbench/run_steps.h"
#include "workbench/shard_join.h"
#include "workbench/shard_ranges.h"
#include "workbench/shard_run_record.h"
#include "workbench/shards.h"
#include "workbench/wide_text.h"

namespace vesk::workbench {

namespace {

class ShardedRun {
 public:
  ShardedRun(const RunRequest& request, CMorfology& morfology, RunControl& control, const RunEvents& events,
             RunOutputs& outputs, RunResult& result)
      : request_(request), morfology_(morfology), control_(control), events_(events), outputs_(outputs),
        result_(result) {}

  // Pass 1 and the listing; false when the run is not to go on.
  bool Check();
  // The shards on the workers, then their outputs joined: the parts of
  // `corpus`, or the byte ranges `ranges` of the corpus file `surveyed`
  // (when there are any).
  void Run(const std::string& corpus, const CorpusStream* surveyed, std::vector<Shard> ranges);
  // The groups the shards created.
  long long Groups() const { return groups_; }

 private:
  void MakeShards(const std::string& corpus);
  void NumberFileSentences();
  bool ReadDocument(ShardRun& run, std::string& text);
  // The corpus file of the shard could not be read to its end (`why`).
  void ReadFailed(ShardRun& run, const std::string& why);
  void TellCorpusBytes(ShardRun& run, const DecodedText& decoded);
  void Work(Spools& spools, const std::string& corpus);
  void RunShard(size_t index, Spools& spools, const std::string& corpus);
  void RunRange(size_t index, Spools& spools);
  void RunOver(ShardRun& run, Spools& spools, CRunContext& context, steps::LongSentenceWarnings& cuts,
               CorpusBlocks* blocks, std::string& text);
  void Publish(size_t index, int sentences);
  void Failed(size_t index);
  void Execute(ShardRun& run, CRunContext& context, CParser& parser);
  void Print(ShardRun& run, std::string_view line);
  void Wait();
  void Ended(ShardRun& run);
  void JoinEnded();
  void StopAll();
  void Known(ShardRun& run, int sentences);
  void TellInOrder(bool all);
  void Progress();
  void Report();

  const RunRequest& request_;
  CMorfology& morfology_;
  RunControl& control_;
  const RunEvents& events_;
  RunOutputs& outputs_;
  RunResult& result_;
  // What a shard tells is kept in its result and told to the front end in
  // corpus order (TellInOrder): a shard's warnings all come before it is known.
  RunEvents told_;
  size_t told_shards_ = 0;  // shards whose warnings are told (under lock_)
  int cuts_told_ = 0;       // the long sentences of the one corpus told so far
  int cuts_more_ = 0;       // and not told
  std::mutex lock_;         // the front end's events, from the workers
  std::vector<std::unique_ptr<ShardRun>> shards_;
  std::vector<std::unique_ptr<Spools>> spools_;  // one for each worker
  std::atomic<size_t> next_{0};
  std::atomic<bool> stopping_{false};
  std::atomic<size_t> first_failed_{SIZE_MAX};  // the first shard that failed so far
  std::atomic<size_t> known_{0};                // shards whose sentences are counted
  std::mutex done_lock_;
  std::condition_variable done_;
  int running_ = 0;  // workers still at work (under done_lock_)
  // out, joined on this thread while the workers run: the shards before
  // `joined_` are in it, and `joining_` until one did not end normally.
  std::unique_ptr<SyntaxJoin> join_;
  size_t joined_ = 0;
  bool joining_ = true;
  long long groups_ = 0;
  bool uses_sentnum_ = false;               // the script calls the library's sentnum()
  const CorpusStream* surveyed_ = nullptr;  // the corpus file, when the shards are ranges of it
  std::vector<Shard> ranges_;
  std::unique_ptr<ShardTally> tally_;  // their sentences, as the workers count them
};

bool ShardedRun::Check() {
  // The script loaded over an empty corpus: its data files told once.
  const std::string empty;
  CRunContext context(request_);
  context.Setup().corpus_text = &empty;
  context.TellData(events_, result_);
  CParser parser(request_.script.cp1251, static_cast<int>(request_.script.cp1251.size()), "", &morfology_,
                 request_.data_dir, context.Factory());
  if (result_.outcome == RunOutcome::kInputError) return false;
  if (!steps::LoadAndList(parser, context.Analysis(), request_, control_, outputs_, events_, result_)) return false;
  const int sentnum = parser.FindFunction("sentnum");
  uses_sentnum_ = sentnum >= 0 && parser.m_Functions[static_cast<size_t>(sentnum)].m_Builtin == 1;
  return true;
}

// For sentnum() over corpus files: the sentences of the files before each
// shard's, counted before the run (only when the script asks for them).
void ShardedRun::NumberFileSentences() {
  if (!uses_sentnum_ || request_.corpus_files.size() < 2 || shards_.empty()) return;
  std::vector<int> before(shards_.back()->file_index + 1, 0);  // by the file's place in the list
  for (size_t f = 0; f + 1 < before.size(); ++f)
    before[f + 1] = before[f] + CountFileSentences(request_.corpus_files[f], request_.encoding, request_.block_size,
                                                   request_.max_sentence_tokens);
  for (auto& run : shards_) run->corpus_sentences_before = before[run->file_index];
}

// The parts of the one corpus, or the corpus files of a list; with a shard
// picked, only its part, or its files (shard i of n takes the files from
// i * files / n up to (i + 1) * files / n).
void ShardedRun::MakeShards(const std::string& corpus) {
  const int count = request_.shard ? request_.shard->count : request_.jobs;
  const size_t files = request_.corpus_files.size();
  if (files > 1) {
    size_t from = 0, to = files;
    if (request_.shard) {
      from = files * static_cast<size_t>(request_.shard->index) / static_cast<size_t>(count);
      to = files * static_cast<size_t>(request_.shard->index + 1) / static_cast<size_t>(count);
    }
    for (size_t f = from; f < to; ++f) {
      shards_.push_back(std::make_unique<ShardRun>());
      shards_.back()->file = request_.corpus_files[f];
      shards_.back()->file_index = f;
    }
    return;
  }
  const std::vector<Shard> shards = surveyed_ ? std::move(ranges_) : CutIntoShards(corpus, count);
  for (size_t i = 0; i < shards.size(); ++i) {
    if (request_.shard && static_cast<int>(i) != request_.shard->index) continue;
    shards_.push_back(std::make_unique<ShardRun>());
    shards_.back()->shard = shards[i];
    shards_.back()->first = i == 0;
  }
}

void ShardedRun::Run(const std::string& corpus, const CorpusStream* surveyed, std::vector<Shard> ranges) {
  surveyed_ = surveyed;
  ranges_ = std::move(ranges);
  MakeShards(corpus);
  if (surveyed_) tally_ = std::make_unique<ShardTally>(shards_.size());
  NumberFileSentences();
  const size_t threads = std::min(shards_.size(), static_cast<size_t>(request_.jobs));
  for (size_t i = 0; i < threads; ++i) {
    spools_.push_back(std::make_unique<Spools>());
    Spools& made = *spools_.back();
    for (PrintSpool* spool : {&made.printed, &made.printed_file, &made.syntax}) {
      if (std::optional<OutputError> error = spool->Open(request_.out_dir)) {
        steps::OutputFailed(*error, result_);
        return;
      }
    }
  }
  std::vector<std::thread> workers;
  join_ = std::make_unique<SyntaxJoin>(outputs_);
  running_ = static_cast<int>(threads);  // before any worker can end
  for (auto& spools : spools_) workers.emplace_back([this, &spools, &corpus] { Work(*spools, corpus); });
  Wait();
  for (std::thread& worker : workers) worker.join();
  control_.MarkScriptEnded();
  TellInOrder(true);
  for (auto& run : shards_)
    for (std::string& warning : run->result.warnings) result_.warnings.push_back(std::move(warning));
  Report();
  JoinEnded();
  groups_ = join_->Finish();
  outputs_.FinishSyntax();
  if (result_.outcome == RunOutcome::kFinished) JoinPrinted(shards_, spools_, events_, result_, outputs_);
  if (outputs_.Error()) steps::OutputFailed(*outputs_.Error(), result_);
}

void ShardedRun::Work(Spools& spools, const std::string& corpus) {
  for (size_t i = next_++; i < shards_.size(); i = next_++) {
    ShardRun& run = *shards_[i];
    run.spools = &spools;
    const uint64_t printed = spools.printed.Lines(), syntax = spools.syntax.Lines();
    const uint64_t printed_blocks = spools.printed_file.Lines();
    run.syntax_begin = spools.syntax.Mark();
    try {
      RunShard(i, spools, corpus);
    } catch (const std::exception& error) {  // memory, while the shard was cut
      Publish(i, 0);
      if (!run.known) Known(run, 0);
      run.result.outcome = RunOutcome::kInputError;
      run.result.failed_path = request_.corpus_path.value_or("the corpus");
      run.result.cause = memory_budget::FailureText(error);
    }
    run.printed = spools.printed.Lines() - printed;
    run.printed_blocks = spools.printed_file.Lines() - printed_blocks;
    run.syntax = spools.syntax.Lines() - syntax;
    run.syntax_end = spools.syntax.Mark();
    run.syntax_error = spools.syntax.Error();
    if (run.result.outcome != RunOutcome::kFinished && run.result.outcome != RunOutcome::kStopped) Failed(i);
    Ended(run);
  }
  std::lock_guard<std::mutex> lock(done_lock_);
  --running_;
  done_.notify_all();
}

// The shard as a corpus of its own. A shard without text runs only when it
// is the first (a script over an empty corpus still runs once).
void ShardedRun::RunShard(size_t index, Spools& spools, const std::string& corpus) {
  ShardRun& run = *shards_[index];
  const bool stopped = stopping_ || index > first_failed_;
  if ((run.file.empty() && run.shard.size() == 0 && !run.first) || stopped) {
    if (stopped) run.result.outcome = RunOutcome::kStopped;
    Publish(index, 0);
    return Known(run, 0);
  }
  if (surveyed_) return RunRange(index, spools);
  // A shard or a corpus file of a list larger than a block is read in
  // blocks; a smaller one whole.
  std::unique_ptr<CorpusBlocks> blocks =
      run.file.empty() ? CorpusBlocks::OfText(std::string_view(corpus).substr(run.shard.begin, run.shard.size()),
                                              request_.block_size)
                       : CorpusBlocks::Open(run.file, request_.encoding, request_.block_size);
  std::string text;
  if (blocks && !blocks->Error().empty()) {  // the survey could not read it through
    ReadFailed(run, blocks->Error());
    return Known(run, 0);
  }
  if (blocks) {
    if (!run.file.empty()) TellCorpusBytes(run, blocks->Survey());
  } else if (run.file.empty()) {
    text = corpus.substr(run.shard.begin, run.shard.size());
  } else if (!ReadDocument(run, text)) {
    return Known(run, 0);
  }
  steps::LongSentenceWarnings cuts(told_, run.result, run.shard.first_sentence);
  CRunContext context(request_);
  context.ReadFrom(&text, blocks.get(), cuts, [&run] { return run.control.StopRequested(); });
  RunOver(run, spools, context, cuts, blocks.get(), text);
}

// A byte range of the corpus file: its sentences counted, then numbered in
// the corpus once the shards before it have counted theirs, and run.
void ShardedRun::RunRange(size_t index, Spools& spools) {
  ShardRun& run = *shards_[index];
  CRunContext context(request_);
  const int limit = context.Setup().max_sentence_tokens;
  CountedRange range = CountRange(*request_.corpus_path, *surveyed_, run.shard, request_.block_size, limit,
                                  [&run] { return run.control.StopRequested(); });
  Publish(index, range.originals);
  if (!range.error.empty()) {
    ReadFailed(run, range.error);
    return Known(run, 0);
  }
  steps::LongSentenceWarnings cuts(told_, run.result, run.shard.first_sentence);
  for (const auto& [cut, beginning] : range.cuts) cuts.Tell(cut, beginning, limit);
  cuts.Skip(range.cut_count - static_cast<int>(range.cuts.size()));
  context.ReadFrom(nullptr, range.blocks.get(), cuts);
  context.Setup().count_sentences = [sentences = range.sentences] { return sentences; };
  std::string none;
  RunOver(run, spools, context, cuts, range.blocks.get(), none);
}

// The shard's sentences told to the tally, once; the sentences of the
// corpus before it come back.
void ShardedRun::Publish(size_t index, int sentences) {
  ShardRun& run = *shards_[index];
  if (!tally_ || run.published) return;
  run.published = true;
  run.shard.first_sentence = tally_->Publish(index, sentences);
}

// The script over the shard's sentences (`text`, freed once the analysis
// object holds it, or `blocks`).
void ShardedRun::RunOver(ShardRun& run, Spools& spools, CRunContext& context, steps::LongSentenceWarnings& cuts,
                         CorpusBlocks* blocks, std::string& text) {
  VeskaxSetup& setup = context.Setup();
  setup.first_sentence = run.file.empty() ? run.shard.first_sentence : run.corpus_sentences_before;
  setup.continued = run.file.empty() && run.shard.begin > 0;
  setup.syntax_sink = [&run, &spools, cp1251 = outputs_.Cp1251()](std::string_view lines) {
    spools.syntax.Add(ForOutputFile(lines, cp1251));
    if (spools.syntax.Error()) run.control.Stop();
  };
  setup.progress = [this, &run](int loaded, int) {
    run.loaded = loaded;
    Progress();
  };
  setup.group_counter = &run.groups;
  CParser parser(request_.script.cp1251, static_cast<int>(request_.script.cp1251.size()),
                 request_.corpus_path.value_or(""), &morfology_, request_.data_dir, context.Factory());
  std::string().swap(text);
  // The long sentences of the shards of one corpus are counted together
  // (TellInOrder); a corpus file of a list tells its own.
  if (run.file.empty()) run.cuts = cuts.Count();
  else cuts.Finish();
  Known(run, context.Sentences());
  Execute(run, context, parser);
  if (blocks && !blocks->Error().empty()) ReadFailed(run, blocks->Error());  // the script saw only a part
}

void ShardedRun::ReadFailed(ShardRun& run, const std::string& why) {
  run.result.outcome = RunOutcome::kInputError;
  run.result.failed_path = run.file.empty() ? request_.corpus_path.value_or("") : run.file;
  run.result.cause = "the corpus could not be read to its end: " + why;
}

// What the bytes of a corpus file of a list tell: read converted from
// UTF-16 or UTF-32, bytes that are no UTF-8.
void ShardedRun::TellCorpusBytes(ShardRun& run, const DecodedText& decoded) {
  const std::string what = "the corpus '" + run.file + "'";
  steps::Tell(told_, WideFormNote(what, decoded.wide), run.result);
  steps::Tell(told_, InvalidBytesWarning(what, decoded.invalid), run.result);
}

// A corpus file of a list, decoded; one that cannot be read (it vanished,
// for one) is an error naming it.
bool ShardedRun::ReadDocument(ShardRun& run, std::string& text) {
  CorpusBytes read = ReadCorpusFile(run.file);
  if (!read.opened) {
    run.result.outcome = RunOutcome::kInputError;
    run.result.failed_path = run.file;
    run.result.cause = "the corpus file cannot be read (it is missing, or no readable file)";
    return false;
  }
  if (!read.error.empty()) {
    ReadFailed(run, read.error);
    return false;
  }
  DecodedText decoded = DecodeInput(read.bytes, request_.encoding);
  TellCorpusBytes(run, decoded);
  text = std::move(decoded.cp1251);
  return true;
}

void ShardedRun::Execute(ShardRun& run, CRunContext& context, CParser& parser) {
  steps::Attachment attachment(run.control, parser);
  LoadScript(parser, request_.script);  // it loaded before
  parser.m_PrintSink = [this, &run](std::string_view line) { Print(run, line); };
  if (events_.show_variables)
    parser.m_ShowVariables = [this, &parser](CParser::DebugReason why) {
      std::lock_guard<std::mutex> lock(lock_);
      events_.show_variables(parser, why);
    };
  const int rc = parser.Execute();
  if (!run.printed_block.empty()) run.spools->printed_file.Add(run.printed_block);
  std::string().swap(run.printed_block);
  const int sentence = context.LeaveSentence(run.shard.first_sentence);
  for (const PrintSpool* spool : {&run.spools->printed, &run.spools->printed_file, &run.spools->syntax}) {
    if (spool->Error() && run.result.outcome == RunOutcome::kFinished) {
      steps::OutputFailed(*spool->Error(), run.result);
      return;
    }
  }
  steps::Pass2Outcome(parser, rc, run.result, sentence);
}

// A printed line: as it is, for the front end, and converted with its CR LF
// for print.txt, spooled in blocks of whole lines.
void ShardedRun::Print(ShardRun& run, std::string_view line) {
  run.spools->printed.Add(line);
  if (outputs_.Writing()) {
    memory_budget::Grow(line.size() * 3);  // the line in UTF-8
    if (outputs_.Cp1251()) run.printed_block += line;
    else AppendCp1251AsUtf8(run.printed_block, line);
    run.printed_block += "\r\n";
    if (run.printed_block.size() >= kSyntaxBlock) {
      run.spools->printed_file.Add(run.printed_block);
      run.printed_block.clear();
    }
  }
  if (run.spools->printed.Error() || run.spools->printed_file.Error()) run.control.Stop();
}

// Until every worker has ended, joining out as the shards end; a Break or
// Stop of the run stops them all.
void ShardedRun::Wait() {
  std::unique_lock<std::mutex> lock(done_lock_);
  while (running_ > 0) {
    done_.wait_for(lock, std::chrono::milliseconds(20));
    lock.unlock();
    if (control_.StopRequested() || control_.BreakRequested()) StopAll();
    JoinEnded();
    lock.lock();
  }
}

// A worker is done with the shard: its outcome and outputs are final.
void ShardedRun::Ended(ShardRun& run) {
  std::lock_guard<std::mutex> lock(done_lock_);
  run.ended = true;
  done_.notify_all();
}

// The shards that ended, in corpus order up to the first still running,
// joined into out.
void ShardedRun::JoinEnded() {
  while (joining_ && joined_ < shards_.size()) {
    ShardRun& run = *shards_[joined_];
    {
      std::lock_guard<std::mutex> lock(done_lock_);
      if (!run.ended) return;
    }
    ++joined_;
    joining_ = join_->Add(run);
  }
}

// A shard failed: the shards after it stop (the ones before it run to their
// end, so the run reports the first error in corpus order, and out holds
// what running the shards one after another would have written).
void ShardedRun::Failed(size_t index) {
  size_t first = first_failed_;
  while (index < first && !first_failed_.compare_exchange_weak(first, index)) {
  }
  for (size_t i = index + 1; i < shards_.size(); ++i) shards_[i]->control.Stop();
}

void ShardedRun::StopAll() {
  stopping_ = true;
  for (auto& run : shards_) run->control.Stop();
}

void ShardedRun::Known(ShardRun& run, int sentences) {
  run.total = sentences;
  {
    std::lock_guard<std::mutex> lock(lock_);
    run.known = true;
  }
  ++known_;
  TellInOrder(false);
}

// The warnings of the shards known so far, up to the first that is not, in
// corpus order (all of them once the workers are done): the long sentences
// and the corpus files' encodings come out as a run over the whole corpus
// tells them.
void ShardedRun::TellInOrder(bool all) {
  std::lock_guard<std::mutex> lock(lock_);
  for (; told_shards_ < shards_.size() && (all || shards_[told_shards_]->known); ++told_shards_) {
    ShardRun& run = *shards_[told_shards_];
    std::vector<std::string>& warnings = run.result.warnings;
    if (run.file.empty()) {  // only long sentences: the first few of the corpus are told, as one run tells them
      const int shown = std::min(static_cast<int>(warnings.size()), steps::LongSentenceWarnings::kShown - cuts_told_);
      warnings.resize(static_cast<size_t>(std::max(shown, 0)));
      cuts_told_ += static_cast<int>(warnings.size());
      cuts_more_ += run.cuts - static_cast<int>(warnings.size());
      if (told_shards_ + 1 == shards_.size() && cuts_more_ > 0)
        warnings.push_back(steps::LongSentenceWarnings::More(cuts_more_));
    }
    if (events_.warning)
      for (const std::string& warning : warnings) events_.warning(warning);
  }
}

// Sentences loaded by all workers out of all sentences of the corpus, once
// every shard has counted its own.
void ShardedRun::Progress() {
  if (!events_.progress || known_ < shards_.size()) return;
  // Summed under the lock: the counts only grow, so what is shown never goes back.
  std::lock_guard<std::mutex> lock(lock_);
  int loaded = 0;
  int total = 0;
  for (const auto& run : shards_) {
    loaded += run->loaded;
    total += run->total;
  }
  events_.progress(loaded, total);
}

// The outcome of the run: the first shard in corpus order that failed
// gives it; else a stop, when a shard was stopped.
void ShardedRun::Report() {
  for (size_t i = 0; i < shards_.size(); ++i) {
    const RunResult& shard = shards_[i]->result;
    if (shard.outcome == RunOutcome::kFinished || shard.outcome == RunOutcome::kStopped) continue;
    result_.outcome = shard.outcome;
    result_.line = shard.line;
    result_.cause = shard.cause;
    result_.cause_line = shard.cause_line;
    result_.cause_file = shard.cause_file;
    result_.error_sentence = shard.error_sentence;
    result_.failed_path = shard.failed_path;
    result_.error_shard = static_cast<int>(i);
    result_.error_shard_sentence = shards_[i]->shard.first_sentence + 1;
    result_.error_document = shards_[i]->file;
    return;
  }
  for (const auto& run : shards_)
    if (run->result.outcome == RunOutcome::kStopped) result_.outcome = RunOutcome::kStopped;
}

}  // namespace

void RunSharded(const RunRequest& request, CMorfology* morfology, RunControl& control, const RunEvents& events,
                RunOutputs& outputs, RunResult& result, std::string& subject) {
  subject = request.corpus_path.value_or("");
  // A list of corpus files is read file by file, as the shards run; one
  // corpus file larger than a block is surveyed and cut into byte ranges,
  // which the shards read; a smaller one is read whole and cut.
  std::unique_ptr<CorpusStream> surveyed;
  std::vector<Shard> ranges;
  if (!request.shard && request.corpus_files.size() <= 1 && steps::LargeCorpus(request)) {
    surveyed = CorpusStream::Open(*request.corpus_path, request.encoding, CorpusStream::kPieceSize, request.jobs);
    if (surveyed && surveyed->Error().empty())
      ranges = CutFileIntoShards(*request.corpus_path, *surveyed, request.jobs);
    if (ranges.empty()) surveyed.reset();  // read whole, which finds what is wrong
  }
  DecodedText corpus;
  if (surveyed) {
    corpus = surveyed->Survey();
    steps::TellCorpusBytes(request, corpus, events, result);
  } else if (request.corpus_files.size() <= 1) {
    corpus = steps::ReadCorpusInPieces(request, events, result);
  }
  if (result.outcome == RunOutcome::kInputError) return;
  if (control.StopRequested()) {
    result.outcome = RunOutcome::kStopped;
    return;
  }
  const bool one_corpus = request.corpus_path && request.corpus_files.size() <= 1;
  result.cp1251_files = OutputFilesInCp1251(request.encoding, one_corpus ? &corpus : nullptr);
  outputs.SetCp1251(result.cp1251_files);
  subject = request.data_dir;
  std::unique_ptr<CMorfology> built;
  morfology = steps::PrepareMorfology(request, morfology, built, events, result);
  if (result.outcome == RunOutcome::kInputError) return;
  std::optional<ShardRecord> record;
  if (request.shard) {
    record = StartShardRecord(request, result.cp1251_files);
    if (std::optional<OutputError> error = WriteShardRecord(request.out_dir, *record))
      return steps::OutputFailed(*error, result);
  }
  subject = "the script";
  ShardedRun run(request, *morfology, control, events, outputs, result);
  if (run.Check()) {
    subject = request.corpus_path.value_or(request.data_dir);
    run.Run(corpus.cp1251, surveyed.get(), std::move(ranges));
  }
  if (record) FinishShardRecord(request, *record, run.Groups(), result);
}

}  // namespace vesk::workbench
