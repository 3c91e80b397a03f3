#include "app/runner.h"

#include <QEventLoop>
#include <QTimer>
#include <cstdio>

#include "app/prompter.h"
#include "cli/script_input.h"
#include "cli/text_io.h"
#include "engine/parser.h"
#include "morphology/morfology.h"

namespace vesk::app {

namespace {

// The corpus decoded at the edge, as on the command line. `missing` when a
// path was given that names no readable file (the corpus is then empty).
cli::DecodedText ReadCorpus(const std::string& path, bool& missing) {
  if (path.empty()) return {};
  std::optional<std::string> bytes = cli::ReadFileBytes(path);
  missing = !bytes;
  return cli::DecodeInput(bytes ? *bytes : std::string(), cli::Encoding::kAuto);
}

void EmptyFile(const std::string& path) {
  if (std::FILE* file = std::fopen(path.c_str(), "wb")) std::fclose(file);  // failure ignored
}

}  // namespace

HostMaker FixedHost(HostFactory factory) {
  return [factory = std::move(factory)](const RunHost&) { return factory; };
}

CRunner::CRunner(CPrompter* prompter, HostMaker maker, QObject* parent)
    : QObject(parent), m_Prompter(prompter), m_Maker(std::move(maker)) {}

CRunner::~CRunner() {
  {
    std::lock_guard lock(m_Mutex);
    m_ShuttingDown = true;
    m_StopRequested = true;
    if (m_Parser) m_Parser->m_Stop.store(true);
  }
  m_Wake.notify_all();
  if (m_Worker.joinable()) m_Worker.join();
}

bool CRunner::Begin(Job job) {
  if (m_Busy) return false;
  if (m_Worker.joinable()) m_Worker.join();
  {
    std::lock_guard lock(m_Mutex);
    m_StopRequested = false;
    m_DebugOpen = false;
  }
  m_Busy = true;
  m_Job = job;
  emit BusyChanged(true);
  return true;
}

bool CRunner::StartRun(RunRequest request, CMorfology* morfology) {
  if (!Begin(Job::kRun)) return false;
  m_Worker = std::thread([this, request = std::move(request), morfology]() mutable {
    RunOnWorker(std::move(request), morfology);
  });
  return true;
}

bool CRunner::StartLoadMorfology(std::string data_dir) {
  if (!Begin(Job::kLoad)) return false;
  m_Worker = std::thread([this, data_dir = std::move(data_dir)] {
    m_Built = std::make_unique<CMorfology>(data_dir);
    QMetaObject::invokeMethod(this, [this] { WorkerDone({}); }, Qt::QueuedConnection);
  });
  return true;
}

std::unique_ptr<CMorfology> CRunner::TakeMorfology() {
  if (m_Worker.joinable() && !m_Busy) m_Worker.join();
  return std::move(m_Built);
}

void CRunner::Break() {
  std::lock_guard lock(m_Mutex);
  if (m_Parser) m_Parser->m_Break.store(true);
}

void CRunner::Stop() {
  {
    std::lock_guard lock(m_Mutex);
    if (!m_Busy || m_Job != Job::kRun) return;
    m_StopRequested = true;
    if (m_Parser) m_Parser->m_Stop.store(true);
  }
  m_Wake.notify_all();
}

bool CRunner::StopRequested() {
  std::lock_guard lock(m_Mutex);
  return m_StopRequested;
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
  return !m_Busy;
}

// ---- the worker ----

void CRunner::RunOnWorker(RunRequest request, CMorfology* morfology) {
  if (!morfology) {
    m_Built = std::make_unique<CMorfology>(request.m_DataDir);
    morfology = m_Built.get();
  }
  RunResult result;
  const cli::DecodedText corpus = ReadCorpus(request.m_TextPath, result.m_CorpusMissing);
  const bool cp1251_files = cli::OutputFilesInCp1251(cli::Encoding::kAuto, &corpus);
  std::vector<std::string> missing_files;
  RunHost host;
  host.m_CorpusText = &corpus.cp1251;
  host.m_SyntaxOut = [path = request.m_OutDir + "out", cp1251_files](std::string_view lines) {
    cli::AppendOutputFile(path, lines, cp1251_files);
  };
  host.m_Progress = [this](int loaded, int total) {
    m_Loaded.store(loaded, std::memory_order_relaxed);
    m_Total.store(total, std::memory_order_relaxed);
  };
  host.m_MissingFile = [&missing_files](const std::string& path) { missing_files.push_back(path); };
  m_Loaded.store(0);
  m_Total.store(0);
  {
    CParser parser(request.m_Script, static_cast<int>(request.m_Script.size()), request.m_TextPath,
                   morfology, request.m_DataDir, m_Maker ? m_Maker(host) : HostFactory());
    parser.m_ShowVariables = [this, &parser](CParser::DebugReason) {
      ShowFromWorker(BuildDebugView(parser.m_Variables, parser.m_Scope));
    };
    {
      std::lock_guard lock(m_Mutex);
      m_Parser = &parser;
      if (m_StopRequested) parser.m_Stop.store(true);
    }
    const bool corpus_missing = result.m_CorpusMissing;
    result = Drive(parser, request, cp1251_files);
    result.m_CorpusMissing = corpus_missing;
    result.m_MissingFiles = std::move(missing_files);
    std::lock_guard lock(m_Mutex);
    m_Parser = nullptr;
  }
  QMetaObject::invokeMethod(this, [this, result] { WorkerDone(result); }, Qt::QueuedConnection);
}

// The phases in their order: tables and check pass, the listing, the
// emptied print file of the data directory, execution, the printed lines.
RunResult CRunner::Drive(CParser& parser, const RunRequest& request, bool cp1251_files) {
  RunResult result;
  const int line = cli::LoadScript(parser, {request.m_Script, request.m_UnmappableLine});
  if (line >= 0) {
    result.m_Outcome = RunOutcome::kPass1Error;
    result.m_Line = line;
    return result;
  }
  if (StopRequested()) {
    result.m_Outcome = RunOutcome::kStopped;
    return result;
  }
  cli::AppendOutputFile(request.m_OutDir + "log.txt", parser.WriteListing(), cp1251_files);
  EmptyFile(request.m_DataDir + "print.txt");
  m_Executing.store(true);
  const int rc = parser.Execute();
  m_Executing.store(false);
  if (rc == CParser::kExecuteStopped) {
    result.m_Outcome = RunOutcome::kStopped;
  } else if (rc >= 0) {
    result.m_Outcome = RunOutcome::kPass2Error;
    result.m_Line = rc;
  } else {
    result.m_Printed = OutputViewLines(parser.m_PrintLines);
    std::string file_text;
    for (const std::string& printed : result.m_Printed) file_text += printed + "\r\n";
    if (!file_text.empty())
      cli::AppendOutputFile(request.m_OutDir + "print.txt", file_text, cp1251_files);
  }
  return result;
}

void CRunner::ShowFromWorker(DebugView view) {
  std::unique_lock lock(m_Mutex);
  if (m_StopRequested) return;
  m_DebugOpen = true;
  QMetaObject::invokeMethod(
      this, [this, view = std::move(view)] { ShowOnGui(view); }, Qt::QueuedConnection);
  m_Wake.wait(lock, [this] { return !m_DebugOpen || m_StopRequested; });
}

// ---- the GUI thread ----

void CRunner::ShowOnGui(const DebugView& view) {
  m_LastDebug = view;
  ++m_DebugShown;
  if (m_Prompter) m_Prompter->ShowDebugView(view);
  {
    std::lock_guard lock(m_Mutex);
    m_DebugOpen = false;
  }
  m_Wake.notify_all();
}

void CRunner::WorkerDone(RunResult result) {
  if (m_Worker.joinable()) m_Worker.join();
  const Job job = m_Job;
  if (job == Job::kLoad) emit MorfologyReady();
  if (job == Job::kRun) emit RunFinished(result);
  m_Busy = false;
  m_Job = Job::kNone;
  emit BusyChanged(false);
}

}  // namespace vesk::app
