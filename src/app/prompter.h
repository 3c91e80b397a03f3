// Everything the editor asks of the user or shows modally goes through one
// small interface, so that tests can replace it and nothing blocks: the
// message boxes, the debug and output dialogs, the question before text is
// discarded and the file dialogs.
#pragma once

#include <QString>
#include <string>
#include <vector>

#include "engine/debug_view.h"

class QWidget;

namespace vesk::app {

enum class SaveAnswer { kSave, kDiscard, kCancel };

class CPrompter {
 public:
  virtual ~CPrompter() = default;

  // A message box with one OK button; returns when it is closed.
  virtual void Message(const QString& text) = 0;
  // The debug dialog (modal); returns when it is closed.
  virtual void ShowDebugView(const DebugView& view) = 0;
  // The output dialog with the printed lines, code page 1251 (modal).
  virtual void ShowOutput(const std::vector<std::string>& lines) = 0;
  // "Save changes to NAME?" with Yes, No and Cancel.
  virtual SaveAnswer AskSaveChanges(const QString& name) = 0;
  // The file-open dialog of "Open Text": the chosen path, or `initial`
  // itself when the user cancels.
  virtual QString ChooseTextFile(const QString& initial) = 0;
  // The file dialogs of Open and Save As: a path, or empty after a cancel.
  virtual QString ChooseScriptToOpen() = 0;
  virtual QString ChooseScriptToSave(const QString& suggested) = 0;
};

// The real thing: message boxes, the two list dialogs and file dialogs
// over `parent`.
class CWidgetPrompter : public CPrompter {
 public:
  explicit CWidgetPrompter(QWidget* parent) : m_Parent(parent) {}
  void Message(const QString& text) override;
  void ShowDebugView(const DebugView& view) override;
  void ShowOutput(const std::vector<std::string>& lines) override;
  SaveAnswer AskSaveChanges(const QString& name) override;
  QString ChooseTextFile(const QString& initial) override;
  QString ChooseScriptToOpen() override;
  QString ChooseScriptToSave(const QString& suggested) override;

 private:
  QWidget* m_Parent;
};

// A code page 1251 text for display.
QString FromCp1251(const std::string& text);

}  // namespace vesk::app
