#include "app/vesk_view.h"

#include <algorithm>

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTimer>

#include "app/code_editor.h"
#include "app/prompter.h"
#include "workbench/script_input.h"
#include "workbench/encoding.h"
#include "workbench/files.h"
#include "workbench/readings.h"
#include "workbench/script_warnings.h"
#include "workbench/shared_files.h"
#include "analysis/veskax.h"
#include "morphology/morfology.h"
#include "workbench/user_words.h"

namespace vesk::app {

namespace {

// The editor's text as the Run command takes it: code page 1251, CR LF line
// ends; refused when longer than 999,999 characters or holding a zero byte.
// The files of shared functions it names are read from the folder of the
// script's file (`path`; an unsaved script has none).
workbench::ScriptText ScriptOf(const CCodeEditor& editor, const std::string& path) {
  const QByteArray utf8 = editor.Text().toUtf8();
  workbench::ScriptText script = workbench::PrepareScript(
      std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())), workbench::Encoding::kUtf8);
  std::optional<std::string> folder;
  if (!path.empty()) folder = QFile::encodeName(QFileInfo(QFile::decodeName(path.c_str())).path()).toStdString();
  workbench::UseSharedFiles(script, folder, workbench::Encoding::kAuto);
  return script;
}

// A cause in a file of shared functions names it and its line first.
QString CauseText(const std::string& cause, const std::string& file, int line, int pass) {
  const QString text = cause.empty() ? QStringLiteral("pass %1 error").arg(pass) : QString::fromUtf8(cause.c_str());
  if (file.empty()) return text;
  return QStringLiteral("%1:%2: %3").arg(QFile::decodeName(file.c_str())).arg(line + 1).arg(text);
}

QString Native(const std::string& path) { return QFile::decodeName(path.c_str()); }

// A run that only looks inside the last run (its readings, a search of
// its corpus): over the same corpus and data, writing nothing.
workbench::RunRequest LookingInside(const workbench::RunRequest& last) {
  workbench::RunRequest run;
  run.corpus_path = last.corpus_path;
  run.missing_corpus_is_empty = true;  // as the run itself took it
  run.data_dir = last.data_dir;
  run.all_words = last.all_words;
  return run;
}

// The lines of a prepared script (CR LF line ends).
std::vector<std::string> ScriptLines(std::string_view script) {
  std::vector<std::string> lines;
  while (!script.empty()) {
    const size_t end = script.find('\n');
    std::string_view line = script.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
    script = end == std::string_view::npos ? std::string_view() : script.substr(end + 1);
  }
  return lines;
}

}  // namespace

CVeskView::CVeskView(CCodeEditor* editor, CPrompter* prompter, HostMaker maker, QObject* parent)
    : QObject(parent), m_Editor(editor), m_Prompter(prompter),
      m_Runner(std::make_unique<CRunner>(prompter, std::move(maker))), m_Progress(new QTimer(this)) {
  m_Progress->setInterval(250);
  connect(m_Progress, &QTimer::timeout, this, &CVeskView::ShowProgress);
  connect(m_Runner.get(), &CRunner::MorfologyReady, this, &CVeskView::OnMorfologyReady);
  connect(m_Runner.get(), &CRunner::RunFinished, this, &CVeskView::OnRunFinished);
  connect(m_Runner.get(), &CRunner::DebugViewShown, this,
          [this](const DebugState& state) { m_Editor->MarkDebugLine(state.m_Line); });
  connect(m_Runner.get(), &CRunner::DebugViewClosed, this, [this] { m_Editor->MarkDebugLine(-1); });
  connect(m_Editor, &CCodeEditor::BreakpointsChanged, this, [this] {
    const QSet<int>& lines = m_Editor->Breakpoints();
    m_Runner->SetBreakpoints(std::set<int>(lines.begin(), lines.end()));
  });
}

CVeskView::~CVeskView() {
  m_Runner.reset();  // stops a run and waits for it while the morphology still exists
}

bool CVeskView::Refused(const char* command) {
  if (!m_Runner->IsBusy()) return false;
  emit StatusMessage(tr("%1: not while a run or a load is in progress").arg(QString::fromUtf8(command)));
  return true;
}

std::optional<std::string> CVeskView::UserDic() const {
  return m_UserDic.empty() ? std::nullopt : std::optional<std::string>(m_UserDic);
}

// The chosen path is kept whether or not the dialog was confirmed: after a
// cancel it is "*.txt", which names no file, and the corpus is then empty.
void CVeskView::OnOpenText() {
  if (Refused("Open Text")) return;
  const QString path = m_Prompter->ChooseTextFile(QStringLiteral("*.txt"));
  SetTextPath(QFile::encodeName(path).toStdString());
}

void CVeskView::SetTextPath(const std::string& path) {
  m_TextPath = path;
  emit CorpusChanged();
}

QString CVeskView::CorpusText() const {
  if (m_TextPath.empty()) return QStringLiteral("No corpus");
  const QFileInfo file(Native(m_TextPath));
  if (!file.isFile()) return QStringLiteral("Corpus %1: not found").arg(file.fileName());
  return QStringLiteral("Corpus %1 (%2)").arg(file.fileName(), QLocale::system().formattedDataSize(file.size()));
}

void CVeskView::OnLoadMorf() {
  if (Refused("Load morf.")) return;
  m_DataDir = workbench::ResolveDataDir(std::nullopt);
  m_Prompter->Message(Native(m_DataDir));
  m_Runner->StartLoadMorfology(m_DataDir, UserDic());
  emit StatusMessage(tr("Loading the morphology..."));
}

// A data file that cannot be used at all (a directory, a FIFO, a device in
// its place) is named after "Загрузили"; a run then refuses to start.
void CVeskView::OnMorfologyReady(const RunResult& result) {
  m_Morfology = m_Runner->TakeMorfology();  // the earlier one is released
  ShowMessages(result);
  if (result.m_Run.outcome == RunOutcome::kInputError) {  // no memory for it
    const QString cause =
        QStringLiteral("%1: %2").arg(Native(result.m_Run.failed_path), QString::fromUtf8(result.m_Run.cause.c_str()));
    emit StatusMessage(tr("The morphology was not loaded: %1").arg(cause));
    m_Prompter->Message(cause);
    return;
  }
  emit StatusMessage(tr("Morphology loaded from %1").arg(Native(m_DataDir)));
  m_Prompter->Message(QStringLiteral("Загрузили"));
  if (m_Morfology && !m_Morfology->Notes().errors.empty()) {
    const DataWarning& error = m_Morfology->Notes().errors.front();
    const QString cause = QStringLiteral("%1: %2").arg(Native(error.path), QString::fromUtf8(error.text.c_str()));
    emit StatusMessage(tr("Morphology loaded from %1; %2").arg(Native(m_DataDir), cause));
    m_Prompter->Message(cause);
  }
}

// Before "Load morf." has run, the runner builds the morphology from the
// data directory first, as "Load morf." would (without its messages).
void CVeskView::OnRun() {
  if (Refused("Run")) return;
  if (!m_Morfology) m_DataDir = workbench::ResolveDataDir(std::nullopt);
  RunRequest request;
  workbench::RunRequest& run = request.m_Run;
  run.script = ScriptOf(*m_Editor, m_ScriptPath);
  if (!m_TextPath.empty()) run.corpus_path = m_TextPath;
  run.missing_corpus_is_empty = true;  // Open Text cancelled leaves "*.txt": an empty corpus
  run.data_dir = m_DataDir;
  run.out_dir = m_OutDir;
  run.user_dic = UserDic();
  run.profile = m_Profile;
  run.all_words = m_AllWords;
  if (m_Trace) {
    run.trace.emplace();
    run.trace->first_sentence = m_Trace->first;
    run.trace->last_sentence = m_Trace->second;
  }
  if (m_KeepResults && m_ResultsDir.isValid())
    request.m_ResultsPath = QFile::encodeName(m_ResultsDir.filePath(QStringLiteral("results.conllu"))).toStdString();
  for (int line : m_Editor->Breakpoints()) request.m_Breakpoints.insert(line);
  m_LastRequest = request;
  m_Editor->ClearErrorLine();
  if (!m_Runner->StartRun(std::move(request), m_Morfology.get())) return;
  m_Editor->setReadOnly(true);
  emit StatusMessage(tr("Running..."));
  m_Elapsed.start();
  m_Progress->start();
  ShowProgress();
}

// The time the run has taken; the sentences done of all once the first is
// loaded (a "loadsent" past the last one asks for no sentence more).
QString CVeskView::ProgressText() const {
  if (!m_Runner->IsRunning()) return QString();
  const qint64 seconds = m_Elapsed.elapsed() / 1000;
  QString text = QStringLiteral("Running %1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
  if (const int total = m_Runner->SentencesTotal(); total > 0)
    text += QStringLiteral(", sentence %1 of %2").arg(std::min(m_Runner->SentencesLoaded(), total)).arg(total);
  return text;
}

QStringList CVeskView::LastScriptLines() const {
  QStringList lines;
  for (const std::string& line : ScriptLines(m_LastRequest.m_Run.script.cp1251)) lines.append(FromCp1251(line));
  return lines;
}

void CVeskView::ShowProgress() { emit Progress(ProgressText()); }

// The error and the warnings to the error list, the warnings' lines to the
// margin.
void CVeskView::ShowNotes(std::vector<ScriptNote> notes, const std::vector<Diagnostic>& warnings) {
  QList<int> lines;
  for (const Diagnostic& warning : warnings) {
    if (!warning.file.empty()) {  // in a file of shared functions: no line of the editor's
      notes.push_back({ScriptNote::Kind::kWarning, -1,
                       QStringLiteral("%1:%2: %3")
                           .arg(FromCp1251(warning.file))
                           .arg(warning.line + 1)
                           .arg(FromCp1251(warning.text))});
      continue;
    }
    notes.push_back({ScriptNote::Kind::kWarning, warning.line, FromCp1251(warning.text)});
    lines.append(warning.line);
  }
  m_Editor->SetWarningLines(lines);
  emit NotesChanged(notes);
}

// The report's two texts in one box with the cause beneath (its line
// counted from 1, as the margin counts); the line marked, the cursor on it.
void CVeskView::ReportPassError(int line, int pass, const QString& text, const std::vector<Diagnostic>& warnings) {
  m_Editor->MarkErrorLine(line);
  ShowNotes({{ScriptNote::Kind::kError, line, text}}, warnings);
  emit StatusMessage(tr("Line %1: %2").arg(line + 1).arg(text));
  m_Prompter->ShowError(QStringLiteral("ошибка в строке %1\nпроход №%2").arg(line).arg(pass),
                        QStringLiteral("Line %1: %2").arg(line + 1).arg(text));
}

void CVeskView::OnCheckScript(bool quiet) {
  if (m_Runner->IsRunning()) return;
  const std::string data_dir = m_DataDir.empty() ? workbench::ResolveDataDir(std::nullopt) : m_DataDir;
  const workbench::ScriptCheck check = workbench::CheckScript(ScriptOf(*m_Editor, m_ScriptPath), data_dir, m_AllWords);
  if (check.line >= 0) {
    const QString text = CauseText(check.cause, check.cause_file, check.cause_line, 1);
    if (!quiet) m_Editor->MarkErrorLine(check.line);
    ShowNotes({{ScriptNote::Kind::kError, check.line, text}}, {});
    emit StatusMessage(tr("Line %1: %2").arg(check.line + 1).arg(text));
    return;
  }
  m_Editor->ClearErrorLine();
  ShowNotes({}, check.warnings);
  if (quiet) return;
  if (!check.data_error.empty())  // the patterns could not be checked: the data's fault, not the script's
    emit StatusMessage(tr("The script loads; %1").arg(QString::fromUtf8(check.data_error.c_str())));
  else
    emit StatusMessage(check.warnings.empty()
                           ? tr("The script loads without error")
                           : QStringLiteral("The script loads; %1 warning(s)").arg(check.warnings.size()));
}

// Every warning of a load or a run, as the command line writes them after
// "vesk: warning: ": the run's, with the morphology's where a run that
// builds it tells them (after the corpus's).
void CVeskView::ShowMessages(const RunResult& result) {
  const std::vector<std::string>& run = result.m_Run.warnings;
  const auto at = run.begin() + static_cast<std::ptrdiff_t>(std::min(result.m_Run.morfology_warnings_at, run.size()));
  QStringList messages;
  auto add = [&messages](auto from, auto to) {
    for (; from != to; ++from) messages.append(QString::fromUtf8(from->c_str()));
  };
  add(run.begin(), at);
  add(result.m_DataWarnings.begin(), result.m_DataWarnings.end());
  add(at, run.end());
  emit MessagesChanged(messages);
}

void CVeskView::OnRunFinished(const RunResult& result) {
  if (std::unique_ptr<CMorfology> built = m_Runner->TakeMorfology()) m_Morfology = std::move(built);
  m_Progress->stop();
  emit Progress(QString());
  m_Editor->setReadOnly(false);
  const workbench::RunResult& run = result.m_Run;
  QString status;
  if (run.corpus_missing)
    status = QStringLiteral("Cannot read the text '%1'; the text was empty").arg(Native(m_TextPath));
  else if (!run.missing_files.empty()) status = QStringLiteral("Not found: %1").arg(Native(run.missing_files.front()));
  else if (run.outcome == RunOutcome::kStopped) status = QStringLiteral("Stopped");
  else if (m_TextPath.empty())
    status = QStringLiteral("No corpus was chosen (Open Text): the run went over an empty text");
  else if (!run.warnings.empty()) status = QString::fromUtf8(run.warnings.front().c_str());
  emit StatusMessage(status);
  ShowMessages(result);
  if (run.outcome != RunOutcome::kPass1Error && run.outcome != RunOutcome::kPass2Error)
    ShowNotes({}, result.m_ScriptWarnings);
  if (m_LastRequest.m_Run.trace) emit TraceReady(result.m_Trace, result.m_TraceCut);
  m_LastResults = run.outcome == RunOutcome::kFinished ? result.m_ResultsPath : std::string();
  switch (run.outcome) {
    case RunOutcome::kPass1Error:
      ReportPassError(run.line, 1, CauseText(run.cause, run.cause_file, run.cause_line, 1));
      break;
    case RunOutcome::kPass2Error:
      ReportPassError(run.line, 2, CauseText(run.cause, run.cause_file, run.cause_line, 2), result.m_ScriptWarnings);
      break;
    case RunOutcome::kFinished:
      if (!run.printed.empty() || !result.m_Groups.empty() || run.profile) {
        const RunOutput output = OutputOf(result);
        emit OutputReady(output);
        m_Prompter->ShowOutput(output);
      }
      break;
    case RunOutcome::kOutputError:
    case RunOutcome::kInputError:
    case RunOutcome::kOutputOverInput:
      emit StatusMessage(QString());
      m_Prompter->Message(QStringLiteral("%1: %2").arg(Native(run.failed_path), QString::fromUtf8(run.cause.c_str())));
      break;
    case RunOutcome::kStopped: break;
  }
}

// What the results pane shows of a run. The readings of a sentence come
// from the same script run again over the corpus up to that sentence,
// writing no file.
RunOutput CVeskView::OutputOf(const RunResult& result) const {
  const workbench::RunResult& run = result.m_Run;
  RunOutput output{run.printed, result.m_Groups,      result.m_GroupsCut, run.profile, {}, ReadingsOfLastRun(),
                   {},          run.printed_sentences};
  if (run.profile) output.m_ScriptLines = ScriptLines(m_LastRequest.m_Run.script.cp1251);
  if (!m_Morfology) return output;
  output.m_Find = [corpus = LookingInside(m_LastRequest.m_Run), morfology = m_Morfology.get(),
                   maker = m_Runner->Maker()](const std::function<bool(const std::string&)>& matches, int from) {
    workbench::RunEvents events;
    events.host_maker = maker;
    return workbench::FindSentence(corpus, morfology, matches, from, events);
  };
  return output;
}

std::function<workbench::SentenceReadings(int sentence)> CVeskView::ReadingsOfLastRun() const {
  if (!m_Morfology) return {};
  workbench::RunRequest looking = LookingInside(m_LastRequest.m_Run);
  looking.script = m_LastRequest.m_Run.script;
  return [run = std::move(looking), morfology = m_Morfology.get(), maker = m_Runner->Maker()](int sentence) {
    workbench::RunEvents events;
    events.host_maker = maker;
    return workbench::RunToSentence(run, morfology, sentence, events);
  };
}

void CVeskView::OnCompare() {
  if (Refused("Compare with")) return;
  if (m_LastResults.empty()) {
    m_Prompter->Message(
        QStringLiteral("Run the script first (with Run > Keep the results): Compare with compares "
                       "the results of the last run that finished with a gold file or earlier "
                       "results (CoNLL-U)."));
    return;
  }
  const QString other = m_Prompter->ChooseCompareFile();
  if (other.isEmpty()) return;
  const std::string path = QFile::encodeName(other).toStdString();
  CompareOutput output{workbench::CompareWith(m_LastResults, path, "the run"), path, ReadingsOfLastRun()};
  if (const auto& failure = output.m_Comparison.failure) {
    const std::string where = failure->line > 0 ? failure->path + ':' + std::to_string(failure->line) : failure->path;
    m_Prompter->Message(
        QStringLiteral("%1: %2").arg(QString::fromUtf8(where.c_str()), QString::fromUtf8(failure->cause.c_str())));
    return;
  }
  m_Prompter->ShowComparison(output);
}

// Exercises the graphematic analysis on the script's own text and the
// loading of the data directory's lists; says what it found: "no errors"
// with the sentences and tokens, or the data files it could not use (also
// to the error list).
void CVeskView::OnCheckVesk() {
  const workbench::ScriptText script = ScriptOf(*m_Editor, m_ScriptPath);
  // As Check script, before Load morf. the data directory is found first.
  const std::string data_dir = m_DataDir.empty() ? workbench::ResolveDataDir(std::nullopt) : m_DataDir;
  CVeskax veskax(script.cp1251, data_dir);  // also reads the word lists and types.par
  int one = 1;
  veskax.Analyse(&one);
  const DataNotes& notes = veskax.Notes();
  std::vector<ScriptNote> found;
  for (const DataWarning& error : notes.errors)
    found.push_back({ScriptNote::Kind::kError, -1,
                     QStringLiteral("%1: %2").arg(Native(error.path), QString::fromUtf8(error.text.c_str()))});
  for (const std::string& missing : notes.missing)
    found.push_back({ScriptNote::Kind::kWarning, -1, QStringLiteral("%1: not found").arg(Native(missing))});
  for (const DataWarning& warning : notes.warnings)
    found.push_back({ScriptNote::Kind::kWarning, -1,
                     QStringLiteral("%1: %2").arg(Native(warning.path), QString::fromUtf8(warning.text.c_str()))});
  const QString counts =
      QStringLiteral("%1 sentence(s), %2 token(s)").arg(veskax.m_Sentences.size()).arg(veskax.m_Words.size());
  if (found.empty()) {
    emit StatusMessage(tr("Check vesk.: no errors; %1").arg(counts));
    return;
  }
  emit StatusMessage(tr("Check vesk.: %1 (%2 more in the error list); %3")
                         .arg(found.front().m_Text)
                         .arg(found.size() - 1)
                         .arg(counts));
  m_Editor->SetWarningLines({});
  emit NotesChanged(found);
}

void CVeskView::OnBreak() { m_Runner->Break(); }

void CVeskView::OnStop() { m_Runner->Stop(); }

}  // namespace vesk::app
