// The editor's dialogs: the debug dialog (the variables of the running
// script) and the about box; the results pane has its own file.
#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "app/prompter.h"
#include "engine/debug_view.h"

class QLabel;
class QListWidget;

namespace vesk::app {

// The variables of the running script where it stands: the function and
// the line (from 1) over four labelled lists, laid out as the debug dialog
// always was: 1009 on top (the global variables), 1011 (the names visible
// in the function, global and local) and 1012 (temporaries) side by side,
// 1010 (array elements) below. Continue, Step, Step over, Step into, Step
// out and Stop run on the right; closing it continues.
class CDbgDialog : public QDialog {
  Q_OBJECT
 public:
  explicit CDbgDialog(QWidget* parent = nullptr);
  // Fills the lists once (the lines are composed by the engine's debug view).
  void SetData(const DebugView& view);
  // The lists, the title and where the run stands.
  void SetState(const DebugState& state);
  QListWidget* List(int number) const;  // 1009 to 1012
  QString Place() const;                // the function and line as shown

  void done(int result) override;

 signals:
  void Answered(vesk::app::DebugAnswer answer);

 private:
  QListWidget* m_Lists[4];
  QLabel* m_Place;
  DebugAnswer m_Answer = DebugAnswer::kContinue;
  bool m_Told = false;
};

// "About Vesk": the program's icon, "Vesk Version 1.0" and OK.
class CAboutDlg : public QDialog {
  Q_OBJECT
 public:
  explicit CAboutDlg(QWidget* parent = nullptr);
};

// The program's icon, drawn (no image files are shipped).
QIcon VeskIcon();

}  // namespace vesk::app
