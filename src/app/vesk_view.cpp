#include "app/vesk_view.h"

#include <QFile>
#include <QTimer>

#include "app/code_editor.h"
#include "app/prompter.h"
#include "workbench/script_input.h"
#include "workbench/encoding.h"
#include "workbench/files.h"
#include "analysis/veskax.h"
#include "morphology/morfology.h"
#include "workbench/user_words.h"

namespace vesk::app {

namespace {

// The editor's text as the Run command takes it: code page 1251, CR LF line
// ends; refused when longer than 999,999 characters or holding a zero byte.
workbench::ScriptText ScriptOf(const CCodeEditor& editor) {
  const QByteArray utf8 = editor.Text().toUtf8();
  return workbench::PrepareScript(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())),
                            workbench::Encoding::kUtf8);
}

QString Native(const std::string& path) { return QFile::decodeName(path.c_str()); }

}  // namespace

CVeskView::CVeskView(CCodeEditor* editor, CPrompter* prompter, HostMaker maker, QObject* parent)
    : QObject(parent), m_Editor(editor), m_Prompter(prompter),
      m_Runner(std::make_unique<CRunner>(prompter, std::move(maker))), m_Progress(new QTimer(this)) {
  m_Progress->setInterval(250);
  connect(m_Progress, &QTimer::timeout, this, &CVeskView::ShowProgress);
  connect(m_Runner.get(), &CRunner::MorfologyReady, this, &CVeskView::OnMorfologyReady);
  connect(m_Runner.get(), &CRunner::RunFinished, this, &CVeskView::OnRunFinished);
}

CVeskView::~CVeskView() {
  m_Runner.reset();  // stops a run and waits for it while the morphology still exists
}

bool CVeskView::Refused(const char* command) {
  if (!m_Runner->IsBusy()) return false;
  emit StatusMessage(QStringLiteral("%1: not while a run or a load is in progress")
                         .arg(QString::fromUtf8(command)));
  return true;
}

std::string CVeskView::UserDicPath() const {
  return workbench::UserDicPath(m_UserDic.empty() ? std::nullopt : std::optional<std::string>(m_UserDic), m_DataDir);
}

// The chosen path is kept whether or not the dialog was confirmed: after a
// cancel it is "*.txt", which names no file, and the corpus is then empty.
void CVeskView::OnOpenText() {
  if (Refused("Open Text")) return;
  const QString path = m_Prompter->ChooseTextFile(QStringLiteral("*.txt"));
  m_TextPath = QFile::encodeName(path).toStdString();
  emit StatusMessage(QStringLiteral("Text: %1").arg(path));
}

void CVeskView::OnLoadMorf() {
  if (Refused("Load morf.")) return;
  m_DataDir = workbench::ResolveDataDir(std::nullopt);
  m_Prompter->Message(Native(m_DataDir));
  m_Runner->StartLoadMorfology(m_DataDir, UserDicPath());
  emit StatusMessage(QStringLiteral("Loading the morphology..."));
}

// A data file that cannot be used at all (a directory, a FIFO, a device in
// its place) is named after "Загрузили"; a run then refuses to start.
void CVeskView::OnMorfologyReady(const RunResult& result) {
  m_Morfology = m_Runner->TakeMorfology();  // the earlier one is released
  emit StatusMessage(QString());
  if (result.m_Outcome == RunOutcome::kInputError) {  // no memory for it
    m_Prompter->Message(QStringLiteral("%1: %2").arg(Native(result.m_FailedPath), QString::fromUtf8(result.m_Cause.c_str())));
    return;
  }
  m_Prompter->Message(QStringLiteral("Загрузили"));
  if (m_Morfology && !m_Morfology->Notes().errors.empty()) {
    const DataWarning& error = m_Morfology->Notes().errors.front();
    m_Prompter->Message(QStringLiteral("%1: %2").arg(Native(error.path), QString::fromUtf8(error.text.c_str())));
  }
}

// Before "Load morf." has run, the runner builds the morphology from the
// data directory first, as "Load morf." would (without its messages).
void CVeskView::OnRun() {
  if (Refused("Run")) return;
  if (!m_Morfology) m_DataDir = workbench::ResolveDataDir(std::nullopt);
  RunRequest request{ScriptOf(*m_Editor), m_TextPath, m_DataDir, m_OutDir, UserDicPath()};
  m_Editor->ClearErrorLine();
  if (!m_Runner->StartRun(std::move(request), m_Morfology.get())) return;
  m_Editor->setReadOnly(true);
  emit StatusMessage(QStringLiteral("Running..."));
  m_Progress->start();
}

void CVeskView::ShowProgress() {
  if (const int total = m_Runner->SentencesTotal(); total > 0)
    emit StatusMessage(QStringLiteral("Running... sentence %1 of %2").arg(m_Runner->SentencesLoaded()).arg(total));
}

// The two message boxes; the cause, when there is one, in the status bar.
void CVeskView::ReportPassError(int line, int pass, const std::string& cause) {
  m_Editor->MarkErrorLine(line);
  if (!cause.empty()) emit StatusMessage(QString::fromUtf8(cause.c_str()));
  m_Prompter->Message(QStringLiteral("ошибка в строке %1").arg(line));
  m_Prompter->Message(QStringLiteral("проход №%1").arg(pass));
}

void CVeskView::OnRunFinished(const RunResult& result) {
  if (std::unique_ptr<CMorfology> built = m_Runner->TakeMorfology()) m_Morfology = std::move(built);
  m_Progress->stop();
  m_Editor->setReadOnly(false);
  QString status;
  if (result.m_CorpusMissing)
    status = QStringLiteral("Cannot read the text '%1'; the text was empty").arg(Native(m_TextPath));
  else if (!result.m_MissingFiles.empty())
    status = QStringLiteral("Not found: %1").arg(Native(result.m_MissingFiles.front()));
  else if (result.m_Outcome == RunOutcome::kStopped)
    status = QStringLiteral("Stopped");
  else if (!result.m_Warnings.empty())
    status = QString::fromUtf8(result.m_Warnings.front().c_str());
  emit StatusMessage(status);
  switch (result.m_Outcome) {
    case RunOutcome::kPass1Error: ReportPassError(result.m_Line, 1, result.m_Cause); break;
    case RunOutcome::kPass2Error: ReportPassError(result.m_Line, 2, result.m_Cause); break;
    case RunOutcome::kFinished:
      if (!result.m_Printed.empty()) m_Prompter->ShowOutput(result.m_Printed);
      break;
    case RunOutcome::kOutputError:
    case RunOutcome::kInputError:
      emit StatusMessage(QString());
      m_Prompter->Message(QStringLiteral("%1: %2").arg(Native(result.m_FailedPath), QString::fromUtf8(result.m_Cause.c_str())));
      break;
    case RunOutcome::kStopped: break;
  }
}

// Exercises the graphematic analysis on the script's own text; shows nothing.
void CVeskView::OnCheckVesk() {
  const workbench::ScriptText script = ScriptOf(*m_Editor);
  CVeskax veskax(script.cp1251, m_DataDir);  // also reads the word lists and types.par
  int one = 1;
  veskax.Analyse(&one);
}

void CVeskView::OnBreak() { m_Runner->Break(); }

void CVeskView::OnStop() { m_Runner->Stop(); }

}  // namespace vesk::app
