// The output dialog: the lines the run printed (list 1009, in print order),
// and beside them, on tabs, the syntax groups the run wrote (a table with a
// filter; a double click shows that sentence's readings) and the profile of
// the run when one was asked for (a click goes to the line). It can be
// resized (the size is remembered), copies the selected lines or all of
// them, and saves them to a file.
#pragma once

#include <QDialog>

#include "app/run_output.h"

class QLineEdit;
class QListWidget;
class QSortFilterProxyModel;
class QStandardItemModel;
class QTabWidget;
class QTableView;
class QTableWidget;
class QTreeWidget;

namespace vesk::app {

class COutDlg : public QDialog {
  Q_OBJECT
 public:
  explicit COutDlg(QWidget* parent = nullptr);
  ~COutDlg() override;  // remembers the size

  void SetLines(const std::vector<std::string>& lines);  // code page 1251
  void SetOutput(const RunOutput& output);

  QListWidget* List() const { return m_List; }
  QTabWidget* Tabs() const { return m_Tabs; }
  QTableView* Groups() const { return m_Groups; }
  QLineEdit* Filter() const { return m_Filter; }
  QTableWidget* ProfileTable() const { return m_Profile; }

  // The selected printed lines, or all of them when none is selected, one
  // per line.
  QString SelectedText() const;
  QString AllText() const;
  bool SaveLines(const QString& path, QString& error) const;
  // The readings of the sentence of the groups table's row (of the
  // filtered view); null when there are none to show.
  QDialog* ShowReadings(int row);

 signals:
  void LineChosen(int line);  // from 0: a row of the profile

 private:
  QWidget* MakePrintedTab();
  QWidget* MakeGroupsTab();
  QWidget* MakeProfileTab();
  void SaveAs();

  QTabWidget* m_Tabs;
  QListWidget* m_List;
  QLineEdit* m_Filter = nullptr;
  QTableView* m_Groups = nullptr;
  QStandardItemModel* m_GroupModel = nullptr;
  QSortFilterProxyModel* m_GroupFilter = nullptr;
  QTableWidget* m_Profile = nullptr;
  RunOutput m_Output;
};

// One sentence's words with every reading, admitted or withdrawn, and the
// groups built on it, as the script left them (or as loaded).
class CReadingsDialog : public QDialog {
  Q_OBJECT
 public:
  CReadingsDialog(const SentenceView& sentence, QWidget* parent = nullptr);
  QTreeWidget* Tree() const { return m_Tree; }

 private:
  QTreeWidget* m_Tree;
};

}  // namespace vesk::app
