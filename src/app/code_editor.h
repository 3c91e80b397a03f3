// The script editor: a plain-text editor that wraps long lines, shows line
// numbers in a margin (counted from 1), highlights the script language and
// can mark one line as the place of an error (and lines with warnings, in
// the margin).
#pragma once

#include <QPlainTextEdit>
#include <QSet>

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
  // Lines (from 0) with a warning: a mark in the margin.
  void SetWarningLines(const QList<int>& lines);
  const QList<int>& WarningLines() const { return m_WarningLines; }
  // The line (from 0) where a run stands while its variables are shown;
  // -1 clears it.
  void MarkDebugLine(int line);
  int DebugLine() const { return m_DebugLine; }
  // Lines (from 0) a run stops before (a click in the margin toggles one):
  // a red mark in the margin. They follow their lines' text as lines are
  // inserted or deleted above them; one on a deleted line goes with it.
  void ToggleBreakpoint(int line);
  void SetBreakpoints(const QSet<int>& lines);
  const QSet<int>& Breakpoints() const { return m_Breakpoints; }
  // Moves the cursor to the start of `line` (from 0) and shows it.
  void GoToLine(int line);

  // Finding and replacing: the next match of `text` after the cursor (before
  // it, backwards), wrapping around the end; the match is selected. False
  // when there is none.
  bool FindNext(const QString& text, bool case_sensitive, bool backward = false);
  // Replaces the selected match, if one is selected, and finds the next.
  bool ReplaceNext(const QString& text, const QString& with, bool case_sensitive);
  // Replaces every match as one undo step; the number replaced.
  int ReplaceAll(const QString& text, const QString& with, bool case_sensitive);
  // Bigger or smaller text, in points; 0 is the start size again.
  void Zoom(int steps);

  int LineNumberAreaWidth() const;
  // The line (from 0) at a height of the margin.
  int LineAt(int y) const;
  void PaintLineNumbers(QPaintEvent* event);

 signals:
  void BreakpointsChanged();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void UpdateLineNumberAreaWidth();
  void UpdateLineNumberArea(const QRect& rect, int dy);
  void UpdateSelections();
  void FollowLines(int position, int removed, int added);

  QWidget* m_LineNumberArea;
  CScriptHighlighter* m_Highlighter;
  int m_MarkedLine = -1;
  int m_MarkedRevision = 0;
  QList<int> m_WarningLines;
  QSet<int> m_Breakpoints;
  int m_Lines = 1;  // the document's lines and characters before the last change
  int m_Chars = 1;
  int m_DebugLine = -1;
  int m_BasePointSize = 0;  // of the font before any zoom
};

}  // namespace vesk::app
