// The dialog of "Compare with...": the scores of the run's results against
// the file chosen (a gold file or earlier results), and the sentences that
// differ; choosing one shows what differs in it, word by word, and a double
// click opens its readings as the run left them (the readings dialog).
#pragma once

#include <QDialog>

#include "app/run_output.h"

class QListWidget;
class QPlainTextEdit;

namespace vesk::app {

class CCompareDialog : public QDialog {
  Q_OBJECT
 public:
  explicit CCompareDialog(const CompareOutput& output, QWidget* parent = nullptr);

  QPlainTextEdit* Scores() const { return m_Scores; }
  QListWidget* Sentences() const { return m_Sentences; }
  QPlainTextEdit* Differences() const { return m_Lines; }
  // The readings of the sentence of a row; null when there are none to show.
  QDialog* ShowReadings(int row);

 private:
  void ShowRow(int row);

  CompareOutput m_Output;
  QPlainTextEdit* m_Scores;
  QListWidget* m_Sentences;
  QPlainTextEdit* m_Lines;
};

}  // namespace vesk::app
