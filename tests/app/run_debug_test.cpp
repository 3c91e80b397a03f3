// Debugging from the window: Break and Stop during a long run, stepping
// statement by statement, the debug dialog's answers and lists, the
// commands refused while a run is in progress and closing the window
// during a run.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <future>

#include "app/analysis_host.h"
#include "app/code_editor.h"
#include "app/dialogs.h"
#include "app/error_list.h"
#include "app/results_pane.h"
#include "app/main_frame.h"
#include "app/runner.h"
#include "app/vesk_view.h"
#include "fake_prompter.h"
#include "morphology/morfology.h"
#include "test_main.h"
#include "app_fixtures.h"
#include "run_fixture.h"

namespace vesk::app {

class RunDebugTest : public RunFixture {
  Q_OBJECT

 private slots:
  void init() { Setup(); }
  void cleanup() { Teardown(); }

  // Break shows the variables before the next statement and the run goes
  // on after the dialog; Stop then ends it with nothing shown or printed.
  // Wherever the Break lands, stepping reaches the loop in a few statements.
  void BreakThenStop() {
    Open("forever.vsk");
    bool in_loop = false;
    int steps = 0;
    m_Prompter->m_Answer = [&](const DebugState& state) {
      in_loop = Lines(state.m_View.m_Named).value(2) == QStringLiteral("s='x'") && state.m_Line >= 7;
      return in_loop || ++steps > 20 ? DebugAnswer::kContinue : DebugAnswer::kStep;
    };
    StartExecuting();
    QSignalSpy closed(&Runner(), &CRunner::DebugViewClosed);
    Trigger("actionBreak");
    while (!in_loop && steps <= 20) QVERIFY(closed.wait(kWaitMs));
    QVERIFY(in_loop);
    const size_t views = m_Prompter->m_DebugViews.size();
    const DebugView& view = m_Prompter->m_DebugViews.back();
    const QStringList named = Lines(view.m_Named);
    QCOMPARE(named.size(), 3);
    QCOMPARE(named[0], QStringLiteral("go=#2"));
    QVERIFY2(QRegularExpression(QStringLiteral("^i=[0-9]+$")).match(named[1]).hasMatch(), qPrintable(named[1]));
    QCOMPARE(view.m_Temporaries.size(), size_t{10});
    for (const QString& temporary : Lines(view.m_Temporaries))
      QVERIFY2(temporary.startsWith(u'_') && temporary.contains(u'='), qPrintable(temporary));
    QCOMPARE(Lines(view.m_Elements), QStringList({"a[0]=0", "a[1]=0"}));
    QCOMPARE(m_Prompter->m_DebugStates.back().m_Function, std::string("main"));

    QVERIFY(Runner().IsBusy());                    // the run went on: the loop never ends by itself
    QCOMPARE(m_Frame->Editor()->DebugLine(), -1);  // the mark went with the dialog
    Trigger("actionStop");
    QVERIFY(Runner().WaitForIdle(kWaitMs));
    QCOMPARE(m_Prompter->m_DebugViews.size(), views);  // Stop shows nothing
    QVERIFY(m_Prompter->m_Outputs.isEmpty());
    QVERIFY(m_Prompter->m_Messages.isEmpty());
    QVERIFY(!QFile::exists(Out("print.txt")));
    QVERIFY(!m_Frame->Editor()->isReadOnly());
  }

  // Step runs one statement and shows the variables again, at the line
  // where the run then stands.
  void StepStatementByStatement() {
    const std::vector<DebugState> states =
        RunAnswering(QStringLiteral("int g\nmain()\nint a=1\nstop()\na=2\na=3\nprint(a)\n"),
                     {DebugAnswer::kStep, DebugAnswer::kStep});
    QCOMPARE(states.size(), size_t{3});
    const int lines[] = {3, 4, 5};
    const char* values[] = {"a=1", "a=1", "a=2"};
    for (size_t i = 0; i < states.size(); ++i) {
      QCOMPARE(states[i].m_Line, lines[i]);
      QCOMPARE(states[i].m_Function, std::string("main"));
      QCOMPARE(states[i].m_Break, i > 0);
      QCOMPARE(Lines(states[i].m_View.m_Named), QStringList({QLatin1String(values[i]), "g=0"}));
      QCOMPARE(Lines(states[i].m_Globals), QStringList({"g=0"}));
    }
    QCOMPARE(m_Prompter->m_Outputs, QList<QStringList>({{"3"}}));
  }

  // A stop() inside a loop can be left: Stop run ends the run as Stop does.
  void StopRunLeavesAStopLoop() {
    const std::vector<DebugState> states =
        RunAnswering(QStringLiteral("main()\nbool3 go=#2\nint i=0\nwhile(go)\ni=i+1\nstop()\nendwhile()\nprint(i)\n"),
                     {DebugAnswer::kContinue, DebugAnswer::kContinue, DebugAnswer::kStop});
    QCOMPARE(states.size(), size_t{3});
    QCOMPARE(Lines(states.back().m_View.m_Named), QStringList({"go=#2", "i=3"}));
    QCOMPARE(states.back().m_Line, 5);
    QVERIFY(m_Prompter->m_Outputs.isEmpty());
    QVERIFY(m_Prompter->m_Messages.isEmpty());
    QVERIFY(!QFile::exists(Out("print.txt")));
    QVERIFY(!m_Frame->Editor()->isReadOnly());
  }

  // While the debug dialog is open the window's Stop acts: the dialog
  // closes and the run ends. The line where the run stands is marked.
  void WindowStopsWhileTheDialogIsOpen() {
    m_Prompter->m_KeepOpen = true;
    m_Frame->Editor()->setPlainText(QStringLiteral("main()\nbool3 go=#2\nwhile(go)\nstop()\nendwhile()\n"));
    QSignalSpy shown(&Runner(), &CRunner::DebugViewShown);
    Trigger("actionRun");
    QVERIFY(shown.wait(kWaitMs));
    QVERIFY(Runner().IsDebugViewOpen());
    QCOMPARE(m_Frame->Editor()->DebugLine(), 3);
    QVERIFY(m_Frame->findChild<QAction*>(QStringLiteral("actionStop"))->isEnabled());
    Trigger("actionStop");
    QCOMPARE(m_Prompter->m_Closed, 1);
    QVERIFY(Runner().WaitForIdle(kWaitMs));
    QCOMPARE(m_Prompter->m_DebugViews.size(), size_t{1});
    QCOMPARE(m_Frame->Editor()->DebugLine(), -1);
    QVERIFY(m_Prompter->m_Messages.isEmpty());
  }

  // A Stop given while the corpus and the data are read (before the
  // script's first statement) ends the run there: nothing runs, nothing is
  // shown or printed.
  void StopBeforeTheScriptStarts() {
    std::promise<void> reading, stopped;
    std::shared_future<void> go = stopped.get_future().share();
    HostMaker waits = [&reading, go](const VeskaxSetup& setup) {
      reading.set_value();  // the worker is building the run's analysis object
      go.wait_for(std::chrono::milliseconds(kWaitMs));
      return CorpusHostMaker()(setup);
    };
    m_Frame = std::make_unique<CMainFrame>(m_Prompter.get(), waits);
    m_Frame->View()->m_OutDir = QFile::encodeName(m_Dir.filePath(QStringLiteral("out/"))).toStdString();
    m_Frame->Editor()->setPlainText(QStringLiteral("main()\nstop()\nprint(1)\n"));
    Trigger("actionRun");
    QCOMPARE(reading.get_future().wait_for(std::chrono::milliseconds(kWaitMs)), std::future_status::ready);
    Trigger("actionStop");
    stopped.set_value();
    QVERIFY(Runner().WaitForIdle(kWaitMs));
    QVERIFY(m_Prompter->m_DebugViews.empty());
    QVERIFY(m_Prompter->m_Outputs.isEmpty());
    QVERIFY(m_Prompter->m_Messages.isEmpty());
    QVERIFY(!QFile::exists(Out("print.txt")));
    QVERIFY(!QFile::exists(Out("log.txt")));
  }

  // Closing the window, or destroying it, during a run (with the debug
  // dialog open or not) stops the run and waits for it: nothing hangs,
  // nothing is shown or printed.
  void ClosingDuringARun_data() {
    QTest::addColumn<bool>("dialogOpen");
    QTest::addColumn<bool>("closeFirst");
    QTest::newRow("closed while running") << false << true;
    QTest::newRow("closed with the dialog open") << true << true;
    QTest::newRow("destroyed while running") << false << false;
    QTest::newRow("destroyed with the dialog open") << true << false;
  }
  void ClosingDuringARun() {
    QFETCH(bool, dialogOpen);
    QFETCH(bool, closeFirst);
    m_Prompter->m_KeepOpen = dialogOpen;
    m_Prompter->m_SaveAnswer = SaveAnswer::kDiscard;
    m_Frame->Editor()->setPlainText(QStringLiteral("main()\nbool3 go=#2\nwhile(go)\nstop()\nendwhile()\n"));
    if (dialogOpen) {
      QSignalSpy shown(&Runner(), &CRunner::DebugViewShown);
      Trigger("actionRun");
      QVERIFY(shown.wait(kWaitMs));
    } else {
      Open("forever.vsk");
      StartExecuting();
    }
    if (closeFirst) {
      QVERIFY(m_Frame->close());
      QVERIFY(Runner().WaitForIdle(kWaitMs));
    }
    m_Frame.reset();  // joins the run's thread
    QVERIFY(m_Prompter->m_Outputs.isEmpty());
    QVERIFY(m_Prompter->m_Messages.isEmpty());
    QVERIFY(!QFile::exists(Out("print.txt")));
  }

  // The window's own dialogs: the debug dialog opens beside the window,
  // Step shows it again at the next line, Stop run ends the run.
  void RealDebugDialog() {
    m_Frame = std::make_unique<CMainFrame>();  // real message boxes and dialogs
    m_Frame->View()->m_OutDir = QFile::encodeName(m_Dir.filePath(QStringLiteral("out/"))).toStdString();
    m_Frame->Editor()->setPlainText(QStringLiteral("main()\nint a=1\nstop()\na=2\na=3\n"));
    m_Frame->Editor()->document()->setModified(false);
    QSignalSpy shown(&Runner(), &CRunner::DebugViewShown);
    auto click = [&](const char* button) {
      if (shown.isEmpty()) QVERIFY(shown.wait(kWaitMs));
      shown.clear();
      CDbgDialog* dialog = nullptr;  // the one shown (a closed one may wait for its deletion)
      for (CDbgDialog* open : m_Frame->findChildren<CDbgDialog*>())
        if (open->isVisible()) dialog = open;
      QVERIFY(dialog && !dialog->isModal());
      dialog->findChild<QPushButton*>(QLatin1String(button))->click();
    };
    Trigger("actionRun");
    click("stepButton");
    if (shown.isEmpty()) QVERIFY(shown.wait(kWaitMs));
    QCOMPARE(qvariant_cast<DebugState>(shown[0][0]).m_Line, 3);
    click("stopButton");
    QVERIFY(Runner().WaitForIdle(kWaitMs));
    QCOMPARE(m_Frame->Editor()->DebugLine(), -1);
  }

  // The dialog's buttons and its close tell how it was left.
  void DebugDialogAnswers_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("answer");
    QTest::newRow("Continue") << "continueButton" << static_cast<int>(DebugAnswer::kContinue);
    QTest::newRow("Step") << "stepButton" << static_cast<int>(DebugAnswer::kStep);
    QTest::newRow("Stop run") << "stopButton" << static_cast<int>(DebugAnswer::kStop);
    QTest::newRow("closed") << "" << static_cast<int>(DebugAnswer::kContinue);
  }
  void DebugDialogAnswers() {
    QFETCH(QString, button);
    QFETCH(int, answer);
    CDbgDialog dialog;
    DebugState state;
    state.m_Function = "f";
    state.m_Line = 6;
    dialog.SetState(state);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Debug: f, line 7"));
    QCOMPARE(dialog.Place(), QStringLiteral("stop() in function f at line 7"));
    std::vector<DebugAnswer> answers;
    connect(&dialog, &CDbgDialog::Answered, this, [&](DebugAnswer a) { answers.push_back(a); });
    dialog.show();
    if (button.isEmpty()) dialog.close();
    else dialog.findChild<QPushButton*>(button)->click();
    QCOMPARE(answers, std::vector<DebugAnswer>{static_cast<DebugAnswer>(answer)});
    QVERIFY(!dialog.isVisible());
  }

  // Stop from inside the debug dialog ends the run too.
  void StopFromTheDebugDialog() {
    Open("forever.vsk");
    m_Prompter->m_OnDebug = [this](const DebugView&) { Trigger("actionStop"); };
    StartExecuting();
    Trigger("actionBreak");
    QVERIFY(Runner().WaitForIdle(kWaitMs));
    QCOMPARE(m_Prompter->m_DebugViews.size(), size_t{1});
    QVERIFY(m_Prompter->m_Outputs.isEmpty());
  }

  // Run, Load morf., Open Text and edits wait for the end of the run.
  void CommandsRefusedDuringARun() {
    Open("forever.vsk");
    StartExecuting();
    const QString before = m_Frame->Editor()->toPlainText();
    for (const char* action : {"actionRun", "actionLoadMorf", "actionOpenText", "actionNew", "actionPaste"})
      QVERIFY2(!m_Frame->findChild<QAction*>(QLatin1String(action))->isEnabled(), action);
    m_Frame->View()->OnRun();
    m_Frame->View()->OnLoadMorf();
    m_Frame->View()->OnOpenText();
    QVERIFY(m_Frame->Editor()->isReadOnly());
    QTest::keyClicks(m_Frame->Editor(), QStringLiteral("abc"));
    QCOMPARE(m_Frame->Editor()->toPlainText(), before);
    QCOMPARE(m_Prompter->m_TextDialogs, 0);
    QVERIFY(m_Prompter->m_Messages.isEmpty());
    Trigger("actionStop");
    QVERIFY(Runner().WaitForIdle(kWaitMs));
    QVERIFY(m_Frame->findChild<QAction*>(QStringLiteral("actionRun"))->isEnabled());
  }

  // A stop() statement shows the variables of the function, arrays in
  // list 1010, and the run goes on to print.
  void StopStatementAndItsDialog() {
    m_Frame->Editor()->setPlainText(
        QStringLiteral("int g\nint f(int p)\nint loc=1\nstop()\nend(p)\nmain()\nint a[2]\nint x\nx=f(3)\nprint(x)\n"));
    RunAndWait();
    QCOMPARE(m_Prompter->m_DebugViews.size(), size_t{1});
    const DebugView& view = m_Prompter->m_DebugViews[0];
    // An unassigned number shows 0, as print(g) would print it.
    QCOMPARE(Lines(view.m_Named), QStringList({"g=0", "loc=1", "p=3"}));
    QVERIFY(view.m_Elements.empty());  // a[] belongs to main
    QCOMPARE(m_Prompter->m_Outputs, QList<QStringList>({{"3"}}));

    CDbgDialog dialog;
    dialog.SetData(view);
    dialog.show();
    QCOMPARE(Items(dialog.List(1011)), Lines(view.m_Named));
    QCOMPARE(Items(dialog.List(1012)), Lines(view.m_Temporaries));
    QCOMPARE(dialog.List(1009)->count(), 0);
    DebugView arrays;
    arrays.m_Elements = {"a[0]=0", "a[1]=5"};
    CDbgDialog with_arrays;
    with_arrays.SetData(arrays);
    QCOMPARE(Items(with_arrays.List(1010)), QStringList({"a[0]=0", "a[1]=5"}));
  }
};

static RegisterTests<RunDebugTest> register_run_debug_tests;

}  // namespace vesk::app

#include "run_debug_test.moc"
