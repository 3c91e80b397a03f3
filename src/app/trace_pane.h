// The trace pane, docked beside the editor: with "Trace the run" on, the
// next run keeps the library's trace of the sentences asked for (all of
// them, or a range "A-B" counted from 1) and the pane shows it as a tree:
// sentence, statement, builtin call, the words and readings the call
// looked at. Selecting an event asks to go to its line.
#pragma once

#include <QStringList>
#include <QWidget>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QTreeWidget;

namespace vesk::app {

// The sentences of a range text: "" all, "N", or "A-B" (from 1); none
// when the text is no range.
std::optional<std::pair<int, int>> ParseSentenceRange(const QString& text);

// Fills `tree` with the events of a trace (JSON Lines, UTF-8). Every item
// that belongs to a line keeps it (from 0) as its Qt::UserRole data, a
// sentence's row its sentence (from 0) as Qt::UserRole + 1. With
// the script's lines (`source`, from 0) a statement shows its line as
// written, the internal code in its tooltip; without, the code.
void FillTraceTree(QTreeWidget* tree, const std::vector<std::string>& lines, const QStringList& source = {});

class CTracePane : public QWidget {
  Q_OBJECT
 public:
  explicit CTracePane(QWidget* parent = nullptr);

  // Whether the next run is traced, and which sentences (from 1).
  bool Enabled() const;
  void SetEnabled(bool on);
  std::optional<std::pair<int, int>> Sentences() const;
  QLineEdit* SentenceRange() const { return m_Range; }
  QTreeWidget* Tree() const { return m_Tree; }

  void ShowTrace(const std::vector<std::string>& lines, bool cut, const QStringList& source = {});
  // Forgets the trace shown (another script was opened).
  void Clear();

 signals:
  void EnabledChanged(bool on);
  void LineChosen(int line);          // from 0
  void SentenceChosen(int sentence);  // from 0: a sentence's row double-clicked

 private:
  QCheckBox* m_Enabled;
  QLineEdit* m_Range;
  QLabel* m_Said;
  QTreeWidget* m_Tree;
};

}  // namespace vesk::app
