// The editor's dialogs: the debug dialog (the variables of the running
// script), the output dialog (its printed lines) and the about box.
#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "engine/debug_view.h"

class QListWidget;

namespace vesk::app {

// Four lists, laid out as the debug dialog always was: 1009 on top (free),
// 1011 (ordinary names) and 1012 (temporaries) side by side, 1010 (array
// elements) below; OK and Cancel on the right. Either button closes it.
class CDbgDialog : public QDialog {
  Q_OBJECT
 public:
  explicit CDbgDialog(QWidget* parent = nullptr);
  // Fills the lists once (the lines are composed by the engine's debug view).
  void SetData(const DebugView& view);
  QListWidget* List(int number) const;  // 1009 to 1012

 private:
  QListWidget* m_Lists[4];
};

// The printed lines of a run, in print order, in list 1009.
class COutDlg : public QDialog {
  Q_OBJECT
 public:
  explicit COutDlg(QWidget* parent = nullptr);
  void SetLines(const std::vector<std::string>& lines);  // code page 1251
  QListWidget* List() const { return m_List; }

 private:
  QListWidget* m_List;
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
