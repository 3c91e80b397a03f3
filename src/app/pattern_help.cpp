/*
 * Helps write patterns in the script editor, with a dock pane listing names and values and a
 * completion list at the cursor. AttachPatternHelp loads one PatternTable through the engine and
 * gives it to both; RefreshPatternHelp finds them again by object name and replaces it. On a text
 * change or Ctrl+Space, Offer gets the spot from PatternSpotAt and the candidates from
 * PatternCandidates, and keeps the spot in m_Spot; Insert later uses its prefix to know how much
 * to replace. The popup's keys are handled in eventFilter.
 */
#include "app/pattern_help.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStringListModel>
#include <QTextBlock>
#include <QTreeWidget>
#include <string_view>

#include "analysis/veskax.h"
#include "app/name_completion.h"
#include "app/prompter.h"
#include "base/code_page.h"
#include "engine/pattern_walk.h"

namespace vesk::app {

namespace {

// The word that begins a pattern, as the engine reads it.
const QString kPatternWordText = QString::fromStdString(Cp1251ToUtf8(vesk::kPatternWord));

bool IsBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

// Every characteristic the pattern can name: the fourteen, then the roles.
template <typename Fn>
void ForEachCharacteristic(const PatternTable& table, Fn&& fn) {
  for (const PatternCharacteristic& c : table.characteristics) fn(c);
  for (const PatternCharacteristic& c : table.roles) fn(c);
}

}  // namespace

// Tracks quotes from the start of the line, then splits the last word of the open text at '='. If
// the pattern word were W, the line x("W N=v at column 8 would have its quote at 2 and its last
// word at 5, giving name N, prefix v and start 7. Without '=' the name stays null, which is how
// callers tell a name from a value.
PatternSpot PatternSpotAt(const QString& line, int column) {
  PatternSpot spot;
  column = std::clamp(column, 0, static_cast<int>(line.size()));
  int open = -1;
  QChar quote;
  for (int i = 0; i < column; ++i) {
    const QChar c = line[i];
    if (c == QLatin1Char('/') && i + 1 < line.size() && line[i + 1] == QLatin1Char('/'))
      return spot;  // a comment runs to the end of the line, inside quotes too
    if (quote.isNull() && (c == QLatin1Char('"') || c == QLatin1Char('\''))) {
      quote = c;
      open = i;
    } else if (!quote.isNull() && c == quote) {
      quote = QChar();
    }
  }
  if (quote != QLatin1Char('"')) return spot;
  const QString content = line.mid(open + 1, column - open - 1);
  // The word needs a blank after it, so a longer word with the same beginning does not count.
  if (!content.startsWith(kPatternWordText) || content.size() <= kPatternWordText.size() ||
      !IsBlank(content[kPatternWordText.size()]))
    return spot;
  int word = static_cast<int>(content.size());
  while (word > 0 && !IsBlank(content[word - 1])) --word;
  QString typed = content.mid(word);
  spot.inside = true;
  spot.start = open + 1 + word;
  if (const auto eq = typed.indexOf(QLatin1Char('=')); eq >= 0) {
    spot.name = typed.left(eq);
    typed = typed.mid(eq + 1);
    spot.start += static_cast<int>(eq) + 1;
  }
  spot.prefix = typed;
  return spot;
}

// With a null spot.name it offers names, each once and with '=' added; otherwise the values of the
// characteristic so named. An unknown name gives an empty list.
QStringList PatternCandidates(const PatternTable& table, const PatternSpot& spot) {
  QStringList out;
  if (!spot.inside) return out;
  ForEachCharacteristic(table, [&](const PatternCharacteristic& c) {
    const QString name = FromCp1251(c.name);
    if (spot.name.isNull()) {
      if (name.startsWith(spot.prefix) && !out.contains(name + QLatin1Char('='))) out << name + QLatin1Char('=');
      return;
    }
    if (name != spot.name) return;
    for (const PatternValue& v : c.values)
      if (const QString value = FromCp1251(v.name); value.startsWith(spot.prefix)) out << value;
  });
  return out;
}

// The engine object is made only to read its parameter types and is gone on return. SetAllWords
// has to come before the types are read.
PatternTable LoadPatternTable(const std::string& data_dir, bool all_words) {
  CVeskax veskax(std::string_view(), data_dir);
  if (all_words) veskax.SetAllWords();
  return BuildPatternTable(veskax.m_ParTypes);
}

// ---- the Help pane ----

CPatternHelp::CPatternHelp(QWidget* parent) : QDockWidget(QStringLiteral("Pattern names"), parent) {
  // RefreshPatternHelp looks the pane up by this name, so the two must agree.
  setObjectName(QStringLiteral("patternHelp"));
  m_Tree = new QTreeWidget(this);
  m_Tree->setColumnCount(3);
  m_Tree->setHeaderLabels(
      {QStringLiteral("Name or value"), QStringLiteral("Code"), QStringLiteral("Universal Dependencies")});
  m_Tree->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  m_Tree->setToolTip(QStringLiteral("Double-click a value to insert NAME=VALUE at the cursor"));
  setWidget(m_Tree);
  connect(m_Tree, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) { OnActivated(item); });
}

void CPatternHelp::SetTable(const PatternTable& table) {
  m_Tree->clear();
  ForEachCharacteristic(table, [this](const PatternCharacteristic& c) {
    const QString where = c.position > 0 ? QStringLiteral("position %1").arg(c.position) : QStringLiteral("roles");
    auto* top = new QTreeWidgetItem(m_Tree, {FromCp1251(c.name), QString(), where});
    for (const PatternValue& v : c.values)
      new QTreeWidgetItem(top, {FromCp1251(v.name), QString::number(v.code), QString::fromStdString(v.ud)});
  });
}

void CPatternHelp::OnActivated(QTreeWidgetItem* item) {
  // A top row is a characteristic and has no value to insert.
  if (item == nullptr || item->parent() == nullptr) return;
  emit InsertRequested(item->parent()->text(0) + QLatin1Char('=') + item->text(0));
}

// ---- completion ----

CPatternCompleter::CPatternCompleter(QPlainTextEdit* editor)
    : QObject(editor), m_Editor(editor), m_Completer(new QCompleter(this)) {
  m_Completer->setModel(new QStringListModel(m_Completer));
  m_Completer->setWidget(editor);
  // Offer puts only matching candidates into the model, so the completer shows them as they are.
  m_Completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
  connect(m_Completer, qOverload<const QString&>(&QCompleter::activated), this, &CPatternCompleter::Insert);
  editor->installEventFilter(this);
  m_Completer->popup()->installEventFilter(this);  // after the completer's own: asked first
  // A change made by the program brings no list unless the editor has the focus; while the list is
  // open it follows the typing.
  connect(editor, &QPlainTextEdit::textChanged, this, [this] {
    if (m_Editor->hasFocus() || m_Completer->popup()->isVisible()) Offer(false);
  });
}

bool CPatternCompleter::Offer(bool asked) {
  const QTextCursor cursor = m_Editor->textCursor();
  m_Spot = PatternSpotAt(cursor.block().text(), cursor.positionInBlock());
  // Unasked, the list comes once a name or value is begun or "=" typed.
  const bool begun = !m_Spot.prefix.isEmpty() || !m_Spot.name.isNull();
  QStringList candidates = (asked || begun) ? PatternCandidates(m_Table, m_Spot) : QStringList();
  // Asked outside a pattern: the builtin names that start with the name typed.
  if (asked && !m_Spot.inside) {
    const NameSpot name = NameSpotAt(cursor.block().text(), cursor.positionInBlock());
    if (name.inside) {
      // Insert goes by m_Spot, so the name found here must replace the empty pattern spot.
      m_Spot.start = name.start;
      m_Spot.prefix = name.prefix;
      candidates = BuiltinNameCandidates(name.prefix);
    }
  }
  QAbstractItemView* popup = m_Completer->popup();
  // A single candidate equal to what is typed would add nothing, so a fully typed value closes the
  // list.
  if (candidates.isEmpty() || (candidates.size() == 1 && candidates.front() == m_Spot.prefix)) {
    popup->hide();
    return false;
  }
  static_cast<QStringListModel*>(m_Completer->model())->setStringList(candidates);
  // The cursor's rectangle is only about as wide as the caret, and the list takes its width from
  // it, so it is widened to fit the rows and the scroll bar.
  QRect rect = m_Editor->cursorRect();
  rect.setWidth(popup->sizeHintForColumn(0) + popup->verticalScrollBar()->sizeHint().width());
  m_Completer->complete(rect);
  popup->setCurrentIndex(m_Completer->completionModel()->index(0, 0));
  return true;
}

// Replaces the typed prefix: with "ab" typed and "abc=" chosen, two characters to the left are
// selected and overwritten. The count is held to the column, so the selection cannot reach into
// the line above.
void CPatternCompleter::Insert(const QString& candidate) {
  QTextCursor cursor = m_Editor->textCursor();
  const int typed = static_cast<int>(m_Spot.prefix.size());
  cursor.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor, std::min(typed, cursor.positionInBlock()));
  cursor.insertText(candidate);
  m_Editor->setTextCursor(cursor);
}

bool CPatternCompleter::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  QAbstractItemView* popup = m_Completer->popup();
  if (watched == m_Editor) {
    if (key->key() != Qt::Key_Space || key->modifiers() != Qt::ControlModifier) return false;
    Offer(true);
    // Swallowed even when there is nothing to offer, so that Ctrl+Space does not put a blank into
    // the script.
    return true;
  }
  if (watched != popup) return false;
  switch (key->key()) {  // the list's own keys: they never reach the script
    case Qt::Key_Enter:
    case Qt::Key_Return:
    case Qt::Key_Tab:
      // Hidden before inserting: the insertion fires textChanged, and after a name with '=' Offer
      // may open the list again with its values. Hiding later would close that one.
      popup->hide();
      if (popup->currentIndex().isValid()) Insert(popup->currentIndex().data().toString());
      return true;
    case Qt::Key_Backtab:
    case Qt::Key_Escape: popup->hide(); return true;
    default: return false;
  }
}

void AttachPatternHelp(QMainWindow* window, QPlainTextEdit* editor, QMenu* help_menu, const std::string& data_dir,
                       bool all_words) {
  const PatternTable table = LoadPatternTable(data_dir, all_words);
  // The window owns the pane and the editor owns the completer, so neither is deleted here.
  auto* pane = new CPatternHelp(window);
  pane->SetTable(table);
  window->addDockWidget(Qt::RightDockWidgetArea, pane);
  pane->hide();
  QAction* show = pane->toggleViewAction();
  show->setText(QStringLiteral("&Pattern names"));
  show->setObjectName(QStringLiteral("actionPatternNames"));
  help_menu->addAction(show);
  QObject::connect(pane, &CPatternHelp::InsertRequested, editor, &QPlainTextEdit::insertPlainText);
  auto* completer = new CPatternCompleter(editor);
  completer->setObjectName(QStringLiteral("patternCompleter"));
  completer->SetTable(table);
}

// Either of the two may be missing and is then passed over. The completer is a child of the
// editor, not of the window; findChild reaches it because it searches the whole tree below the
// window.
void RefreshPatternHelp(QMainWindow* window, const std::string& data_dir, bool all_words) {
  const PatternTable table = LoadPatternTable(data_dir, all_words);
  if (auto* pane = window->findChild<CPatternHelp*>(QStringLiteral("patternHelp"))) pane->SetTable(table);
  if (auto* completer = window->findChild<CPatternCompleter*>(QStringLiteral("patternCompleter")))
    completer->SetTable(table);
}

}  // namespace vesk::app
