/*
 * Shows one sentence in two trees, as it stood before and after a script, and steps through a
 * corpus by number or by text. The widget does no reading itself: SetReader hands it one function
 * that fetches a sentence and one that searches, and without them ShowSentence and FindNext return
 * false. What is fetched goes into m_Shown, and Refill draws both trees from there, so the
 * checkbox can redraw without another fetch. ShowLive fills only the "after" half. ShowSentence
 * and ShowLive both call Clear before they store anything new.
 */
#include "app/sentence_inspector.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTreeWidget>
#include <climits>
#include <set>

#include "app/prompter.h"

namespace vesk::app {

namespace {

// The fourteen characteristics in the order of their positions, then any
// other name of the sentence's readings in the order met.
QStringList CharacteristicNames(const SentenceView& sentence) {
  QStringList names;
  for (const std::string& name : sentence.characteristic_names) {
    const QString shown = FromCp1251(name);
    if (!names.contains(shown)) names.append(shown);
  }
  // Names found only in readings must be gathered too: FillSentenceTree looks up each value's
  // column by name and counts on finding it. Withdrawn readings are included, so hiding them does
  // not change the columns.
  for (const WordView& word : sentence.words)
    for (const ReadingView& reading : word.readings)
      for (const auto& [name, value] : reading.characteristics) {
        const QString shown = FromCp1251(name);
        if (!names.contains(shown)) names.append(shown);
      }
  return names;
}

// "groups: 3 (type 8) 2, 3" for each group a word belongs to.
QString GroupsOf(const SentenceView& sentence, int position) {
  QStringList groups;
  for (const Group& group : sentence.groups)
    for (int member : group.m_Members)
      if (member == position) {
        // One entry per group, such as "3 (type 8)"; the break keeps a group that lists the
        // position twice from showing twice.
        groups.append(QStringLiteral("%1 (type %2)").arg(group.m_Id).arg(group.m_Type));
        break;
      }
  return groups.join(QStringLiteral(", "));
}

QString Roles(const SentenceView& sentence, const WordView& word) {
  QStringList roles;
  // A role is an index into role_names; one outside it is shown as its number. The cast covers
  // negative roles as well: -1 becomes a huge size_t, fails the test and shows as "-1".
  for (int role : word.roles)
    roles.append(static_cast<size_t>(role) < sentence.role_names.size() ? FromCp1251(sentence.role_names[role])
                                                                        : QString::number(role));
  return roles.join(QStringLiteral(", "));
}

void StrikeOut(QTreeWidgetItem* item, int columns) {
  QFont font = item->font(0);
  font.setStrikeOut(true);
  for (int column = 0; column < columns; ++column) {
    item->setFont(column, font);
    item->setForeground(column, Qt::gray);
  }
}

}  // namespace

void FillSentenceTree(QTreeWidget* tree, const SentenceView& sentence, bool withdrawn) {
  tree->clear();
  const QStringList names = CharacteristicNames(sentence);
  QStringList headers = {QStringLiteral("Word / reading"), QStringLiteral("State")};
  headers += names;
  // The count is set first because setHeaderLabels adds columns but removes none: after a sentence
  // with 14 names, one with 5 would still have 16 columns instead of 7.
  tree->setColumnCount(static_cast<int>(headers.size()));
  tree->setHeaderLabels(headers);
  const QColor grouped = QColor(255, 244, 200);
  for (const WordView& word : sentence.words) {
    const QString groups = GroupsOf(sentence, word.position);
    QString state = Roles(sentence, word);
    if (!groups.isEmpty())
      state += (state.isEmpty() ? QString() : QStringLiteral("; ")) + QStringLiteral("groups ") + groups;
    auto* item =
        new QTreeWidgetItem(tree, {QStringLiteral("%1 %2").arg(word.position).arg(FromCp1251(word.text)), state});
    item->setData(0, Qt::UserRole, word.position);
    if (!groups.isEmpty())
      for (int column = 0; column < tree->columnCount(); ++column) item->setBackground(column, grouped);
    for (const ReadingView& reading : word.readings) {
      if (!reading.active && !withdrawn) continue;
      QStringList cells = {QStringLiteral("#%1 %2").arg(reading.index).arg(FromCp1251(reading.lemma)),
                           reading.active ? QStringLiteral("admitted") : QStringLiteral("withdrawn")};
      for (int i = 0; i < names.size(); ++i) cells.append(QString());
      // Cells 0 and 1 hold the reading and its state, so the name at index 3 fills cell 5. The
      // lookup must succeed: an indexOf of -1 would give cell 1 and overwrite the state.
      for (const auto& [name, value] : reading.characteristics)
        cells[2 + names.indexOf(FromCp1251(name))] = FromCp1251(value);
      auto* child = new QTreeWidgetItem(item, cells);
      if (!reading.active) StrikeOut(child, tree->columnCount());
    }
  }
  tree->expandAll();
  for (int column = 0; column < tree->columnCount(); ++column) tree->resizeColumnToContents(column);
}

CSentenceInspector::CSentenceInspector(QWidget* parent)
    : QWidget(parent), m_Number(new QSpinBox(this)), m_Withdrawn(new QCheckBox(tr("Show &withdrawn readings"), this)),
      m_Search(new QLineEdit(this)), m_Said(new QLabel(this)), m_Text(new QLabel(this)) {
  setObjectName(QStringLiteral("sentenceInspector"));
  m_Number->setObjectName(QStringLiteral("sentenceNumber"));
  // The box counts sentences from 1, the methods from 0. A QSpinBox stops at 99 by default, which
  // would clamp the number of any later sentence.
  m_Number->setRange(1, INT_MAX);
  m_Number->setPrefix(tr("Sentence "));
  // Checked before toggled is connected: Refill walks m_Trees, which are not made yet.
  m_Withdrawn->setChecked(true);
  auto* show = new QPushButton(tr("&Show"), this);
  show->setObjectName(QStringLiteral("showSentenceButton"));
  m_Said->setObjectName(QStringLiteral("inspectorSaid"));
  m_Text->setWordWrap(true);
  m_Text->setTextInteractionFlags(Qt::TextSelectableByMouse);
  auto* top = new QHBoxLayout;
  top->addWidget(m_Number);
  top->addWidget(show);
  m_Search->setObjectName(QStringLiteral("corpusSearch"));
  m_Search->setPlaceholderText(tr("Find in the corpus (Enter: the next sentence holding it)"));
  m_Search->setClearButtonEnabled(true);
  top->addWidget(m_Search, 1);
  top->addWidget(m_Withdrawn);
  top->addWidget(m_Said, 1);
  auto* sides = new QSplitter(Qt::Horizontal, this);
  const char* const names[2] = {"beforeTree", "afterTree"};
  const char* const titles[2] = {"Before the script (as loaded)", "After the script"};
  // Index 0 is before and 1 is after, here as in Refill, Before() and After().
  for (int side = 0; side < 2; ++side) {
    auto* pane = new QWidget(sides);
    auto* column = new QVBoxLayout(pane);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new QLabel(QString::fromLatin1(titles[side]), pane));
    m_Trees[side] = new QTreeWidget(pane);
    m_Trees[side]->setObjectName(QLatin1String(names[side]));
    column->addWidget(m_Trees[side]);
    sides->addWidget(pane);
  }
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->addLayout(top);
  layout->addWidget(m_Text);
  layout->addWidget(sides, 1);
  connect(show, &QPushButton::clicked, this, [this] { ShowSentence(m_Number->value() - 1); });
  // editingFinished comes on Enter and when the box loses focus, not on setValue, so ShowSentence
  // can set the number without calling itself again.
  connect(m_Number, &QSpinBox::editingFinished, this, [this] { ShowSentence(m_Number->value() - 1); });
  connect(m_Withdrawn, &QCheckBox::toggled, this, &CSentenceInspector::Refill);
  connect(m_Search, &QLineEdit::returnPressed, this, [this] { FindNext(m_Search->text()); });
  // Comes last, since it clears the trees made above.
  Clear();
}

void CSentenceInspector::SetReader(Reader reader, Finder finder) {
  // Stored before Clear runs, because Clear picks its message by whether m_Reader is set.
  m_Reader = std::move(reader);
  m_Finder = std::move(finder);
  Clear();
}

void CSentenceInspector::Clear() {
  m_Shown = {};
  for (QTreeWidget* tree : m_Trees) tree->clear();
  m_Text->clear();
  m_Said->setText(m_Reader ? tr("Choose a sentence of the last run's corpus")
                           : tr("Run the script first: its corpus's sentences are shown here"));
}

bool CSentenceInspector::ShowSentence(int sentence) {
  if (!m_Reader || sentence < 0) return false;
  m_Number->setValue(sentence + 1);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  workbench::SentenceReadings readings = m_Reader(sentence);
  QApplication::restoreOverrideCursor();
  // Clear also resets the message, so the failure text and Refill's summary have to be written
  // after it. One half is enough to show a sentence; it counts as missing only when both are
  // empty.
  Clear();
  if (!readings.before && !readings.after) {
    m_Said->setText(tr("The corpus has no sentence %1").arg(sentence + 1));
    return false;
  }
  m_Shown = std::move(readings);
  Refill();
  return true;
}

bool CSentenceInspector::FindNext(const QString& text) {
  if (!m_Finder || text.isEmpty()) return false;
  const std::optional<SentenceView>& shown = m_Shown.after ? m_Shown.after : m_Shown.before;
  // The search starts after the sentence shown, or at 0 when there is none: with sentence 4 (from
  // 0) shown, `from` is 5 and a miss says "from 6 on". A miss leaves m_Shown alone, so the next
  // search starts at the same place.
  const int from = shown ? shown->sentence + 1 : 0;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const int found = m_Finder(
      [&text](const std::string& sentence) { return FromCp1251(sentence).contains(text, Qt::CaseInsensitive); }, from);
  QApplication::restoreOverrideCursor();
  if (found < 0) {
    m_Said->setText(tr("No sentence from %1 on holds \"%2\"").arg(from + 1).arg(text));
    return false;
  }
  return ShowSentence(found);
}

void CSentenceInspector::ShowLive(const SentenceView& sentence, int line) {
  Clear();
  m_Number->setValue(sentence.sentence + 1);
  m_Shown.after = sentence;
  Refill();
  m_Trees[0]->setHeaderLabels({tr("Show reads the sentence as loaded")});
  // Written after Refill, which puts its own summary in m_Said.
  m_Said->setText(
      tr("Sentence %1 as the run has it now, at line %2 (on the right)").arg(sentence.sentence + 1).arg(line + 1));
}

void CSentenceInspector::Refill() {
  const std::optional<SentenceView>* sides[2] = {&m_Shown.before, &m_Shown.after};
  for (int side = 0; side < 2; ++side) {
    m_Trees[side]->clear();
    if (*sides[side]) FillSentenceTree(m_Trees[side], **sides[side], m_Withdrawn->isChecked());
  }
  const std::optional<SentenceView>& any = m_Shown.after ? m_Shown.after : m_Shown.before;
  // With nothing stored the message stays as it was, so toggling the checkbox before a run keeps
  // Clear's prompt.
  if (!any) return;
  m_Text->setText(FromCp1251(any->text));
  // The words are counted in whichever half is present, the groups only in the "after" half, so
  // the group count is 0 without it.
  m_Said->setText(tr("Sentence %1: %2 words, %3 groups after the script")
                      .arg(any->sentence + 1)
                      .arg(any->words.size())
                      .arg(m_Shown.after ? m_Shown.after->groups.size() : 0));
}

}  // namespace vesk::app
