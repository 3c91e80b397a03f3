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
#include <atomic>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>

#include "analysis/veskax.h"
#include "cli/args.h"
#include "cli/script_input.h"
#include "cli/subcommands.h"
#include "cli/text_io.h"
#include "engine/debug_view.h"
#include "engine/parser.h"
#include "morphology/morfology.h"

namespace vesk::cli {

namespace {

constexpr int kExitPass1 = 1;
constexpr int kExitPass2 = 2;
constexpr int kExitStopped = 3;

constexpr const char* kHelp =
    "Usage: vesk run SCRIPT [--text CORPUS] [--data DIR] [--out DIR]\n"
    "                [--encoding auto|utf-8|cp1251] [--progress]\n"
    "\n"
    "Runs SCRIPT over the corpus CORPUS as the editor's Run command does.\n"
    "The printed lines go to standard output and are appended to\n"
    "OUT/print.txt; the listing of the loaded program is appended to\n"
    "OUT/log.txt; the syntax groups of outveskax() are appended to OUT/out;\n"
    "DATA/print.txt is emptied before the run. An error is\n"
    "reported on standard error as two lines:\n"
    "  ошибка в строке N\n"
    "  проход №1 (loading) or проход №2 (running)\n"
    "A stop() statement writes the variables to standard error ('-- stop' and\n"
    "one line name=value each); so does Ctrl-C ('-- break'), and the run goes\n"
    "on. A second Ctrl-C within two seconds stops the run.\n"
    "\n"
    "Options:\n"
    "  --text CORPUS  the corpus (without it the corpus is empty)\n"
    "  --data DIR     the data directory (default $VESK_DATA, else data/\n"
    "                 beside the program)\n"
    "  --out DIR      where log.txt, print.txt and out go (default: here)\n"
    "  --encoding E   how to read SCRIPT and CORPUS: auto (default), utf-8 or\n"
    "                 cp1251\n"
    "  --progress     show the sentences loaded on standard error (on by\n"
    "                 default on a terminal for more than 1000 sentences)\n"
    "  --help         show this text\n"
    "\n"
    "Exit status: 0 normal end, 1 error in pass 1, 2 error in pass 2,\n"
    "3 stopped, 64 wrong command line, 66 SCRIPT cannot be read.\n";

// ---- Ctrl-C ----
// The handler only touches lock-free atomics and reads the monotonic clock.
std::atomic<bool>* g_break = nullptr;
std::atomic<bool>* g_stop = nullptr;
std::atomic<long long> g_last_interrupt_ms{-1};
constexpr long long kSecondInterruptMs = 2000;

long long NowMs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<long long>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

extern "C" void OnInterrupt(int) {
  const long long now = NowMs();
  const long long last = g_last_interrupt_ms.exchange(now);
  if (last >= 0 && now - last <= kSecondInterruptMs) {
    if (g_stop) g_stop->store(true);
  } else if (g_break) {
    g_break->store(true);
  }
}

// Installs the handler for the lifetime of the object.
class InterruptScope {
 public:
  explicit InterruptScope(CParser& parser) {
    g_break = &parser.m_Break;
    g_stop = &parser.m_Stop;
    g_last_interrupt_ms.store(-1);
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &previous_);
  }
  ~InterruptScope() {
    sigaction(SIGINT, &previous_, nullptr);
    g_break = nullptr;
    g_stop = nullptr;
  }
  InterruptScope(const InterruptScope&) = delete;
  InterruptScope& operator=(const InterruptScope&) = delete;

 private:
  struct sigaction previous_ {};
};

// The debug view on standard error.
void WriteDebugView(const CParser& parser, CParser::DebugReason why) {
  std::string text = why == CParser::DebugReason::kStop ? "-- stop\n" : "-- break\n";
  for (const std::string& line : DebugViewLines(BuildDebugView(parser.m_Variables, parser.m_Scope)))
    text += Cp1251ToUtf8(line) + '\n';
  std::cerr << text << std::flush;
}

struct RunOptions {
  std::string script_path;
  std::optional<std::string> corpus_path;
  std::string data_dir;
  std::string out_dir;
  Encoding encoding = Encoding::kAuto;
  bool progress = false;  // --progress given
};

// Parses the command line; returns an exit status when the run is not to go on.
std::optional<int> ParseRunArgs(const Words& words, RunOptions& options) {
  Args args;
  std::string error;
  if (!args.Parse(words,
                  {{"text", true}, {"data", true}, {"out", true}, {"encoding", true},
                   {"progress", false}, {"help", false}},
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
    options.encoding = *parsed;
  }
  options.script_path = args.positional()[0];
  options.corpus_path = args.Get("text");
  options.data_dir = ResolveDataDir(args.Get("data"));
  options.out_dir = ResolveOutDir(args.Get("out"));
  options.progress = args.Has("progress");
  return std::nullopt;
}

// The corpus decoded at the edge; a file that cannot be read gives an empty
// corpus and a warning.
std::optional<DecodedText> ReadCorpus(const RunOptions& options) {
  if (!options.corpus_path) return std::nullopt;
  std::optional<std::string> bytes = ReadFileBytes(*options.corpus_path);
  if (!bytes) {
    Warn("cannot read the corpus '" + *options.corpus_path + "'; the corpus is empty");
    bytes = std::string();
  }
  return DecodeInput(*bytes, options.encoding);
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
    std::fprintf(stderr, "\rsentences [%s] %d/%d %d.%d%%", bar.c_str(), loaded, total,
                 permille / 10, permille % 10);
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
  int last_permille_ = -1;
};

// The morphology of the data directory; a data file that cannot be read is
// named in a warning.
void WarnMissingDataFile(const std::string& path) {
  Warn("cannot read the data file '" + path + "'; its table is empty");
}

// The analysis object of the run: over the decoded corpus, its syntax
// groups appended to OUT/out in the output files' encoding.
HostFactory AnalysisFactory(const std::string* corpus, const RunOptions& options,
                            bool cp1251_files, ProgressLine& progress) {
  VeskaxSetup setup;
  setup.corpus_text = corpus;
  setup.syntax_sink = [path = options.out_dir + "out", cp1251_files](std::string_view lines) {
    AppendOutputFile(path, lines, cp1251_files);  // failure ignored
  };
  setup.progress = [&progress](int loaded, int total) { progress.Update(loaded, total); };
  setup.missing_file = WarnMissingDataFile;
  return MakeVeskaxFactory(std::move(setup));
}

void EmptyFile(const std::string& path) {
  if (std::FILE* file = std::fopen(path.c_str(), "wb")) std::fclose(file);  // failure ignored
}

// A normal end: the printed lines to standard output (UTF-8, LF) and
// appended to OUT/print.txt (CR LF). Nothing is touched when nothing was printed.
void WritePrintedLines(const CParser& parser, const std::string& print_path, bool cp1251_files) {
  const std::vector<std::string> lines = OutputViewLines(parser.m_PrintLines);
  if (lines.empty()) return;
  std::string file_text, terminal_text;
  for (const std::string& line : lines) {
    file_text += line + "\r\n";
    terminal_text += Cp1251ToUtf8(line) + '\n';
  }
  AppendOutputFile(print_path, file_text, cp1251_files);
  std::fwrite(terminal_text.data(), 1, terminal_text.size(), stdout);
  std::fflush(stdout);
}

}  // namespace

int CmdRun(const Words& words) {
  RunOptions options;
  if (std::optional<int> status = ParseRunArgs(words, options)) return *status;
  std::optional<ScriptText> script = ReadScriptFile(options.script_path, options.encoding);
  if (!script) {
    std::cerr << "vesk: run: cannot read '" << options.script_path << "'\n";
    return kExitNoInput;
  }
  std::optional<DecodedText> corpus = ReadCorpus(options);
  const bool cp1251_files = OutputFilesInCp1251(options.encoding, corpus ? &*corpus : nullptr);

  CMorfology morfology(options.data_dir);
  for (const std::string& path : morfology.MissingFiles()) WarnMissingDataFile(path);
  // The analysis object copies the decoded corpus; the copy here goes at once.
  std::string corpus_text = corpus ? std::move(corpus->cp1251) : std::string();
  corpus.reset();
  ProgressLine progress(options.progress);
  CParser parser(script->cp1251, static_cast<int>(script->cp1251.size()),
                 options.corpus_path.value_or(""), &morfology, options.data_dir,
                 AnalysisFactory(&corpus_text, options, cp1251_files, progress));
  std::string().swap(corpus_text);
  const int line = LoadScript(parser, *script);
  if (line >= 0) {
    ReportPassError(line, 1);
    return kExitPass1;
  }
  AppendOutputFile(options.out_dir + "log.txt", parser.WriteListing(), cp1251_files);
  EmptyFile(options.data_dir + "print.txt");

  // The debug view starts on a line of its own, below the progress bar.
  parser.m_ShowVariables = [&parser, &progress](CParser::DebugReason why) {
    progress.Finish();
    WriteDebugView(parser, why);
  };
  int result;
  {
    InterruptScope interrupts(parser);
    result = parser.Execute();
  }
  progress.Finish();
  if (result == CParser::kExecuteStopped) return kExitStopped;
  if (result >= 0) {
    ReportPassError(result, 2);
    return kExitPass2;
  }
  WritePrintedLines(parser, options.out_dir + "print.txt", cp1251_files);
  return kExitOk;
}

}  // namespace vesk::cli
