#include "workbench/run.h"

#include <memory>
#include <utility>

#include "engine/debug_view.h"
#include "morphology/morfology.h"
#include "workbench/files.h"
#include "workbench/user_words.h"

namespace vesk::workbench {

// ---- Break and Stop ----
// Lock-free, so that a signal handler may call Break and Stop: the handler
// interrupts the thread that would otherwise hold a lock. Detach waits until
// no call is between reading parser_ and writing through it.

void RunControl::Break() {
  break_.store(true);
  busy_.fetch_add(1);
  if (CParser* parser = parser_.load()) parser->m_Break.store(true);
  busy_.fetch_sub(1);
}

void RunControl::Stop() {
  stop_.store(true);
  busy_.fetch_add(1);
  if (CParser* parser = parser_.load()) parser->m_Stop.store(true);
  busy_.fetch_sub(1);
}

void RunControl::Attach(CParser* parser) {
  parser_.store(parser);
  if (break_.load()) parser->m_Break.store(true);
  if (stop_.load()) parser->m_Stop.store(true);
}

void RunControl::Detach() {
  parser_.store(nullptr);
  while (busy_.load() != 0) {
  }
}

namespace {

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

void Tell(const RunEvents& events, const std::string& utf8) {
  if (events.warning) events.warning(utf8);
}

// The corpus decoded at the edge; a file that cannot be read gives an empty
// corpus and a warning.
DecodedText ReadCorpus(const RunRequest& request, const RunEvents& events, RunResult& result) {
  if (!request.corpus_path) return {};
  std::optional<std::string> bytes = ReadFileBytes(*request.corpus_path);
  if (!bytes) {
    result.corpus_missing = true;
    Tell(events, "cannot read the corpus '" + *request.corpus_path + "'; the corpus is empty");
    bytes = std::string();
  }
  return DecodeInput(*bytes, request.encoding);
}

void MissingDataFile(const RunEvents& events, RunResult& result, const std::string& path) {
  result.missing_files.push_back(path);
  Tell(events, "cannot read the data file '" + path + "'; its table is empty");
}

// The analysis object of the run: over the decoded corpus, its syntax
// groups appended to OUT/out in the output files' encoding.
HostFactory AnalysisFactory(const std::string* corpus, const RunRequest& request,
                            const RunEvents& events, RunResult& result) {
  VeskaxSetup setup;
  setup.corpus_text = corpus;
  setup.syntax_sink = [path = request.out_dir + "out", cp1251 = result.cp1251_files](std::string_view lines) {
    AppendOutputFile(path, lines, cp1251);  // failure ignored
  };
  setup.progress = events.progress;
  setup.user_lists_dir = request.user_lists_dir;
  setup.missing_file = [&events, &result](const std::string& path) { MissingDataFile(events, result, path); };
  return events.host_maker ? events.host_maker(setup) : MakeVeskaxFactory(std::move(setup));
}

// Pass 1, the listing, the emptied print file, pass 2 and the printed lines.
void Drive(CParser& parser, const RunRequest& request, RunControl& control, const RunEvents& events,
           RunResult& result) {
  const int line = LoadScript(parser, request.script);
  if (line >= 0) {
    result.outcome = RunOutcome::kPass1Error;
    result.line = line;
    return;
  }
  if (control.StopRequested()) {
    result.outcome = RunOutcome::kStopped;
    return;
  }
  AppendOutputFile(request.out_dir + "log.txt", parser.WriteListing(), result.cp1251_files);
  EmptyFile(request.data_dir + "print.txt");
  if (events.executing) events.executing(true);
  const int rc = parser.Execute();
  if (events.executing) events.executing(false);
  if (rc == CParser::kExecuteStopped) {
    result.outcome = RunOutcome::kStopped;
  } else if (rc >= 0) {
    result.outcome = RunOutcome::kPass2Error;
    result.line = rc;
  } else {
    result.printed = OutputViewLines(parser.m_PrintLines);
    std::string file_text;
    for (const std::string& printed : result.printed) file_text += printed + "\r\n";
    if (!file_text.empty()) AppendOutputFile(request.out_dir + "print.txt", file_text, result.cp1251_files);
  }
}

}  // namespace

RunResult RunScript(const RunRequest& request, CMorfology* morfology, RunControl& control,
                    const RunEvents& events) {
  RunResult result;
  DecodedText corpus = ReadCorpus(request, events, result);
  result.cp1251_files = OutputFilesInCp1251(request.encoding, request.corpus_path ? &corpus : nullptr);

  std::unique_ptr<CMorfology> built;
  if (!morfology) {
    built = std::make_unique<CMorfology>(request.data_dir, UserDicPath(request.user_dic, request.data_dir));
    morfology = built.get();
    for (const std::string& path : morfology->MissingFiles()) MissingDataFile(events, result, path);
    for (const std::string& warning : UserDicWarnings(*morfology, request.user_dic.has_value())) Tell(events, warning);
  }
  morfology->SetGuessing(request.guess);
  // The analysis object copies the decoded corpus; this copy goes at once.
  std::string corpus_text = std::move(corpus.cp1251);
  CParser parser(request.script.cp1251, static_cast<int>(request.script.cp1251.size()),
                 request.corpus_path.value_or(""), morfology, request.data_dir,
                 AnalysisFactory(&corpus_text, request, events, result));
  std::string().swap(corpus_text);
  if (events.show_variables)
    parser.m_ShowVariables = [&parser, &events](CParser::DebugReason why) { events.show_variables(parser, why); };
  Attachment attachment(control, parser);
  Drive(parser, request, control, events, result);
  return result;
}

}  // namespace vesk::workbench
