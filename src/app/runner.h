// CRunner owns one run of a script (or one build of the morphology) and
// executes it on a worker thread, so that the window stays responsive.
//
//   CRunner runner(&prompter, maker);         // maker may be empty
//   connect(&runner, &CRunner::RunFinished, ...);
//   runner.StartRun(request, morfology);      // morfology null: built first
//   runner.Break();  runner.Stop();           // from the GUI thread
//   runner.WaitForIdle(ms);                   // tests: wait, handling events
//
// The engine runs untouched on the worker: Break and Stop are the parser's
// atomic flags, read between statements at no extra cost. When the parser
// asks to show its variables (a `stop` statement, or Break), the worker
// composes the lines, hands them to the GUI thread and waits until the
// debug dialog is left (or the run is stopped): Continue goes on, Step
// shows them again before the next statement, Stop run stops the run. The
// window stays usable meanwhile, its Stop included.
#pragma once

#include <QObject>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <set>
#include <thread>
#include <vector>

#include "engine/builtin_host.h"
#include "engine/debug_view.h"
#include "engine/diagnostics.h"
#include "app/prompter.h"
#include "app/run_output.h"
#include "workbench/run.h"
#include "workbench/step_plan.h"

namespace vesk {
class CParser;
class CMorfology;
}  // namespace vesk

namespace vesk::app {

// What one run needs, copied in when it starts: the workbench's request
// (its script prepared: code page 1251, CR LF line ends; its user_dic, when
// the morphology is built for the run; of its trace only the sentences and
// lines, the runner keeps the events), and what only the editor asks.
struct RunRequest {
  workbench::RunRequest m_Run;
  std::string m_ResultsPath{};    // where the run's results go in CoNLL-U ("Compare with..."), when set
  std::set<int> m_Breakpoints{};  // lines (from 0) the run stops before
};

// Makes the HostFactory of one run from the run's part of the analysis
// object (the decoded corpus, the syntax output, the sinks), on the worker
// thread. Without a maker a run has no analysis object and every builtin
// call fails.
using HostMaker = workbench::HostMaker;

// A maker that gives the same factory to every run.
HostMaker FixedHost(HostFactory factory);

using RunOutcome = workbench::RunOutcome;

// What a run (or a build of the morphology) left: the workbench's result
// (its printed lines in it), and what the editor keeps beside it.
struct RunResult {
  workbench::RunResult m_Run;
  // The warnings of the morphology the run used (or the load built), UTF-8,
  // as the command line tells them (workbench::MorfologyWarnings); the
  // run's own warnings are m_Run.warnings.
  std::vector<std::string> m_DataWarnings;
  std::vector<Diagnostic> m_ScriptWarnings;  // the warnings about the script, when it loaded
  std::vector<SyntaxGroupRow> m_Groups;      // the syntax output's lines, with their sentences
  bool m_GroupsCut = false;                  // more than kMaxGroupRows were written
  std::vector<std::string> m_Trace;          // the trace's events (JSON, UTF-8), when asked for
  bool m_TraceCut = false;                   // more than kMaxTraceEvents were written
  std::string m_ResultsPath;                 // the results written whole (RunRequest), or empty
};

// The most trace events a run keeps.
inline constexpr size_t kMaxTraceEvents = 200000;

class CRunner : public QObject {
  Q_OBJECT
 public:
  explicit CRunner(CPrompter* prompter, HostMaker maker = {}, QObject* parent = nullptr);
  ~CRunner() override;  // stops a run in progress and waits for the worker

  bool IsBusy() const { return m_Busy; }
  const HostMaker& Maker() const { return m_Maker; }
  bool IsRunning() const { return m_Busy && m_Job == Job::kRun; }
  // True while the worker is inside Execute.
  bool IsExecuting() const { return m_Executing.load(); }

  // Starts a run. `morfology` is borrowed for the run; when it is null the
  // morphology is built from the data directory first, and handed over by
  // TakeMorfology when the run ends. False when the runner is busy.
  bool StartRun(RunRequest request, CMorfology* morfology);
  // Builds a morphology from a data directory with the user dictionary
  // named (none: user.dic of the data directory); MorfologyReady follows.
  bool StartLoadMorfology(std::string data_dir, std::optional<std::string> user_dic = std::nullopt);
  // The morphology the last job built, or null.
  std::unique_ptr<CMorfology> TakeMorfology();

  void Break();  // the debug view before the next statement; the run goes on
  // The lines a run stops before, also while it runs.
  void SetBreakpoints(std::set<int> lines);
  void Stop();  // the run ends before the next statement

  // Handles events until the runner is idle; false after `timeout_ms`.
  bool WaitForIdle(int timeout_ms);

  // Sentences of the corpus asked for so far, and all of them (0 before
  // the first "loadsent").
  int SentencesLoaded() const { return m_Loaded.load(std::memory_order_relaxed); }
  int SentencesTotal() const { return m_Total.load(std::memory_order_relaxed); }

  // What was shown last, for tests and the status bar.
  const DebugView& LastDebugView() const { return m_LastDebug.m_View; }
  int DebugViewsShown() const { return m_DebugShown; }
  bool IsDebugViewOpen() const { return m_DebugSession != 0; }

 signals:
  void BusyChanged(bool busy);
  void ExecutingChanged(bool executing);  // pass 2 started or ended
  void DebugViewShown(const vesk::app::DebugState& state);
  void DebugViewClosed();
  void MorfologyReady(const vesk::app::RunResult& result);  // kInputError: it could not be built
  void RunFinished(const vesk::app::RunResult& result);

 private:
  enum class Job { kNone, kRun, kLoad };

  bool Begin(Job job);
  void RunOnWorker(RunRequest request, CMorfology* morfology);
  workbench::RunEvents EventsFor(RunResult& result);  // told on the worker
  bool BuildMorfology(const std::string& data_dir, const std::optional<std::string>& user_dic, RunResult& result);
  void ShowFromWorker(DebugState state);
  // On the worker, before a statement a Break stops at: whether the debug
  // view is shown there (a user's Break, a breakpoint, the end of a step).
  bool StopsHere(const CParser& parser, CParser::DebugReason why);
  void ShowOnGui(const DebugState& state);
  void Answered(int session, DebugAnswer answer);
  void EndDebugView();
  void WorkerDone(RunResult result);

  CPrompter* m_Prompter;
  HostMaker m_Maker;
  std::thread m_Worker;
  bool m_Busy = false;
  Job m_Job = Job::kNone;
  std::atomic<bool> m_Executing{false};
  std::atomic<int> m_Loaded{0};
  std::atomic<int> m_Total{0};
  DebugState m_LastDebug;
  int m_DebugShown = 0;
  int m_DebugSession = 0;               // the open debug dialog's number, 0 when none is open
  int m_DebugSessions = 0;              // dialogs opened so far: each gets the next number
  std::unique_ptr<CMorfology> m_Built;  // written by the worker, taken on the GUI thread

  std::mutex m_Mutex;  // guards the members below
  std::condition_variable m_Wake;
  std::unique_ptr<workbench::RunControl> m_Control;  // Break and Stop of the current run
  bool m_StopRequested = false;
  bool m_DebugOpen = false;
  bool m_ShuttingDown = false;
  workbench::StepPlan m_Plan;  // where the run stops next
  int m_StopLine = -1;         // where it stands while the view is shown
  size_t m_StopDepth = 0;
  bool m_UserBreak = false;  // Break was asked for from the window
};

}  // namespace vesk::app
