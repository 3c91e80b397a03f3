// Pattern names in the editor: a Help pane that lists every characteristic of
// the data set with its values and codes and the role numbers (the table
// `vesk patterns` prints), and completion of names and values while a
// pattern literal ("морф NAME=VALUE ...") is typed.
#pragma once

#include <QDockWidget>
#include <QObject>
#include <QStringList>
#include <string>

#include "analysis/pattern_table.h"

class QCompleter;
class QMainWindow;
class QMenu;
class QPlainTextEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace vesk::app {

// What the word at a column of a script line would complete to.
struct PatternSpot {
  bool inside = false;  // the column is in a pattern literal, after "морф "
  int start = 0;        // the column where the word being typed starts
  QString name;         // after "NAME=": the characteristic whose value is typed
  QString prefix;       // what is typed of the name or value so far
};

// Where `column` stands in `line`: inside a pattern literal (double quotes
// opened on this line, not in a comment) after its word "морф" and a blank.
PatternSpot PatternSpotAt(const QString& line, int column);

// The names ("NAME=") or the values of `spot.name` that start with
// spot.prefix, in the table's order.
QStringList PatternCandidates(const PatternTable& table, const PatternSpot& spot);

// The table of a data directory (its types.par); empty when it has none.
// With `all_words`, also the values of the readings of all words
// (analysis/all_words.h).
PatternTable LoadPatternTable(const std::string& data_dir, bool all_words = false);

// The Help pane. Double-clicking a value asks for "NAME=VALUE" to be
// inserted (InsertRequested).
class CPatternHelp : public QDockWidget {
  Q_OBJECT
 public:
  explicit CPatternHelp(QWidget* parent = nullptr);
  void SetTable(const PatternTable& table);
  QTreeWidget* Tree() const { return m_Tree; }

 signals:
  void InsertRequested(const QString& text);

 private:
  void OnActivated(QTreeWidgetItem* item);
  QTreeWidget* m_Tree;
};

// Completion in a script editor: while a name or value of a pattern is
// typed, a list of the names or values that fit pops up; Enter or Tab takes
// the chosen one, Ctrl+Space asks for the list anywhere in a pattern, and
// outside one for the builtin names (the rule library's too) that start
// with the name typed (name_completion.h).
class CPatternCompleter : public QObject {
  Q_OBJECT
 public:
  explicit CPatternCompleter(QPlainTextEdit* editor);
  void SetTable(const PatternTable& table) { m_Table = table; }
  QCompleter* Completer() const { return m_Completer; }
  // Offers the candidates at the cursor; false when there are none.
  bool Offer(bool asked);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Insert(const QString& candidate);
  QPlainTextEdit* m_Editor;
  QCompleter* m_Completer;
  PatternTable m_Table;
  PatternSpot m_Spot;
};

// Gives a window the Help pane (hidden at first, shown by a "Pattern names"
// item of `help_menu`) and its editor the completion, both over the table
// of `data_dir`; a value double-clicked in the pane goes in at the cursor.
void AttachPatternHelp(QMainWindow* window, QPlainTextEdit* editor, QMenu* help_menu, const std::string& data_dir,
                       bool all_words = false);

// The pane and the completion of `window` over the table again (the
// setting of all words changed).
void RefreshPatternHelp(QMainWindow* window, const std::string& data_dir, bool all_words);

}  // namespace vesk::app
