#include "app/main_frame.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>
#include <QPrinter>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>

#include "app/code_editor.h"
#include "app/dialogs.h"
#include "app/pattern_help.h"
#include "app/prompter.h"
#include "app/vesk_view.h"
#include "workbench/files.h"

namespace vesk::app {

namespace {

constexpr const char* kReady = "Ready";

// The actions that change the script or start work: refused during a run.
constexpr const char* kRefusedWhileBusy[] = {"actionLoadMorf", "actionRun", "actionOpenText"};
constexpr const char* kRefusedWhileRunning[] = {"actionNew",  "actionOpen", "actionUndo",
                                                "actionCut",  "actionPaste"};

}  // namespace

CMainFrame::CMainFrame(CPrompter* prompter, HostMaker maker)
    : m_OwnPrompter(prompter ? nullptr : std::make_unique<CWidgetPrompter>(this)),
      m_Prompter(prompter ? prompter : m_OwnPrompter.get()),
      m_Editor(new CCodeEditor(this)),
      m_View(new CVeskView(m_Editor, m_Prompter, std::move(maker), this)) {
  setCentralWidget(m_Editor);
  setWindowIcon(VeskIcon());
  setAcceptDrops(true);
  m_View->m_OutDir = QSettings().value(QStringLiteral("Settings/OutputFolder")).toString().toStdString();
  if (!m_View->m_OutDir.empty() && m_View->m_OutDir.back() != '/') m_View->m_OutDir += '/';
  m_View->m_UserDic = QSettings().value(QStringLiteral("Settings/UserDictionary")).toString().toStdString();
  CreateActions();
  CreateFileMenu();
  CreateOtherMenus();
  CreateToolBar();
  CreateStatusBar();
  ReadSettings();
  connect(m_Editor->document(), &QTextDocument::modificationChanged, this, &QWidget::setWindowModified);
  connect(&m_View->Runner(), &CRunner::BusyChanged, this, &CMainFrame::OnBusyChanged);
  connect(m_View, &CVeskView::StatusMessage, this, [this](const QString& text) {
    if (text.isEmpty()) statusBar()->showMessage(QString::fromLatin1(kReady));
    else statusBar()->showMessage(text);
  });
  SetCurrentFile(QString());
  UpdateRecentFiles();
}

CMainFrame::~CMainFrame() = default;

QAction* CMainFrame::Add(const char* name, const QString& text, const QList<QKeySequence>& keys) {
  auto* action = new QAction(text, this);
  action->setObjectName(QString::fromLatin1(name));
  action->setShortcuts(keys);
  addAction(action);
  return action;
}

void CMainFrame::CreateActions() {
  auto theme = [this](const char* name, QStyle::StandardPixmap fallback) {
    return QIcon::fromTheme(QString::fromLatin1(name), style()->standardIcon(fallback));
  };
  auto on = [this](QAction* action, auto slot) { connect(action, &QAction::triggered, this, slot); };
  QAction* a;
  on(a = Add("actionNew", "&New", {QKeySequence::New}), &CMainFrame::OnNew);
  a->setIcon(theme("document-new", QStyle::SP_FileIcon));
  on(a = Add("actionOpen", "&Open...", {QKeySequence::Open}), &CMainFrame::OnOpen);
  a->setIcon(theme("document-open", QStyle::SP_DialogOpenButton));
  on(a = Add("actionSave", "&Save", {QKeySequence::Save}), &CMainFrame::OnSave);
  a->setIcon(theme("document-save", QStyle::SP_DialogSaveButton));
  on(Add("actionSaveAs", "Save &As..."), &CMainFrame::OnSaveAs);
  connect(Add("actionOpenText", "Open Text"), &QAction::triggered, m_View, &CVeskView::OnOpenText);
  Add("actionNewText", "New Text")->setEnabled(false);
  on(a = Add("actionPrint", "&Print...", {QKeySequence::Print}), &CMainFrame::OnPrint);
  a->setIcon(QIcon::fromTheme(QStringLiteral("document-print")));
  on(Add("actionPrintPreview", "Print Pre&view"), &CMainFrame::OnPrintPreview);
  on(Add("actionPrintSetup", "P&rint Setup..."), &CMainFrame::OnPrintSetup);
  connect(Add("actionExit", "E&xit"), &QAction::triggered, this, &QWidget::close);

  connect(Add("actionUndo", "&Undo", {QKeySequence(Qt::CTRL | Qt::Key_Z), QKeySequence(Qt::ALT | Qt::Key_Backspace)}),
          &QAction::triggered, m_Editor, &QPlainTextEdit::undo);
  a = Add("actionCut", "Cu&t", {QKeySequence(Qt::CTRL | Qt::Key_X), QKeySequence(Qt::SHIFT | Qt::Key_Delete)});
  a->setIcon(QIcon::fromTheme(QStringLiteral("edit-cut")));
  connect(a, &QAction::triggered, m_Editor, &QPlainTextEdit::cut);
  a = Add("actionCopy", "&Copy", {QKeySequence(Qt::CTRL | Qt::Key_C), QKeySequence(Qt::CTRL | Qt::Key_Insert)});
  a->setIcon(QIcon::fromTheme(QStringLiteral("edit-copy")));
  connect(a, &QAction::triggered, m_Editor, &QPlainTextEdit::copy);
  a = Add("actionPaste", "&Paste", {QKeySequence(Qt::CTRL | Qt::Key_V), QKeySequence(Qt::SHIFT | Qt::Key_Insert)});
  a->setIcon(QIcon::fromTheme(QStringLiteral("edit-paste")));
  connect(a, &QAction::triggered, m_Editor, &QPlainTextEdit::paste);

  connect(Add("actionLoadMorf", "Load morf."), &QAction::triggered, m_View, &CVeskView::OnLoadMorf);
  connect(Add("actionRun", "Run"), &QAction::triggered, m_View, &CVeskView::OnRun);
  connect(Add("actionCheckVesk", "Check vesk."), &QAction::triggered, m_View, &CVeskView::OnCheckVesk);
  connect(Add("actionBreak", "Break"), &QAction::triggered, m_View, &CVeskView::OnBreak);
  connect(Add("actionStop", "Stop"), &QAction::triggered, m_View, &CVeskView::OnStop);
  on(a = Add("actionAbout", "&About Vesk..."), &CMainFrame::OnAbout);
  a->setIcon(theme("help-about", QStyle::SP_MessageBoxQuestion));
  connect(Add("actionNextPane", "Next Pane", {QKeySequence(Qt::Key_F6)}), &QAction::triggered, this,
          [this] { focusNextChild(); });
  connect(Add("actionPrevPane", "Previous Pane", {QKeySequence(Qt::SHIFT | Qt::Key_F6)}),
          &QAction::triggered, this, [this] { focusPreviousChild(); });
  connect(m_Editor, &QPlainTextEdit::undoAvailable, findChild<QAction*>("actionUndo"), &QAction::setEnabled);
  findChild<QAction*>("actionUndo")->setEnabled(false);
}

void CMainFrame::CreateFileMenu() {
  m_FileMenu = menuBar()->addMenu(QStringLiteral("&File"));
  for (const char* name : {"actionNew", "actionOpen", "actionSave", "actionSaveAs"})
    m_FileMenu->addAction(findChild<QAction*>(name));
  m_FileMenu->addSeparator();
  m_FileMenu->addAction(findChild<QAction*>("actionOpenText"));
  m_FileMenu->addAction(findChild<QAction*>("actionNewText"));
  m_FileMenu->addSeparator();
  for (const char* name : {"actionPrint", "actionPrintPreview", "actionPrintSetup"})
    m_FileMenu->addAction(findChild<QAction*>(name));
  m_FileMenu->addSeparator();
  m_RecentPlaceholder = m_FileMenu->addAction(QStringLiteral("Recent File"));
  m_RecentPlaceholder->setEnabled(false);
  for (int i = 0; i < kMaxRecentFiles; ++i) {
    m_RecentActions[i] = m_FileMenu->addAction(QString(), this, &CMainFrame::OnOpenRecent);
    m_RecentActions[i]->setObjectName(QStringLiteral("actionRecent%1").arg(i + 1));
    m_RecentActions[i]->setVisible(false);
  }
  m_RecentSeparator = m_FileMenu->addSeparator();
  m_FileMenu->addAction(findChild<QAction*>("actionExit"));
}

void CMainFrame::CreateOtherMenus() {
  QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
  edit->addAction(findChild<QAction*>("actionUndo"));
  edit->addSeparator();
  for (const char* name : {"actionCut", "actionCopy", "actionPaste"}) edit->addAction(findChild<QAction*>(name));
  QMenu* run = menuBar()->addMenu(QStringLiteral("Run"));
  for (const char* name : {"actionLoadMorf", "actionRun", "actionCheckVesk", "actionBreak", "actionStop"})
    run->addAction(findChild<QAction*>(name));
  m_ToolBar = new QToolBar(QStringLiteral("Toolbar"), this);
  m_ToolBar->setObjectName(QStringLiteral("toolBar"));
  QMenu* view = menuBar()->addMenu(QStringLiteral("&View"));
  QAction* toolbar = m_ToolBar->toggleViewAction();
  toolbar->setText(QStringLiteral("&Toolbar"));
  view->addAction(toolbar);
  QAction* status = view->addAction(QStringLiteral("&Status Bar"));
  status->setObjectName(QStringLiteral("actionStatusBar"));
  status->setCheckable(true);
  status->setChecked(true);
  connect(status, &QAction::toggled, this, [this](bool on) { statusBar()->setVisible(on); });
  QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
  help->addAction(findChild<QAction*>("actionAbout"));
  AttachPatternHelp(this, m_Editor, help, workbench::ResolveDataDir(std::nullopt));
}

void CMainFrame::CreateToolBar() {
  addToolBar(m_ToolBar);
  for (const char* name : {"actionNew", "actionOpen", "actionSave", "", "actionCut", "actionCopy",
                           "actionPaste", "", "actionPrint", "actionAbout"}) {
    if (*name == '\0') m_ToolBar->addSeparator();
    else m_ToolBar->addAction(findChild<QAction*>(name));
  }
}

void CMainFrame::CreateStatusBar() {
  // The idle message comes back whenever a message or tip is cleared.
  connect(statusBar(), &QStatusBar::messageChanged, this, [this](const QString& text) {
    if (text.isEmpty()) statusBar()->showMessage(QString::fromLatin1(kReady));
  });
  statusBar()->showMessage(QString::fromLatin1(kReady));
}

void CMainFrame::OnBusyChanged(bool busy) {
  const bool running = m_View->IsRunning();
  for (const char* name : kRefusedWhileBusy) findChild<QAction*>(name)->setEnabled(!busy);
  for (const char* name : kRefusedWhileRunning) findChild<QAction*>(name)->setEnabled(!running);
  if (!running) findChild<QAction*>("actionUndo")->setEnabled(m_Editor->document()->isUndoAvailable());
  for (QAction* recent : m_RecentActions) recent->setEnabled(!running);
}

void CMainFrame::OnAbout() {
  CAboutDlg dialog(this);
  dialog.exec();
}

void CMainFrame::closeEvent(QCloseEvent* event) {
  if (!MaybeSave()) {
    event->ignore();
    return;
  }
  m_View->OnStop();
  WriteSettings();
  event->accept();
}

void CMainFrame::ReadSettings() {
  QSettings settings;
  const QByteArray geometry = settings.value(QStringLiteral("Settings/Geometry")).toByteArray();
  if (geometry.isEmpty()) resize(800, 600);
  else restoreGeometry(geometry);
}

void CMainFrame::WriteSettings() {
  QSettings settings;
  settings.setValue(QStringLiteral("Settings/Geometry"), saveGeometry());
}

}  // namespace vesk::app
