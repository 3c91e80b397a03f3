#include "app/runner.h"

#include <QEventLoop>
#include <QPointer>
#include <algorithm>
#include <utility>
#include <QTimer>

#include "app/prompter.h"
#include "base/memory_budget.h"
#include "engine/parser.h"
#include "morphology/morfology.h"
#include "workbench/data_load.h"
#include "workbench/files.h"
#include "workbench/output_file.h"
#include "workbench/results.h"
#include "workbench/readings.h"

namespace vesk::app {

namespace {

// Where the parser stands, with its variables, while it shows them.
DebugState StateOf(const CParser& parser, CParser::DebugReason why) {
  DebugState state;
  state.m_View = BuildDebugView(parser.m_Variables, parser.Scope(), true);       // values as print shows them
  state.m_Globals = BuildDebugView(parser.m_Variables, "global", true).m_Named;  // sorted
  state.m_Function = parser.Scope();
  const int at = parser.m_DebugStatement;
  if (at >= 0 && at < static_cast<int>(parser.m_Statements.size()))
    state.m_Line = parser.m_Sources.ReportLine(parser.m_Statements[at].m_Line);
  state.m_Break = why == CParser::DebugReason::kBreak;
  state.m_Sentence = workbench::CurrentSentence(parser);
  return state;
}

// The results of a run in CoNLL-U, made anew, when a path is given.
class ResultsFile {
 public:
  explicit ResultsFile(const std::string& path) {
    if (path.empty()) return;
    workbench::EmptyFile(path);
    if (m_File.OpenForAppend(path))
      m_Writer.emplace(workbench::ResultsFormat::kConllu,
                       [this](std::string_view utf8) { return m_File.WriteLines(utf8); });
  }
  SentenceWatcher* Watcher() { return m_Writer ? &*m_Writer : nullptr; }
  // Whether the whole file was written.
  bool Close() { return m_Writer && !m_Writer->Failed() && m_File.Close(); }

 private:
  workbench::OutputFile m_File;
  std::optional<workbench::ResultsWriter> m_Writer;
};

}  // namespace

// The setup is ignored, so a host made this way does not get the syntax sink that EventsFor adds.
HostMaker FixedHost(HostFactory factory) {
  return [factory = std::move(factory)](const VeskaxSetup&) { return factory; };
}

CRunner::CRunner(CPrompter* prompter, HostMaker maker, QObject* parent)
    : QObject(parent), m_Prompter(prompter), m_Maker(std::move(maker)) {}

// Stops a running script and releases a worker asleep in ShowFromWorker, then waits for the
// thread. Without the wake the join would never return for a sleeping worker. A morphology load
// has no stop check here, so it is waited out.
CRunner::~CRunner() {
  {
    std::lock_guard lock(m_Mutex);
    m_ShuttingDown = true;
    m_StopRequested = true;
    if (m_Control) m_Control->Stop();
  }
  m_Wake.notify_all();
  if (m_Worker.joinable()) m_Worker.join();
}

bool CRunner::Begin(Job job) {
  if (m_Busy) return false;
  // Assigning to a std::thread that is still joinable would terminate the program.
  if (m_Worker.joinable()) m_Worker.join();
  {
    std::lock_guard lock(m_Mutex);
    m_StopRequested = false;
    m_DebugOpen = false;
    // Each job gets a new control, so a Stop or Break meant for an earlier run cannot affect this
    // one.
    m_Control = std::make_unique<workbench::RunControl>();
  }
  m_Loaded.store(0);  // no count of an earlier run is shown for this one
  m_Total.store(0);
  m_Busy = true;
  m_Job = job;
  emit BusyChanged(true);
  return true;
}

bool CRunner::StartRun(RunRequest request, CMorfology* morfology) {
  if (!Begin(Job::kRun)) return false;
  m_Worker = std::thread(
      [this, request = std::move(request), morfology]() mutable { RunOnWorker(std::move(request), morfology); });
  return true;
}

bool CRunner::StartLoadMorfology(std::string data_dir, std::optional<std::string> user_dic) {
  if (!Begin(Job::kLoad)) return false;
  m_Worker = std::thread([this, data_dir = std::move(data_dir), user_dic = std::move(user_dic)] {
    RunResult result;
    if (!BuildMorfology(data_dir, user_dic, result)) result.m_Run.outcome = RunOutcome::kInputError;
    QMetaObject::invokeMethod(
        this, [this, result] { WorkerDone(result); }, Qt::QueuedConnection);
  });
  return true;
}

// Hands over ownership, so a second call returns null. A slot of MorfologyReady can call it
// although m_Busy is still set, since WorkerDone has joined the worker by then.
std::unique_ptr<CMorfology> CRunner::TakeMorfology() {
  if (m_Worker.joinable() && !m_Busy) m_Worker.join();
  return std::move(m_Built);
}

void CRunner::Break() {
  std::lock_guard lock(m_Mutex);
  if (!m_Busy || m_Job != Job::kRun) return;
  m_UserBreak = true;
  m_Control->Break();
}

void CRunner::SetBreakpoints(std::set<int> lines) {
  std::lock_guard lock(m_Mutex);
  m_Plan.SetBreakpoints(std::move(lines));
  if (m_Busy && m_Job == Job::kRun && m_Plan.Watching()) m_Control->Break();
}

void CRunner::Stop() {
  {
    std::lock_guard lock(m_Mutex);
    if (!m_Busy || m_Job != Job::kRun) return;
    m_StopRequested = true;
    m_Control->Stop();
  }
  m_Wake.notify_all();
  if (m_DebugSession != 0) {
    // Cleared before the dialog is closed, so that a late answer no longer matches its session in
    // Answered.
    m_DebugSession = 0;
    if (m_Prompter) m_Prompter->CloseDebugView();
    EndDebugView();
  }
}

// An event loop that sleeps until the runner is idle (no polling, so the
// waiting thread takes no processor time from the run).
bool CRunner::WaitForIdle(int timeout_ms) {
  if (!m_Busy) return true;
  QEventLoop loop;
  QTimer timer;
  timer.setSingleShot(true);
  connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
  connect(this, &CRunner::BusyChanged, &loop, [&loop](bool busy) {
    if (!busy) loop.quit();
  });
  timer.start(timeout_ms);
  loop.exec();
  // WorkerDone clears m_Busy before it emits BusyChanged, so this is true after a finished job and
  // false after a timeout.
  return !m_Busy;
}

// ---- the worker ----

// Builds the morphology into m_Built, as a run of the command line builds
// it, its warnings into `result`; a file that cannot be used is told by the
// run (and by Load morf.'s message). False (the cause in `result`) when
// memory ran out, the last resort before an abort.
bool CRunner::BuildMorfology(const std::string& data_dir, const std::optional<std::string>& user_dic,
                             RunResult& result) {
  try {
    m_Built = workbench::LoadMorfology(data_dir, user_dic).morfology;
    result.m_DataWarnings = workbench::MorfologyWarnings(*m_Built, user_dic.has_value());
    return true;
  } catch (const std::exception& error) {  // MemoryBudgetExceeded, std::bad_alloc
    m_Built.reset();
    result.m_Run.failed_path = data_dir;
    result.m_Run.cause = memory_budget::FailureText(error);
    return false;
  }
}

workbench::RunEvents CRunner::EventsFor(RunResult& result) {
  workbench::RunEvents events;
  events.progress = [this](int loaded, int total) {
    m_Loaded.store(loaded, std::memory_order_relaxed);
    m_Total.store(total, std::memory_order_relaxed);
  };
  events.show_variables = [this](const CParser& parser, CParser::DebugReason why) {
    if (StopsHere(parser, why)) ShowFromWorker(StateOf(parser, why));
  };
  events.executing = [this](bool executing) {
    m_Executing.store(executing);
    QMetaObject::invokeMethod(
        this, [this, executing] { emit ExecutingChanged(executing); }, Qt::QueuedConnection);
  };
  events.script_warnings = [&result](const std::vector<Diagnostic>& warnings) { result.m_ScriptWarnings = warnings; };
  // The groups "outveskax" writes are kept for the results pane too, with
  // the sentence loaded when they were written.
  events.host_maker = [this, &result](const VeskaxSetup& setup) {
    VeskaxSetup keeping = setup;
    keeping.syntax_sink = [this, &result, sink = setup.syntax_sink](std::string_view lines) {
      if (sink) sink(lines);
      if (result.m_Groups.size() >= kMaxGroupRows) {
        result.m_GroupsCut = true;
        return;
      }
      AddSyntaxLines(lines, std::max(0, m_Loaded.load(std::memory_order_relaxed) - 1), result.m_Groups);
    };
    return m_Maker ? m_Maker(keeping) : HostFactory();
  };
  return events;
}

// A lent morphology's warnings are told with every run, as the command
// line, which builds the morphology for each run, tells them.
void CRunner::RunOnWorker(RunRequest request, CMorfology* morfology) {
  RunResult result;
  workbench::RunRequest& run = request.m_Run;
  if (!morfology && !BuildMorfology(run.data_dir, run.user_dic, result)) {
    result.m_Run.outcome = RunOutcome::kInputError;
    QMetaObject::invokeMethod(
        this, [this, result] { WorkerDone(result); }, Qt::QueuedConnection);
    return;
  }
  if (morfology) result.m_DataWarnings = workbench::MorfologyWarnings(*morfology, run.user_dic.has_value());
  else morfology = m_Built.get();
  if (run.trace) {
    // Past the events kept the run stops tracing (and goes at full speed).
    run.trace->max_events = kMaxTraceEvents;
    run.trace->limit_reached = [&result] { result.m_TraceCut = true; };
    run.trace->sink = [&result](std::string_view line) {
      if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
      result.m_Trace.emplace_back(line);
    };
  }

  ResultsFile results(request.m_ResultsPath);
  workbench::RunEvents events = EventsFor(result);
  events.sentence_watcher = results.Watcher();
  {
    std::lock_guard lock(m_Mutex);
    m_Plan = {};
    m_Plan.SetBreakpoints(request.m_Breakpoints);
    m_UserBreak = false;
    if (m_Plan.Watching()) m_Control->Break();  // looked at from the first statement
  }

  try {
    result.m_Run = workbench::RunScript(run, morfology, *m_Control, events);
  } catch (const std::bad_alloc& error) {  // the last resort: RunScript handles its own
    result.m_Run = {};
    result.m_Run.outcome = RunOutcome::kOutputError;
    result.m_Run.failed_path = run.out_dir;
    result.m_Run.cause = memory_budget::FailureText(error);
  }
  if (results.Close()) result.m_ResultsPath = request.m_ResultsPath;
  QMetaObject::invokeMethod(
      this, [this, result] { WorkerDone(result); }, Qt::QueuedConnection);
}

// A Break of the plan's own that is no stop sets Break again for the next
// statement; the plan sees every statement while it watches.
bool CRunner::StopsHere(const CParser& parser, CParser::DebugReason why) {
  std::lock_guard lock(m_Mutex);
  const int at = parser.m_DebugStatement;
  const int line = at >= 0 && at < static_cast<int>(parser.m_Statements.size()) ? parser.m_Statements[at].m_Line : -1;
  const size_t depth = parser.m_CallStack.size();
  const bool user = why == CParser::DebugReason::kStop || std::exchange(m_UserBreak, false);
  const bool stops = m_Plan.Watching() ? m_Plan.StopsAt(line, depth) || user : true;

  if (!stops) {
    m_Control->Break();
    return false;
  }
  m_StopLine = line;
  m_StopDepth = depth;
  return true;
}

void CRunner::ShowFromWorker(DebugState state) {
  std::unique_lock lock(m_Mutex);
  if (m_StopRequested) return;
  // Set before the call is posted and with the mutex held until the wait releases it. EndDebugView
  // needs the same mutex, so even an immediate answer cannot clear the flag too early and be lost.
  m_DebugOpen = true;
  QMetaObject::invokeMethod(
      this, [this, state = std::move(state)] { ShowOnGui(state); }, Qt::QueuedConnection);
  m_Wake.wait(lock, [this] { return !m_DebugOpen || m_StopRequested; });
}

// ---- the GUI thread ----

void CRunner::ShowOnGui(const DebugState& state) {
  m_LastDebug = state;
  ++m_DebugShown;
  // Each showing gets a new number, and 0 means that none is open.
  const int session = m_DebugSession = ++m_DebugSessions;
  // With nobody to ask, the run continues at once; otherwise the worker would sleep on.
  if (!m_Prompter) return Answered(session, DebugAnswer::kContinue);
  emit DebugViewShown(state);
  // The dialog may outlive the runner, so the callback checks a guarded pointer first.
  m_Prompter->ShowDebugView(state, [self = QPointer<CRunner>(this), session](DebugAnswer answer) {
    if (self) self->Answered(session, answer);
  });
}

// The dialog was left: a step asks for the variables again before the next
// statement (the engine clears Break before it shows them), Stop run stops.
void CRunner::Answered(int session, DebugAnswer answer) {
  if (session != m_DebugSession) return;  // already closed by Stop
  m_DebugSession = 0;
  if (answer == DebugAnswer::kStop) {
    Stop();  // before the worker wakes
  } else {
    using Mode = workbench::StepPlan::Mode;
    const Mode modes[] = {Mode::kRun, Mode::kStatement, Mode::kRun, Mode::kOver, Mode::kInto, Mode::kOut};
    std::lock_guard lock(m_Mutex);
    m_Plan.Start(modes[static_cast<int>(answer)], m_StopLine, m_StopDepth);
    if (m_Plan.Watching()) m_Control->Break();
  }
  EndDebugView();
}

// Wakes the worker waiting for the dialog.
void CRunner::EndDebugView() {
  {
    std::lock_guard lock(m_Mutex);
    m_DebugOpen = false;
  }
  m_Wake.notify_all();
  emit DebugViewClosed();
}

void CRunner::WorkerDone(RunResult result) {
  if (m_Worker.joinable()) m_Worker.join();
  // Idle before the result is told: Break and Stop are greyed (and a new
  // run may start) while a message about the run is shown.
  const Job job = m_Job;
  m_Busy = false;
  m_Job = Job::kNone;
  emit BusyChanged(false);
  if (job == Job::kLoad) emit MorfologyReady(result);
  if (job == Job::kRun) emit RunFinished(result);
}

}  // namespace vesk::app
