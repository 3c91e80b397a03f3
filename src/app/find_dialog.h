// Find and Replace over the script editor: a small window that stays open
// beside the editor. Find next (F3) finds again with what it holds.
#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vesk::app {

class CCodeEditor;

class CFindDialog : public QDialog {
  Q_OBJECT
 public:
  CFindDialog(CCodeEditor* editor, QWidget* parent = nullptr);

  // Shows it for finding, or for finding and replacing; the selected text
  // (within one line) becomes what is found.
  void Open(bool replace);
  bool FindNext(bool backward = false);
  QLineEdit* What() const { return m_What; }
  QLineEdit* With() const { return m_With; }

 private:
  void Say(const QString& text);

  CCodeEditor* m_Editor;
  QLineEdit* m_What;
  QLineEdit* m_With;
  QLabel* m_WithLabel;
  QCheckBox* m_Case;
  QPushButton* m_Replace;
  QPushButton* m_ReplaceAll;
  QLabel* m_Said;
};

}  // namespace vesk::app
