// vesk run SCRIPT [--text CORPUS] [--data DIR] [--out DIR] [--encoding E]
// [--progress]: the Run command of the editor. Loads the script (pass 1),
// appends the listing to OUT/log.txt, empties DATA/print.txt, executes the
// script (pass 2), and on a normal end writes the printed lines to standard
// output and appends them to OUT/print.txt. The syntax groups that
// "outveskax" writes are appended to OUT/out.
//
// Ctrl-C: the first sets the parser's Break flag (the debug view is written
// to standard error before the next statement and the run goes on); a
// second within two seconds stops the run (exit status 3, nothing printed).
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "base/memory_budget.h"
#include "cli/args.h"
#include "cli/subcommands.h"
#include "cli/report.h"
#include "cli/run_inside.h"
#include "cli/run_scale.h"
#include "cli/standard_output.h"
#include "workbench/results.h"
#include "workbench/run_paths.h"
#include "workbench/run.h"
#include "engine/debug_view.h"
#include "engine/parser.h"

namespace vesk::cli {

namespace {

constexpr const char* kHelp =
    "Usage: vesk run SCRIPT [--text CORPUS] [--data DIR] [--out DIR]\n"
    "                [--encoding auto|utf-8|cp1251] [--progress] [--quiet]\n"
    "                [--max-sentence N] [--max-memory SIZE] [--user-dic FILE]\n"
    "                [--guess] [--all-words] [--lists DIR]\n"
    "                [--trace FILE|- [--trace-lines A-B] [--trace-sentences A-B]]\n"
    "                [--profile] [--results FILE.conllu|FILE.jsonl]\n"
    "                [--jobs N] [--shard I/N] [--text-list FILE] [--block-size SIZE]\n"
    "\n"
    "Runs SCRIPT over the corpus CORPUS as the editor's Run command does.\n"
    "The printed lines go to standard output and are appended to\n"
    "OUT/print.txt; the listing of the loaded program is appended to\n"
    "OUT/log.txt; the syntax groups of outveskax() are appended to OUT/out;\n"
    "DATA/print.txt is emptied before the run. An error is\n"
    "reported on standard error as two lines:\n"
    "  ошибка в строке N\n"
    "  проход №1 (loading) or проход №2 (running)\n"
    "followed by its cause, with the line counted from 1 as editors count:\n"
    "  vesk: SCRIPT:LINE: error: CAUSE\n"
    "(FILE:LINE for an error in a file of shared functions that SCRIPT names\n"
    "with #use 'FILE' at its top; N is then the #use line).\n"
    "A stop() statement writes the variables to standard error ('-- stop' and\n"
    "one line name=value each); so does Ctrl-C ('-- break'), and the run goes\n"
    "on. A second Ctrl-C within two seconds stops the run.\n"
    "\n"
    "Options:\n"
    "  --text CORPUS  the corpus (without it, or with /dev/null, the corpus is\n"
    "                 empty; one that does not exist is an error)\n"
    "  --data DIR     the data directory (default $VESK_DATA, else data/\n"
    "                 beside the program, else ../share/vesk/data from it)\n"
    "  --out DIR      where log.txt, print.txt and out go (default: here)\n"
    "  --encoding E   how to read SCRIPT and CORPUS: auto (default), utf-8 or\n"
    "                 cp1251\n"
    "  --progress     show the sentences loaded on standard error (on by\n"
    "                 default on a terminal for more than 1000 sentences)\n"
    "  --user-dic FILE\n"
    "                 the user dictionary (default DATA/user.dic)\n"
    "  --guess        give a word the dictionary lacks the readings guessed\n"
    "                 from its final letters (dictionary type ДГ)\n"
    "  --all-words    give every token with letters or digits a position: one\n"
    "                 without readings (after --guess) gets one reading whose\n"
    "                 часть_речи is неизвестное_слово, латинское_слово,\n"
    "                 число_цифрами or смешанное_слово (see docs/guide.md)\n"
    "  --lists DIR    where loadlist() looks for a list after DATA/lists\n"
    "                 (default: lists/ beside SCRIPT)\n"
    "  --max-sentence N  read a sentence of more than N tokens as parts of N\n"
    "                 tokens each, with a warning naming it (default: only a\n"
    "                 sentence of more tokens than the memory budget holds,\n"
    "                 one per KiB of it, at least 10000)\n"
    "  --max-memory SIZE  the memory the run may take (512M, 4G; default three\n"
    "                 quarters of the machine's or the container's memory);\n"
    "                 past it the statement that asks for more fails\n"
    "  --block-size SIZE  read a corpus file of more than SIZE bytes in blocks\n"
    "                 of about SIZE that end at sentence ends (default 1M; 0:\n"
    "                 read it whole); what the run gives is the same\n"
    "  --quiet        no warnings about the script before the run (what loads\n"
    "                 but is almost surely a mistake; vesk check shows them)\n"
    "  --trace FILE   write the trace of the run to FILE ('-': standard error):\n"
    "                 one JSON object per line for every statement executed and\n"
    "                 every builtin call (see docs/guide.md)\n"
    "  --trace-lines A-B      trace only the source lines A to B (from 1)\n"
    "  --trace-sentences A-B  trace only while sentence A to B (from 1) is the\n"
    "                 one loadsent() loaded last\n"
    "  --profile      after the run, a table on standard error: for each source\n"
    "                 line the times it ran, its time and share, and how often\n"
    "                 its builtin calls answered #2, #1, #0, something else, or\n"
    "                 failed; the lines that took the most time first\n"
    "  --results FILE write every sentence the script loaded, as it left it, to\n"
    "                 FILE (made anew): CoNLL-U for FILE.conllu, JSON Lines for\n"
    "                 FILE.jsonl; tokens with lemma, part of speech and features\n"
    "                 of the first admitted reading, every admitted reading, and\n"
    "                 the groups as relations (see docs/guide.md). OUT/out is\n"
    "                 written as always\n"
    "  --jobs N       run on N threads: the corpus is cut at sentence ends into\n"
    "                 N shards, each run as a corpus of its own; the outputs are\n"
    "                 joined in corpus order (see docs/scaling.md). Ctrl-C stops\n"
    "                 the run. Default 1: the corpus is run as a whole\n"
    "  --text CORPUS  given several times (or --text-list FILE, one path a\n"
    "                 line): each file is a corpus of its own, run in order; the\n"
    "                 outputs are joined as with --jobs\n"
    "  --shard I/N    run only shard I (0 to N-1) of N of the corpus (or of the\n"
    "                 corpus files) into the output folder, with a record\n"
    "                 (shard.txt) for vesk merge to join the shards' folders\n"
    "  --help         show this text\n"
    "\n"
    "Exit status: 0 normal end, 1 error in pass 1, 2 error in pass 2,\n"
    "3 stopped, 64 wrong command line (an output that is one of the inputs,\n"
    "as --trace naming the corpus, included), 66 SCRIPT, a corpus file, DIR\n"
    "or a data file cannot be read (a corpus that does not exist, or changes\n"
    "while it is read, included), 74 an output file or standard output\n"
    "cannot be written.\n";

// ---- Ctrl-C ----
// The handler only touches lock-free atomics and reads the monotonic clock.
workbench::RunControl* g_control = nullptr;
// Time of the last Ctrl-C; -1 means none yet. Zero would not do as the marker, because it is a
// possible reading of the clock.
std::atomic<long long> g_last_interrupt_ms{-1};
// A run on several threads has no debug view: the first Ctrl-C stops it.
std::atomic<bool> g_first_interrupt_stops{false};
// The longest gap, itself included, at which two presses count as a pair.
constexpr long long kSecondInterruptMs = 2000;

// The monotonic clock does not jump when the time of day is set, so the gap between two presses is
// real. 12 s and 345678901 ns give 12345. clock_gettime may be called from a signal handler.
long long NowMs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<long long>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

// While the corpus and the data are still being read, the first Ctrl-C
// says that it was noticed (the variables come at the first statement).
constexpr char kBreakWhileLoading[] =
    "vesk: break: the variables are shown at the first statement; Ctrl-C again within two seconds stops\n";
// Once the script has ended, only its outputs are left to write: they are
// written whole, and an interrupt only says so.
constexpr char kInterruptAfterEnd[] = "vesk: break: the script has ended; its outputs are being written\n";

void Say(const char* text, size_t size) {
  const ssize_t ignored = ::write(STDERR_FILENO, text, size);
  (void)ignored;
}

extern "C" void OnInterrupt(int) {
  const int saved_errno = errno;
  const long long now = NowMs();
  const long long last = g_last_interrupt_ms.exchange(now);
  if (g_control && g_control->ScriptEnded()) {
    Say(kInterruptAfterEnd, sizeof kInterruptAfterEnd - 1);
  } else if (g_control) {
    if ((last >= 0 && now - last <= kSecondInterruptMs) || g_first_interrupt_stops.load()) {
      g_control->Stop();
    } else {
      g_control->Break();
      if (!g_control->Attached()) Say(kBreakWhileLoading, sizeof kBreakWhileLoading - 1);
    }
  }
  errno = saved_errno;
}

// Installs the handler for the lifetime of the object.
class InterruptScope {
 public:
  // The pointer and the time are set before the handler is installed, so the first signal already
  // finds this run's control and no press left from an earlier one. There is one global pointer,
  // so scopes must not overlap. The control has to outlive the scope.
  explicit InterruptScope(workbench::RunControl& control) {
    g_control = &control;
    g_last_interrupt_ms.store(-1);
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    action.sa_flags = SA_RESTART;  // a read of the corpus goes on after the handler
    // No further signals are blocked while the handler runs.
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &previous_);
  }
  ~InterruptScope() {
    // The reverse order of the constructor: the former action is put back first, and only then is
    // the pointer cleared.
    sigaction(SIGINT, &previous_, nullptr);
    g_control = nullptr;
  }
  // A copy would put the former action back a second time and clear the pointer while the first
  // object is still in use.
  InterruptScope(const InterruptScope&) = delete;
  InterruptScope& operator=(const InterruptScope&) = delete;

 private:
  struct sigaction previous_ {};
};

// The debug view on standard error.
void WriteDebugView(const CParser& parser, CParser::DebugReason why) {
  std::string text = why == CParser::DebugReason::kStop ? "-- stop\n" : "-- break\n";
  for (const std::string& line : DebugViewLines(BuildDebugView(parser.m_Variables, parser.Scope())))
    text += Cp1251ToUtf8(line) + '\n';
  std::cerr << text << std::flush;
}

// The command line of a run: the workbench's request, filled as the
// options are read (its script once the file is read), and what only the
// command line does around it.
struct RunOptions {
  workbench::RunRequest request;
  std::string script_path;
  ScaleOptions scale;                       // the corpus files, --jobs, --shard (also in `request`)
  bool progress = false;                    // --progress given
  bool quiet = false;                       // --quiet: no warnings about the script
  InsideOptions inside;                     // --trace..., --profile
  uint64_t max_memory = 0;                  // 0: the default share of the machine
  std::optional<std::string> results_path;  // --results
  workbench::ResultsFormat results_format = workbench::ResultsFormat::kConllu;
};

// A whole number from 1 up, digits only.
std::optional<int> PositiveNumber(const std::string& text) {
  // Digits are counted before stoi is called, so a number of ten digits is refused instead of
  // overflowing. "007" gives 7; "0", "-1" and an empty text give nothing.
  if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  const int value = std::stoi(text);
  if (value < 1) return std::nullopt;
  return value;
}

// Parses the command line; returns an exit status when the run is not to go on.
std::optional<int> ParseRunArgs(const Words& words, RunOptions& options) {
  workbench::RunRequest& request = options.request;
  Args args;
  std::string error;
  if (!args.Parse(words, {{"text", true, true},   {"text-list", true},   {"shard", true},           {"data", true},
                          {"out", true},          {"encoding", true},    {"progress", false},       {"quiet", false},
                          {"trace", true},        {"trace-lines", true}, {"trace-sentences", true}, {"profile", false},
                          {"user-dic", true},     {"guess", false},      {"all-words", false},      {"lists", true},
                          {"max-sentence", true}, {"max-memory", true},  {"results", true},         {"jobs", true},
                          {"block-size", true},   {"help", false}},
                  error))
    return UsageError("run", error);
  if (args.Has("help")) {
    std::cout << kHelp << std::flush;
    return kExitOk;
  }
  if (args.positional().size() != 1) return UsageError("run", "run takes one SCRIPT");
  if (auto value = args.Get("encoding")) {
    auto parsed = ParseEncoding(*value);
    if (!parsed) return UsageError("run", "unknown encoding '" + *value + "'");
    request.encoding = *parsed;
  }
  options.script_path = args.positional()[0];
  std::optional<std::string> data_dir = DataDirOf(args.Get("data"));
  if (!data_dir) return kExitNoInput;
  request.data_dir = *data_dir;
  request.out_dir = ResolveOutDir(args.Get("out"));
  options.progress = args.Has("progress");
  options.quiet = args.Has("quiet");
  if (std::optional<std::string> wrong = ReadInsideOptions(args, options.inside)) return UsageError("run", *wrong);
  request.profile = options.inside.profile;
  request.user_dic = args.Get("user-dic");
  request.guess = args.Has("guess");
  request.all_words = args.Has("all-words");
  request.user_lists_dir =
      args.Get("lists").value_or((std::filesystem::path(options.script_path).parent_path() / "lists").string());
  if (auto value = args.Get("max-sentence")) {
    const std::optional<int> tokens = PositiveNumber(*value);
    if (!tokens) return UsageError("run", "--max-sentence takes a number of tokens, 1 or more");
    request.max_sentence_tokens = *tokens;
  }
  if ((options.results_path = args.Get("results"))) {
    const std::optional<workbench::ResultsFormat> format = workbench::ResultsFormatOf(*options.results_path);
    if (!format) return UsageError("run", "--results takes a file ending in .conllu or .jsonl");
    options.results_format = *format;
  }
  if (auto value = args.Get("max-memory")) {
    options.max_memory = memory_budget::ParseSize(*value);
    if (options.max_memory == 0) return UsageError("run", "--max-memory takes a size, like 512M or 4G");
  }
  if (auto value = args.Get("block-size")) {
    request.block_size = *value == "0" ? 0 : memory_budget::ParseSize(*value);
    if (request.block_size == 0 && *value != "0")
      return UsageError("run", "--block-size takes a size, like 1M, or 0 to read the corpus whole");
  }
  std::string unreadable;
  if (std::optional<std::string> wrong = ReadScaleOptions(args, options.scale, unreadable))
    return UsageError("run", *wrong);
  if (!unreadable.empty()) {
    std::cerr << "vesk: run: cannot read the list of corpus files '" << ShownName(unreadable) << "'\n";
    return kExitNoInput;
  }
  if (options.scale.Sharded() && (options.inside.trace_path || options.inside.profile || options.results_path))
    return UsageError("run",
                      "--trace, --profile and --results follow one run: they do not go with --jobs, --shard "
                      "or several corpus files");
  ApplyScaleOptions(options.scale, request);
  return std::nullopt;
}

// Sentences loaded out of all sentences, on one line of standard error. On
// with --progress, else when standard error is a terminal and the corpus has
// more than 1000 sentences. Redrawn when the tenth of a percent changes.
class ProgressLine {
 public:
  explicit ProgressLine(bool forced) : forced_(forced) {}
  ProgressLine(const ProgressLine&) = delete;
  ProgressLine& operator=(const ProgressLine&) = delete;

  void Update(int loaded, int total) {
    if (!decided_) {
      enabled_ = forced_ || (isatty(STDERR_FILENO) && total > kAutoSentences);
      decided_ = true;
    }
    if (!enabled_ || total <= 0) return;
    loaded = std::min(loaded, total);
    const int permille = static_cast<int>(static_cast<long long>(loaded) * 1000 / total);
    if (permille == last_permille_) return;
    last_permille_ = permille;
    const int filled = permille * kWidth / 1000;
    std::string bar(static_cast<size_t>(filled), '#');
    bar.append(static_cast<size_t>(kWidth - filled), '.');
    std::fprintf(stderr, "\rsentences [%s] %d/%d %d.%d%%", bar.c_str(), loaded, total, permille / 10, permille % 10);
    std::fflush(stderr);
    shown_ = true;
  }
  // Ends the line, once something was drawn.
  void Finish() {
    if (shown_) std::fputc('\n', stderr);
    shown_ = false;
  }

 private:
  static constexpr int kAutoSentences = 1000;
  static constexpr int kWidth = 30;
  bool forced_;
  bool decided_ = false;
  bool enabled_ = false;
  bool shown_ = false;
  // Starts at a value no share can have, so the first 0.0% is drawn too.
  int last_permille_ = -1;
};

// The report of a run and its exit status.
int Finish(const workbench::RunResult& result, const std::string& script_path, StandardOutput& out) {
  const bool written = out.Finish();
  switch (result.outcome) {
    case workbench::RunOutcome::kPass1Error:
    case workbench::RunOutcome::kPass2Error: {
      const int pass = result.outcome == workbench::RunOutcome::kPass1Error ? 1 : 2;
      ReportPassError(result.line, pass);
      ReportCause(result.cause_file.empty() ? script_path : result.cause_file,
                  result.cause_line >= 0 ? result.cause_line : result.line, result.cause);
      std::cerr << ShardErrorLine(result);
      return pass == 1 ? kExitPass1 : kExitPass2;
    }
    case workbench::RunOutcome::kStopped: return kExitStopped;
    case workbench::RunOutcome::kOutputError: ReportError(result.failed_path, result.cause); return kExitIoError;
    case workbench::RunOutcome::kInputError: ReportError(result.failed_path, result.cause); return kExitNoInput;
    case workbench::RunOutcome::kOutputOverInput: ReportError(result.failed_path, result.cause); return kExitUsage;
    case workbench::RunOutcome::kFinished: break;
  }
  return written ? kExitOk : kExitIoError;
}

// The events of the run as the command line shows them.
workbench::RunEvents EventsFor(const RunOptions& options, ProgressLine& progress) {
  // The handlers hold references to progress and options, so both have to outlive the returned
  // object and the run that uses it.
  workbench::RunEvents events;
  events.warning = [](const std::string& text) { Warn(text); };
  events.progress = [&progress](int loaded, int total) { progress.Update(loaded, total); };
  // The debug view starts on a line of its own, below the progress bar.
  events.show_variables = [&progress](const CParser& parser, CParser::DebugReason why) {
    progress.Finish();
    WriteDebugView(parser, why);
  };
  // With --quiet the handler stays empty. This drops the warnings about the script only; the
  // general warnings above are still shown.
  if (!options.quiet)
    events.script_warnings = [&options](const std::vector<Diagnostic>& warnings) {
      ReportScriptWarnings(options.script_path, warnings);
    };
  return events;
}

// The file of --results: made anew, written sentence by sentence as the
// script leaves them.
class ResultsFile {
 public:
  // The file is emptied first because it is then opened for appending; otherwise results of an
  // earlier run would stay in front of the new ones. The writer is made only after the file is
  // open, so its presence tells Watcher and Close that there is something to do.
  bool Open(const std::string& path, workbench::ResultsFormat format) {
    workbench::EmptyFile(path);
    if (!file_.OpenForAppend(path)) {
      ReportError(file_.Error()->path, file_.Error()->reason);
      return false;
    }
    // The writer's callback holds a pointer to this object, which must therefore stay where it is
    // once Open has succeeded. The result of WriteLines is passed back to the writer.
    writer_.emplace(format, [this](std::string_view utf8) { return file_.WriteLines(utf8); });
    return true;
  }
  // Null without --results or after a failed Open. The pointer leads into this object and is good
  // only as long as the object lives.
  SentenceWatcher* Watcher() { return writer_ ? &*writer_ : nullptr; }
  // False, after the error line, when something could not be written.
  bool Close() {
    // Without --results there is nothing to close, and that counts as success.
    if (!writer_) return true;
    if (file_.Close()) return true;
    ReportError(file_.Error()->path, file_.Error()->reason);
    return false;
  }

 private:
  // Declared before the writer, so it is destroyed after it: the writer's callback uses this file.
  workbench::OutputFile file_;
  std::optional<workbench::ResultsWriter> writer_;
};

// The paths of the run before anything is opened for writing: every corpus
// file must be there, and no output (the run's files, the trace, the
// results) may be one of the inputs (the corpus, the list of corpus files,
// the script, the data files, the user dictionary, the word lists).
std::optional<int> CheckPaths(const RunOptions& options, const workbench::RunRequest& request) {
  std::vector<workbench::RunFile> outputs;
  if (options.inside.trace_path && *options.inside.trace_path != "-")
    outputs.push_back({*options.inside.trace_path, "the trace (--trace)"});
  if (options.results_path) outputs.push_back({*options.results_path, "the results file (--results)"});
  std::vector<workbench::RunFile> inputs = {{options.script_path, "the script"}};
  if (options.scale.list) inputs.push_back({*options.scale.list, "the list of corpus files (--text-list)"});
  workbench::RunResult result;
  if (workbench::CheckRunPaths(request, outputs, inputs, result)) return std::nullopt;
  ReportError(result.failed_path, result.cause);
  return result.outcome == workbench::RunOutcome::kOutputOverInput ? kExitUsage : kExitNoInput;
}

}  // namespace

int CmdRun(const Words& words) {
  RunOptions options;
  if (std::optional<int> status = ParseRunArgs(words, options)) return *status;
  memory_budget::SetLimit(options.max_memory);
  workbench::RunRequest& request = options.request;
  std::optional<ScriptText> script = ReadScriptFile(options.script_path, request.encoding);
  if (!script) {
    std::cerr << "vesk: run: cannot read '" << ShownName(options.script_path) << "'\n";
    return kExitNoInput;
  }
  WarnInvalidBytes(options.script_path, *script);
  request.script = std::move(*script);
  request.keep_morfology = true;  // the command exits after the run
  g_first_interrupt_stops.store(options.scale.Sharded());
  if (std::optional<int> status = CheckPaths(options, request)) return *status;
  TraceFile trace;
  std::string error;
  if (options.inside.trace_path) {
    if (!trace.Open(*options.inside.trace_path, error)) {
      std::cerr << "vesk: run: " << ShownName(error) << '\n';
      return kExitIoError;
    }
    request.trace = trace.Settings(options.inside);
  }
  ResultsFile results;
  if (options.results_path && !results.Open(*options.results_path, options.results_format)) return kExitIoError;
  ProgressLine progress(options.progress);
  workbench::RunEvents events = EventsFor(options, progress);
  events.sentence_watcher = results.Watcher();
  // At a normal end the printed lines go to standard output (UTF-8, LF).
  StandardOutput out;
  events.printed = [&out](std::string_view line) { return out.Add(Cp1251ToUtf8(line) + '\n'); };
  workbench::RunControl control;
  workbench::RunResult result;
  // Interrupts are caught until every output is written: once the script
  // has ended they only say so, and the outputs are written whole.
  InterruptScope interrupts(control);
  result = workbench::RunScript(request, nullptr, control, events);
  control.MarkScriptEnded();
  progress.Finish();
  if (result.profile) WriteProfile(*result.profile, request.script.cp1251);
  int status = Finish(result, options.script_path, out);
  if (!results.Close() && status == kExitOk) status = kExitIoError;
  if (!trace.Close(error)) {
    std::cerr << "vesk: run: " << ShownName(error) << '\n';
    return kExitIoError;
  }
  return status;
}

}  // namespace vesk::cli
