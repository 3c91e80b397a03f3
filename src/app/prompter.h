// Everything the editor asks of the user or shows modally goes through one
// small interface, so that tests can replace it and nothing blocks: the
// message boxes, the debug dialog, the question before text is
// discarded and the file dialogs.
#pragma once

#include <QPointer>

#include <QMetaType>
#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "app/recent_corpora.h"
#include "app/run_output.h"
#include "engine/debug_view.h"

class QWidget;

namespace vesk::app {

enum class SaveAnswer { kSave, kDiscard, kCancel };
// How a code page 1251 script that holds characters code page 1251 cannot
// hold is saved: as UTF-8 (nothing lost), in code page 1251 (each such
// character written as '?'), or not at all.
enum class SaveEncoding { kUtf8, kCp1251, kCancel };

// Where a run stands when its variables are shown, and what it shows.
struct DebugState {
  DebugView m_View;
  std::vector<std::string> m_Globals;      // the global scalars, name=value, sorted
  std::string m_Function;                  // the function being executed
  int m_Line = -1;                         // the line of the statement it stands at, from 0
  bool m_Break = false;                    // shown for Break (else for a `stop` statement)
  std::optional<SentenceView> m_Sentence;  // the sentence loaded now, if any
};

// How the debug dialog was left: the run goes on (to the next breakpoint),
// runs one statement and shows it again, or ends as Stop ends it; or steps
// by source line: over the line (a call in it runs through), into the next
// line (a called function's too), out to the caller. Closing the dialog
// continues.
enum class DebugAnswer { kContinue, kStep, kStop, kStepOver, kStepInto, kStepOut };
using DebugDone = std::function<void(DebugAnswer)>;

class CPrompter {
 public:
  virtual ~CPrompter() = default;

  // A message box with one OK button; returns when it is closed.
  virtual void Message(const QString& text) = 0;
  // The report of an error of pass 1 or 2 (its two lines) with its cause
  // beneath, in one message box; returns when it is closed.
  virtual void ShowError(const QString& report, const QString& cause) = 0;
  // Opens the debug dialog and returns; `done` is told how it was left
  // (at most once). The window stays usable meanwhile.
  virtual void ShowDebugView(const DebugState& state, DebugDone done) = 0;
  // Closes an open debug dialog without telling its `done` (the run was
  // stopped from the window).
  virtual void CloseDebugView() = 0;
  // Told of what a run left (the printed lines, the groups, the profile)
  // as the window's results pane shows it; returns at once.
  virtual void ShowOutput(const RunOutput&) {}
  // "Save changes to NAME?" with Yes, No and Cancel.
  virtual SaveAnswer AskSaveChanges(const QString& name) = 0;
  // The encoding to save a code page 1251 script in; `chars` are those it
  // holds that code page 1251 cannot.
  virtual SaveEncoding AskSaveEncoding(const QString& chars) = 0;
  // The file-open dialog of "Open Text": the chosen path, or `initial`
  // itself when the user cancels.
  virtual QString ChooseTextFile(const QString& initial) = 0;
  // The file dialogs of Open and Save As: a path, or empty after a cancel.
  virtual QString ChooseScriptToOpen() = 0;
  virtual QString ChooseScriptToSave(const QString& suggested) = 0;
  // "Go to line": a line from 1 to `count`, or 0 after a cancel.
  virtual int AskLineNumber(int current, int count) = 0;
  // "Compare with...": the CoNLL-U file to compare the run with, or empty
  // after a cancel; then the comparison (modal).
  virtual QString ChooseCompareFile() = 0;
  virtual void ShowComparison(const CompareOutput& output) = 0;
};

// The real thing: message boxes, the two list dialogs and file dialogs
// over `parent`.
class CWidgetPrompter : public CPrompter {
 public:
  explicit CWidgetPrompter(QWidget* parent) : m_Parent(parent) {}
  void Message(const QString& text) override;
  void ShowError(const QString& report, const QString& cause) override;
  void ShowDebugView(const DebugState& state, DebugDone done) override;
  void CloseDebugView() override;
  SaveAnswer AskSaveChanges(const QString& name) override;
  SaveEncoding AskSaveEncoding(const QString& chars) override;
  QString ChooseTextFile(const QString& initial) override;
  QString ChooseCompareFile() override;
  void ShowComparison(const CompareOutput& output) override;
  QString ChooseScriptToOpen() override;
  QString ChooseScriptToSave(const QString& suggested) override;
  int AskLineNumber(int current, int count) override;
  // Where the file dialogs start.
  void SetFolders(DialogFolders folders) { m_Folders = std::move(folders); }

 private:
  QWidget* m_Parent;
  DialogFolders m_Folders;
  QPointer<QWidget> m_Debug;  // the open debug dialog
};

// A code page 1251 text for display.
QString FromCp1251(const std::string& text);

}  // namespace vesk::app

Q_DECLARE_METATYPE(vesk::app::DebugState)
