// The results pane, docked in the editor window: what the last run left,
// kept after the run until the next one (or until another script is opened)
// and reopened from the View menu. The window stays editable meanwhile.
//
// On tabs: the lines the run printed (list 1009, in print order, numbered,
// with a search), the syntax groups it wrote (a table with a filter per
// column applied after a short pause, sorting by every column, "N of M",
// export to CSV; a double click shows that sentence's readings) and the
// profile of the run when one was asked for (sortable; each line with its
// code; a click goes to the line).
#pragma once

#include <QDialog>
#include <QWidget>

#include "app/run_output.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QTabWidget;
class QTableView;
class QTableWidget;
class QTimer;
class QTreeWidget;

namespace vesk::app {

class CGroupFilter;
class CGroupModel;

class CResultsPane : public QWidget {
  Q_OBJECT
 public:
  explicit CResultsPane(QWidget* parent = nullptr);

  // Code page 1251; beside each line the sentence it was printed in (from
  // 1; 0 or missing: none), opened by a double click on the line.
  void SetLines(const std::vector<std::string>& lines, const std::vector<int>& sentences = {});
  void SetOutput(const RunOutput& output);
  void Clear();
  bool IsEmpty() const;
  // The run's sentences can no longer be read again (another run or load
  // has started: the morphology they were read with may go).
  void ForgetReadings();

  QListWidget* List() const { return m_List; }
  QTabWidget* Tabs() const { return m_Tabs; }
  QTableView* Groups() const { return m_Groups; }
  CGroupFilter* GroupFilter() const { return m_GroupFilter; }
  // The words filter; ColumnFilter(column) any column's (CGroupModel::Column).
  QLineEdit* Filter() const { return ColumnFilter(3); }
  QLineEdit* ColumnFilter(int column) const { return m_Filters[column]; }
  QLabel* GroupCount() const { return m_GroupCount; }
  QLineEdit* Search() const { return m_Search; }
  QTableWidget* ProfileTable() const { return m_Profile; }

  // The filters typed so far, applied now (else after a short pause).
  void ApplyFilters();
  // Selects the next printed line holding the search text, wrapping
  // around; false when none holds it.
  bool FindNextLine();

  // The selected printed lines, or all of them when none is selected, one
  // per line.
  QString SelectedText() const;
  QString AllText() const;
  bool SaveLines(const QString& path, QString& error) const;
  // The groups shown (filtered, in their order) as CSV.
  bool SaveGroups(const QString& path, QString& error) const;
  // The readings of the sentence of the groups table's row (of the
  // filtered view); null when there are none to show.
  QDialog* ShowReadings(int row);

 signals:
  void LineChosen(int line);  // from 0: a row of the profile
  // A group's row was double-clicked: its sentence (from 0). Unless it is
  // connected, the double click shows the readings dialog instead. A
  // printed line double-clicked: the sentence it was printed in.
  void SentenceChosen(int sentence);

 private:
  QWidget* MakePrintedTab();
  QWidget* MakeGroupsTab();
  QWidget* MakeProfileTab();
  void FillProfile();
  void SaveAs();
  void ExportCsv();
  void UpdateGroupCount();

  QTabWidget* m_Tabs;
  QListWidget* m_List;
  QLineEdit* m_Search = nullptr;
  QLabel* m_SearchSaid = nullptr;
  QWidget* m_GroupsTab = nullptr;
  QLineEdit* m_Filters[4] = {};
  QTimer* m_FilterPause = nullptr;
  QLabel* m_GroupCount = nullptr;
  QLabel* m_GroupsCut = nullptr;
  QTableView* m_Groups = nullptr;
  CGroupModel* m_GroupModel = nullptr;
  CGroupFilter* m_GroupFilter = nullptr;
  QTableWidget* m_Profile = nullptr;
  RunOutput m_Output;
};

// The pause after the last key before the groups filter is applied.
inline constexpr int kFilterPauseMs = 300;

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

// The readings of a sentence (`readings_of` runs the script again up to it)
// in a dialog that deletes itself when closed; null when there are none.
QDialog* OpenReadings(const std::function<workbench::SentenceReadings(int sentence)>& readings_of, int sentence,
                      QWidget* parent);

}  // namespace vesk::app
