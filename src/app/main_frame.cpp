/*
 * Builds the editor's main window and wires its parts together. The actions are made first and
 * later found by object name, so the menus, the toolbar and the rules for a busy program share the
 * same objects. m_View does the work, and its signals and those of its runner feed the panes, the
 * labels and the enabled state of the actions. A line chosen in the errors, the trace or the
 * results leads back to the editor. The order of the Create calls matters, because later steps
 * look up what earlier ones made.
 */
#include "app/main_frame.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDockWidget>
#include <QListWidget>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPrinter>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>

#include "app/code_editor.h"
#include "app/dialogs.h"
#include "app/error_list.h"
#include "app/find_dialog.h"
#include "app/language.h"
#include "app/pattern_help.h"
#include "app/trace_pane.h"
#include "app/prompter.h"
#include "app/recent_corpora.h"
#include "app/results_pane.h"
#include "app/sentence_inspector.h"
#include "app/variables_pane.h"
#include "app/vesk_view.h"
#include "morphology/data_file.h"
#include "workbench/files.h"

namespace vesk::app {

namespace {

// Only marks the text for translation; tr(kReady) does the lookup at each use, in the context
// named here.
constexpr const char* kReady = QT_TRANSLATE_NOOP("vesk::app::CMainFrame", "Ready");
constexpr const char* kCorporaKey = "Settings/Corpora";  // script path -> its corpus
constexpr const char* kAllWordsKey = "Settings/AllWords";
constexpr const char* kKeepResultsKey = "Settings/KeepResults";

// The actions that change the script or start work: refused during a run.
constexpr const char* kRefusedWhileBusy[] = {"actionLoadMorf", "actionRun", "actionOpenText", "actionCheckScript"};
// Tested against IsRunning and not against the busy flag, so the script can still be edited while
// other work keeps the program busy.
constexpr const char* kRefusedWhileRunning[] = {"actionNew", "actionOpen",  "actionUndo",   "actionRedo",
                                                "actionCut", "actionPaste", "actionReplace"};
// The actions that act only on a run.
constexpr const char* kOnlyWhileRunning[] = {"actionBreak", "actionStop"};

}  // namespace

// Without a prompter from the caller the window makes and owns one; a given prompter stays the
// caller's and must outlive the window. Members are initialised in the order the class declares
// them: m_OwnPrompter has to come before m_Prompter, and m_Editor and m_Prompter before m_View.
CMainFrame::CMainFrame(CPrompter* prompter, HostMaker maker)
    : m_OwnPrompter(prompter ? nullptr : std::make_unique<CWidgetPrompter>(this)),
      m_Prompter(prompter ? prompter : m_OwnPrompter.get()), m_Editor(new CCodeEditor(this)),
      m_View(new CVeskView(m_Editor, m_Prompter, std::move(maker), this)), m_ErrorList(new CErrorList(this)),
      m_Messages(new QListWidget(this)), m_Find(new CFindDialog(m_Editor, this)), m_Trace(new CTracePane(this)),
      m_Results(new CResultsPane(this)), m_Inspector(new CSentenceInspector(this)),
      m_Variables(new CVariablesPane(this)) {
  setCentralWidget(m_Editor);
  setWindowIcon(VeskIcon());
  setAcceptDrops(true);
  // The saved choices go into m_View before the actions are made, because CreateRunActions and
  // CreateCompareActions take their ticks from it.
  m_View->m_OutDir = DirWithSlash(QSettings().value(QStringLiteral("Settings/OutputFolder")).toString().toStdString());
  m_View->m_UserDic = QSettings().value(QStringLiteral("Settings/UserDictionary")).toString().toStdString();
  m_View->m_AllWords = QSettings().value(QString::fromLatin1(kAllWordsKey)).toBool();
  m_View->m_KeepResults = QSettings().value(QString::fromLatin1(kKeepResultsKey), false).toBool();
  // The actions come before the menus and the toolbar, which find them by name. CreateOtherMenus
  // also makes m_ToolBar, which CreateToolBar fills, and m_ViewMenu, to which CreateDocks adds.
  CreateActions();
  CreateFileMenu();
  CreateOtherMenus();
  CreateToolBar();
  CreateStatusBar();
  CreateDocks();
  // Comes after the toolbar and all docks exist, since restoreState can only place what is already
  // there.
  ReadSettings();
  connect(m_Editor->document(), &QTextDocument::modificationChanged, this, &QWidget::setWindowModified);
  connect(m_Editor->document(), &QTextDocument::contentsChange, this, &CMainFrame::OnContentsChange);
  connect(m_Editor, &CCodeEditor::BreakpointsChanged, this, &CMainFrame::RememberBreakpoints);
  connect(&m_View->Runner(), &CRunner::BusyChanged, this, &CMainFrame::OnBusyChanged);
  // An empty text from the view means idle and shows the ready message.
  connect(m_View, &CVeskView::StatusMessage, this, [this](const QString& text) {
    if (text.isEmpty()) statusBar()->showMessage(tr(kReady));
    else statusBar()->showMessage(text);
  });
  SetCurrentFile(QString());
  UpdateRecentFiles();
}

// The run ends (and the worker is joined) while the prompter still exists.
CMainFrame::~CMainFrame() { delete m_View; }

// `name` is the key by which the rest of the window finds the action, so it must be unique. Adding
// the action to the window itself makes its shortcut work even when no menu holds it. The window
// owns the action.
QAction* CMainFrame::Add(const char* name, const QString& text, const QList<QKeySequence>& keys) {
  auto* action = new QAction(text, this);
  action->setObjectName(QString::fromLatin1(name));
  action->setShortcuts(keys);
  addAction(action);
  return action;
}

// The desktop's theme icon comes first; the style's own picture steps in when the theme has none
// of that name.
QIcon CMainFrame::Icon(const char* theme, QStyle::StandardPixmap fallback) const {
  return QIcon::fromTheme(QString::fromLatin1(theme), style()->standardIcon(fallback));
}

void CMainFrame::CreateActions() {
  // `slot` may be a member function or a lambda; either way the connection ends with the window.
  auto on = [this](QAction* action, auto slot) { connect(action, &QAction::triggered, this, slot); };
  QAction* a;
  on(a = Add("actionNew", tr("&New"), {QKeySequence::New}), &CMainFrame::OnNew);
  a->setIcon(Icon("document-new", QStyle::SP_FileIcon));
  on(a = Add("actionOpen", tr("&Open..."), {QKeySequence::Open}), &CMainFrame::OnOpen);
  a->setIcon(Icon("document-open", QStyle::SP_DialogOpenButton));
  on(a = Add("actionSave", tr("&Save"), {QKeySequence::Save}), &CMainFrame::OnSave);
  a->setIcon(Icon("document-save", QStyle::SP_DialogSaveButton));
  on(Add("actionSaveAs", tr("Save &As...")), &CMainFrame::OnSaveAs);
  connect(Add("actionOpenText", tr("Open Text")), &QAction::triggered, m_View, &CVeskView::OnOpenText);
  Add("actionNewText", tr("New Text"))->setEnabled(false);
  on(a = Add("actionPrint", tr("&Print..."), {QKeySequence::Print}), &CMainFrame::OnPrint);
  a->setIcon(QIcon::fromTheme(QStringLiteral("document-print")));
  on(Add("actionPrintPreview", tr("Print Pre&view")), &CMainFrame::OnPrintPreview);
  on(Add("actionPrintSetup", tr("P&rint Setup...")), &CMainFrame::OnPrintSetup);
  connect(Add("actionExit", tr("E&xit")), &QAction::triggered, this, &QWidget::close);
  on(a = Add("actionAbout", tr("&About Vesk...")), &CMainFrame::OnAbout);
  a->setIcon(Icon("help-about", QStyle::SP_MessageBoxQuestion));
  // F6 and Shift+F6 go from pane to pane; while a script runs F6 is Break.
  connect(Add("actionNextPane", tr("Next Pane"), {QKeySequence(Qt::Key_F6)}), &QAction::triggered, this, [this] {
    if (m_View->IsRunning()) m_View->OnBreak();
    else focusNextChild();
  });
  connect(Add("actionPrevPane", tr("Previous Pane"), {QKeySequence(Qt::SHIFT | Qt::Key_F6)}), &QAction::triggered, this,
          [this] { focusPreviousChild(); });
  CreateEditActions();
  CreateRunActions();
}

void CMainFrame::CreateEditActions() {
  auto edit = [this](const char* name, const QString& text, const QList<QKeySequence>& keys, auto slot) {
    QAction* action = Add(name, text, keys);
    connect(action, &QAction::triggered, m_Editor, slot);
    return action;
  };
  QAction* a = edit("actionUndo", tr("&Undo"),
                    {QKeySequence(Qt::CTRL | Qt::Key_Z), QKeySequence(Qt::ALT | Qt::Key_Backspace)},
                    &QPlainTextEdit::undo);
  // The editor signals only a change of this state, so the action is greyed by hand below to match
  // a fresh document.
  connect(m_Editor, &QPlainTextEdit::undoAvailable, a, &QAction::setEnabled);
  a->setEnabled(false);
  a = edit("actionRedo", tr("&Redo"),
           {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}, &QPlainTextEdit::redo);
  connect(m_Editor, &QPlainTextEdit::redoAvailable, a, &QAction::setEnabled);
  a->setEnabled(false);
  edit("actionCut", tr("Cu&t"), {QKeySequence(Qt::CTRL | Qt::Key_X), QKeySequence(Qt::SHIFT | Qt::Key_Delete)},
       &QPlainTextEdit::cut)
      ->setIcon(QIcon::fromTheme(QStringLiteral("edit-cut")));
  edit("actionCopy", tr("&Copy"), {QKeySequence(Qt::CTRL | Qt::Key_C), QKeySequence(Qt::CTRL | Qt::Key_Insert)},
       &QPlainTextEdit::copy)
      ->setIcon(QIcon::fromTheme(QStringLiteral("edit-copy")));
  edit("actionPaste", tr("&Paste"), {QKeySequence(Qt::CTRL | Qt::Key_V), QKeySequence(Qt::SHIFT | Qt::Key_Insert)},
       &QPlainTextEdit::paste)
      ->setIcon(QIcon::fromTheme(QStringLiteral("edit-paste")));
  edit("actionSelectAll", tr("Select A&ll"), {QKeySequence(Qt::CTRL | Qt::Key_A)}, &QPlainTextEdit::selectAll);
  auto on = [this](const char* name, const QString& text, const QList<QKeySequence>& keys, auto slot) {
    connect(Add(name, text, keys), &QAction::triggered, this, slot);
  };
  on("actionFind", tr("&Find..."), {QKeySequence(Qt::CTRL | Qt::Key_F)}, [this] { m_Find->Open(false); });
  on("actionFindNext", tr("Find &Next"), {QKeySequence(Qt::Key_F3)}, [this] {
    // With no search text yet, F3 opens the dialog instead of searching for nothing.
    if (m_Find->What()->text().isEmpty()) m_Find->Open(false);
    else m_Find->FindNext();
  });
  on("actionReplace", tr("R&eplace..."), {QKeySequence(Qt::CTRL | Qt::Key_H)}, [this] { m_Find->Open(true); });
  on("actionGoToLine", tr("&Go to Line..."), {QKeySequence(Qt::CTRL | Qt::Key_G)}, &CMainFrame::OnGoToLine);
  // Ctrl+= is listed because on many keyboards the plus sign needs Shift on that key.
  on("actionZoomIn", tr("Zoom &In"), {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)},
     [this] { m_Editor->Zoom(1); });
  on("actionZoomOut", tr("Zoom &Out"), {QKeySequence(Qt::CTRL | Qt::Key_Minus)}, [this] { m_Editor->Zoom(-1); });
  on("actionZoomReset", tr("Normal &Size"), {QKeySequence(Qt::CTRL | Qt::Key_0)}, [this] { m_Editor->Zoom(0); });
}

// The analysis commands: Run, Break and Stop also on the toolbar, their
// icons greyed when they cannot act.
void CMainFrame::CreateRunActions() {
  QAction* a = Add("actionLoadMorf", tr("Load morf."), {QKeySequence(Qt::CTRL | Qt::Key_F7)});
  connect(a, &QAction::triggered, m_View, &CVeskView::OnLoadMorf);
  a = Add("actionRun", tr("Run"), {QKeySequence(Qt::Key_F5)});
  a->setIcon(Icon("media-playback-start", QStyle::SP_MediaPlay));
  // Run goes through TakeTraceSettings first: a bad range of sentences stops it before any work
  // starts.
  connect(a, &QAction::triggered, this, [this] {
    if (TakeTraceSettings()) m_View->OnRun();
  });
  connect(Add("actionCheckVesk", tr("Check vesk.")), &QAction::triggered, m_View, &CVeskView::OnCheckVesk);
  // The lambda drops the checked flag that triggered carries, so OnCheckScript is called without
  // an argument.
  connect(Add("actionCheckScript", tr("Check script"), {QKeySequence(Qt::Key_F7)}), &QAction::triggered, m_View,
          [this] { m_View->OnCheckScript(); });
  // F6 is not listed here, because actionNextPane holds it and passes it to OnBreak during a run.
  // Two enabled actions with the same key would be ambiguous to Qt, and neither would be
  // triggered.
  a = Add("actionBreak", tr("Break"),
          {QKeySequence(Qt::CTRL | Qt::Key_Pause), QKeySequence(Qt::CTRL | Qt::Key_Cancel)});
  a->setIcon(Icon("media-playback-pause", QStyle::SP_MediaPause));
  a->setToolTip(tr("Break: show the variables before the next statement (Ctrl+Break, F6)"));
  connect(a, &QAction::triggered, m_View, &CVeskView::OnBreak);
  a = Add("actionStop", tr("Stop"), {QKeySequence(Qt::SHIFT | Qt::Key_F5)});
  a->setIcon(Icon("media-playback-stop", QStyle::SP_MediaStop));
  connect(a, &QAction::triggered, m_View, &CVeskView::OnStop);
  // No run goes at the start; OnBusyChanged switches these two from then on.
  for (const char* name : {"actionBreak", "actionStop"}) findChild<QAction*>(name)->setEnabled(false);
  CreateCompareActions();
  a = Add("actionProfile", tr("&Profile the run"));
  a->setCheckable(true);
  a->setToolTip(tr("Keep the time and the answers of every line; the results pane shows them"));
  // Unlike All words and Keep the results, this choice is not written to the settings.
  connect(a, &QAction::toggled, this, [this](bool on) { m_View->m_Profile = on; });
  // Has no slot here: CreateDocks ties it to the trace pane in both directions, and
  // TakeTraceSettings asks the pane, not this action.
  a = Add("actionTrace", tr("&Trace the run"));
  a->setCheckable(true);
  a->setToolTip(tr("Keep the trace of the run (of the sentences the trace pane names) and show it"));
  a = Add("actionAllWords", tr("&All words"));
  a->setCheckable(true);
  // Set before the connection below, so that restoring the saved tick neither writes the setting
  // again nor refreshes the help.
  a->setChecked(m_View->m_AllWords);
  a->setToolTip(
      tr("Give every token with letters or digits a position: one the dictionary gives no "
         "reading gets one whose часть_речи says what it is (vesk run --all-words)"));
  // The tick reaches three places: the view for the next run, the settings for the next start, and
  // the pattern help, which was attached with the earlier value.
  connect(a, &QAction::toggled, this, [this](bool on) {
    m_View->m_AllWords = on;
    QSettings().setValue(QString::fromLatin1(kAllWordsKey), on);
    RefreshPatternHelp(this, workbench::ResolveDataDir(std::nullopt), on);
  });
}

// Compare with..., and whether runs keep the results it compares.
void CMainFrame::CreateCompareActions() {
  QAction* a = Add("actionCompare", tr("&Compare with..."));
  a->setToolTip(tr("Score the last run's results against a gold CoNLL-U file, or compare them with earlier results"));
  connect(a, &QAction::triggered, m_View, &CVeskView::OnCompare);
  a = Add("actionKeepResults", tr("&Keep the results"));
  a->setCheckable(true);
  a->setChecked(m_View->m_KeepResults);
  a->setToolTip(tr("Write the results of each run (CoNLL-U) for Compare with...; a run takes longer"));
  connect(a, &QAction::toggled, this, [this](bool on) {
    m_View->m_KeepResults = on;
    QSettings().setValue(QString::fromLatin1(kKeepResultsKey), on);
  });
}

void CMainFrame::CreateFileMenu() {
  m_FileMenu = menuBar()->addMenu(tr("&File"));
  // findChild gives null for a name that no action carries, so the names in these lists must match
  // those given to Add letter for letter.
  for (const char* name : {"actionNew", "actionOpen", "actionSave", "actionSaveAs"})
    m_FileMenu->addAction(findChild<QAction*>(name));
  m_FileMenu->addSeparator();
  m_FileMenu->addAction(findChild<QAction*>("actionOpenText"));
  QMenu* texts = m_FileMenu->addMenu(tr("Recent &Texts"));
  texts->setObjectName(QStringLiteral("menuRecentTexts"));
  m_RecentTexts = new CRecentCorpora(
      texts,
      [this](const QString& path) {
        // A pick is dropped while the view is busy, just as Open Text is greyed then. The path is
        // passed on as bytes in the file system's encoding; OnCorpusChanged decodes it again for
        // display.
        if (!m_View->IsBusy()) m_View->SetTextPath(QFile::encodeName(path).toStdString());
      },
      this);
  m_FileMenu->addAction(findChild<QAction*>("actionNewText"));
  m_FileMenu->addSeparator();
  for (const char* name : {"actionPrint", "actionPrintPreview", "actionPrintSetup"})
    m_FileMenu->addAction(findChild<QAction*>(name));
  m_FileMenu->addSeparator();
  m_RecentPlaceholder = m_FileMenu->addAction(tr("Recent File"));
  m_RecentPlaceholder->setEnabled(false);
  // The entries are made once, hidden and without text, which fixes their place between the
  // placeholder and the separator. Their names count from 1: i = 0 gives actionRecent1.
  for (int i = 0; i < kMaxRecentFiles; ++i) {
    m_RecentActions[i] = m_FileMenu->addAction(QString(), this, &CMainFrame::OnOpenRecent);
    m_RecentActions[i]->setObjectName(QStringLiteral("actionRecent%1").arg(i + 1));
    m_RecentActions[i]->setVisible(false);
  }
  m_RecentSeparator = m_FileMenu->addSeparator();
  m_FileMenu->addAction(findChild<QAction*>("actionExit"));
}

void CMainFrame::CreateOtherMenus() {
  QMenu* edit = menuBar()->addMenu(tr("&Edit"));
  // An empty name stands for a separator; the run menu and the toolbar use the same convention.
  for (const char* name : {"actionUndo", "actionRedo", "", "actionCut", "actionCopy", "actionPaste", "",
                           "actionSelectAll", "", "actionFind", "actionFindNext", "actionReplace", "actionGoToLine", "",
                           "actionZoomIn", "actionZoomOut", "actionZoomReset"}) {
    if (*name == '\0') edit->addSeparator();
    else edit->addAction(findChild<QAction*>(name));
  }
  QMenu* run = menuBar()->addMenu(tr("&Run"));
  for (const char* name :
       {"actionLoadMorf", "actionRun", "actionCheckVesk", "actionCheckScript", "actionBreak", "actionStop", "",
        "actionCompare", "actionKeepResults", "", "actionProfile", "actionTrace", "actionAllWords"}) {
    if (*name == '\0') run->addSeparator();
    else run->addAction(findChild<QAction*>(name));
  }
  // Made here and not in CreateToolBar because the View menu needs its toggle action now.
  m_ToolBar = new QToolBar(tr("Toolbar"), this);
  m_ToolBar->setObjectName(QStringLiteral("toolBar"));
  QMenu* view = m_ViewMenu = menuBar()->addMenu(tr("&View"));
  QAction* toolbar = m_ToolBar->toggleViewAction();
  toolbar->setText(tr("&Toolbar"));
  view->addAction(toolbar);
  QAction* status = view->addAction(tr("&Status Bar"));
  status->setObjectName(QStringLiteral("actionStatusBar"));
  status->setCheckable(true);
  status->setChecked(true);
  // saveState covers docks and toolbars but not the status bar, so a bar hidden here is back at
  // the next start.
  connect(status, &QAction::toggled, this, [this](bool on) { statusBar()->setVisible(on); });
  AddLanguageMenu(view, this);
  QMenu* help = menuBar()->addMenu(tr("&Help"));
  help->addAction(findChild<QAction*>("actionAbout"));
  // Takes the All words choice as it stands now; later changes reach the help through the toggle
  // in CreateRunActions.
  AttachPatternHelp(this, m_Editor, help, workbench::ResolveDataDir(std::nullopt), m_View->m_AllWords);
}

void CMainFrame::CreateToolBar() {
  addToolBar(m_ToolBar);
  for (const char* name : {"actionNew", "actionOpen", "actionSave", "", "actionCut", "actionCopy", "actionPaste", "",
                           "actionPrint", "actionAbout", "", "actionRun", "actionBreak", "actionStop"}) {
    if (*name == '\0') m_ToolBar->addSeparator();
    else m_ToolBar->addAction(findChild<QAction*>(name));
  }
}

// The message area, then the progress of a run and the corpus, both kept.
void CMainFrame::CreateStatusBar() {
  // The idle message comes back whenever a message or tip is cleared; never
  // while a run goes.
  connect(statusBar(), &QStatusBar::messageChanged, this, [this](const QString& text) {
    // This return also ends the recursion: showMessage below emits messageChanged again, this time
    // with a text.
    if (!text.isEmpty()) return;
    statusBar()->showMessage(m_View->IsRunning() ? tr("Running...") : tr(kReady));
  });
  statusBar()->showMessage(tr(kReady));
  m_ProgressLabel = new QLabel(this);
  m_ProgressLabel->setObjectName(QStringLiteral("progressLabel"));
  m_CorpusLabel = new QLabel(this);
  m_CorpusLabel->setObjectName(QStringLiteral("corpusLabel"));
  m_PlaceLabel = new QLabel(this);
  m_PlaceLabel->setObjectName(QStringLiteral("cursorLabel"));
  m_EncodingLabel = new QLabel(this);
  m_EncodingLabel->setObjectName(QStringLiteral("encodingLabel"));
  // Permanent widgets sit at the right, where passing messages do not cover them, in the order
  // they are added.
  statusBar()->addPermanentWidget(m_ProgressLabel);
  statusBar()->addPermanentWidget(m_PlaceLabel);
  statusBar()->addPermanentWidget(m_EncodingLabel);
  statusBar()->addPermanentWidget(m_CorpusLabel);
  auto place = [this] {
    const QTextCursor cursor = m_Editor->textCursor();
    // Blocks and positions count from 0, so the start of the document reads Ln 1, Col 1. The
    // column counts characters, and a tab is one.
    m_PlaceLabel->setText(tr("Ln %1, Col %2").arg(cursor.blockNumber() + 1).arg(cursor.positionInBlock() + 1));
  };
  connect(m_Editor, &QPlainTextEdit::cursorPositionChanged, this, place);
  // Called once by hand, since the signal comes only when the cursor moves.
  place();
  connect(m_View, &CVeskView::Progress, m_ProgressLabel, &QLabel::setText);
  connect(m_View, &CVeskView::CorpusChanged, this, &CMainFrame::OnCorpusChanged);
  m_CorpusLabel->setText(m_View->CorpusText());
}

// The corpus is shown and remembered for the script (once it has a file).
void CMainFrame::OnCorpusChanged() {
  m_CorpusLabel->setText(m_View->CorpusText());
  m_CorpusLabel->setToolTip(QFile::decodeName(m_View->m_TextPath.c_str()));
  m_RecentTexts->Remember(QFile::decodeName(m_View->m_TextPath.c_str()));
  UpdateTitle();
  // A script without a file has no key to store the corpus under; the recent texts have already
  // taken it by then.
  if (m_CurFile.isEmpty()) return;
  QSettings settings;
  // The map is read, changed and written back as a whole. The key is the absolute path, so a
  // script opened by a relative path keeps one entry, and a new corpus replaces the earlier one.
  QVariantMap corpora = settings.value(QString::fromLatin1(kCorporaKey)).toMap();
  corpora.insert(QFileInfo(m_CurFile).absoluteFilePath(), QFile::decodeName(m_View->m_TextPath.c_str()));
  settings.setValue(QString::fromLatin1(kCorporaKey), corpora);
}

// The error list below the editor (brought to the front by an error; a row
// activated puts the cursor on its line), and the trace pane beside it.
void CMainFrame::CreateDocks() {
  // The object names given to the docks serve twice: the later Create functions find the docks by
  // them, and the saved window state identifies them by them.
  auto* dock = new QDockWidget(tr("Errors"), this);
  dock->setObjectName(QStringLiteral("errorDock"));
  dock->setWidget(m_ErrorList);
  addDockWidget(Qt::BottomDockWidgetArea, dock);
  m_ViewMenu->addAction(dock->toggleViewAction());
  // Connected before the handler below, so the list already holds the new notes when the dock
  // comes to the front.
  connect(m_View, &CVeskView::NotesChanged, m_ErrorList, &CErrorList::SetNotes);
  connect(m_View, &CVeskView::NotesChanged, this, [dock](const std::vector<ScriptNote>& notes) {
    // Only the first note is examined: an empty list, or one that begins with another kind, leaves
    // the docks as they are.
    if (notes.empty() || notes.front().m_Kind != ScriptNote::Kind::kError) return;
    dock->show();
    dock->raise();
  });
  connect(m_ErrorList, &CErrorList::LineActivated, m_Editor, &CCodeEditor::GoToLine);

  auto* trace = new QDockWidget(tr("Trace"), this);
  trace->setObjectName(QStringLiteral("traceDock"));
  trace->setWidget(m_Trace);
  addDockWidget(Qt::BottomDockWidgetArea, trace);
  tabifyDockWidget(dock, trace);
  // Keeps Errors as the front tab after another dock has joined it; the functions below repeat
  // this for each dock they add.
  dock->raise();
  m_ViewMenu->addAction(trace->toggleViewAction());
  QAction* on = findChild<QAction*>("actionTrace");
  // The menu action and the pane follow each other. The circle stops at setChecked, which emits
  // nothing when the tick is already right.
  connect(on, &QAction::toggled, m_Trace, &CTracePane::SetEnabled);
  connect(m_Trace, &CTracePane::EnabledChanged, on, &QAction::setChecked);
  connect(m_Trace, &CTracePane::EnabledChanged, this, [trace](bool enabled) {
    if (enabled) trace->raise();
  });
  // The dock is raised but not shown: raising brings its tab forward without opening a dock that
  // was closed.
  connect(m_View, &CVeskView::TraceReady, this, [this, trace](const std::vector<std::string>& lines, bool cut) {
    m_Trace->ShowTrace(lines, cut, m_View->LastScriptLines());
    trace->raise();
  });
  connect(m_Trace, &CTracePane::LineChosen, m_Editor, &CCodeEditor::GoToLine);
  // The rest of the docks follow in a chain: this call, then CreateResultsDock, which ends by
  // calling CreateVariablesDock. The order must stay, because each finds earlier docks by name.
  CreateMessagesDock();
  CreateResultsDock();
}

// The warnings of the last run or Load morf. (the data files missing or
// damaged, the corpus), one a row, beside the error list.
void CMainFrame::CreateMessagesDock() {
  auto* dock = new QDockWidget(tr("Messages"), this);
  dock->setObjectName(QStringLiteral("messagesDock"));
  m_Messages->setObjectName(QStringLiteral("messageList"));
  dock->setWidget(m_Messages);
  addDockWidget(Qt::BottomDockWidgetArea, dock);
  tabifyDockWidget(findChild<QDockWidget*>(QStringLiteral("errorDock")), dock);
  findChild<QDockWidget*>(QStringLiteral("errorDock"))->raise();
  m_ViewMenu->addAction(dock->toggleViewAction());
  connect(m_View, &CVeskView::MessagesChanged, m_Messages, [this](const QStringList& warnings) {
    // The new warnings replace the old ones, so an empty list clears the pane.
    m_Messages->clear();
    m_Messages->addItems(warnings);
  });
}

// The results of the last run, kept beside the editor and shown again from
// the View menu (F8).
void CMainFrame::CreateResultsDock() {
  auto* dock = new QDockWidget(tr("Results"), this);
  dock->setObjectName(QStringLiteral("resultsDock"));
  dock->setWidget(m_Results);
  addDockWidget(Qt::BottomDockWidgetArea, dock);
  tabifyDockWidget(findChild<QDockWidget*>(QStringLiteral("traceDock")), dock);
  findChild<QDockWidget*>(QStringLiteral("errorDock"))->raise();
  // The dock's own toggle action serves as the menu entry, so the tick follows the dock even when
  // it is closed by its title bar.
  QAction* show = dock->toggleViewAction();
  show->setObjectName(QStringLiteral("actionResults"));
  show->setText(tr("&Results"));
  show->setShortcut(QKeySequence(Qt::Key_F8));
  m_ViewMenu->addAction(show);
  // The output and the means to read its sentences again go to the panes together, before the dock
  // opens, so the inspector matches the results shown.
  connect(m_View, &CVeskView::OutputReady, this, [this, dock](const RunOutput& output) {
    m_Results->SetOutput(output);
    m_Inspector->SetReader(output.m_Readings, output.m_Find);
    dock->show();
    dock->raise();
  });
  connect(m_Results, &CResultsPane::LineChosen, m_Editor, &CCodeEditor::GoToLine);
  // A run or a load may replace the morphology the last run's sentences
  // are read again with.
  connect(&m_View->Runner(), &CRunner::BusyChanged, this, [this](bool busy) {
    // Only the start of work matters. The next OutputReady supplies a fresh reader; until then the
    // inspector holds an empty one.
    if (!busy) return;
    m_Results->ForgetReadings();
    m_Inspector->SetReader({});
  });

  // The sentence inspector beside it (F9), opened at a group's or a traced
  // sentence.
  auto* sentence = new QDockWidget(tr("Sentence"), this);
  sentence->setObjectName(QStringLiteral("sentenceDock"));
  sentence->setWidget(m_Inspector);
  addDockWidget(Qt::BottomDockWidgetArea, sentence);
  tabifyDockWidget(dock, sentence);
  findChild<QDockWidget*>(QStringLiteral("errorDock"))->raise();
  QAction* inspect = sentence->toggleViewAction();
  inspect->setObjectName(QStringLiteral("actionSentence"));
  inspect->setText(tr("&Sentence inspector"));
  inspect->setShortcut(QKeySequence(Qt::Key_F9));
  m_ViewMenu->addAction(inspect);
  // One handler for both the results and the trace: it opens the dock even when it was closed,
  // then shows the sentence by its number.
  auto open = [this, sentence](int number) {
    sentence->show();
    sentence->raise();
    m_Inspector->ShowSentence(number);
  };
  connect(m_Results, &CResultsPane::SentenceChosen, this, open);
  connect(m_Trace, &CTracePane::SentenceChosen, this, open);
  CreateVariablesDock();
}

// The variables where a stopped run stands, beside the editor; the
// sentence it has loaded goes to the inspector.
void CMainFrame::CreateVariablesDock() {
  auto* dock = new QDockWidget(tr("Variables"), this);
  dock->setObjectName(QStringLiteral("variablesDock"));
  dock->setWidget(m_Variables);
  addDockWidget(Qt::RightDockWidgetArea, dock);
  // Hidden until a run stops and reports its state. ReadSettings runs later, so a saved window
  // state may open it again.
  dock->hide();
  m_ViewMenu->addAction(dock->toggleViewAction());
  // Found by name, so this function must run after the sentence dock is made in CreateResultsDock.
  auto* sentence = findChild<QDockWidget*>(QStringLiteral("sentenceDock"));
  connect(&m_View->Runner(), &CRunner::DebugViewShown, this, [this, dock, sentence](const DebugState& state) {
    m_Variables->SetState(state);
    dock->show();
    // When the run has no sentence loaded, the inspector keeps what it showed and its dock is not
    // brought forward. The test must stay ahead of the dereference below.
    if (!state.m_Sentence) return;
    m_Inspector->ShowLive(*state.m_Sentence, state.m_Line);
    sentence->show();
    sentence->raise();
  });
  connect(&m_View->Runner(), &CRunner::BusyChanged, m_Variables, [this](bool busy) {
    // Cleared only when a run starts. Other work leaves the values alone, and those of the last
    // stop remain after the run has ended.
    if (busy && m_View->IsRunning()) m_Variables->Clear();
  });
}

// What the next run traces, from the trace pane; false (and said) when its
// range of sentences is no range.
bool CMainFrame::TakeTraceSettings() {
  // Reset first, so a run with tracing off does not take over the range of an earlier run.
  m_View->m_Trace.reset();
  if (!m_Trace->Enabled()) return true;
  // m_Trace is the pane, while m_View->m_Trace is the optional range for the run. It comes back
  // empty when the pane's text is no range, and the caller must then not start the run.
  m_View->m_Trace = m_Trace->Sentences();
  if (m_View->m_Trace) return true;
  statusBar()->showMessage(tr("Trace: the sentences are a number or a range A-B, counted from 1"));
  return false;
}

void CMainFrame::OnBusyChanged(bool busy) {
  // Busy comes with the signal, running is asked of the view. When busy is true and running is
  // false, Run and Open Text are grey, Break and Stop are grey too, and editing stays possible.
  const bool running = m_View->IsRunning();
  for (const char* name : kRefusedWhileBusy) findChild<QAction*>(name)->setEnabled(!busy);
  for (const char* name : kRefusedWhileRunning) findChild<QAction*>(name)->setEnabled(!running);
  for (const char* name : kOnlyWhileRunning) findChild<QAction*>(name)->setEnabled(running);
  // The loop above has just enabled Undo and Redo regardless of history. The document is asked
  // here because the editor signals only changes and would not correct them.
  if (!running) {
    findChild<QAction*>("actionUndo")->setEnabled(m_Editor->document()->isUndoAvailable());
    findChild<QAction*>("actionRedo")->setEnabled(m_Editor->document()->isRedoAvailable());
  }
  // The recent scripts follow the same rule as Open, since they too would replace the script
  // during a run.
  for (QAction* recent : m_RecentActions) recent->setEnabled(!running);
}

void CMainFrame::OnGoToLine() {
  // The prompter works with lines counted from 1 and GoToLine with lines from 0: an answer of 12
  // goes to 11. An answer of 0 or less leaves the cursor where it is.
  const int line = m_Prompter->AskLineNumber(m_Editor->textCursor().blockNumber() + 1, m_Editor->blockCount());
  if (line > 0) m_Editor->GoToLine(line - 1);
}

void CMainFrame::OnAbout() {
  CAboutDlg dialog(this);
  dialog.exec();
}

void CMainFrame::closeEvent(QCloseEvent* event) {
  // Asked before the run is stopped, so refusing to close leaves both the window and the run as
  // they were.
  if (!MaybeSave()) {
    event->ignore();
    return;
  }
  m_View->OnStop();
  // Written before the close is accepted, while the docks still stand as the user left them.
  WriteSettings();
  event->accept();
}

void CMainFrame::ReadSettings() {
  QSettings settings;
  // Empty at the first start, which gives a window of 800 by 600. restoreState below likewise
  // returns false when nothing usable is saved, and the bottom docks then get a height of 140
  // pixels.
  const QByteArray geometry = settings.value(QStringLiteral("Settings/Geometry")).toByteArray();
  if (geometry.isEmpty()) resize(800, 600);
  else restoreGeometry(geometry);
  // The docks and bars as they were left; at first the docks take a strip.
  if (!restoreState(settings.value(QStringLiteral("Settings/WindowState")).toByteArray()))
    resizeDocks({findChild<QDockWidget*>(QStringLiteral("errorDock"))}, {140}, Qt::Vertical);
}

void CMainFrame::WriteSettings() {
  QSettings settings;
  settings.setValue(QStringLiteral("Settings/Geometry"), saveGeometry());
  // Docks and toolbars are stored under their object names, so renaming one loses its saved place.
  settings.setValue(QStringLiteral("Settings/WindowState"), saveState());
}

}  // namespace vesk::app
