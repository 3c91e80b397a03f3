// The document side: encodings and line ends kept on save, the window's
// title and modified mark, the question before text is discarded, recent
// files, and the highlighting of the script language.
#include <QAction>
#include <QApplication>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include "app/code_editor.h"
#include "app/dialogs.h"
#include "app/highlighter.h"
#include "app/main_frame.h"
#include "app/vesk_view.h"
#include "app/script_document.h"
#include "engine/parser.h"
#include "engine/system_entries.h"
#include "fake_prompter.h"
#include "test_main.h"

namespace vesk::app {

namespace {

// Opens without QIODevice::Text, so CR LF arrives as stored. An unopenable file reads as empty
// bytes, which the non-empty expectations below catch. app_fixtures.h declares the same function
// in vesk::app, so including it here would make these calls ambiguous.
QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Truncates what an earlier test or row left under that name and writes the bytes untranslated. A
// failed check returns from this helper alone: the failure is recorded, but the calling test goes
// on to its next line. The file is closed on return, so the caller can load it at once.
void WriteAll(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  QCOMPARE(file.write(bytes), bytes.size());
}

}  // namespace

// Each test that needs a window builds its own CMainFrame over the shared prompter: it presets the
// prompter's answers, works the window through its actions, keys or events, and then checks the
// window, the files written and the questions recorded. The prompter is a member, so it outlives
// the frames that hold its address.
class DocumentTest : public QObject {
  Q_OBJECT

 private:
  // One directory serves all the tests and rows, and files stay in it between them, so a test must
  // write a file before it relies on its contents.
  QTemporaryDir m_Dir;
  FakePrompter m_Prompter;

 private slots:
  // Qt Test calls this before each test function and each data row. Clearing the settings keeps
  // what an earlier window stored there out of the next test.
  void init() {
    QSettings().clear();
    // Assigning a fresh prompter puts the answers back to their defaults (kCancel for the save
    // question) and empties the records, which the tests compare as whole lists.
    m_Prompter = FakePrompter();
  }

  // Open, then save under another name: the same bytes.
  void RoundTrip_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("cp1251");
    // The escapes are "привет" in code page 1251. They cannot be UTF-8: 0xef needs a continuation
    // byte after it, and 0xf0 is none.
    QTest::newRow("cp1251, CR LF") << QByteArray("main()\r\nstring s='\xef\xf0\xe8\xe2\xe5\xf2'\r\n") << true;
    // Two characters that are easily lost: Qt's toPlainText() turns a no-break space into a plain
    // space, and code page 1251 assigns no character to 0x98. Both must come back as the same
    // bytes.
    QTest::newRow("cp1251, no-break space and 0x98") << QByteArray("main()\nstring s='\xa0\x98\xb9'\n") << true;
    QTest::newRow("utf-8, LF") << QByteArray("main()\nstring s='привет'\n") << false;
    QTest::newRow("utf-8 with BOM, CR LF") << QByteArray("\xef\xbb\xbfmain()\r\nprint('ё')\r\n") << false;
    // Pure ASCII is valid in both encodings; the expected flag settles that such a file counts as
    // code page 1251.
    QTest::newRow("ascii, lone CR") << QByteArray("main()\rint x\r") << true;
  }
  void RoundTrip() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, cp1251);
    const QString from = m_Dir.filePath(QStringLiteral("from.vsk"));
    const QString to = m_Dir.filePath(QStringLiteral("to.vsk"));
    WriteAll(from, bytes);
    CMainFrame frame(&m_Prompter);
    QVERIFY(frame.LoadFile(from));
    QCOMPARE(frame.Format().m_Cp1251, cp1251);
    QVERIFY(frame.SaveFile(to));
    QCOMPARE(ReadAll(to), bytes);
  }

  // A new document is saved as UTF-8; a code page 1251 document that gets a
  // character code page 1251 cannot hold is saved as UTF-8, losing nothing.
  void EncodingsOnSave() {
    // A default format stands for a new document: UTF-8 with LF ends. The third argument, which
    // reports a switch of encoding, may be left out.
    ScriptFormat fresh;
    QCOMPARE(EncodeScriptDocument(QStringLiteral("print('ж')\n"), fresh), QByteArray("print('ж')\n"));
    ScriptFormat cp1251;
    cp1251.m_Cp1251 = true;
    cp1251.m_LineEnd = QStringLiteral("\r\n");
    // Starts as true, so the check after the first call passes only if the call itself writes
    // false.
    bool switched = true;
    QCOMPARE(EncodeScriptDocument(QStringLiteral("ж\n"), cp1251, &switched), QByteArray("\xe6\r\n"));
    QVERIFY(!switched);
    // One character outside the code page moves the whole text to UTF-8: "ж" becomes two bytes
    // instead of 0xe6. The CR LF line end is kept.
    QCOMPARE(EncodeScriptDocument(QStringLiteral("ж中\n"), cp1251, &switched), QByteArray("ж中\r\n"));
    QVERIFY(switched);
    // The format passed in is changed too, so a later save with it stays in UTF-8.
    QVERIFY(!cp1251.m_Cp1251);
  }

  void TitleModifiedAndRecentFiles() {
    CMainFrame frame(&m_Prompter);
    // "[*]" is Qt's placeholder for the modified mark. windowTitle() returns it as it stands, so
    // the modified state has to be checked separately.
    QCOMPARE(frame.windowTitle(), QStringLiteral("Untitled[*] - Vesk"));
    // Inserting counts as an edit, whereas setPlainText() would reset the document's modified
    // state.
    frame.Editor()->insertPlainText(QStringLiteral("main()"));
    QVERIFY(frame.isWindowModified());
    const QString path = m_Dir.filePath(QStringLiteral("script.vsk"));
    QVERIFY(frame.SaveFile(path));
    QVERIFY(!frame.isWindowModified());
    QCOMPARE(frame.windowTitle(), QStringLiteral("script.vsk[*] - Vesk"));
    QCOMPARE(ReadAll(path), QByteArray("main()"));
    // Six files are saved in all, script.vsk and then s0 to s4. The newest comes first, so entry 1
    // is s4 and entry 4 is s1.
    for (int i = 0; i < 5; ++i) {
      const QString other = m_Dir.filePath(QStringLiteral("s%1.vsk").arg(i));
      QVERIFY(frame.SaveFile(other));
    }
    QAction* first = frame.findChild<QAction*>(QStringLiteral("actionRecent1"));
    QAction* fourth = frame.findChild<QAction*>(QStringLiteral("actionRecent4"));
    QVERIFY(first->isVisible() && fourth->isVisible());
    QVERIFY(first->text().endsWith(QStringLiteral("s4.vsk")));
    QVERIFY(fourth->text().endsWith(QStringLiteral("s1.vsk")));
  }

  // New, Open and closing ask before a changed script is discarded.
  void MaybeSaveGuardsTheText() {
    CMainFrame frame(&m_Prompter);
    frame.Editor()->insertPlainText(QStringLiteral("main()"));
    m_Prompter.m_SaveAnswer = SaveAnswer::kCancel;
    frame.findChild<QAction*>(QStringLiteral("actionNew"))->trigger();
    QCOMPARE(frame.Editor()->toPlainText(), QStringLiteral("main()"));
    // close() returns false when the window refuses to close, here because the question was
    // answered with Cancel.
    QVERIFY(!frame.close());
    m_Prompter.m_SaveAnswer = SaveAnswer::kSave;
    // The script has no file yet, so answering Save leads on to the Save As choice, which the
    // prompter answers with this path.
    m_Prompter.m_ScriptFile = m_Dir.filePath(QStringLiteral("kept.vsk"));
    frame.findChild<QAction*>(QStringLiteral("actionNew"))->trigger();
    QCOMPARE(frame.Editor()->toPlainText(), QString());
    QCOMPARE(ReadAll(m_Prompter.m_ScriptFile), QByteArray("main()"));
    // One question each for the cancelled New, the cancelled close and the saved New. The
    // comparison covers the whole list, so an extra question would fail it as well.
    QCOMPARE(m_Prompter.m_Questions, QStringList({"Untitled", "Untitled", "Untitled"}));
  }

  // Open asks before the changed text is discarded; Open Recent and a
  // script dropped on the window open it too, asking the same way.
  void OpenRecentAndDrop() {
    const QString first = m_Dir.filePath(QStringLiteral("first.vsk"));
    const QString second = m_Dir.filePath(QStringLiteral("second.vsk"));
    WriteAll(first, "main()\nprint(1)\n");
    WriteAll(second, "main()\nprint(2)\n");
    CMainFrame frame(&m_Prompter);
    QVERIFY(frame.LoadFile(first));
    QVERIFY(frame.LoadFile(second));
    frame.Editor()->insertPlainText(QStringLiteral("// changed\n"));
    m_Prompter.m_ScriptFile = first;
    m_Prompter.m_SaveAnswer = SaveAnswer::kCancel;
    frame.findChild<QAction*>(QStringLiteral("actionOpen"))->trigger();
    QCOMPARE(frame.CurrentFile(), second);
    m_Prompter.m_SaveAnswer = SaveAnswer::kDiscard;
    frame.findChild<QAction*>(QStringLiteral("actionRecent2"))->trigger();  // the first, opened before the second
    QCOMPARE(frame.CurrentFile(), first);
    QCOMPARE(frame.Editor()->toPlainText(), QStringLiteral("main()\nprint(1)\n"));
    frame.Editor()->insertPlainText(QStringLiteral("// changed\n"));
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(second)});
    // The drag enter must be accepted first, as Qt delivers a drop only to a widget that took the
    // drag. sendEvent() returns after the event is handled, so the results can be checked at once.
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&frame, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&frame, &drop);
    QCOMPARE(frame.CurrentFile(), second);
    // Each question names the script about to be discarded: second.vsk for the cancelled Open and
    // for Open Recent, then first.vsk for the drop. The two loads of unchanged text at the start
    // asked nothing.
    QCOMPARE(m_Prompter.m_Questions, QStringList({"second.vsk", "second.vsk", "first.vsk"}));
  }

  void MenusAndToolbar() {
    CMainFrame frame(&m_Prompter);
    QVERIFY(!frame.findChild<QAction*>(QStringLiteral("actionNewText"))->isEnabled());
    QCOMPARE(
        frame.findChild<QAction*>(QStringLiteral("actionUndo"))->shortcuts(),
        QList<QKeySequence>({QKeySequence(QStringLiteral("Ctrl+Z")), QKeySequence(QStringLiteral("Alt+Backspace"))}));
    QStringList menus;
    for (QAction* menu : frame.menuBar()->actions()) menus.append(menu->text());
    QCOMPARE(menus, QStringList({"&File", "&Edit", "&Run", "&View", "&Help"}));
    CAboutDlg about;
    QCOMPARE(about.windowTitle(), QStringLiteral("About Vesk"));
    QCOMPARE(about.findChild<QLabel*>(QStringLiteral("versionLabel"))->text(), QStringLiteral("Vesk Version 1.0"));
  }

  // The keys of the commands.
  void Shortcuts_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("keys");
    // The keys are written as QKeySequence::listToString() gives them, in portable form and joined
    // by "; ", so the order of an action's shortcuts counts too.
    auto row = [](const char* action, const char* keys) { QTest::newRow(action) << action << keys; };
    row("actionRun", "F5");
    row("actionStop", "Shift+F5");
    row("actionBreak", "Ctrl+Pause; Ctrl+Cancel");
    row("actionLoadMorf", "Ctrl+F7");
    row("actionCheckScript", "F7");
    row("actionNextPane", "F6");
    row("actionRedo", "Ctrl+Y; Ctrl+Shift+Z");
    row("actionSelectAll", "Ctrl+A");
    row("actionFind", "Ctrl+F");
    row("actionFindNext", "F3");
    row("actionReplace", "Ctrl+H");
    row("actionGoToLine", "Ctrl+G");
    row("actionZoomIn", "Ctrl++; Ctrl+=");
    row("actionZoomOut", "Ctrl+-");
  }
  void Shortcuts() {
    QFETCH(QString, action);
    QFETCH(QString, keys);
    CMainFrame frame(&m_Prompter);
    QCOMPARE(QKeySequence::listToString(frame.findChild<QAction*>(action)->shortcuts()), keys);
  }

  // Keys pressed in the window: F7 checks the script, Ctrl+G goes to a
  // line, Alt+R opens the Run menu and types nothing, F5 runs and Shift+F5
  // stops the run.
  void KeysInTheWindow() {
    qputenv("VESK_DATA", QFile::encodeName(m_Dir.path()));  // no data set: built at once
    CMainFrame frame(&m_Prompter);
    frame.View()->m_OutDir = QFile::encodeName(m_Dir.filePath(QStringLiteral("keys-"))).toStdString();
    frame.show();
    // Shortcuts reach only the active window, so the keys must wait for it.
    QVERIFY(QTest::qWaitForWindowActive(&frame));
    frame.Editor()->setFocus();
    frame.Editor()->setPlainText(QStringLiteral("main()\nint a\nint b\n"));
    QTest::keyClick(frame.Editor(), Qt::Key_F7);
    QCOMPARE(frame.Editor()->WarningLines(), QList<int>({1, 2}));
    // The prompter's line number counts from 1 and block numbers from 0, so 3 lands on block 2.
    m_Prompter.m_LineNumber = 3;
    QTest::keyClick(frame.Editor(), Qt::Key_G, Qt::ControlModifier);
    QCOMPARE(frame.Editor()->textCursor().blockNumber(), 2);
    // Nothing in the loop changes go, so the run cannot end by itself before IsRunning() is
    // checked; it takes Shift+F5 to end it.
    frame.Editor()->setPlainText(QStringLiteral("main()\nbool3 go=#2\nwhile(go)\nendwhile()\n"));
    frame.Editor()->setFocus();
    QTest::keyClick(frame.Editor(), Qt::Key_F5);
    QVERIFY(frame.View()->IsRunning());
    QTest::keyClick(frame.Editor(), Qt::Key_F5, Qt::ShiftModifier);
    // Stopping is not immediate: the status bar is read only once the runner is idle.
    QVERIFY(frame.View()->Runner().WaitForIdle(60000));
    QVERIFY(frame.statusBar()->currentMessage().startsWith(QStringLiteral("Stopped")));
    QTest::keyClick(frame.Editor(), Qt::Key_R, Qt::AltModifier);
    QCOMPARE(frame.Editor()->toPlainText(), QStringLiteral("main()\nbool3 go=#2\nwhile(go)\nendwhile()\n"));
    m_Prompter.m_SaveAnswer = SaveAnswer::kDiscard;
    frame.close();
  }

  // Find wraps around the end; Replace replaces the match found; Replace
  // all is one undo step.
  void FindAndReplace() {
    CMainFrame frame(&m_Prompter);
    CCodeEditor& editor = *frame.Editor();
    editor.setPlainText(QStringLiteral("int x\nx=X+1\nprint(x)\n"));
    // With case matched, the x's stand at 4, 6 and 18; the X at 8 is passed over.
    QVERIFY(editor.FindNext(QStringLiteral("x"), true));
    QCOMPARE(editor.textCursor().selectionStart(), 4);
    QVERIFY(editor.FindNext(QStringLiteral("x"), true));
    QCOMPARE(editor.textCursor().selectionStart(), 6);
    QVERIFY(editor.FindNext(QStringLiteral("x"), true));
    QCOMPARE(editor.textCursor().selectionStart(), 18);
    QVERIFY(editor.FindNext(QStringLiteral("x"), true));  // around the end
    QCOMPARE(editor.textCursor().selectionStart(), 4);
    QVERIFY(!editor.FindNext(QStringLiteral("y"), true));
    // Replaces the match still selected at 4, not the next one at 6; the failed search for "y"
    // left it in place.
    QVERIFY(editor.ReplaceNext(QStringLiteral("x"), QStringLiteral("n"), true));
    QCOMPARE(editor.toPlainText(), QStringLiteral("int n\nx=X+1\nprint(x)\n"));
    // Ignoring case, the three left are the x at 6, the X at 8 and the x at 18. The single undo
    // below brings back all three but not the earlier replacement in "int n".
    QCOMPARE(editor.ReplaceAll(QStringLiteral("x"), QStringLiteral("n"), false), 3);
    QCOMPARE(editor.toPlainText(), QStringLiteral("int n\nn=n+1\nprint(n)\n"));
    editor.undo();
    QCOMPARE(editor.toPlainText(), QStringLiteral("int n\nx=X+1\nprint(x)\n"));
    const int size = editor.font().pointSize();
    editor.Zoom(2);
    QCOMPARE(editor.font().pointSize(), size + 2);
    // Zero means back to the original size, not a step of nothing.
    editor.Zoom(0);
    QCOMPARE(editor.font().pointSize(), size);
  }

  // Every type keyword, statement keyword and builtin of the engine's
  // tables is highlighted as such.
  void HighlightingFollowsTheEngine() {
    // The parser gets an empty script and parses nothing; it is built for its type table, which
    // InitTables() fills. Words added to the engine's tables are therefore checked here without a
    // change to this test.
    CParser tables(std::string(), 0, std::string(), nullptr, std::string());
    tables.InitTables();
    for (const std::string& type : tables.m_TypeNames)
      QCOMPARE(ClassifyWord(QString::fromStdString(type)), ScriptToken::kType);
    for (const SystemEntry& entry : kSystemEntries)
      QCOMPARE(ClassifyWord(QString::fromStdString(std::string(entry.name))),
               entry.kind == EntryKind::kKeyword ? ScriptToken::kKeyword : ScriptToken::kBuiltin);
  }

  void Highlighting_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("at");
    QTest::addColumn<int>("kind");
    // The position counts characters from 0, and a row may point inside a word: 2 in "while" is
    // its "i". The kind is carried as an int, to which Highlighting() casts its result as well.
    auto row = [](const char* name, const char* line, int at, ScriptToken kind) {
      QTest::newRow(name) << QString::fromUtf8(line) << at << static_cast<int>(kind);
    };
    row("type keyword", "bool3 b=#2", 0, ScriptToken::kType);
    row("bool3 literal", "bool3 b=#2", 8, ScriptToken::kNumber);
    row("statement keyword", "while(i<10)", 2, ScriptToken::kKeyword);
    row("number", "while(i<10)", 8, ScriptToken::kNumber);
    row("builtin", "x=loadsent()", 3, ScriptToken::kBuiltin);
    // The whole word decides: loadsentx begins with a builtin's name but is still plain.
    row("user name", "x=loadsentx()", 3, ScriptToken::kPlain);
    row("string", "s='int // x'", 4, ScriptToken::kString);
    // The same line as the row above: at 4, "int" inside the quotes is string text, but from "//"
    // on the comment wins, even before the closing quote.
    row("comment inside quotes", "s='int // x'", 8, ScriptToken::kComment);
    row("pattern", "p=\"1,2\"", 3, ScriptToken::kPattern);
    row("label", "@again: i=i+1", 3, ScriptToken::kLabel);
    row("after the label", "@again: i=i+1", 8, ScriptToken::kPlain);
  }
  void Highlighting() {
    QFETCH(QString, line);
    QFETCH(int, at);
    QFETCH(int, kind);
    // Classify() gives one token kind per character of the line, so the column indexes its result
    // directly.
    QCOMPARE(static_cast<int>(CScriptHighlighter::Classify(line)[static_cast<size_t>(at)]), kind);
  }
};

static RegisterTests<DocumentTest> register_document_tests;

}  // namespace vesk::app

#include "document_test.moc"
