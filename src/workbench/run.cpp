#include "workbench/run.h"

#include <sys/stat.h>

#include <memory>
#include <new>
#include <utility>

#include "analysis/veskax.h"
#include "base/memory_budget.h"
#include "engine/debug_view.h"
#include "engine/run_causes.h"
#include "morphology/morfology.h"
#include "workbench/corpus_blocks.h"
#include "workbench/corpus_stream.h"
#include "workbench/data_load.h"
#include "workbench/files.h"
#include "workbench/print_spool.h"
#include "workbench/run_context.h"
#include "workbench/run_observer.h"
#include "workbench/run_outputs.h"
#include "workbench/run_paths.h"
#include "workbench/run_steps.h"
#include "workbench/script_warnings.h"
#include "workbench/shown_name.h"
#include "workbench/sharded_run.h"
#include "workbench/user_words.h"
#include "workbench/wide_text.h"

namespace vesk::workbench {

namespace steps {

// Every warning of a run passes here: the names in it (the corpus, data
// files, the user dictionary) are shown with their control characters
// escaped, so that a warning is always one line.
void Tell(const RunEvents& events, const std::string& utf8, RunResult& result) {
  if (utf8.empty()) return;
  result.warnings.push_back(ShownName(utf8));
  if (events.warning) events.warning(result.warnings.back());
}

DecodedText ReadCorpus(const RunRequest& request, const RunEvents& events, RunResult& result) {
  if (!request.corpus_path) return {};
  CorpusBytes read = ReadCorpusFile(*request.corpus_path);
  if (!read.opened && request.missing_corpus_is_empty) {
    result.corpus_missing = true;
    Tell(events, "cannot read the corpus '" + *request.corpus_path + "'; the corpus is empty", result);
  } else if (!read.error.empty()) {  // it vanished since it was checked, a read failed, or it changed meanwhile
    result.outcome = RunOutcome::kInputError;
    result.failed_path = *request.corpus_path;
    result.cause = (read.opened ? "the corpus could not be read to its end: " : "the corpus file cannot be read: ") +
                   read.error;
    return {};
  }
  DecodedText decoded = DecodeInput(read.bytes, request.encoding);
  TellCorpusBytes(request, decoded, events, result);
  return decoded;
}

bool LargeCorpus(const RunRequest& request) {
  struct stat st {};
  return request.corpus_path && request.block_size > 0 && ::stat(request.corpus_path->c_str(), &st) == 0 &&
         S_ISREG(st.st_mode) && static_cast<unsigned long long>(st.st_size) > request.block_size;
}

DecodedText ReadCorpusInPieces(const RunRequest& request, const RunEvents& events, RunResult& result) {
  std::unique_ptr<CorpusStream> stream =
      LargeCorpus(request) ? CorpusStream::Open(*request.corpus_path, request.encoding) : nullptr;
  if (!stream) return ReadCorpus(request, events, result);
  DecodedText decoded = stream->Survey();
  if (stream->Error().empty()) {
    memory_budget::Grow(stream->Size());
    decoded.cp1251.reserve(static_cast<size_t>(stream->Size()));
    while (stream->Next(decoded.cp1251)) {
    }
  }
  if (!stream->Error().empty()) {
    result.outcome = RunOutcome::kInputError;
    result.failed_path = *request.corpus_path;
    result.cause = "the corpus could not be read to its end: " + stream->Error();
    return {};
  }
  TellCorpusBytes(request, decoded, events, result);
  return decoded;
}

void TellCorpusBytes(const RunRequest& request, const DecodedText& corpus, const RunEvents& events, RunResult& result) {
  const std::string what = "the corpus '" + request.corpus_path.value_or("") + "'";
  Tell(events, WideFormNote(what, corpus.wide), result);
  Tell(events, InvalidBytesWarning(what, corpus.invalid), result);
}

// The findings of the data files, as every command tells them
// (data_load.h): the warnings, and the first file that cannot be used ends
// the run before it starts.
void TellFindings(const DataFindings& findings, const RunEvents& events, RunResult& result) {
  for (const std::string& warning : findings.warnings) Tell(events, warning, result);
  if (!findings.error) return;
  if (result.outcome == RunOutcome::kInputError) {
    Tell(events, findings.error->path + ": " + findings.error->cause, result);
    return;
  }
  result.outcome = RunOutcome::kInputError;
  result.failed_path = findings.error->path;
  result.cause = findings.error->cause;
}

void MissingDataFile(const RunEvents& events, RunResult& result, const std::string& path) {
  result.missing_files.push_back(path);
  DataFindings findings;
  findings.AddMissing(path);
  TellFindings(findings, events, result);
}

void TellDataNotes(const DataNotes& notes, const RunEvents& events, RunResult& result) {
  DataFindings findings;
  findings.Add(DataNotes{{}, notes.warnings, notes.errors});
  TellFindings(findings, events, result);
}

void LongSentenceWarnings::Tell(const SentenceInParts& cut, std::string_view beginning, int limit) {
  if (++count_ > kShown) return;
  steps::Tell(events_,
              "sentence " + std::to_string(first_sentence_ + cut.sentence + 1) + " of the corpus has " +
                  std::to_string(cut.tokens) + " tokens; it is read as " + std::to_string(cut.parts) +
                  " parts of at most " + std::to_string(limit) + " (--max-sentence); it begins \"" +
                  Cp1251ToUtf8(beginning) + "\"",
              result_);
}

void LongSentenceWarnings::Finish() {
  if (count_ > kShown) steps::Tell(events_, More(count_ - kShown), result_);
}

std::string LongSentenceWarnings::More(int more) { return std::to_string(more) + " more sentences are read in parts"; }

void OutputFailed(const OutputError& error, RunResult& result) {
  result.outcome = RunOutcome::kOutputError;
  result.failed_path = error.path;
  result.cause = error.reason;
}

bool LoadAndList(CParser& parser, CVeskax* analysis, const RunRequest& request, RunControl& control,
                 RunOutputs& outputs, const RunEvents& events, RunResult& result) {
  const int line = LoadScript(parser, request.script);
  if (line >= 0) {
    result.outcome = RunOutcome::kPass1Error;
    result.line = line;
    result.cause = line == request.script.refused_line ? request.script.refusal : Cp1251ToUtf8(parser.m_LoadCause.text);
    if (!parser.m_LoadCause.file.empty()) {
      result.cause_file = SharedFilePath(parser.m_Sources, parser.m_LoadCause.file);
      result.cause_line = parser.m_LoadCause.line;
    }
    return false;
  }
  if (events.script_warnings) events.script_warnings(LoadedScriptWarnings(parser, analysis, request.data_dir));
  if (control.StopRequested()) {
    result.outcome = RunOutcome::kStopped;
    return false;
  }
  if (!outputs.AppendListing(parser.WriteListing())) {
    OutputFailed(*outputs.Error(), result);
    return false;
  }
  if (request.write_files) EmptyFile(request.data_dir + "print.txt");
  return true;
}

namespace {

// Where the cause of a pass 2 error at line `line` of the loaded text is
// shown, when not at the report's line: a line of the script, or a shared file's.
void CausePlace(const CParser& parser, int line, RunResult& result) {
  const Diagnostic place = parser.m_Sources.Locate(Diagnostic(line, ""));
  if (!place.file.empty()) {
    result.cause_file = SharedFilePath(parser.m_Sources, place.file);
    result.cause_line = place.line;
  } else if (place.line != result.line) {
    result.cause_line = place.line;
  }
}

}  // namespace

void Pass2Outcome(const CParser& parser, int rc, RunResult& result, int sentence) {
  if (rc == CParser::kExecuteStopped) {
    result.outcome = RunOutcome::kStopped;
  } else if (rc >= 0) {
    result.outcome = RunOutcome::kPass2Error;
    result.line = parser.m_Sources.ReportLine(rc);
    // Out of memory says so; any other error is examined for its cause,
    // which names the sentence the script was working on.
    if (!parser.m_FailureCause.empty()) {
      result.cause = parser.m_FailureCause;
      CausePlace(parser, rc, result);
      return;
    }
    const Diagnostic cause = RunErrorCause(parser);
    result.cause = Cp1251ToUtf8(cause.text);
    CausePlace(parser, cause.line >= 0 ? cause.line : rc, result);
    if (sentence <= 0 || result.cause.empty()) return;
    result.error_sentence = sentence;
    result.cause += ", while sentence " + std::to_string(result.error_sentence) + " of the corpus was loaded";
  }
}

CMorfology* PrepareMorfology(const RunRequest& request, CMorfology* lent, std::unique_ptr<CMorfology>& built,
                             const RunEvents& events, RunResult& result) {
  CMorfology* morfology = lent;
  result.morfology_warnings_at = result.warnings.size();
  if (!morfology) {
    const bool within = memory_budget::InUse() <= memory_budget::Limit();
    DataLoad data = LoadMorfology(request.data_dir, request.user_dic);
    built = std::move(data.morfology);
    morfology = built.get();
    result.missing_files.insert(result.missing_files.end(), morfology->MissingFiles().begin(),
                                morfology->MissingFiles().end());
    TellFindings(data, events, result);
    // A data set that takes the run past the budget is refused naming it,
    // before the corpus is analysed (a run already past it fails at the
    // first step that takes memory).
    if (within) memory_budget::Check();
    if (request.keep_morfology) morfology = &KeepToExit(std::move(built));
  } else {
    DataFindings findings;
    findings.AddErrors(morfology->Notes());
    TellFindings(findings, events, result);
  }
  morfology->SetGuessing(request.guess);
  return morfology;
}

}  // namespace steps

namespace {

using namespace steps;

// The analysis object of the run: over the decoded corpus, or over the
// corpus read in blocks (its sentences then counted, and its long
// sentences told, before the first block is read, as reading it whole
// would tell them); its syntax groups appended to OUT/out in the output
// files' encoding.
HostFactory AnalysisFactory(CRunContext& context, const std::string* corpus, CorpusBlocks* blocks, RunControl& control,
                            RunOutputs& outputs, LongSentenceWarnings& cuts, const RunEvents& events,
                            RunResult& result) {
  context.ReadFrom(corpus, blocks, cuts, [&control] { return control.StopRequested(); });
  context.TellData(events, result);
  VeskaxSetup& setup = context.Setup();
  setup.syntax_sink = [&outputs](std::string_view lines) { outputs.AppendSyntax(lines); };
  setup.watcher = events.sentence_watcher;
  setup.progress = events.progress;
  return context.Factory(events.host_maker, events.analysis_built);
}

// A read of the corpus that failed on the way ends the run as an input
// that cannot be used: the script saw only the part before it.
bool BlocksFailed(const CorpusBlocks* blocks, const RunRequest& request, RunResult& result) {
  if (!blocks || blocks->Error().empty()) return false;
  result.outcome = RunOutcome::kInputError;
  result.failed_path = request.corpus_path.value_or("");
  result.cause = "the corpus could not be read to its end: " + blocks->Error();
  return true;
}

constexpr const char* kPrintedLines = "the printed lines";

// Memory that ran out while `subject` was read (an input) or handed over.
void MemoryFailed(const std::exception& error, const std::string& subject, RunResult& result) {
  result.outcome = subject == kPrintedLines ? RunOutcome::kOutputError : RunOutcome::kInputError;
  result.failed_path = subject.empty() ? "the script" : subject;
  result.cause = memory_budget::FailureText(error);
  result.printed.clear();
  result.printed_sentences.clear();
}

// At a normal end: the printed lines, read back from the spool, to
// OUT/print.txt and to the front end.
void WritePrinted(PrintSpool& spool, RunOutputs& outputs, const RunEvents& events, RunResult& result) {
  if (spool.Lines() > 0 && !spool.Rewind()) return outputs.Fail(*spool.Error());
  int32_t sentence = 0;  // the line's, as taken
  auto take = [&spool, &sentence](std::string& line) { return spool.Lines() > 0 && spool.Next(line, &sentence); };
  auto deliver = [&events, &result, &sentence](std::string_view line) {
    if (events.printed) return events.printed(line);
    result.printed.emplace_back(line);
    result.printed_sentences.push_back(sentence);
    return true;
  };
  outputs.WritePrinted(take, deliver);
  if (spool.Error()) outputs.Fail(*spool.Error());
}

// Pass 2: the printed lines go to a spool; a spool that cannot be written
// stops the run.
int Execute(CParser& parser, PrintSpool& spool, RunControl& control, const RunEvents& events) {
  const auto* veskax = dynamic_cast<const CVeskax*>(parser.m_Veskax.get());
  parser.m_PrintSink = [&spool, &control, veskax](std::string_view line) {
    const int loaded = veskax ? veskax->LoadedSentence() : -1;
    spool.Add(line, loaded < 0 ? 0 : loaded + 1);
    if (spool.Error()) control.Stop();
  };
  if (events.executing) events.executing(true);
  const int rc = parser.Execute();
  if (events.executing) events.executing(false);
  return rc;
}

// Pass 1, the listing, the emptied print file and pass 2, its printed lines
// spooled. True at a normal end (the lines are then written out).
bool Drive(CParser& parser, CRunContext& context, const RunRequest& request, RunControl& control, RunOutputs& outputs,
           PrintSpool& spool, const RunEvents& events, RunResult& result) {
  if (!LoadAndList(parser, context.Analysis(), request, control, outputs, events, result)) return false;
  if (std::optional<OutputError> error = spool.Open(request.out_dir)) {
    OutputFailed(*error, result);
    return false;
  }
  std::optional<RunObserver> observer;
  if (request.trace || request.profile) observer.emplace(parser, context.Analysis(), request.trace, request.profile);
  const int rc = Execute(parser, spool, control, events);
  const int sentence = context.LeaveSentence(0);
  outputs.FinishSyntax();
  if (spool.Error()) outputs.Fail(*spool.Error());
  if (outputs.Error()) {
    OutputFailed(*outputs.Error(), result);
    return false;
  }
  Pass2Outcome(parser, rc, result, sentence);
  if (observer) {
    const char* outcome = rc == CParser::kExecuteStopped ? "stopped" : rc >= 0 ? "error" : "finished";
    result.profile = observer->Finish(outcome, rc >= 0 ? rc : -1, Utf8ToCp1251(result.cause));
  }
  return rc == -1;
}

// The run from the checked output folder on; `subject` names what is being
// read while it is read (for a failure to find memory for it).
void RunWithin(const RunRequest& request, CMorfology* morfology, RunControl& control, const RunEvents& events,
               RunOutputs& outputs, RunResult& result, std::string& subject) {
  // A Stop while the corpus and the data are read ends the run between
  // those steps (a Break is kept for the first statement).
  auto stopped = [&control, &result] {
    if (control.StopRequested()) result.outcome = RunOutcome::kStopped;
    return control.StopRequested();
  };
  subject = request.corpus_path.value_or("");
  // A large corpus file is read in blocks; any other corpus whole.
  std::unique_ptr<CorpusBlocks> blocks = CorpusBlocks::Open(request);
  DecodedText corpus;
  if (blocks) {
    if (BlocksFailed(blocks.get(), request, result)) return;  // the survey could not read it through
    corpus = blocks->Survey();
    TellCorpusBytes(request, corpus, events, result);
  } else {
    corpus = ReadCorpus(request, events, result);
  }
  if (result.outcome == RunOutcome::kInputError || stopped()) return;
  result.cp1251_files = OutputFilesInCp1251(request.encoding, request.corpus_path ? &corpus : nullptr);
  outputs.SetCp1251(result.cp1251_files);

  subject = request.data_dir;
  std::unique_ptr<CMorfology> built;
  morfology = PrepareMorfology(request, morfology, built, events, result);
  if (result.outcome == RunOutcome::kInputError || stopped()) return;
  PrintSpool spool;
  bool finished = false;
  {  // the parser and its analysis object go before the printed lines are written
    // The analysis object copies the decoded corpus; this copy goes at once.
    subject = request.corpus_path.value_or(request.data_dir);
    std::string corpus_text = std::move(corpus.cp1251);
    LongSentenceWarnings cuts(events, result);
    CRunContext context(request);
    CParser parser(request.script.cp1251, static_cast<int>(request.script.cp1251.size()),
                   request.corpus_path.value_or(""), morfology, request.data_dir,
                   AnalysisFactory(context, &corpus_text, blocks.get(), control, outputs, cuts, events, result));
    std::string().swap(corpus_text);
    cuts.Finish();
    if (BlocksFailed(blocks.get(), request, result)) return;
    if (result.outcome == RunOutcome::kInputError || stopped()) return;
    // A stop of the script shows out as far as the script has written it.
    if (events.show_variables)
      parser.m_ShowVariables = [&parser, &events, &outputs](CParser::DebugReason why) {
        outputs.FlushSyntax();
        events.show_variables(parser, why);
      };
    Attachment attachment(control, parser);
    subject = "the script";
    finished = Drive(parser, context, request, control, outputs, spool, events, result);
    if (BlocksFailed(blocks.get(), request, result)) finished = false;
  }
  control.MarkScriptEnded();
  if (!finished) return;
  subject = kPrintedLines;
  WritePrinted(spool, outputs, events, result);
  if (outputs.Error()) OutputFailed(*outputs.Error(), result);
}

}  // namespace

RunResult RunScript(const RunRequest& given, CMorfology* morfology, RunControl& control, const RunEvents& events) {
  RunRequest request = given;
  request.max_sentence_tokens = MaxSentenceTokens(given.max_sentence_tokens);
  RunResult result;
  if (!CheckRunPaths(request, {}, {}, result)) return result;
  RunOutputs outputs(request.out_dir, control);
  outputs.SetWriting(request.write_files);
  if (std::optional<OutputError> error = outputs.Prepare()) {
    OutputFailed(*error, result);
    return result;
  }
  // Memory that runs out outside a statement of the script (a statement's
  // own fails at its line): while the corpus and the data are read, or
  // while the printed lines are handed over at the end.
  std::string subject;
  try {
    if (request.Sharded()) RunSharded(request, morfology, control, events, outputs, result, subject);
    else RunWithin(request, morfology, control, events, outputs, result, subject);
  } catch (const MemoryBudgetExceeded& error) {
    MemoryFailed(error, subject, result);
  } catch (const std::bad_alloc& error) {
    MemoryFailed(error, subject, result);
  }
  // What the script wrote to out before it failed stays.
  outputs.FinishSyntax();
  return result;
}

}  // namespace vesk::workbench
