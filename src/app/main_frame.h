// CMainFrame: the editor window. A menu, a toolbar and a status bar around
// the script editor; the document commands (new, open, save, recent files,
// printing, drag and drop of a script onto the window) live here, the
// analysis commands in CVeskView.
#pragma once

#include <QMainWindow>
#include <QSet>
#include <QStyle>
#include <memory>

#include "app/runner.h"
#include "app/script_document.h"

class QLabel;
class QListWidget;
class QPrinter;

namespace vesk::app {

class CCodeEditor;
class CErrorList;
class CFindDialog;
class CTracePane;
class CPrompter;
class CRecentCorpora;
class CResultsPane;
class CSentenceInspector;
class CVariablesPane;
class CVeskView;

class CMainFrame : public QMainWindow {
  Q_OBJECT
 public:
  // Without a prompter the window uses real message boxes and dialogs.
  explicit CMainFrame(CPrompter* prompter = nullptr, HostMaker maker = {});
  ~CMainFrame() override;

  bool LoadFile(const QString& path);
  bool SaveFile(const QString& path);
  CCodeEditor* Editor() const { return m_Editor; }
  CVeskView* View() const { return m_View; }
  CErrorList* ErrorList() const { return m_ErrorList; }
  // The warnings of the last run or Load morf., one a row.
  QListWidget* Messages() const { return m_Messages; }
  CFindDialog* FindDialog() const { return m_Find; }
  CTracePane* TracePane() const { return m_Trace; }
  CResultsPane* Results() const { return m_Results; }
  CSentenceInspector* Inspector() const { return m_Inspector; }
  CVariablesPane* Variables() const { return m_Variables; }
  const QString& CurrentFile() const { return m_CurFile; }
  const ScriptFormat& Format() const { return m_Format; }

  static constexpr int kMaxRecentFiles = 4;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  // main_frame.cpp: the window
  void CreateActions();
  void CreateEditActions();
  void CreateRunActions();
  void CreateCompareActions();
  QIcon Icon(const char* theme, QStyle::StandardPixmap fallback) const;
  void OnGoToLine();
  void OnCorpusChanged();
  bool TakeTraceSettings();
  void UpdateTitle();
  void CreateFileMenu();
  void CreateOtherMenus();
  void CreateToolBar();
  void CreateStatusBar();
  void CreateDocks();
  void CreateMessagesDock();
  void CreateResultsDock();
  void CreateVariablesDock();
  QAction* Add(const char* name, const QString& text, const QList<QKeySequence>& keys = {});
  void OnBusyChanged(bool busy);
  void OnAbout();
  void ReadSettings();
  void WriteSettings();

  // main_frame_file.cpp: the document
  void OnNew();
  void OnOpen();
  bool OnSave();
  bool OnSaveAs();
  void OnOpenRecent();
  void OnPrint();
  void OnPrintPreview();
  void OnPrintSetup();
  bool MaybeSave();
  void SetCurrentFile(const QString& path);
  // What the script before left: its errors, marks, trace and results.
  void ClearRunState();
  // A character typed that the script's code page 1251 cannot hold is said
  // at once.
  void OnContentsChange(int position, int removed, int added);
  void UpdateEncodingLabel();
  // The breakpoints are kept per script (once it has a file).
  void RememberBreakpoints();
  QSet<int> RememberedBreakpoints(const QString& path) const;
  void UpdateRecentFiles();
  void RememberRecentFile(const QString& path);
  QPrinter& Printer();

  std::unique_ptr<CWidgetPrompter> m_OwnPrompter;
  CPrompter* m_Prompter;
  CCodeEditor* m_Editor;
  CVeskView* m_View;
  CErrorList* m_ErrorList;
  QListWidget* m_Messages;
  CFindDialog* m_Find;
  CTracePane* m_Trace;
  CResultsPane* m_Results;
  CSentenceInspector* m_Inspector;
  CVariablesPane* m_Variables;
  QString m_CurFile;
  ScriptFormat m_Format;
  std::unique_ptr<QPrinter> m_Printer;
  QMenu* m_FileMenu = nullptr;
  QAction* m_RecentPlaceholder = nullptr;
  QAction* m_RecentActions[kMaxRecentFiles] = {};
  QAction* m_RecentSeparator = nullptr;
  CRecentCorpora* m_RecentTexts = nullptr;  // File › Recent Texts
  QToolBar* m_ToolBar = nullptr;
  QMenu* m_ViewMenu = nullptr;
  QLabel* m_CorpusLabel = nullptr;    // the corpus, always shown
  QLabel* m_ProgressLabel = nullptr;  // a run's time and sentences
  QLabel* m_PlaceLabel = nullptr;     // the cursor's line and column
  QLabel* m_EncodingLabel = nullptr;  // how the script is saved
};

}  // namespace vesk::app
