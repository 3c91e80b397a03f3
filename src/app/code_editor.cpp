/*
 * A plain text editor with a painted left margin of line numbers, breakpoints and marks for error,
 * warning and debug lines. The document's signals drive it: an edit shifts the breakpoints and
 * drops the error mark, while caret moves rebuild the coloured line backgrounds. Line numbers are
 * block numbers counted from 0, and only the painted margin adds 1. The margin is a separate child
 * widget that hands its painting and clicks back to the editor, so a change to a mark has to
 * update that widget as well as the text's selections.
 */
#include "app/code_editor.h"

#include <QDragEnterEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QFontDatabase>
#include <QMimeData>
#include <QPainter>
#include <QTextBlock>

#include "app/highlighter.h"

namespace vesk::app {

namespace {

// Holds nothing but the editor pointer. The marks and the text geometry live in the editor, so
// painting and hit testing are forwarded there.
class LineNumberArea : public QWidget {
 public:
  explicit LineNumberArea(CCodeEditor* editor) : QWidget(editor), m_Editor(editor) {}
  QSize sizeHint() const override { return QSize(m_Editor->LineNumberAreaWidth(), 0); }

 protected:
  void paintEvent(QPaintEvent* event) override { m_Editor->PaintLineNumbers(event); }
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton)
      m_Editor->ToggleBreakpoint(m_Editor->LineAt(event->position().toPoint().y()));
  }

 private:
  CCodeEditor* m_Editor;
};

const QColor kErrorLine(0xff, 0xc8, 0xc8);
const QColor kErrorMark(0xd0, 0x20, 0x20);
const QColor kWarningMark(0xe0, 0x9a, 0x00);
const QColor kDebugLine(0xff, 0xf0, 0x9a);
const QColor kDebugMark(0x20, 0x80, 0x30);
const QColor kBreakpointMark(0xd0, 0x10, 0x10);
constexpr int kMarkWidth = 12;  // the column of marks left of the numbers

// A round mark in the margin's first column, centred on a row.
void PaintMark(QPainter& painter, int top, int height, const QColor& colour) {
  // With a row 16 pixels high the mark is min(8, 12) = 8 wide and starts at top + 4. From x = 2 it
  // ends inside the 12-pixel column, clear of the numbers.
  const int size = std::min(kMarkWidth - 4, height - 4);
  painter.setPen(Qt::NoPen);
  painter.setBrush(colour);
  painter.drawEllipse(QRect(2, top + (height - size) / 2, size, size));
}
const QColor kCurrentLine(0xf2, 0xf6, 0xff);

}  // namespace

CCodeEditor::CCodeEditor(QWidget* parent)
    : QPlainTextEdit(parent), m_LineNumberArea(new LineNumberArea(this)),
      m_Highlighter(new CScriptHighlighter(document())) {
  setObjectName(QStringLiteral("editor"));
  setLineWrapMode(QPlainTextEdit::WidgetWidth);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  // pointSize() is -1 for a font sized in pixels, hence the fallback of 10. Zoom(0) returns to
  // this size.
  m_BasePointSize = font().pointSize() > 0 ? font().pointSize() : 10;
  connect(this, &QPlainTextEdit::blockCountChanged, this, [this] { UpdateLineNumberAreaWidth(); });
  connect(this, &QPlainTextEdit::updateRequest, this, &CCodeEditor::UpdateLineNumberArea);
  connect(this, &QPlainTextEdit::cursorPositionChanged, this, &CCodeEditor::UpdateSelections);
  connect(document(), &QTextDocument::contentsChanged, this, [this] {
    // Highlighting changes formats only; an edit moves the revision on.
    if (m_MarkedLine >= 0 && document()->revision() != m_MarkedRevision) ClearErrorLine();
  });
  connect(document(), &QTextDocument::contentsChange, this, &CCodeEditor::FollowLines);
  // FollowLines measures each edit against these two counts, so they must match the document
  // before the first edit arrives.
  m_Lines = document()->blockCount();
  m_Chars = document()->characterCount();
  UpdateLineNumberAreaWidth();
  UpdateSelections();
}

QString CCodeEditor::Text() const {
  // The raw text keeps no-break spaces, which toPlainText() would turn into ordinary ones. Its
  // blocks are parted by U+2029, so the separators are turned into line feeds here.
  QString text = document()->toRawText();
  text.replace(QChar::ParagraphSeparator, u'\n');
  text.replace(QChar::LineSeparator, u'\n');
  return text;
}

int CCodeEditor::LineNumberAreaWidth() const {
  int digits = 1;
  // Counts decimal digits: 1234 goes to 123, 12, 1, giving 4. Room for at least two digits is
  // kept, so the text does not shift when a tenth line appears.
  for (int max = std::max(1, blockCount()); max >= 10; max /= 10) ++digits;
  return kMarkWidth + 8 + fontMetrics().horizontalAdvance(QLatin1Char('9')) * std::max(digits, 2);
}

void CCodeEditor::UpdateLineNumberAreaWidth() { setViewportMargins(LineNumberAreaWidth(), 0, 0, 0); }

void CCodeEditor::UpdateLineNumberArea(const QRect& rect, int dy) {
  // A vertical scroll moves the pixels already painted; otherwise just the strip beside the
  // changed text is repainted.
  if (dy != 0) m_LineNumberArea->scroll(0, dy);
  else m_LineNumberArea->update(0, rect.y(), m_LineNumberArea->width(), rect.height());
  if (rect.contains(viewport()->rect())) UpdateLineNumberAreaWidth();
}

void CCodeEditor::resizeEvent(QResizeEvent* event) {
  QPlainTextEdit::resizeEvent(event);
  const QRect area = contentsRect();
  // The viewport margin only reserves the space. The child widget is not in a layout, so it has to
  // be placed over that space by hand.
  m_LineNumberArea->setGeometry(QRect(area.left(), area.top(), LineNumberAreaWidth(), area.height()));
}

void CCodeEditor::PaintLineNumbers(QPaintEvent* event) {
  QPainter painter(m_LineNumberArea);
  painter.fillRect(event->rect(), QColor(0xee, 0xee, 0xee));
  QTextBlock block = firstVisibleBlock();
  // Block geometry is in content coordinates; contentOffset() turns it into viewport coordinates,
  // which the margin shares vertically.
  int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
  int bottom = top + qRound(blockBoundingRect(block).height());
  const int width = m_LineNumberArea->width() - 4;
  while (block.isValid() && top <= event->rect().bottom()) {
    if (block.isVisible() && bottom >= event->rect().top()) {
      const bool marked = block.blockNumber() == m_MarkedLine;
      const int row = fontMetrics().height();
      // One mark is drawn per line, by rank: debug, error, breakpoint, warning. An error line that
      // is also the debug line still shows its number in red.
      if (block.blockNumber() == m_DebugLine) PaintMark(painter, top, row, kDebugMark);
      else if (marked) PaintMark(painter, top, row, kErrorMark);
      else if (m_Breakpoints.contains(block.blockNumber())) PaintMark(painter, top, row, kBreakpointMark);
      else if (m_WarningLines.contains(block.blockNumber())) PaintMark(painter, top, row, kWarningMark);
      painter.setPen(marked ? QColor(0xc0, 0, 0) : QColor(0x80, 0x80, 0x80));
      // The height is that of one text row, so a wrapped line has its number beside its first row.
      painter.drawText(0, top, width, fontMetrics().height(), Qt::AlignRight, QString::number(block.blockNumber() + 1));
    }
    block = block.next();
    top = bottom;
    bottom = top + qRound(blockBoundingRect(block).height());
  }
}

int CCodeEditor::LineAt(int y) const { return cursorForPosition(QPoint(0, y)).blockNumber(); }

void CCodeEditor::ToggleBreakpoint(int line) {
  if (line < 0) return;
  // remove() tells whether the line was in the set, so a line without a breakpoint gains one and a
  // line with one loses it.
  if (!m_Breakpoints.remove(line)) m_Breakpoints.insert(line);
  m_LineNumberArea->update();
  emit BreakpointsChanged();
}

// Lines from `first` on moved by as many lines as the document gained (or
// lost: the lines first to first + lost - 1 went, and their breakpoints).
// The text replaced whole (Open, New) leaves them to SetBreakpoints.
void CCodeEditor::FollowLines(int position, int removed, int added) {
  const int delta = document()->blockCount() - m_Lines;
  // (Clearing the document tells no characters removed; what is left then
  // is only what was added.)
  const bool whole = position == 0 && (removed >= m_Chars - 1 || document()->characterCount() <= added + 1);
  // Updated before the early return, and after `whole` has used the old character count. Skipping
  // this for an ignored change would make the next edit's delta wrong.
  m_Lines = document()->blockCount();
  m_Chars = document()->characterCount();
  if (delta == 0 || whole || m_Breakpoints.isEmpty()) return;
  const QTextBlock block = document()->findBlock(position);
  // The change moves the text of its own line when it begins at the line's start.
  const int first = block.blockNumber() + (position == block.position() ? 0 : 1);
  QSet<int> moved;
  for (int line : std::as_const(m_Breakpoints)) {
    if (line < first) moved.insert(line);
    else if (delta > 0 || line >= first - delta) moved.insert(line + delta);
  }
  if (moved == m_Breakpoints) return;
  m_Breakpoints = moved;
  m_LineNumberArea->update();
  emit BreakpointsChanged();
}

void CCodeEditor::SetBreakpoints(const QSet<int>& lines) {
  m_Breakpoints = lines;
  m_LineNumberArea->update();
  emit BreakpointsChanged();
}

void CCodeEditor::MarkErrorLine(int line) {
  QTextBlock block = document()->findBlockByNumber(line);
  // A number outside the document falls back to the last line, so an error reported past the end
  // is still shown.
  if (!block.isValid()) block = document()->lastBlock();
  QTextCursor cursor(block);
  setTextCursor(cursor);
  centerCursor();
  m_MarkedLine = block.blockNumber();
  // The contentsChanged handler compares against this revision to tell a real edit from
  // recolouring.
  m_MarkedRevision = document()->revision();
  // Needed although moving the caret also rebuilds the selections: that happened before
  // m_MarkedLine was set, and not at all if the caret was already there.
  UpdateSelections();
  m_LineNumberArea->update();
}

void CCodeEditor::SetWarningLines(const QList<int>& lines) {
  m_WarningLines = lines;
  m_LineNumberArea->update();
}

void CCodeEditor::MarkDebugLine(int line) {
  m_DebugLine = line;
  // A negative line takes the debug mark away and leaves the caret and the scroll position alone.
  if (line >= 0) {
    const QTextBlock block = document()->findBlockByNumber(line);
    if (block.isValid()) {
      setTextCursor(QTextCursor(block));
      centerCursor();
    }
  }
  UpdateSelections();
  m_LineNumberArea->update();
}

void CCodeEditor::GoToLine(int line) {
  QTextBlock block = document()->findBlockByNumber(line);
  if (!block.isValid()) block = document()->lastBlock();
  setTextCursor(QTextCursor(block));
  centerCursor();
  setFocus();
}

void CCodeEditor::ClearErrorLine() {
  m_MarkedLine = -1;
  UpdateSelections();
  m_LineNumberArea->update();
}

// The current line is tinted; a marked error line is red over its whole width.
void CCodeEditor::UpdateSelections() {
  QList<QTextEdit::ExtraSelection> selections;
  auto whole_line = [&](const QTextCursor& at, const QColor& colour) {
    QTextEdit::ExtraSelection selection;
    selection.format.setBackground(colour);
    selection.format.setProperty(QTextFormat::FullWidthSelection, true);
    selection.cursor = at;
    selections.append(selection);
  };
  if (!isReadOnly()) {
    QTextCursor at = textCursor();
    // Without a selection the tint covers the caret's row instead of the selected text.
    at.clearSelection();
    whole_line(at, kCurrentLine);
  }
  auto mark = [&](int line, const QColor& colour) {
    const QTextBlock block = document()->findBlockByNumber(line);
    if (line < 0 || !block.isValid()) return;
    whole_line(QTextCursor(block), colour);  // its first row, edge to edge
    QTextCursor text(block);                 // and the text of every row
    text.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    whole_line(text, colour);
  };
  mark(m_MarkedLine, kErrorLine);
  // Added last, so the debug colour lies over the error colour when both fall on one line,
  // matching the rank of the margin's marks.
  mark(m_DebugLine, kDebugLine);
  setExtraSelections(selections);
}

namespace {
QTextDocument::FindFlags Flags(bool case_sensitive, bool backward = false) {
  QTextDocument::FindFlags flags;
  if (case_sensitive) flags |= QTextDocument::FindCaseSensitively;
  if (backward) flags |= QTextDocument::FindBackward;
  return flags;
}

bool Selects(const QTextCursor& cursor, const QString& text, bool case_sensitive) {
  return cursor.hasSelection() &&
         cursor.selectedText().compare(text, case_sensitive ? Qt::CaseSensitive : Qt::CaseInsensitive) == 0;
}
}  // namespace

bool CCodeEditor::FindNext(const QString& text, bool case_sensitive, bool backward) {
  if (text.isEmpty()) return false;
  // With a match selected, the search starts after it, or before it when going backward, so
  // repeated calls step from match to match. After wrapping, a sole match is found again and the
  // result is still true.
  QTextCursor found = document()->find(text, textCursor(), Flags(case_sensitive, backward));
  if (found.isNull()) {  // around the end
    QTextCursor from(document());
    if (backward) from.movePosition(QTextCursor::End);
    found = document()->find(text, from, Flags(case_sensitive, backward));
  }
  if (found.isNull()) return false;
  setTextCursor(found);
  return true;
}

bool CCodeEditor::ReplaceNext(const QString& text, const QString& with, bool case_sensitive) {
  if (isReadOnly()) return false;
  QTextCursor cursor = textCursor();
  // Only a selection that already matches is replaced, so a first call may merely find. The result
  // tells whether a further match was selected, not whether anything was replaced.
  if (Selects(cursor, text, case_sensitive)) cursor.insertText(with);
  setTextCursor(cursor);
  return FindNext(text, case_sensitive);
}

int CCodeEditor::ReplaceAll(const QString& text, const QString& with, bool case_sensitive) {
  if (isReadOnly() || text.isEmpty()) return 0;
  int count = 0;
  QTextCursor edit(document());
  // Edit blocks belong to the document, so the insertions made through `found` also join this
  // single undo step.
  edit.beginEditBlock();
  QTextCursor found = document()->find(text, 0, Flags(case_sensitive));
  while (!found.isNull()) {
    found.insertText(with);
    ++count;
    // After insertText the cursor stands behind the new text, which is therefore not searched
    // again: replacing "a" by "aa" in "a a" ends with "aa aa" and a count of 2.
    found = document()->find(text, found, Flags(case_sensitive));
  }
  edit.endEditBlock();
  return count;
}

void CCodeEditor::Zoom(int steps) {
  QFont zoomed = font();
  const int size = steps == 0 ? m_BasePointSize : std::clamp(zoomed.pointSize() + steps, 5, 72);
  zoomed.setPointSize(size);
  setFont(zoomed);
  // The margin's width is computed from the width of a digit, so it has to follow the font.
  UpdateLineNumberAreaWidth();
}

// Alt with a key is a menu's mnemonic or nothing; it never types a letter.
void CCodeEditor::keyPressEvent(QKeyEvent* event) {
  const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
  // An exact comparison lets Ctrl+Alt through, which is how AltGr arrives on Windows, so its
  // characters can still be typed.
  if (mods == Qt::AltModifier || mods == (Qt::AltModifier | Qt::ShiftModifier)) {
    if (!event->text().isEmpty()) {
      event->ignore();
      return;
    }
  }
  QPlainTextEdit::keyPressEvent(event);
}

void CCodeEditor::wheelEvent(QWheelEvent* event) {
  if (event->modifiers() & Qt::ControlModifier) {
    const int delta = event->angleDelta().y();
    // One point per wheel event, whatever the size of its delta. A purely horizontal movement
    // changes nothing but is still consumed.
    if (delta != 0) Zoom(delta > 0 ? 1 : -1);
    event->accept();
    return;
  }
  QPlainTextEdit::wheelEvent(event);
}

// Files dropped on the editor open as documents (the window takes them);
// text is dropped as usual.
void CCodeEditor::dragEnterEvent(QDragEnterEvent* event) {
  // An ignored event goes on to the parent widget. The move and drop handlers make the same test,
  // so a file drag is passed on at each stage.
  if (event->mimeData()->hasUrls()) event->ignore();
  else QPlainTextEdit::dragEnterEvent(event);
}

void CCodeEditor::dragMoveEvent(QDragMoveEvent* event) {
  if (event->mimeData()->hasUrls()) event->ignore();
  else QPlainTextEdit::dragMoveEvent(event);
}

void CCodeEditor::dropEvent(QDropEvent* event) {
  if (event->mimeData()->hasUrls()) event->ignore();
  else QPlainTextEdit::dropEvent(event);
}

}  // namespace vesk::app
