// Debugging by source line: breakpoints set in the margin stop the run
// before their line (also when set while it runs); Step over, Step into and
// Step out go by source line, the statements a line is compiled into passed
// over as one.
#include <QAction>
#include <QLabel>
#include <QTreeWidget>
#include <QMouseEvent>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTest>

#include "app/code_editor.h"
#include "app/variables_pane.h"
#include "app/main_frame.h"
#include "app/vesk_view.h"
#include "app_fixtures.h"
#include "fake_prompter.h"
#include "test_main.h"

namespace vesk::app {

namespace {

// f on lines 0 to 3 (from 0), main from line 4; x ends as 6.
const char kScript[] = "int f(int p)\nint q=p+1\nq=q+q\nend(q)\nmain()\nint x=1\nx=f(x)+1\nx=x+1\nprint(x)\n";

}  // namespace

class DebuggerTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir m_Dir;
  std::unique_ptr<FakePrompter> m_Prompter;
  std::unique_ptr<CMainFrame> m_Frame;

  // The lines (from 0) and functions the run stopped at, answering in turn.
  QStringList RunAnswering(std::vector<DebugAnswer> answers) {
    size_t next = 0;
    m_Prompter->m_Answer = [&](const DebugState&) {
      return next < answers.size() ? answers[next++] : DebugAnswer::kContinue;
    };
    m_Frame->findChild<QAction*>(QStringLiteral("actionRun"))->trigger();
    [&] { QVERIFY(m_Frame->View()->Runner().WaitForIdle(kWaitMs)); }();
    QStringList stops;
    for (const DebugState& state : m_Prompter->m_DebugStates)
      stops.append(QStringLiteral("%1 %2").arg(state.m_Line).arg(QString::fromStdString(state.m_Function)));
    return stops;
  }

 private slots:
  void init() {
    QSettings().clear();
    QVERIFY(QDir(m_Dir.path()).mkpath(QStringLiteral("out")));
    qputenv("VESK_DATA", QFile::encodeName(m_Dir.filePath(QStringLiteral("data"))));  // holds no data
    m_Prompter = std::make_unique<FakePrompter>();
    m_Frame = std::make_unique<CMainFrame>(m_Prompter.get());
    m_Frame->View()->m_OutDir = QFile::encodeName(m_Dir.filePath(QStringLiteral("out/"))).toStdString();
    m_Frame->Editor()->setPlainText(QString::fromUtf8(kScript));
  }
  void cleanup() { m_Frame.reset(); }

  void ByLine_data() {
    QTest::addColumn<QList<int>>("breakpoints");
    QTest::addColumn<QList<int>>("answers");  // DebugAnswer
    QTest::addColumn<QStringList>("stops");
    const int over = int(DebugAnswer::kStepOver), into = int(DebugAnswer::kStepInto), out = int(DebugAnswer::kStepOut);
    QTest::newRow("breakpoints") << QList<int>{6, 2} << QList<int>{} << QStringList({"6 main", "2 f"});
    QTest::newRow("over") << QList<int>{5} << QList<int>{over, over, over}
                          << QStringList({"5 main", "6 main", "7 main", "8 main"});
    QTest::newRow("into and out") << QList<int>{6} << QList<int>{into, into, out, over}
                                  << QStringList({"6 main", "0 f", "1 f", "6 main", "7 main"});
  }
  void ByLine() {
    QFETCH(QList<int>, breakpoints);
    QFETCH(QList<int>, answers);
    QFETCH(QStringList, stops);
    for (int line : breakpoints) m_Frame->Editor()->ToggleBreakpoint(line);
    std::vector<DebugAnswer> told;
    for (int answer : answers) told.push_back(static_cast<DebugAnswer>(answer));
    QCOMPARE(RunAnswering(told), stops);
    QCOMPARE(m_Prompter->m_Outputs, QList<QStringList>({{"6"}}));
  }

  // A breakpoint set while the run stands at a stop() holds from then on.
  void BreakpointSetWhileRunning() {
    m_Frame->Editor()->setPlainText(QStringLiteral("main()\nint x=1\nstop()\nx=x+1\nx=x+1\nprint(x)\n"));
    m_Prompter->m_OnDebug = [this](const DebugView&) {
      if (m_Prompter->m_DebugStates.size() == 1) m_Frame->Editor()->ToggleBreakpoint(4);
    };
    QCOMPARE(RunAnswering({}), QStringList({"2 main", "4 main"}));
    QCOMPARE(m_Prompter->m_Outputs, QList<QStringList>({{"3"}}));
  }

  // The variables pane shows where the run stands and what changed since
  // the stop before.
  void VariablesChangedHighlighted() {
    m_Frame->Editor()->ToggleBreakpoint(5);
    std::vector<QStringList> changed;
    QStringList places;
    m_Prompter->m_OnDebug = [&](const DebugView&) {
      changed.push_back(m_Frame->Variables()->Changed());
      places.append(m_Frame->Variables()->Place()->text());
    };
    QCOMPARE(RunAnswering({DebugAnswer::kStepOver, DebugAnswer::kStepOver}),
             QStringList({"5 main", "6 main", "7 main"}));
    QCOMPARE(places.first(), QStringLiteral("Stopped in main at line 6"));
    QCOMPARE(changed.size(), size_t{3});
    QVERIFY(changed[0].isEmpty());
    QVERIFY2(changed[1].contains(QStringLiteral("x")), qPrintable(changed[1].join(u',')));
    QVERIFY(changed[2].contains(QStringLiteral("x")));
    QTreeWidget* tree = m_Frame->Variables()->Tree();
    QList<QTreeWidgetItem*> x = tree->findItems(QStringLiteral("x"), Qt::MatchExactly);
    QCOMPARE(x.size(), 1);
    QCOMPARE(x[0]->text(1), QStringLiteral("5"));
    QVERIFY(x[0]->font(0).bold());
  }

  // Breakpoints are kept per script; New clears them.
  void BreakpointsKeptPerScript() {
    const QString path = m_Dir.filePath(QStringLiteral("kept.vsk"));
    QVERIFY(m_Frame->SaveFile(path));
    m_Frame->Editor()->ToggleBreakpoint(6);
    m_Frame->Editor()->ToggleBreakpoint(2);
    m_Frame->findChild<QAction*>(QStringLiteral("actionNew"))->trigger();
    QVERIFY(m_Frame->Editor()->Breakpoints().isEmpty());
    QVERIFY(m_Frame->LoadFile(path));
    QCOMPARE(m_Frame->Editor()->Breakpoints(), QSet<int>({2, 6}));
  }

  // Breakpoints follow their lines' text as lines are inserted or deleted
  // above them (or at their start); one on a deleted line goes.
  void BreakpointsFollowTheirLines_data() {
    QTest::addColumn<int>("line");  // where the edit begins (from 0)
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("remove");  // characters removed there
    QTest::addColumn<QString>("insert");
    QTest::addColumn<QSet<int>>("expected");  // from {1, 3, 5}
    QTest::newRow("a line inserted above") << 0 << 0 << 0 << QStringLiteral("int y\n") << QSet<int>({2, 4, 6});
    QTest::newRow("Enter at a marked line's start") << 3 << 0 << 0 << QStringLiteral("\n") << QSet<int>({1, 4, 6});
    QTest::newRow("Enter at a marked line's end") << 3 << 5 << 0 << QStringLiteral("\n") << QSet<int>({1, 3, 6});
    QTest::newRow("a line deleted above") << 2 << 0 << 6 << QString() << QSet<int>({1, 2, 4});
    QTest::newRow("a marked line deleted") << 3 << 0 << 6 << QString() << QSet<int>({1, 4});
    QTest::newRow("a marked line joined to the one above") << 4 << 5 << 1 << QString() << QSet<int>({1, 3});
    QTest::newRow("text typed in a line") << 3 << 2 << 0 << QStringLiteral("ab") << QSet<int>({1, 3, 5});
    QTest::newRow("three lines pasted below") << 5 << 5 << 0 << QStringLiteral("\na\nb\nc") << QSet<int>({1, 3, 5});
  }
  void BreakpointsFollowTheirLines() {
    QFETCH(int, line);
    QFETCH(int, column);
    QFETCH(int, remove);
    QFETCH(QString, insert);
    QFETCH(QSet<int>, expected);
    CCodeEditor* editor = m_Frame->Editor();
    editor->setPlainText(QStringLiteral("main()\nx=1  \nx=2  \nx=3  \nx=4  \nx=5  \n"));
    for (int marked : {1, 3, 5}) editor->ToggleBreakpoint(marked);
    QSignalSpy changed(editor, &CCodeEditor::BreakpointsChanged);
    QTextCursor cursor(editor->document()->findBlockByNumber(line));
    cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, column);
    cursor.movePosition(QTextCursor::Right, QTextCursor::KeepAnchor, remove);
    cursor.insertText(insert);
    QCOMPARE(editor->Breakpoints(), expected);
    QCOMPARE(changed.count(), expected == QSet<int>({1, 3, 5}) ? 0 : 1);
  }

  // A click in the margin sets a breakpoint on its line, a second clears it.
  void MarginClick() {
    CCodeEditor* editor = m_Frame->Editor();
    m_Frame->show();
    QWidget* margin = editor->childAt(2, 2) ? editor->childAt(2, 2) : nullptr;
    QVERIFY(margin);
    const int y = editor->cursorRect(QTextCursor(editor->document()->findBlockByNumber(2))).center().y();
    QTest::mouseClick(margin, Qt::LeftButton, {}, QPoint(4, y));
    QCOMPARE(editor->Breakpoints(), QSet<int>({2}));
    QTest::mouseClick(margin, Qt::LeftButton, {}, QPoint(4, y));
    QVERIFY(editor->Breakpoints().isEmpty());
  }
};

static RegisterTests<DebuggerTest> register_debugger_tests;

}  // namespace vesk::app

#include "debugger_test.moc"
