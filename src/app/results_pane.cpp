/*
 * Shows what a run left in up to three tabs: printed lines, syntax groups and a profile.
 * SetOutput() clears the pane, keeps a copy of the run's output in m_Output and fills the tabs;
 * the groups and profile pages are built once and join the tabs only when the run has them. Groups
 * pass from a model through a filter model to the table, so the table's row numbers belong to the
 * filter model. Signals carry line and sentence numbers counted from 0. Readings are fetched on
 * request through a callback in m_Output.
 */
#include "app/results_pane.h"

#include <QApplication>
#include <QBoxLayout>
#include <QClipboard>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QMetaMethod>
#include <QPainter>
#include <QPushButton>
#include <QSaveFile>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>

#include "app/group_table.h"
#include "app/prompter.h"

namespace vesk::app {

namespace {

QPushButton* Button(QWidget* parent, QBoxLayout* row, const QString& text, const char* name) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(QLatin1String(name));
  row->addWidget(button);
  return button;
}

// Shows each printed line after its number (from 1, grey, in a gutter);
// the line's text stays as printed.
class CNumberedLines : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const int gutter = Gutter(option, index);
    painter->save();
    painter->setPen(option.palette.color(QPalette::PlaceholderText));
    painter->drawText(QRect(option.rect.left(), option.rect.top(), gutter - 8, option.rect.height()),
                      Qt::AlignRight | Qt::AlignVCenter, QString::number(index.row() + 1));
    painter->restore();
    QStyleOptionViewItem text = option;
    // The base delegate draws the text in what is left beside the gutter. The shift is made on a
    // copy of the option, so the item's own text, which copying and searching read, never holds
    // the number.
    text.rect.setLeft(option.rect.left() + gutter);
    QStyledItemDelegate::paint(painter, text, index);
  }
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // Adds the same gutter that paint() takes away; the two must agree or the hint would be too
    // narrow for the text.
    return QStyledItemDelegate::sizeHint(option, index) + QSize(Gutter(option, index), 0);
  }

 private:
  // Measures as many nines as the row count has digits, so every row gets the same gutter and the
  // texts line up: 250 rows measure "999". Of the 12 extra pixels, paint() keeps 8 between number
  // and text.
  static int Gutter(const QStyleOptionViewItem& option, const QModelIndex& index) {
    const QString widest(QString::number(index.model()->rowCount()).size(), u'9');
    return option.fontMetrics.horizontalAdvance(widest) + 12;
  }
};

// A profile cell that sorts by its number.
class CNumberItem : public QTableWidgetItem {
 public:
  CNumberItem(const QString& text, double number) : QTableWidgetItem(text) {
    // The number is kept beside the text because the text may be rounded; in the first column it
    // is also what a click reads the line number from.
    setData(Qt::UserRole, number);
    setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  }
  // Compared as text, "10" would sort before "9".
  bool operator<(const QTableWidgetItem& other) const override {
    return data(Qt::UserRole).toDouble() < other.data(Qt::UserRole).toDouble();
  }
};

// QSaveFile writes to a temporary file and replaces the target only in commit(), so a failure at
// any of the three steps leaves an existing file as it was. `error` is set only when false is
// returned.
bool WriteFile(const QString& path, const QByteArray& bytes, QString& error) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) < 0 || !file.commit()) {
    error = file.errorString();
    return false;
  }
  return true;
}

// The order is tied to FillProfile(), which puts its numbers in the first nine columns by position
// and the code in the last.
const char* const kProfileColumns[] = {QT_TRANSLATE_NOOP("vesk::app::CResultsPane", "Line"),
                                       QT_TRANSLATE_NOOP("vesk::app::CResultsPane", "Runs"),
                                       QT_TRANSLATE_NOOP("vesk::app::CResultsPane", "Time, ms"),
                                       QT_TRANSLATE_NOOP("vesk::app::CResultsPane", "Calls"),
                                       "#2",
                                       "#1",
                                       "#0",
                                       QT_TRANSLATE_NOOP("vesk::app::CResultsPane", "Other"),
                                       QT_TRANSLATE_NOOP("vesk::app::CResultsPane", "Failed"),
                                       QT_TRANSLATE_NOOP("vesk::app::CResultsPane", "Code")};
// Must equal the length of kProfileColumns, as the table is created with this many columns and
// labelled from the array.
constexpr int kProfileColumnCount = 10;

}  // namespace

CResultsPane::CResultsPane(QWidget* parent)
    : QWidget(parent), m_Tabs(new QTabWidget(this)), m_List(new QListWidget(this)) {
  setObjectName(QStringLiteral("resultsPane"));
  m_Tabs->setObjectName(QStringLiteral("outputTabs"));
  m_Tabs->addTab(MakePrintedTab(), tr("&Printed lines"));
  m_GroupsTab = MakeGroupsTab();
  // Both pages are children of the pane but not yet in a tab; unless hidden, they would appear on
  // top of it when the pane is shown.
  m_GroupsTab->hide();
  MakeProfileTab();
  m_Profile->hide();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->addWidget(m_Tabs);
}

QWidget* CResultsPane::MakePrintedTab() {
  auto* tab = new QWidget(this);
  // The list was created as a child of the pane in the constructor and moves to its tab here.
  m_List->setParent(tab);
  m_List->setObjectName(QStringLiteral("list1009"));
  m_List->setSelectionMode(QAbstractItemView::ExtendedSelection);
  m_List->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  m_List->setItemDelegate(new CNumberedLines(m_List));
  // Lets the view measure one row for all of them, which matters when a run prints many lines.
  m_List->setUniformItemSizes(true);
  m_Search = new QLineEdit(tab);
  m_Search->setObjectName(QStringLiteral("printedSearch"));
  m_Search->setPlaceholderText(tr("Find in the printed lines (Enter: next)"));
  m_Search->setClearButtonEnabled(true);
  m_SearchSaid = new QLabel(tab);
  connect(m_Search, &QLineEdit::returnPressed, this, &CResultsPane::FindNextLine);
  m_List->setToolTip(tr("Double-click a line to see the sentence it was printed in"));
  connect(m_List, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    // The item holds the sentence number from 1, and a missing value reads as 0. So 5 is sent as
    // 4, and a line printed outside any sentence does nothing.
    const int sentence = item->data(Qt::UserRole).toInt();
    if (sentence > 0) emit SentenceChosen(sentence - 1);
  });
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(m_Search, 1);
  buttons->addWidget(m_SearchSaid);
  connect(Button(tab, buttons, tr("&Copy"), "copyButton"), &QPushButton::clicked, this,
          [this] { QApplication::clipboard()->setText(SelectedText()); });
  connect(Button(tab, buttons, tr("Copy &all"), "copyAllButton"), &QPushButton::clicked, this,
          [this] { QApplication::clipboard()->setText(AllText()); });
  connect(Button(tab, buttons, tr("&Save As..."), "saveButton"), &QPushButton::clicked, this, &CResultsPane::SaveAs);
  auto* layout = new QVBoxLayout(tab);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->addLayout(buttons);
  layout->addWidget(m_List);
  return tab;
}

// A filter per column over the table; typing restarts a short pause after
// which the filters are applied in one pass (Enter applies them at once).
QWidget* CResultsPane::MakeGroupsTab() {
  auto* tab = new QWidget(this);
  m_FilterPause = new QTimer(tab);
  m_FilterPause->setSingleShot(true);
  m_FilterPause->setInterval(kFilterPauseMs);
  connect(m_FilterPause, &QTimer::timeout, this, &CResultsPane::ApplyFilters);
  auto* filters = new QHBoxLayout;
  // A field's place in these arrays is its place in m_Filters and in the list ApplyFilters() hands
  // to the filter model, so all of them must keep the same order.
  const char* const names[4] = {"groupSentenceFilter", "groupNumberFilter", "groupTypeFilter", "groupFilter"};
  const char* const hints[4] = {"Sentence: N or A-B", "Group: N or A-B", "Type: a part of it", "Words: a part of them"};
  for (int column = 0; column < 4; ++column) {
    auto* edit = m_Filters[column] = new QLineEdit(tab);
    edit->setObjectName(QLatin1String(names[column]));
    edit->setPlaceholderText(QLatin1String(hints[column]));
    edit->setClearButtonEnabled(true);
    filters->addWidget(edit, column == 3 ? 3 : 1);
    connect(edit, &QLineEdit::textChanged, m_FilterPause, qOverload<>(&QTimer::start));
    connect(edit, &QLineEdit::returnPressed, this, &CResultsPane::ApplyFilters);
  }
  m_GroupCount = new QLabel(tab);
  m_GroupCount->setObjectName(QStringLiteral("groupCount"));
  filters->addWidget(m_GroupCount);
  connect(Button(tab, filters, tr("&Export CSV..."), "exportCsvButton"), &QPushButton::clicked, this,
          &CResultsPane::ExportCsv);
  m_GroupModel = new CGroupModel(tab);
  m_GroupFilter = new CGroupFilter(tab);
  m_GroupFilter->setSourceModel(m_GroupModel);
  m_Groups = new QTableView(tab);
  m_Groups->setObjectName(QStringLiteral("groupTable"));
  m_Groups->setModel(m_GroupFilter);
  m_Groups->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_Groups->setSortingEnabled(true);
  // Turning sorting on sorts at once by the header's current column; column -1 undoes that and
  // shows the groups in the model's own order.
  m_Groups->sortByColumn(-1, Qt::AscendingOrder);
  m_Groups->verticalHeader()->hide();
  m_Groups->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);  // no row measured
  m_Groups->verticalHeader()->setDefaultSectionSize(m_Groups->fontMetrics().height() + 6);
  m_Groups->horizontalHeader()->setStretchLastSection(true);
  m_Groups->setToolTip(tr("Double-click a row to see its sentence's readings"));
  connect(m_Groups, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
    // When something listens for the chosen sentence, it does the showing; otherwise the pane
    // opens its own readings dialog. The value goes out as stored, already counted from 0, unlike
    // the number kept with a printed line.
    if (isSignalConnected(QMetaMethod::fromSignal(&CResultsPane::SentenceChosen)))
      emit SentenceChosen(index.data(Qt::UserRole).toInt());
    else if (QDialog* readings = ShowReadings(index.row())) readings->show();
  });
  m_GroupsCut = new QLabel(tab);
  auto* layout = new QVBoxLayout(tab);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->addLayout(filters);
  layout->addWidget(m_Groups);
  layout->addWidget(m_GroupsCut);
  return tab;
}

QWidget* CResultsPane::MakeProfileTab() {
  m_Profile = new QTableWidget(0, kProfileColumnCount, this);
  m_Profile->setObjectName(QStringLiteral("profileTable"));
  QStringList headers;
  for (const char* name : kProfileColumns) headers.append(tr(name));
  m_Profile->setHorizontalHeaderLabels(headers);
  m_Profile->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_Profile->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_Profile->verticalHeader()->hide();
  m_Profile->verticalHeader()->setDefaultSectionSize(m_Profile->fontMetrics().height() + 6);
  m_Profile->horizontalHeader()->setStretchLastSection(true);
  connect(m_Profile, &QTableWidget::cellClicked, this, [this](int row, int) {
    // The line number is read from the clicked row's own cell, since sorting moves rows away from
    // their place in the profile. It is shown from 1 and sent from 0.
    if (QTableWidgetItem* line = m_Profile->item(row, 0)) emit LineChosen(line->data(Qt::UserRole).toInt() - 1);
  });
  return m_Profile;
}

// The lines as the profile keeps them (the most time first), sortable by
// any column; the code of each line as written.
void CResultsPane::FillProfile() {
  // With sorting on, a row could move as soon as one of its cells is set, and the cells after it
  // would land in another row. The caller must have checked that m_Output holds a profile, as it
  // is dereferenced below.
  m_Profile->setSortingEnabled(false);
  const std::vector<workbench::LineProfile>& lines = m_Output.m_Profile->lines;
  m_Profile->setRowCount(static_cast<int>(lines.size()));
  for (int row = 0; row < static_cast<int>(lines.size()); ++row) {
    const workbench::LineProfile& line = lines[static_cast<size_t>(row)];
    // In the order of the column headers. Time is converted from nanoseconds to milliseconds:
    // 2500000 becomes 2.5 and is shown as "2.500".
    const double numbers[9] = {
        static_cast<double>(line.line + 1), static_cast<double>(line.runs),  line.nanoseconds / 1e6,
        static_cast<double>(line.calls),    static_cast<double>(line.yes),   static_cast<double>(line.partly),
        static_cast<double>(line.no),       static_cast<double>(line.other), static_cast<double>(line.failed)};
    for (int column = 0; column < 9; ++column) {
      const QString text = column == 2 ? QString::number(numbers[2], 'f', 3) : QString::number(numbers[column], 'f', 0);
      m_Profile->setItem(row, column, new CNumberItem(text, numbers[column]));
    }
    // A negative line becomes a huge value here, so the one bounds check below covers it as well
    // as a line past the script's end; either gives an empty cell.
    const size_t at = static_cast<size_t>(line.line);
    const QString code = at < m_Output.m_ScriptLines.size() ? FromCp1251(m_Output.m_ScriptLines[at]).trimmed()
                                                            : QString();
    m_Profile->setItem(row, 9, new QTableWidgetItem(code));
  }
  m_Profile->setSortingEnabled(true);
  m_Profile->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
  m_Profile->resizeColumnsToContents();
}

void CResultsPane::SetLines(const std::vector<std::string>& lines, const std::vector<int>& sentences) {
  // Repainting is held back until all the lines are in. Lines are appended, so the caller clears
  // the list first.
  m_List->setUpdatesEnabled(false);
  for (size_t i = 0; i < lines.size(); ++i) {
    auto* item = new QListWidgetItem(FromCp1251(lines[i]));
    // `sentences` may be shorter than `lines`. A line without an entry, or with 0, gets no number,
    // which makes a double-click on it do nothing.
    if (i < sentences.size() && sentences[i] > 0) item->setData(Qt::UserRole, sentences[i]);
    m_List->addItem(item);
  }
  m_List->setUpdatesEnabled(true);
}

// Returns the pane to the printed tab alone. removeTab() does not delete a page, so the groups and
// profile pages can be added again by the next SetOutput(). The texts in the search and filter
// fields are left alone.
void CResultsPane::Clear() {
  m_Output = RunOutput();
  m_List->clear();
  m_SearchSaid->clear();
  while (m_Tabs->count() > 1) m_Tabs->removeTab(1);
  m_GroupModel->SetRows({});
  m_Profile->setRowCount(0);
  UpdateGroupCount();
}

// The lines and tables stay on show, but ShowReadings() returns null from here until another
// output is set.
void CResultsPane::ForgetReadings() {
  m_Output.m_Readings = {};
  m_Output.m_Find = {};
}

// One tab means that neither groups nor a profile were added, since the printed tab is never
// removed.
bool CResultsPane::IsEmpty() const { return m_List->count() == 0 && m_Tabs->count() == 1; }

void CResultsPane::SetOutput(const RunOutput& output) {
  // Must come before the copy, because Clear() resets m_Output. For the same reason `output` must
  // not refer to m_Output itself.
  Clear();
  m_Output = output;
  SetLines(output.m_Printed, output.m_PrintedSentences);
  if (!output.m_Groups.empty()) {
    m_Tabs->addTab(m_GroupsTab, tr("Syntax &groups (%1)").arg(output.m_Groups.size()));
    m_GroupModel->SetRows(output.m_Groups);
    // Drops a sort the user chose for an earlier run, so the new groups start in their own order.
    m_Groups->sortByColumn(-1, Qt::AscendingOrder);
    m_GroupsCut->setVisible(output.m_GroupsCut);
    m_GroupsCut->setText(tr("Only the first %1 groups are shown; the file has them all.").arg(kMaxGroupRows));
    // A filter typed for an earlier run is still in its field and carries over; this call also
    // brings the count label up to date.
    ApplyFilters();
    m_Groups->resizeColumnToContents(0);
    m_Groups->resizeColumnToContents(1);
    m_Groups->setColumnWidth(2, 200);
    // With nothing printed the first tab would be blank, so the groups are opened instead. They
    // are at index 1 because they are added before the profile.
    if (output.m_Printed.empty()) m_Tabs->setCurrentIndex(1);
  }
  if (output.m_Profile) {
    m_Tabs->addTab(m_Profile, tr("P&rofile"));
    FillProfile();
  }
}

void CResultsPane::ApplyFilters() {
  // Enter and the export call this directly; stopping the timer keeps a pending pause from running
  // it a second time.
  m_FilterPause->stop();
  QStringList filters;
  for (QLineEdit* edit : m_Filters) filters.append(edit->text());
  // Filtering again goes over all the groups, so it is skipped when no field has changed.
  if (filters != m_GroupFilter->Filters()) m_GroupFilter->SetFilters(filters);
  UpdateGroupCount();
}

void CResultsPane::UpdateGroupCount() { m_GroupCount->setText(m_GroupFilter->CountText()); }

// Searches from the row after the current one and wraps round, testing the current row last: with
// 5 rows and row 3 current the order is 4, 0, 1, 2, 3. With no current row (-1) it starts at row
// 0. The loop does not stop at the first match, because the label also tells how many lines hold
// the text.
bool CResultsPane::FindNextLine() {
  const QString text = m_Search->text();
  const int count = m_List->count();
  if (text.isEmpty() || count == 0) return false;
  const int from = m_List->currentRow();
  int matches = 0, found = -1;
  for (int step = 1; step <= count; ++step) {
    const int row = (from + step) % count;
    if (!m_List->item(row)->text().contains(text, Qt::CaseInsensitive)) continue;
    ++matches;
    if (found < 0) found = row;
  }
  if (found < 0) {
    m_SearchSaid->setText(QStringLiteral("not found"));
    return false;
  }
  m_List->clearSelection();
  m_List->setCurrentRow(found);
  m_List->scrollToItem(m_List->item(found));
  m_SearchSaid->setText(QStringLiteral("line %1; %2 lines hold it").arg(found + 1).arg(matches));
  return true;
}

// Goes through the rows from the top, so the lines come out in printed order and not in the order
// they were selected. With nothing selected it gives all the lines.
QString CResultsPane::SelectedText() const {
  QStringList lines;
  for (int i = 0; i < m_List->count(); ++i)
    if (m_List->item(i)->isSelected()) lines.append(m_List->item(i)->text());
  return lines.isEmpty() ? AllText() : lines.join(u'\n') + u'\n';
}

QString CResultsPane::AllText() const {
  QString text;
  for (int i = 0; i < m_List->count(); ++i) text += m_List->item(i)->text() + u'\n';
  return text;
}

// Written as UTF-8, although the run's lines came in code page 1251.
bool CResultsPane::SaveLines(const QString& path, QString& error) const {
  return WriteFile(path, AllText().toUtf8(), error);
}

bool CResultsPane::SaveGroups(const QString& path, QString& error) const {
  // Takes the filter model, not the full one behind it, so the file follows the filters in force.
  return WriteFile(path, GroupsAsCsv(*m_GroupFilter), error);
}

void CResultsPane::SaveAs() {
  const QString path = QFileDialog::getSaveFileName(this, tr("Save the printed lines"), QStringLiteral("print.txt"),
                                                    tr("Text Files (*.txt);;All Files (*)"));
  QString error;
  // An empty path means the user cancelled, and then nothing is written or reported.
  if (!path.isEmpty() && !SaveLines(path, error))
    QMessageBox::warning(this, tr("Vesk"), tr("Cannot write %1:\n%2.").arg(path, error));
}

void CResultsPane::ExportCsv() {
  // Text typed within the pause may not be applied yet; applying it now makes the file match what
  // the fields say.
  ApplyFilters();
  const QString path = QFileDialog::getSaveFileName(this, tr("Export the groups shown"), QStringLiteral("groups.csv"),
                                                    tr("CSV Files (*.csv);;All Files (*)"));
  QString error;
  if (!path.isEmpty() && !SaveGroups(path, error))
    QMessageBox::warning(this, tr("Vesk"), tr("Cannot write %1:\n%2.").arg(path, error));
}

// `row` counts in the filtered and sorted table, so it is looked up in the filter model. Null when
// the output offers no readings; otherwise the dialog is returned unshown and the caller shows it.
QDialog* CResultsPane::ShowReadings(int row) {
  if (!m_Output.m_Readings) return nullptr;
  return OpenReadings(m_Output.m_Readings, m_GroupFilter->index(row, 0).data(Qt::UserRole).toInt(), this);
}

QDialog* OpenReadings(const std::function<workbench::SentenceReadings(int sentence)>& readings_of, int sentence,
                      QWidget* parent) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // The callback runs on this thread and may take a while, hence the wait cursor around it.
  const workbench::SentenceReadings readings = readings_of(sentence);
  QApplication::restoreOverrideCursor();
  // The later state is preferred and the earlier one stands in for it. With neither there is
  // nothing to show and the result is null, which callers must check.
  const std::optional<SentenceView>& view = readings.after ? readings.after : readings.before;
  if (!view) return nullptr;
  auto* dialog = new CReadingsDialog(*view, parent);
  // The dialog frees itself when closed, so a caller should not keep the pointer beyond that.
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  return dialog;
}

// Builds a two-level tree, words with their readings beneath. All texts are copied into the items,
// so `sentence` need not outlive the constructor; OpenReadings() passes one that does not.
CReadingsDialog::CReadingsDialog(const SentenceView& sentence, QWidget* parent)
    : QDialog(parent), m_Tree(new QTreeWidget(this)) {
  setWindowTitle(tr("Readings of sentence %1").arg(sentence.sentence + 1));
  setSizeGripEnabled(true);
  m_Tree->setObjectName(QStringLiteral("readingsTree"));
  m_Tree->setHeaderLabels({tr("Word / reading"), tr("State"), tr("Characteristics")});
  for (const WordView& word : sentence.words) {
    // A role without a name is shown by its number: role 7 with only five names gives "7".
    QStringList roles;
    for (int role : word.roles)
      roles.append(static_cast<size_t>(role) < sentence.role_names.size() ? FromCp1251(sentence.role_names[role])
                                                                          : QString::number(role));
    auto* item = new QTreeWidgetItem(m_Tree, {QStringLiteral("%1 %2").arg(word.position).arg(FromCp1251(word.text)),
                                              QString(), roles.join(QStringLiteral(", "))});
    for (const ReadingView& reading : word.readings) {
      QStringList values;
      for (const auto& [name, value] : reading.characteristics)
        values.append(FromCp1251(name) + u'=' + FromCp1251(value));
      auto* child =
          new QTreeWidgetItem(item, {QStringLiteral("#%1 %2").arg(reading.index).arg(FromCp1251(reading.lemma)),
                                     reading.active ? tr("admitted") : tr("withdrawn"), values.join(u' ')});
      // Withdrawn readings stay in the tree, struck out and grey, so that what was ruled out can
      // be seen beside what is left.
      if (!reading.active) {
        QFont font = child->font(0);
        font.setStrikeOut(true);
        for (int column = 0; column < 3; ++column) {
          child->setFont(column, font);
          child->setForeground(column, Qt::gray);
        }
      }
    }
  }
  // Expanding comes before the resize because the width is taken from rows that are laid out;
  // collapsed readings would not be counted.
  m_Tree->expandAll();
  m_Tree->resizeColumnToContents(0);
  auto* text = new QLabel(FromCp1251(sentence.text), this);
  text->setWordWrap(true);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(text);
  layout->addWidget(m_Tree);
  resize(720, 480);
}

}  // namespace vesk::app
