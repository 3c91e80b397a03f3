/*
 * Lays out a finished comparison in one window: the score table above, and below it the listed
 * sentences with the lines of the current one. The constructor copies the output and adds list
 * rows in the order of its sentences, so a row number is also an index into that copy. A change of
 * row runs ShowRow, and a double click runs ShowReadings, which returns a dialog that the caller
 * has to show.
 */
#include "app/compare_dialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QCoreApplication>
#include <QVBoxLayout>

#include "app/results_pane.h"

namespace vesk::app {

namespace {

// Takes the length from the string, so a zero byte inside the text does not cut it short.
QString Utf8(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// A fixed-width font without wrapping keeps columns padded with spaces in line.
QPlainTextEdit* TextBox(const char* name, QWidget* parent) {
  auto* box = new QPlainTextEdit(parent);
  box->setObjectName(QLatin1String(name));
  box->setReadOnly(true);
  box->setLineWrapMode(QPlainTextEdit::NoWrap);
  box->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  return box;
}

QString Heading(const CompareOutput& output) {
  constexpr const char* kContext = "vesk::app::CCompareDialog";
  const workbench::Comparison& c = output.m_Comparison;
  const QString other = Utf8(output.m_Other);
  if (c.against_gold)
    return QCoreApplication::translate(kContext, "Scored against the gold file %1; %2 sentence(s) with errors:")
        .arg(other)
        .arg(c.sentences.size());
  return QCoreApplication::translate(kContext, "Compared with the earlier results %1; %2 sentence(s) differ:")
      .arg(other)
      .arg(c.sentences.size());
}

}  // namespace

CCompareDialog::CCompareDialog(const CompareOutput& output, QWidget* parent)
    : QDialog(parent), m_Output(output), m_Scores(TextBox("compareScores", this)), m_Sentences(new QListWidget(this)),
      m_Lines(TextBox("compareLines", this)) {
  setWindowTitle(tr("Compare with"));
  m_Scores->setPlainText(Utf8(m_Output.m_Comparison.table));
  m_Sentences->setObjectName(QStringLiteral("compareSentences"));
  // Sentences count from 0 in the data and from 1 on screen, so sentence 4 is listed as "5: ...".
  for (const workbench::ComparedSentence& s : m_Output.m_Comparison.sentences)
    m_Sentences->addItem(QStringLiteral("%1: %2").arg(s.sentence + 1).arg(Utf8(s.text)));
  connect(m_Sentences, &QListWidget::currentRowChanged, this, &CCompareDialog::ShowRow);
  connect(m_Sentences, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    if (QDialog* readings = ShowReadings(m_Sentences->row(item))) readings->show();
  });
  auto* split = new QSplitter(Qt::Vertical, this);
  split->addWidget(m_Scores);
  auto* below = new QWidget(split);
  auto* list = new QVBoxLayout(below);
  list->setContentsMargins(0, 0, 0, 0);
  list->addWidget(new QLabel(Heading(m_Output), below));
  list->addWidget(m_Sentences);
  list->addWidget(m_Lines);
  split->addWidget(below);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(split);
  layout->addWidget(buttons);
  resize(900, 700);
  // The signal is connected by now, so choosing row 0 also fills the box of differences.
  if (m_Sentences->count() > 0) m_Sentences->setCurrentRow(0);
}

void CCompareDialog::ShowRow(int row) {
  const auto& sentences = m_Output.m_Comparison.sentences;
  // Row -1, sent when the list has no current row, empties the box.
  if (row < 0 || static_cast<size_t>(row) >= sentences.size()) return m_Lines->clear();
  QStringList lines;
  for (const std::string& line : sentences[static_cast<size_t>(row)].lines) lines.append(Utf8(line));
  m_Lines->setPlainText(lines.join(QLatin1Char('\n')));
}

// Passes on the sentence number stored in the row's entry, not the row itself: if row 0 holds
// sentence 7, OpenReadings gets 7.
QDialog* CCompareDialog::ShowReadings(int row) {
  const auto& sentences = m_Output.m_Comparison.sentences;
  if (!m_Output.m_Readings || row < 0 || static_cast<size_t>(row) >= sentences.size()) return nullptr;
  const int sentence = sentences[static_cast<size_t>(row)].sentence;
  if (sentence < 0) return nullptr;
  return OpenReadings(m_Output.m_Readings, sentence, this);
}

}  // namespace vesk::app
