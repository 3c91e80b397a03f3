/*
 * Puts the editor's questions to the user as Qt message boxes and file dialogs over one parent
 * widget. The modal calls wait for the user and return the answer as a plain value, with a cancel
 * turned into a value the caller can recognise or use. The debug dialog works differently: it is
 * opened without waiting, reports through a callback, and is tracked in m_Debug so that the next
 * call can close it.
 */
#include "app/prompter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

#include "app/compare_dialog.h"
#include "app/dialogs.h"
#include "workbench/encoding.h"

namespace vesk::app {

namespace {
// Only marked for translation here; Tr() looks it up when a dialog opens, so both must name the
// same context.
const char* const kScriptFilter = QT_TRANSLATE_NOOP("vesk::app::CWidgetPrompter", "Vesk Files (*.vsk);;All Files (*)");

// The file dialogs' titles and filters in the interface language.
QString Tr(const char* text) { return QCoreApplication::translate("vesk::app::CWidgetPrompter", text); }
}

QString FromCp1251(const std::string& text) { return QString::fromStdString(workbench::Cp1251ToUtf8(text)); }

void CWidgetPrompter::Message(const QString& text) {
  QMessageBox box(QMessageBox::Information, QStringLiteral("Vesk"), text, QMessageBox::Ok, m_Parent);
  box.exec();
}

void CWidgetPrompter::ShowError(const QString& report, const QString& cause) {
  QMessageBox box(QMessageBox::Warning, QStringLiteral("Vesk"), report, QMessageBox::Ok, m_Parent);
  box.setInformativeText(cause);
  box.exec();
}

// Not modal: the window's Stop and Break stay at hand while it is open.
void CWidgetPrompter::ShowDebugView(const DebugState& state, DebugDone done) {
  // At most one debug dialog is open: the earlier one goes first, and its callback is dropped
  // unanswered.
  CloseDebugView();
  auto* dialog = new CDbgDialog(m_Parent);
  // The dialog deletes itself once closed; m_Debug is a QPointer and turns null by itself then.
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->SetState(state);
  QObject::connect(dialog, &CDbgDialog::Answered, dialog,
                   [done = std::move(done)](DebugAnswer answer) { done(answer); });
  m_Debug = dialog;
  // At the window's top right corner, off the line being debugged (the
  // editor centres it).
  if (m_Parent) {
    const QRect window = m_Parent->frameGeometry();
    dialog->adjustSize();
    // adjustSize() comes first because the position depends on the dialog's final width. A frame
    // whose right edge is 1099 puts a dialog 300 wide at x = 783.
    dialog->move(window.right() - dialog->width() - 16, window.top() + 64);
  }
  dialog->show();
  dialog->raise();
  dialog->activateWindow();
}

void CWidgetPrompter::CloseDebugView() {
  if (!m_Debug) return;
  // Disconnecting must come before close(): closing counts as an answer, and `done` would
  // otherwise be told to continue a run that is being stopped.
  m_Debug->disconnect();
  m_Debug->close();
}

SaveAnswer CWidgetPrompter::AskSaveChanges(const QString& name) {
  const auto answer = QMessageBox::question(m_Parent, QStringLiteral("Vesk"),
                                            QStringLiteral("Save changes to %1?").arg(name),
                                            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
  if (answer == QMessageBox::Yes) return SaveAnswer::kSave;
  if (answer == QMessageBox::No) return SaveAnswer::kDiscard;
  // Escape and the box's close button end here too, so leaving the question unanswered never
  // discards text.
  return SaveAnswer::kCancel;
}

SaveEncoding CWidgetPrompter::AskSaveEncoding(const QString& chars) {
  QMessageBox box(QMessageBox::Warning, QStringLiteral("Vesk"),
                  QStringLiteral("The script was read in code page 1251, which cannot hold %1.").arg(chars),
                  QMessageBox::Cancel, m_Parent);
  box.setInformativeText(
      QStringLiteral("Save it as UTF-8 (nothing is lost), or in code page 1251 with each of "
                     "these characters written as '?'?"));
  QPushButton* utf8 = box.addButton(QStringLiteral("Save as &UTF-8"), QMessageBox::AcceptRole);
  QPushButton* cp1251 = box.addButton(QStringLiteral("Save as code page &1251"), QMessageBox::DestructiveRole);
  box.setDefaultButton(utf8);
  box.exec();
  // The two added buttons have no standard code to compare with, so the clicked button itself is
  // checked; whatever else closed the box is a cancel.
  if (box.clickedButton() == utf8) return SaveEncoding::kUtf8;
  if (box.clickedButton() == cp1251) return SaveEncoding::kCp1251;
  return SaveEncoding::kCancel;
}

QString CWidgetPrompter::ChooseTextFile(const QString& initial) {
  QFileDialog dialog(m_Parent, Tr("Open"));
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setNameFilters({Tr("Text Files (*.txt)"), Tr("All Files (*)")});
  if (!m_Folders.m_Text.isEmpty()) dialog.setDirectory(m_Folders.m_Text);
  dialog.selectFile(initial);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return initial;
  return dialog.selectedFiles().first();
}

QString CWidgetPrompter::ChooseCompareFile() {
  return QFileDialog::getOpenFileName(m_Parent, Tr("Compare with"), QString(),
                                      Tr("CoNLL-U Files (*.conllu);;All Files (*)"));
}

void CWidgetPrompter::ShowComparison(const CompareOutput& output) {
  CCompareDialog dialog(output, m_Parent);
  dialog.exec();
}

QString CWidgetPrompter::ChooseScriptToOpen() {
  return QFileDialog::getOpenFileName(m_Parent, Tr("Open"), m_Folders.m_Script, Tr(kScriptFilter));
}

QString CWidgetPrompter::ChooseScriptToSave(const QString& suggested) {
  // A bare name is placed in the script folder: "a.vsk" with folder "/w" starts at "/w/a.vsk". An
  // absolute path, or a missing folder, leaves the suggestion as it is.
  const QString start = QDir::isRelativePath(suggested) && !m_Folders.m_Script.isEmpty()
                            ? QDir(m_Folders.m_Script).filePath(suggested)
                            : suggested;
  QFileDialog dialog(m_Parent, Tr("Save As"), start, Tr(kScriptFilter));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  // A name typed without a suffix gets this one, so "test" is returned as "test.vsk".
  dialog.setDefaultSuffix(QStringLiteral("vsk"));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
  return dialog.selectedFiles().first();
}

int CWidgetPrompter::AskLineNumber(int current, int count) {
  bool ok = false;
  const int line = QInputDialog::getInt(m_Parent, QStringLiteral("Go to Line"),
                                        QStringLiteral("Line (1 to %1):").arg(count), current, 1, count, 1, &ok);
  // The dialog accepts no line below 1, which leaves 0 free to mean a cancel.
  return ok ? line : 0;
}

}  // namespace vesk::app
