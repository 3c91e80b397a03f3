// The script editor: a plain-text editor that wraps long lines, shows line
// numbers in a margin (counted from 1), highlights the script language and
// can mark one line as the place of an error.
#pragma once

#include <QPlainTextEdit>

namespace vesk::app {

class CScriptHighlighter;

class CCodeEditor : public QPlainTextEdit {
  Q_OBJECT
 public:
  explicit CCodeEditor(QWidget* parent = nullptr);

  // The editor's text exactly as typed, lines separated by '\n' (no
  // character is replaced, a no-break space included).
  QString Text() const;

  // Moves the cursor to `line` (counted from 0) and marks the line until
  // the text is edited or another line is marked. Out of range: the last line.
  void MarkErrorLine(int line);
  void ClearErrorLine();
  int MarkedLine() const { return m_MarkedLine; }

  int LineNumberAreaWidth() const;
  void PaintLineNumbers(QPaintEvent* event);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void UpdateLineNumberAreaWidth();
  void UpdateLineNumberArea(const QRect& rect, int dy);
  void UpdateSelections();

  QWidget* m_LineNumberArea;
  CScriptHighlighter* m_Highlighter;
  int m_MarkedLine = -1;
  int m_MarkedRevision = 0;
};

}  // namespace vesk::app
