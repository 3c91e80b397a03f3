// The error list docked below the editor: the error of the last run or
// check (its line counted from 1, as the margin numbers lines, and its
// cause) and the warnings about the script. Activating a row (a double
// click, Enter) asks to go to its line.
#pragma once

#include <QString>
#include <QTreeWidget>
#include <vector>

namespace vesk::app {

struct ScriptNote {
  enum class Kind { kError, kWarning };
  Kind m_Kind = Kind::kError;
  int m_Line = -1;  // from 0; -1 for a note about no line
  QString m_Text;
};

class CErrorList : public QTreeWidget {
  Q_OBJECT
 public:
  explicit CErrorList(QWidget* parent = nullptr);

  // Replaces the notes shown (errors first, then warnings by line).
  void SetNotes(std::vector<ScriptNote> notes);
  const std::vector<ScriptNote>& Notes() const { return m_Notes; }

  // The text of a row as shown, columns joined by tabs (for tests).
  QString RowText(int row) const;

 signals:
  void LineActivated(int line);  // from 0

 private:
  std::vector<ScriptNote> m_Notes;
};

}  // namespace vesk::app
