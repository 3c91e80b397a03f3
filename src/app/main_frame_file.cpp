// The document side of the window: new, open, save, recent files, printing
// and scripts dropped on the window.
#include <QAction>
#include <QDir>
#include <QDragEnterEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSettings>
#include <QStatusBar>
#include <QTextBlock>
#include <algorithm>

#include "app/code_editor.h"
#include "app/main_frame.h"
#include "app/error_list.h"
#include "app/prompter.h"
#include "app/results_pane.h"
#include "app/sentence_inspector.h"
#include "app/trace_pane.h"
#include "app/vesk_view.h"

namespace vesk::app {

namespace {

const char* const kRecentGroup = "Recent File List";

QStringList ReadRecentFiles() {
  QSettings settings;
  settings.beginGroup(QString::fromLatin1(kRecentGroup));
  QStringList files;
  for (int i = 1; i <= CMainFrame::kMaxRecentFiles; ++i) {
    const QString file = settings.value(QStringLiteral("File%1").arg(i)).toString();
    if (!file.isEmpty()) files.append(file);
  }
  return files;
}

// Slots past the end of the list are removed: with two files, File3 and File4 go, or
// ReadRecentFiles would bring old names back.
void WriteRecentFiles(const QStringList& files) {
  QSettings settings;
  settings.beginGroup(QString::fromLatin1(kRecentGroup));
  for (int i = 1; i <= CMainFrame::kMaxRecentFiles; ++i) {
    if (i <= files.size()) settings.setValue(QStringLiteral("File%1").arg(i), files[i - 1]);
    else settings.remove(QStringLiteral("File%1").arg(i));
  }
}

// The first local file of a drag, or empty.
QString DroppedFile(const QMimeData* mime) {
  if (!mime->hasUrls()) return QString();
  for (const QUrl& url : mime->urls())
    if (url.isLocalFile()) return url.toLocalFile();
  return QString();
}

}  // namespace

// The run is tested first, so the save question does not come up while a script runs. The default
// format must be set before SetCurrentFile, which redraws the encoding label from m_Format.
void CMainFrame::OnNew() {
  if (m_View->IsRunning() || !MaybeSave()) return;
  m_Editor->clear();
  m_Format = ScriptFormat();
  SetCurrentFile(QString());
  ClearRunState();
}

// Nothing of the script before stays to point into this one: a click on an
// old error, trace event or profile line would go to a line of a script
// that is no longer there.
void CMainFrame::ClearRunState() {
  m_Editor->ClearErrorLine();
  m_Editor->SetWarningLines({});
  m_ErrorList->SetNotes({});
  m_Trace->Clear();
  m_Results->Clear();
  m_Editor->SetBreakpoints({});
  m_Inspector->SetReader({});
}

void CMainFrame::OnOpen() {
  if (m_View->IsRunning() || !MaybeSave()) return;
  const QString path = m_Prompter->ChooseScriptToOpen();
  if (!path.isEmpty()) LoadFile(path);
}

// The path comes from the action's data, since its text carries a number and native separators.
// sender() is null outside a signal's delivery, so a plain call loads nothing.
void CMainFrame::OnOpenRecent() {
  auto* action = qobject_cast<QAction*>(sender());
  if (!action || m_View->IsRunning() || !MaybeSave()) return;
  LoadFile(action->data().toString());
}

bool CMainFrame::OnSave() { return m_CurFile.isEmpty() ? OnSaveAs() : SaveFile(m_CurFile); }

bool CMainFrame::OnSaveAs() {
  const QString suggested = m_CurFile.isEmpty() ? QStringLiteral("Untitled.vsk") : m_CurFile;
  const QString path = m_Prompter->ChooseScriptToSave(suggested);
  return !path.isEmpty() && SaveFile(path);
}

// True means the caller may replace the text. Choosing to save counts only if the file was
// written: after a cancelled file dialog or a failed write OnSave returns false, and the caller
// must leave the script as it is.
bool CMainFrame::MaybeSave() {
  if (!m_Editor->document()->isModified()) return true;
  const QString name = m_CurFile.isEmpty() ? QStringLiteral("Untitled") : QFileInfo(m_CurFile).fileName();
  switch (m_Prompter->AskSaveChanges(name)) {
    case SaveAnswer::kSave: return OnSave();
    case SaveAnswer::kDiscard: return true;
    case SaveAnswer::kCancel: return false;
  }
  return false;
}

// Does not ask about unsaved changes; the slots here run MaybeSave first. The file is read into a
// local document, so a failed read leaves the present script, its format and its run results
// untouched.
bool CMainFrame::LoadFile(const QString& path) {
  if (m_View->IsRunning()) return false;
  ScriptDocument document;
  QString error;
  if (!ReadScriptDocument(path, document, error)) {
    m_Prompter->Message(QStringLiteral("Cannot read file %1:\n%2.").arg(QDir::toNativeSeparators(path), error));
    return false;
  }
  m_Format = document.m_Format;  // before the text: its characters are the file's own
  m_Editor->setPlainText(document.m_Text);
  SetCurrentFile(path);
  // Read before ClearRunState empties the editor's set. m_CurFile already names the new script, so
  // a RememberBreakpoints call while the set is empty would remove the very entry wanted here.
  const QSet<int> breakpoints = RememberedBreakpoints(path);
  ClearRunState();
  m_Editor->SetBreakpoints(breakpoints);
  // The corpus this script was last run over comes back with it.
  const QVariantMap corpora = QSettings().value(QStringLiteral("Settings/Corpora")).toMap();
  const auto corpus = corpora.find(QFileInfo(path).absoluteFilePath());
  if (corpus != corpora.end()) m_View->SetTextPath(QFile::encodeName(corpus->toString()).toStdString());
  statusBar()->showMessage(tr("File loaded"), 2000);
  return true;
}

// Works on a copy of the format, which m_Format takes over only once the bytes are written: a
// cancel or a failed write changes neither the format nor the current file.
bool CMainFrame::SaveFile(const QString& path) {
  ScriptFormat format = m_Format;
  bool switched = false;
  QString text = m_Editor->Text();
  int replaced = 0;
  if (format.m_Cp1251)
    if (const QString lost = CharsNotInCp1251(text); !lost.isEmpty()) {
      const SaveEncoding how = m_Prompter->AskSaveEncoding(lost);
      if (how == SaveEncoding::kCancel) return false;
      // Only the local copy gets the '?' characters; the editor's text keeps what was typed.
      if (how == SaveEncoding::kCp1251) text = ReplacedForCp1251(text, &replaced);
    }
  const QByteArray bytes = EncodeScriptDocument(text, format, &switched);
  QString error;
  if (!WriteScriptDocument(path, bytes, error)) {
    m_Prompter->Message(QStringLiteral("Cannot write file %1:\n%2.").arg(QDir::toNativeSeparators(path), error));
    return false;
  }
  m_Format = format;
  // Taken before SetCurrentFile fills m_CurFile, after which a first save could not be told from a
  // later one.
  const bool first = m_CurFile.isEmpty();
  SetCurrentFile(path);
  if (first && !m_View->m_TextPath.empty()) OnCorpusChanged();  // remembered for it from now on
  m_View->OnCheckScript(true);                                  // the warnings as saved
  if (switched) statusBar()->showMessage(tr("Saved as UTF-8: the script holds characters code page 1251 cannot hold"));
  else if (replaced > 0)
    statusBar()->showMessage(
        tr("Saved in code page 1251: %1 character(s) it cannot hold written as '?'").arg(replaced));
  else statusBar()->showMessage(tr("File saved"), 2000);
  return true;
}

void CMainFrame::OnContentsChange(int position, int, int added) {
  if (!m_Format.m_Cp1251 || added <= 0) return;
  QTextCursor cursor(m_Editor->document());
  cursor.setPosition(position);
  // The closing paragraph mark counts as a character, but the cursor cannot stand after it. A
  // document of "abc" has a count of 4 and a last position of 3, so a change reported as 4 added
  // at 0 is cut to 3.
  cursor.setPosition(std::min(position + added, m_Editor->document()->characterCount() - 1), QTextCursor::KeepAnchor);
  const QString lost = CharsNotInCp1251(cursor.selectedText());
  if (!lost.isEmpty())
    statusBar()->showMessage(tr("Code page 1251 cannot hold %1: Save will ask whether to save the script "
                                "as UTF-8 or in code page 1251 with '?' for it")
                                 .arg(lost));
}

namespace {
constexpr const char* kBreakpointsKey = "Settings/Breakpoints";  // script path -> its lines
}

// Rewrites the whole map with this script's entry changed. A script without breakpoints loses its
// entry instead of keeping an empty list, and one never saved has no path to be kept under.
void CMainFrame::RememberBreakpoints() {
  if (m_CurFile.isEmpty()) return;
  QSettings settings;
  QVariantMap scripts = settings.value(QString::fromLatin1(kBreakpointsKey)).toMap();
  QVariantList lines;
  for (int line : m_Editor->Breakpoints()) lines.append(line);
  const QString path = QFileInfo(m_CurFile).absoluteFilePath();
  if (lines.isEmpty()) scripts.remove(path);
  else scripts.insert(path, lines);
  settings.setValue(QString::fromLatin1(kBreakpointsKey), scripts);
}

// A script without an entry gives an empty set.
QSet<int> CMainFrame::RememberedBreakpoints(const QString& path) const {
  QSet<int> lines;
  const QVariantMap scripts = QSettings().value(QString::fromLatin1(kBreakpointsKey)).toMap();
  for (const QVariant& line : scripts.value(QFileInfo(path).absoluteFilePath()).toList()) lines.insert(line.toInt());
  return lines;
}

// A BOM is named only for UTF-8, and a line end only when it is CRLF: a UTF-8 script with both
// shows "UTF-8 BOM CRLF".
void CMainFrame::UpdateEncodingLabel() {
  QString text = m_Format.m_Cp1251 ? QStringLiteral("CP1251") : QStringLiteral("UTF-8");
  if (!m_Format.m_Cp1251 && m_Format.m_Bom) text += QStringLiteral(" BOM");
  if (m_Format.m_LineEnd == QStringLiteral("\r\n")) text += QStringLiteral(" CRLF");
  m_EncodingLabel->setText(text);
}

// Expects the text to be in step with the file already, as it clears the modified mark. m_Format
// must be set before the call for the label, and m_CurFile before UpdateTitle, which reads it. An
// empty path stays out of the recent files.
void CMainFrame::SetCurrentFile(const QString& path) {
  UpdateEncodingLabel();
  m_CurFile = path;
  m_View->m_ScriptPath = QFile::encodeName(path).toStdString();
  m_Editor->document()->setModified(false);
  setWindowModified(false);
  UpdateTitle();
  if (!path.isEmpty()) RememberRecentFile(path);
}

// "script.vsk[*] - Vesk", with the corpus's name after the script's.
void CMainFrame::UpdateTitle() {
  const QString shown = m_CurFile.isEmpty() ? QStringLiteral("Untitled") : QFileInfo(m_CurFile).fileName();
  const QString corpus =
      m_View->m_TextPath.empty()
          ? QString()
          : QStringLiteral(" [%1]").arg(QFileInfo(QFile::decodeName(m_View->m_TextPath.c_str())).fileName());
  // Qt shows [*] as an asterisk while the window is modified. Both names go in through one arg
  // call, so a "%2" inside a file name is not taken for a placeholder.
  setWindowTitle(QStringLiteral("%1[*]%2 - Vesk").arg(shown, corpus));
  if (m_OwnPrompter) m_OwnPrompter->SetFolders(FoldersFor(m_CurFile, QFile::decodeName(m_View->m_TextPath.c_str())));
}

// The path is removed before it is put in front, so a reopened file moves up instead of appearing
// twice: with A, B, C, D listed, opening C gives C, A, B, D, and opening E instead gives E, A, B,
// C.
void CMainFrame::RememberRecentFile(const QString& path) {
  const QString absolute = QFileInfo(path).absoluteFilePath();
  QStringList files = ReadRecentFiles();
  files.removeAll(absolute);
  files.prepend(absolute);
  while (files.size() > kMaxRecentFiles) files.removeLast();
  WriteRecentFiles(files);
  UpdateRecentFiles();
}

// Actions past the end of the list are hidden, not deleted. A shown one keeps the raw path as its
// data for OnOpenRecent; the '&' makes the digit its menu key.
void CMainFrame::UpdateRecentFiles() {
  const QStringList files = ReadRecentFiles();
  for (int i = 0; i < kMaxRecentFiles; ++i) {
    QAction* action = m_RecentActions[i];
    action->setVisible(i < files.size());
    if (i >= files.size()) continue;
    action->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(QDir::toNativeSeparators(files[i])));
    action->setData(files[i]);
  }
  m_RecentPlaceholder->setVisible(files.isEmpty());
}

// Made on first use and then kept, so what the page setup or print dialog sets holds for the next
// print. The document name is renewed at each call, as the script may have changed since.
QPrinter& CMainFrame::Printer() {
  if (!m_Printer) m_Printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  m_Printer->setDocName(m_CurFile.isEmpty() ? QStringLiteral("Untitled") : QFileInfo(m_CurFile).fileName());
  return *m_Printer;
}

void CMainFrame::OnPrint() {
  QPrintDialog dialog(&Printer(), this);
  if (dialog.exec() == QDialog::Accepted) m_Editor->print(&Printer());
}

void CMainFrame::OnPrintPreview() {
  QPrintPreviewDialog preview(&Printer(), this);
  // The preview asks for its pages through this signal, and may do so again when the page settings
  // change.
  connect(&preview, &QPrintPreviewDialog::paintRequested, m_Editor, &QPlainTextEdit::print);
  preview.exec();
}

void CMainFrame::OnPrintSetup() {
  QPageSetupDialog dialog(&Printer(), this);
  dialog.exec();
}

// Qt delivers no drop for a drag that was not accepted, so one without a local file, or during a
// run, is turned away here.
void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
  if (!DroppedFile(event->mimeData()).isEmpty() && !m_View->IsRunning()) event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event) {
  const QString path = DroppedFile(event->mimeData());
  // The run is tested again, as one may have begun since the drag came in.
  if (path.isEmpty() || m_View->IsRunning()) return;
  event->acceptProposedAction();
  if (MaybeSave()) LoadFile(path);
}

}  // namespace vesk::app
