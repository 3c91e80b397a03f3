/*
 * Turns a run's trace, one JSON object per line, into a tree, and holds the switch and the
 * sentence range for the next run. FillTraceTree goes through the events once and remembers the
 * current sentence and statement rows; these decide where each later event hangs, so the lines
 * must come in the order things happened. Effects and AddReadings word the details of a statement
 * and of a call. Rows carry line or sentence numbers as item data, from which the pane makes
 * LineChosen on selection and SentenceChosen on a double click.
 */
#include "app/trace_pane.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTreeWidget>
#include <climits>

namespace vesk::app {

namespace {

// The trace pane's own wording in the interface language; the script's
// names, values and texts in an event stay as they are.
QString Tr(const char* text) { return QCoreApplication::translate("vesk::app::CTracePane", text); }

// A negative line leaves the data unset rather than storing -1; the pane tests for valid data
// before it emits LineChosen, so selecting such a row does nothing.
QTreeWidgetItem* Item(QTreeWidgetItem* parent, const QString& text, int line = -1) {
  auto* item = new QTreeWidgetItem(parent, {text});
  if (line >= 0) item->setData(0, Qt::UserRole, line);
  return item;
}

// The values are expected as JSON strings: toString gives an empty text for any other type, which
// would show as a gap between two commas.
QString Values(const QJsonArray& values) {
  QStringList texts;
  for (const QJsonValue& value : values) texts.append(value.toString());
  return texts.join(QStringLiteral(", "));
}

// What a statement did, as its event tells.
QString Effects(const QJsonObject& event) {
  QStringList said;
  if (event.contains(QStringLiteral("assigned"))) {
    const QJsonObject assigned = event[QStringLiteral("assigned")].toObject();
    QString name = assigned[QStringLiteral("name")].toString();
    if (assigned.contains(QStringLiteral("element")))
      name += QStringLiteral("[%1]").arg(assigned[QStringLiteral("element")].toInt());
    said.append(name + u'=' + assigned[QStringLiteral("value")].toString());
  }
  if (event.contains(QStringLiteral("condition")))
    said.append(Tr("condition %1, %2")
                    .arg(event[QStringLiteral("condition")].toString(),
                         event[Tr("taken")].toBool() ? Tr("taken") : Tr("not taken")));
  // The first of each pair is the JSON key and must stay untranslated; the second is the label.
  // QT_TRANSLATE_NOOP marks the label for the translation tools, which cannot see it through the
  // variable passed to Tr below.
  static const char* const kSaid[][2] = {{"enters", QT_TRANSLATE_NOOP("vesk::app::CTracePane", "enters")},
                                         {"printed", QT_TRANSLATE_NOOP("vesk::app::CTracePane", "printed")},
                                         {"returns", QT_TRANSLATE_NOOP("vesk::app::CTracePane", "returns")}};
  for (const auto& [key, text] : kSaid)
    if (event.contains(QLatin1String(key)))
      said.append(QStringLiteral("%1 %2").arg(Tr(text), event[QLatin1String(key)].toString()));
  if (event.contains(QStringLiteral("jump")))
    said.append(Tr("jumps to line %1").arg(event[QStringLiteral("jump")].toInt()));
  return said.join(QStringLiteral("; "));
}

// Words and readings take the line of their call, so selecting one leads to the same place as the
// call. An empty array adds nothing.
void AddReadings(QTreeWidgetItem* call, const QJsonArray& words, int line) {
  for (const QJsonValue& value : words) {
    const QJsonObject word = value.toObject();
    QString text =
        Tr("word %1 %2").arg(word[QStringLiteral("position")].toInt()).arg(word[QStringLiteral("text")].toString());
    if (word.contains(QStringLiteral("answer")))
      text += QStringLiteral(": ") + word[QStringLiteral("answer")].toString();
    QTreeWidgetItem* item = Item(call, text, line);
    for (const QJsonValue& r : word[QStringLiteral("readings")].toArray()) {
      const QJsonObject reading = r.toObject();
      QStringList characteristics;
      // QJsonObject yields its keys sorted, so the characteristics appear by name and not in the
      // order of the trace line.
      const QJsonObject values = reading[QStringLiteral("characteristics")].toObject();
      for (auto it = values.begin(); it != values.end(); ++it)
        characteristics.append(it.key() + u'=' + it.value().toString());
      QStringList marks;
      marks.append(reading[QStringLiteral("active")].toBool() ? Tr("admitted") : Tr("withdrawn"));
      if (reading.contains(Tr("fits"))) marks.append(reading[Tr("fits")].toBool() ? Tr("fits") : Tr("does not fit"));
      if (reading[QStringLiteral("withdrawn_now")].toBool()) marks.append(Tr("withdrawn now"));
      // The index goes in first, then the three texts in one arg call, which fills them in a
      // single pass: a lemma holding "%4" stays as it is, where chained calls would replace it.
      Item(item,
           QStringLiteral("#%1 %2 (%3): %4")
               .arg(reading[QStringLiteral("index")].toInt())
               .arg(reading[QStringLiteral("lemma")].toString(), marks.join(QStringLiteral(", ")),
                    characteristics.join(u' ')),
           line);
    }
  }
}

}  // namespace

// "5" gives (5, 5), "3 - 7" gives (3, 7), and an empty text gives (0, INT_MAX). "0" and "7-3"
// match the pattern but are refused by the last check.
std::optional<std::pair<int, int>> ParseSentenceRange(const QString& text) {
  const QString range = text.trimmed();
  if (range.isEmpty()) return std::pair<int, int>(0, INT_MAX);
  // At most nine digits, so the largest number, 999999999, still fits an int and toInt cannot
  // overflow.
  static const QRegularExpression pattern(QStringLiteral("^(\\d{1,9})(?:\\s*-\\s*(\\d{1,9}))?$"));
  const QRegularExpressionMatch match = pattern.match(range);
  if (!match.hasMatch()) return std::nullopt;
  const int first = match.captured(1).toInt();
  const int last = match.captured(2).isEmpty() ? first : match.captured(2).toInt();
  if (first < 1 || last < first) return std::nullopt;
  return std::pair<int, int>(first, last);
}

// Statements hang below the sentence loaded last (or "Before the first
// sentence"), calls below their statement, words and readings below the call.
void FillTraceTree(QTreeWidget* tree, const std::vector<std::string>& lines, const QStringList& source) {
  tree->clear();
  QTreeWidgetItem* sentence = nullptr;
  QTreeWidgetItem* statement = nullptr;
  for (const std::string& text : lines) {
    // A line that is no JSON object gives an empty object, whose kind is empty, so it adds no
    // event row.
    const QJsonObject event = QJsonDocument::fromJson(QByteArray::fromStdString(text)).object();
    const QString kind = event[QStringLiteral("event")].toString();
    // The trace counts lines from 1, the tree from 0. An event without a line gives 0 - 1 = -1,
    // which Item does not store.
    const int line = event[QStringLiteral("line")].toInt() - 1;
    // Handled before the placeholder sentence is made, so a trace holding only its end event shows
    // a single row.
    if (kind == QStringLiteral("end")) {
      QString said = Tr("End: ") + event[QStringLiteral("outcome")].toString();
      if (event.contains(QStringLiteral("cause")))
        said += Tr(" at line %1: %2").arg(line + 1).arg(event[QStringLiteral("cause")].toString());
      Item(tree->invisibleRootItem(), said, line);
      continue;
    }
    if (!sentence) sentence = Item(tree->invisibleRootItem(), Tr("Before the first sentence"));
    if (kind == QStringLiteral("statement")) {
      const QString effects = Effects(event);
      const QString code = event[QStringLiteral("code")].toString();
      const bool written = line >= 0 && line < source.size();
      statement = Item(sentence,
                       QStringLiteral("%1  %2  %3%4")
                           .arg(line + 1)
                           .arg(event[QStringLiteral("function")].toString(), written ? source[line].trimmed() : code,
                                effects.isEmpty() ? QString() : QStringLiteral("  → ") + effects),
                       line);
      if (written) statement->setToolTip(0, code);
      continue;
    }
    if (kind != QStringLiteral("builtin")) continue;
    QString call = QStringLiteral("%1(%2) %3 %4")
                       .arg(event[QStringLiteral("name")].toString(), Values(event[QStringLiteral("args")].toArray()),
                            event[QStringLiteral("ok")].toBool() ? QStringLiteral("→") : Tr("failed"),
                            event[QStringLiteral("result")].toString());
    if (event.contains(QStringLiteral("question")))
      call += QStringLiteral("  [%1]").arg(event[QStringLiteral("question")].toString());
    if (event.contains(QStringLiteral("cause")))
      call += QStringLiteral(": ") + event[QStringLiteral("cause")].toString();
    // The call is placed before the sentence changes below, so a loadsent stays under the
    // statement that ran it. With no statement yet, a call hangs directly below the sentence.
    AddReadings(Item(statement ? statement : sentence, call, line), event[QStringLiteral("words")].toArray(), line);
    if (event.contains(QStringLiteral("sentence"))) {  // a loadsent that loaded one
      sentence = Item(tree->invisibleRootItem(), Tr("Sentence %1: %2")
                                                     .arg(event[QStringLiteral("sentence")].toInt())
                                                     .arg(event[QStringLiteral("text")].toString()));
      sentence->setData(0, Qt::UserRole + 1, event[QStringLiteral("sentence")].toInt() - 1);
      // The old statement lies under the previous sentence; if kept, it would draw the new
      // sentence's calls there until the next statement event.
      statement = nullptr;
    }
  }
}

CTracePane::CTracePane(QWidget* parent)
    : QWidget(parent), m_Enabled(new QCheckBox(tr("&Trace the next run, sentences:"), this)),
      m_Range(new QLineEdit(this)), m_Said(new QLabel(this)), m_Tree(new QTreeWidget(this)) {
  setObjectName(QStringLiteral("tracePane"));
  m_Range->setObjectName(QStringLiteral("traceSentences"));
  m_Range->setPlaceholderText(tr("all, or A-B"));
  m_Range->setMaximumWidth(120);
  m_Tree->setObjectName(QStringLiteral("traceTree"));
  m_Tree->setHeaderHidden(true);
  auto* top = new QHBoxLayout;
  top->addWidget(m_Enabled);
  top->addWidget(m_Range);
  top->addWidget(m_Said, 1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->addLayout(top);
  layout->addWidget(m_Tree);
  connect(m_Enabled, &QCheckBox::toggled, this, &CTracePane::EnabledChanged);
  // Only rows of loaded sentences hold Qt::UserRole + 1. The validity test is needed because toInt
  // of an unset value gives 0, which would mean the first sentence.
  connect(m_Tree, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
    if (item && item->data(0, Qt::UserRole + 1).isValid()) emit SentenceChosen(item->data(0, Qt::UserRole + 1).toInt());
  });
  // The item is null when no row is current any more. Sentence rows carry no line, so selecting
  // one emits nothing.
  connect(m_Tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
    if (item && item->data(0, Qt::UserRole).isValid()) emit LineChosen(item->data(0, Qt::UserRole).toInt());
  });
}

bool CTracePane::Enabled() const { return m_Enabled->isChecked(); }
// Goes through the checkbox, so EnabledChanged follows, but only when the state really changes.
void CTracePane::SetEnabled(bool on) { m_Enabled->setChecked(on); }

// Parsed afresh on each call; a caller has to handle nullopt, which stands for unusable text and
// not for "all".
std::optional<std::pair<int, int>> CTracePane::Sentences() const { return ParseSentenceRange(m_Range->text()); }

// The checkbox and the range stay, since they concern the next run and not the trace shown.
void CTracePane::Clear() {
  m_Tree->clear();
  m_Said->clear();
}

void CTracePane::ShowTrace(const std::vector<std::string>& lines, bool cut, const QStringList& source) {
  FillTraceTree(m_Tree, lines, source);
  // Counts trace lines, not rows: words and readings have rows of their own.
  m_Said->setText(cut ? tr("%1 events (the rest was cut; trace fewer sentences)").arg(lines.size())
                      : tr("%1 events").arg(lines.size()));
}

}  // namespace vesk::app
