/*
 * Shows what a script run produced, in tabs: the printed lines always, the syntax groups and the
 * line profile only when the run has them. The constructor builds the frame and the printed tab;
 * SetOutput fills it and adds the rest, after copying the run's output into m_Output, which the
 * tab builders and their click handlers read. A double-click on a group goes back through the
 * filter model to a sentence number, fetches that sentence's readings and opens them as a tree in
 * a second dialog. Sentences and lines count from 0 in the data and from 1 on screen.
 */
#include "app/output_dialog.h"

#include <QApplication>
#include <QBoxLayout>
#include <QClipboard>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSaveFile>
#include <QSettings>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTreeWidget>

#include "app/prompter.h"

namespace vesk::app {

namespace {

constexpr const char* kSizeKey = "Settings/OutputDialogSize";

QPushButton* Button(QWidget* parent, QBoxLayout* row, const QString& text, const char* name) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(QLatin1String(name));
  row->addWidget(button);
  return button;
}

// A number cell also keeps its value as an integer under UserRole, the role the groups table sorts
// by, so 10 comes after 9 and not after 1.
QStandardItem* Cell(const QString& text, bool number = false) {
  auto* item = new QStandardItem(text);
  item->setEditable(false);
  if (number) item->setData(text.toLongLong(), Qt::UserRole);
  return item;
}

QString GroupTypeText(const std::string& number) {
  const std::string name = CVeskax::GroupTypeNameOf(std::atoi(number.c_str()));  // quotes included
  // Fewer than two characters cannot hold the pair of quotes, so the bare number is shown.
  // Otherwise the first and last characters are cut off: a quoted name of six bytes gives the four
  // between.
  if (name.size() < 2) return QString::fromStdString(number);
  return QStringLiteral("%1 %2").arg(QString::fromStdString(number), FromCp1251(name.substr(1, name.size() - 2)));
}

}  // namespace

COutDlg::COutDlg(QWidget* parent) : QDialog(parent), m_Tabs(new QTabWidget(this)), m_List(new QListWidget(this)) {
  setWindowTitle(QStringLiteral("Output of the run"));
  setSizeGripEnabled(true);
  m_Tabs->setObjectName(QStringLiteral("outputTabs"));
  m_Tabs->addTab(MakePrintedTab(), QStringLiteral("&Printed lines"));
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setObjectName(QStringLiteral("okButton"));
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  auto* bottom = new QHBoxLayout;
  bottom->addStretch();
  bottom->addWidget(ok);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_Tabs);
  layout->addLayout(bottom);
  const QSize size = QSettings().value(QString::fromLatin1(kSizeKey)).toSize();
  // A missing setting converts to an invalid size, so the first opening uses 640 by 420.
  resize(size.isValid() ? size : QSize(640, 420));
}

// The size is stored on destruction, so it is kept however the dialog was closed.
COutDlg::~COutDlg() { QSettings().setValue(QString::fromLatin1(kSizeKey), size()); }

QWidget* COutDlg::MakePrintedTab() {
  auto* tab = new QWidget(this);
  // The constructor made the list a child of the dialog; here it moves into the tab page, which
  // then owns it.
  m_List->setParent(tab);
  m_List->setObjectName(QStringLiteral("list1009"));
  m_List->setSelectionMode(QAbstractItemView::ExtendedSelection);
  m_List->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  auto* buttons = new QHBoxLayout;
  connect(Button(tab, buttons, QStringLiteral("&Copy"), "copyButton"), &QPushButton::clicked, this,
          [this] { QApplication::clipboard()->setText(SelectedText()); });
  connect(Button(tab, buttons, QStringLiteral("Copy &all"), "copyAllButton"), &QPushButton::clicked, this,
          [this] { QApplication::clipboard()->setText(AllText()); });
  connect(Button(tab, buttons, QStringLiteral("&Save As..."), "saveButton"), &QPushButton::clicked, this,
          &COutDlg::SaveAs);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(tab);
  layout->addWidget(m_List);
  layout->addLayout(buttons);
  return tab;
}

// Needs m_Output to be set already, because the note about cut groups is decided here. The table
// starts without rows and SetOutput appends them to m_GroupModel, never to the filter model in
// front of it.
QWidget* COutDlg::MakeGroupsTab() {
  auto* tab = new QWidget(this);
  m_Filter = new QLineEdit(tab);
  m_Filter->setObjectName(QStringLiteral("groupFilter"));
  m_Filter->setPlaceholderText(QStringLiteral("Filter: a word, a type or a number"));
  m_Filter->setClearButtonEnabled(true);
  m_GroupModel = new QStandardItemModel(0, 4, tab);
  m_GroupModel->setHorizontalHeaderLabels(
      {QStringLiteral("Sentence"), QStringLiteral("Group"), QStringLiteral("Type"), QStringLiteral("Words")});
  m_GroupFilter = new QSortFilterProxyModel(tab);
  m_GroupFilter->setSourceModel(m_GroupModel);
  // Column -1 makes the filter look in all four columns, so a row stays if any of its cells
  // contains the typed text.
  m_GroupFilter->setFilterKeyColumn(-1);
  m_GroupFilter->setFilterCaseSensitivity(Qt::CaseInsensitive);
  m_GroupFilter->setSortRole(Qt::UserRole);
  m_Groups = new QTableView(tab);
  m_Groups->setObjectName(QStringLiteral("groupTable"));
  m_Groups->setModel(m_GroupFilter);
  m_Groups->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_Groups->setSortingEnabled(true);
  // Turning sorting on sorts at once by the header's current column. Column -1 takes that back, so
  // the rows keep the order of the run until a header is clicked.
  m_Groups->sortByColumn(-1, Qt::AscendingOrder);
  m_Groups->verticalHeader()->hide();
  m_Groups->horizontalHeader()->setStretchLastSection(true);
  m_Groups->setToolTip(QStringLiteral("Double-click a row to see its sentence's readings"));
  // The typed text is matched as a fixed string, so a dot or an asterisk stands for itself.
  connect(m_Filter, &QLineEdit::textChanged, m_GroupFilter, &QSortFilterProxyModel::setFilterFixedString);
  connect(m_Groups, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
    // The row is one of the filtered and sorted view, which is the numbering ShowReadings expects.
    if (QDialog* readings = ShowReadings(index.row())) readings->show();
  });
  auto* layout = new QVBoxLayout(tab);
  layout->addWidget(m_Filter);
  layout->addWidget(m_Groups);
  if (m_Output.m_GroupsCut)
    layout->addWidget(new QLabel(QStringLiteral("Only the first %1 groups are shown; the file has them all.")
                                     .arg(kMaxGroupRows), tab));
  return tab;
}

// Call only when m_Output.m_Profile is set, since it is dereferenced without a test. SetOutput
// makes that check.
QWidget* COutDlg::MakeProfileTab() {
  const std::vector<workbench::LineProfile>& lines = m_Output.m_Profile->lines;
  m_Profile = new QTableWidget(static_cast<int>(lines.size()), 9, this);
  m_Profile->setObjectName(QStringLiteral("profileTable"));
  m_Profile->setHorizontalHeaderLabels({QStringLiteral("Line"), QStringLiteral("Runs"), QStringLiteral("Time, ms"),
                                        QStringLiteral("Calls"), QStringLiteral("#2"), QStringLiteral("#1"),
                                        QStringLiteral("#0"), QStringLiteral("Other"), QStringLiteral("Failed")});
  m_Profile->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_Profile->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_Profile->verticalHeader()->hide();
  for (int row = 0; row < static_cast<int>(lines.size()); ++row) {
    const workbench::LineProfile& line = lines[static_cast<size_t>(row)];
    // The order must match the header labels above. Time is turned from nanoseconds to
    // milliseconds with three decimals, so 1500000 shows as 1.500, and the line number is raised
    // by one for display.
    const QString cells[9] = {QString::number(line.line + 1), QString::number(line.runs),
                              QString::number(line.nanoseconds / 1e6, 'f', 3), QString::number(line.calls),
                              QString::number(line.yes), QString::number(line.partly), QString::number(line.no),
                              QString::number(line.other), QString::number(line.failed)};
    for (int column = 0; column < 9; ++column) m_Profile->setItem(row, column, new QTableWidgetItem(cells[column]));
  }
  connect(m_Profile, &QTableWidget::cellClicked, this, [this](int row, int) {
    // Sorting is not enabled on this table, so a row is also the index into the profile's lines.
    // The signal carries the 0-based line, not the number shown in the first column.
    emit LineChosen(m_Output.m_Profile->lines[static_cast<size_t>(row)].line);
  });
  return m_Profile;
}

// Lines are added after those already in the list; nothing is cleared.
void COutDlg::SetLines(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) m_List->addItem(FromCp1251(line));
}

// Meant for one call per dialog, as lines and tabs are only ever added. The copy into m_Output
// must come first, because both tab builders read it.
void COutDlg::SetOutput(const RunOutput& output) {
  m_Output = output;
  SetLines(output.m_Printed);
  if (!output.m_Groups.empty()) {
    m_Tabs->addTab(MakeGroupsTab(), QStringLiteral("Syntax &groups (%1)").arg(output.m_Groups.size()));
    for (const SyntaxGroupRow& group : output.m_Groups)
      m_GroupModel->appendRow({Cell(QString::number(group.m_Sentence + 1), true), Cell(FromCp1251(group.m_Number), true),
                               Cell(GroupTypeText(group.m_Type)), Cell(FromCp1251(group.m_Words))});
    m_Groups->resizeColumnsToContents();
    // With nothing printed the dialog opens on the groups, which sit at index 1 because the
    // printed tab was added in the constructor and the profile comes later.
    if (output.m_Printed.empty()) m_Tabs->setCurrentIndex(1);
  }
  if (output.m_Profile) m_Tabs->addTab(MakeProfileTab(), QStringLiteral("P&rofile"));
}

// Walks the list from top to bottom, so the lines come out in list order whatever order they were
// selected in. With no selection the whole text is returned, and each line ends in a newline, the
// last one too.
QString COutDlg::SelectedText() const {
  QStringList lines;
  for (int i = 0; i < m_List->count(); ++i)
    if (m_List->item(i)->isSelected()) lines.append(m_List->item(i)->text());
  return lines.isEmpty() ? AllText() : lines.join(u'\n') + u'\n';
}

QString COutDlg::AllText() const {
  QString text;
  for (int i = 0; i < m_List->count(); ++i) text += m_List->item(i)->text() + u'\n';
  return text;
}

bool COutDlg::SaveLines(const QString& path, QString& error) const {
  // QSaveFile writes to a temporary file and replaces the target only in commit, so a failure at
  // any of the three steps leaves an existing file as it was. An empty list writes zero bytes,
  // which is no error, and gives an empty file.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(AllText().toUtf8()) < 0 || !file.commit()) {
    error = file.errorString();
    return false;
  }
  return true;
}

void COutDlg::SaveAs() {
  const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Save the printed lines"),
                                                    QStringLiteral("print.txt"),
                                                    QStringLiteral("Text Files (*.txt);;All Files (*)"));
  QString error;
  if (!path.isEmpty() && !SaveLines(path, error))
    QMessageBox::warning(this, QStringLiteral("Vesk"), QStringLiteral("Cannot write %1:\n%2.").arg(path, error));
}

// Returns null when the run supplied no way to get readings, when the groups tab was not built, or
// when the sentence has no view. Otherwise the caller has to show the dialog, which deletes itself
// when closed.
QDialog* COutDlg::ShowReadings(int row) {
  if (!m_Output.m_Readings || !m_GroupFilter) return nullptr;
  // Column 0 holds the sentence number as displayed, so one is taken off: a row showing 12 asks
  // for sentence 11. Going through the filter model keeps this right after filtering or sorting.
  const int sentence = m_GroupFilter->index(row, 0).data(Qt::UserRole).toInt() - 1;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const workbench::SentenceReadings readings = m_Output.m_Readings(sentence);
  QApplication::restoreOverrideCursor();
  // The readings after the run are preferred, and those before it serve only when there are none.
  const std::optional<SentenceView>& view = readings.after ? readings.after : readings.before;
  if (!view) return nullptr;
  auto* dialog = new CReadingsDialog(*view, this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  return dialog;
}

CReadingsDialog::CReadingsDialog(const SentenceView& sentence, QWidget* parent)
    : QDialog(parent), m_Tree(new QTreeWidget(this)) {
  setWindowTitle(QStringLiteral("Readings of sentence %1").arg(sentence.sentence + 1));
  setSizeGripEnabled(true);
  m_Tree->setObjectName(QStringLiteral("readingsTree"));
  m_Tree->setHeaderLabels({QStringLiteral("Word / reading"), QStringLiteral("State"), QStringLiteral("Characteristics")});
  for (const WordView& word : sentence.words) {
    QStringList roles;
    // A role without a name in the sentence's table is shown as its number: with three names, role
    // 3 appears as "3". A negative role becomes a huge value in the cast and ends up the same way.
    for (int role : word.roles)
      roles.append(static_cast<size_t>(role) < sentence.role_names.size() ? FromCp1251(sentence.role_names[role])
                                                                         : QString::number(role));
    auto* item = new QTreeWidgetItem(m_Tree, {QStringLiteral("%1 %2").arg(word.position).arg(FromCp1251(word.text)),
                                              QString(), roles.join(QStringLiteral(", "))});
    for (const ReadingView& reading : word.readings) {
      QStringList values;
      for (const auto& [name, value] : reading.characteristics)
        values.append(FromCp1251(name) + u'=' + FromCp1251(value));
      auto* child = new QTreeWidgetItem(item, {QStringLiteral("#%1 %2").arg(reading.index).arg(FromCp1251(reading.lemma)),
                                               reading.active ? QStringLiteral("admitted") : QStringLiteral("withdrawn"),
                                               values.join(u' ')});
      // Withdrawn readings stay in the tree, struck out and grey, so they can be compared with the
      // admitted ones.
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
