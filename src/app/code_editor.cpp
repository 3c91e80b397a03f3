#include "app/code_editor.h"

#include <QDragEnterEvent>
#include <QFontDatabase>
#include <QMimeData>
#include <QPainter>
#include <QTextBlock>

#include "app/highlighter.h"

namespace vesk::app {

namespace {

class LineNumberArea : public QWidget {
 public:
  explicit LineNumberArea(CCodeEditor* editor) : QWidget(editor), m_Editor(editor) {}
  QSize sizeHint() const override { return QSize(m_Editor->LineNumberAreaWidth(), 0); }

 protected:
  void paintEvent(QPaintEvent* event) override { m_Editor->PaintLineNumbers(event); }

 private:
  CCodeEditor* m_Editor;
};

const QColor kErrorLine(0xff, 0xc8, 0xc8);
const QColor kCurrentLine(0xf2, 0xf6, 0xff);

}  // namespace

CCodeEditor::CCodeEditor(QWidget* parent)
    : QPlainTextEdit(parent), m_LineNumberArea(new LineNumberArea(this)),
      m_Highlighter(new CScriptHighlighter(document())) {
  setObjectName(QStringLiteral("editor"));
  setLineWrapMode(QPlainTextEdit::WidgetWidth);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  connect(this, &QPlainTextEdit::blockCountChanged, this, [this] { UpdateLineNumberAreaWidth(); });
  connect(this, &QPlainTextEdit::updateRequest, this, &CCodeEditor::UpdateLineNumberArea);
  connect(this, &QPlainTextEdit::cursorPositionChanged, this, &CCodeEditor::UpdateSelections);
  connect(document(), &QTextDocument::contentsChanged, this, [this] {
    // Highlighting changes formats only; an edit moves the revision on.
    if (m_MarkedLine >= 0 && document()->revision() != m_MarkedRevision) ClearErrorLine();
  });
  UpdateLineNumberAreaWidth();
  UpdateSelections();
}

QString CCodeEditor::Text() const {
  QString text = document()->toRawText();
  text.replace(QChar::ParagraphSeparator, u'\n');
  text.replace(QChar::LineSeparator, u'\n');
  return text;
}

int CCodeEditor::LineNumberAreaWidth() const {
  int digits = 1;
  for (int max = std::max(1, blockCount()); max >= 10; max /= 10) ++digits;
  return 8 + fontMetrics().horizontalAdvance(QLatin1Char('9')) * std::max(digits, 2);
}

void CCodeEditor::UpdateLineNumberAreaWidth() { setViewportMargins(LineNumberAreaWidth(), 0, 0, 0); }

void CCodeEditor::UpdateLineNumberArea(const QRect& rect, int dy) {
  if (dy != 0) m_LineNumberArea->scroll(0, dy);
  else m_LineNumberArea->update(0, rect.y(), m_LineNumberArea->width(), rect.height());
  if (rect.contains(viewport()->rect())) UpdateLineNumberAreaWidth();
}

void CCodeEditor::resizeEvent(QResizeEvent* event) {
  QPlainTextEdit::resizeEvent(event);
  const QRect area = contentsRect();
  m_LineNumberArea->setGeometry(QRect(area.left(), area.top(), LineNumberAreaWidth(), area.height()));
}

void CCodeEditor::PaintLineNumbers(QPaintEvent* event) {
  QPainter painter(m_LineNumberArea);
  painter.fillRect(event->rect(), QColor(0xee, 0xee, 0xee));
  QTextBlock block = firstVisibleBlock();
  int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
  int bottom = top + qRound(blockBoundingRect(block).height());
  const int width = m_LineNumberArea->width() - 4;
  while (block.isValid() && top <= event->rect().bottom()) {
    if (block.isVisible() && bottom >= event->rect().top()) {
      const bool marked = block.blockNumber() == m_MarkedLine;
      painter.setPen(marked ? QColor(0xc0, 0, 0) : QColor(0x80, 0x80, 0x80));
      painter.drawText(0, top, width, fontMetrics().height(), Qt::AlignRight,
                       QString::number(block.blockNumber() + 1));
    }
    block = block.next();
    top = bottom;
    bottom = top + qRound(blockBoundingRect(block).height());
  }
}

void CCodeEditor::MarkErrorLine(int line) {
  QTextBlock block = document()->findBlockByNumber(line);
  if (!block.isValid()) block = document()->lastBlock();
  QTextCursor cursor(block);
  setTextCursor(cursor);
  centerCursor();
  m_MarkedLine = block.blockNumber();
  m_MarkedRevision = document()->revision();
  UpdateSelections();
  m_LineNumberArea->update();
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
    at.clearSelection();
    whole_line(at, kCurrentLine);
  }
  if (m_MarkedLine >= 0) {
    const QTextBlock block = document()->findBlockByNumber(m_MarkedLine);
    if (block.isValid()) {
      whole_line(QTextCursor(block), kErrorLine);  // its first row, edge to edge
      QTextCursor text(block);                      // and the text of every row
      text.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
      whole_line(text, kErrorLine);
    }
  }
  setExtraSelections(selections);
}

// Files dropped on the editor open as documents (the window takes them);
// text is dropped as usual.
void CCodeEditor::dragEnterEvent(QDragEnterEvent* event) {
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
