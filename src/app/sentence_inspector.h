// The sentence inspector, docked beside the results: any sentence of the
// last run's corpus by its number, before the script (as loaded) and after
// it (as the script left it) side by side. Each word is a row with its
// readings below it, the characteristics as columns (named as types.par
// names them); a withdrawn reading is struck through and can be hidden; the
// words of a group are highlighted and the groups listed. Reached from a
// group of the results, a sentence of the trace, or by its number.
#pragma once

#include <QWidget>
#include <functional>

#include "workbench/readings.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTreeWidget;

namespace vesk::app {

// Fills `tree` with a sentence's words and readings: a column for the
// word or reading, one for its state, then one per characteristic name met
// (in the order met). `withdrawn`: whether withdrawn readings are shown.
void FillSentenceTree(QTreeWidget* tree, const SentenceView& sentence, bool withdrawn);

class CSentenceInspector : public QWidget {
  Q_OBJECT
 public:
  using Reader = std::function<workbench::SentenceReadings(int sentence)>;
  using Finder = std::function<int(const std::function<bool(const std::string&)>& matches, int from)>;

  explicit CSentenceInspector(QWidget* parent = nullptr);

  // How a sentence (from 0) of the last run is read; empty: no run yet.
  void SetReader(Reader reader, Finder finder = {});
  // Shows the next sentence (after the one shown) whose text holds `text`,
  // in any case; false when none does.
  bool FindNext(const QString& text);
  QLineEdit* Search() const { return m_Search; }
  // Shows sentence `sentence` (from 0); false when it cannot be shown.
  bool ShowSentence(int sentence);
  // The sentence as a stopped run has it now (at `line`, from 0).
  void ShowLive(const SentenceView& sentence, int line);
  void Clear();

  QTreeWidget* Before() const { return m_Trees[0]; }
  QTreeWidget* After() const { return m_Trees[1]; }
  QCheckBox* Withdrawn() const { return m_Withdrawn; }
  QLabel* Said() const { return m_Said; }

 private:
  void Refill();

  Reader m_Reader;
  Finder m_Finder;
  QSpinBox* m_Number;
  QCheckBox* m_Withdrawn;
  QLineEdit* m_Search;
  QLabel* m_Said;
  QLabel* m_Text;
  QTreeWidget* m_Trees[2];
  workbench::SentenceReadings m_Shown;
};

}  // namespace vesk::app
