// The analysis commands from the window: a run over a corpus and its output
// dialog, pass errors with their messages and marked line, Break and Stop
// during a long run, the commands refused while a run is in progress, the
// morphology built before a run, and the debug and output dialogs' lists.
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

namespace vesk::app {

class RunTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir m_Dir;
  std::unique_ptr<FakePrompter> m_Prompter;
  std::unique_ptr<CMainFrame> m_Frame;

  QString Out(const char* name) const { return m_Dir.filePath(QStringLiteral("out/") + QLatin1String(name)); }
  QString Data() const { return m_Dir.filePath(QStringLiteral("data/")); }
  CRunner& Runner() const { return m_Frame->View()->Runner(); }
  // Load morf., then the entries the user dictionary gave; -1 when nothing was built.
  int LoadMorfUserEntries() {
    Trigger("actionLoadMorf");
    if (!Runner().WaitForIdle(kWaitMs) || !m_Frame->View()->m_Morfology) return -1;
    return m_Frame->View()->m_Morfology->UserEntryCount();
  }

  void Trigger(const char* action) { m_Frame->findChild<QAction*>(QLatin1String(action))->trigger(); }

  void Open(const char* script) { QVERIFY(m_Frame->LoadFile(Fixture(script))); }

  void RunAndWait() {
    Trigger("actionRun");
    QVERIFY(Runner().WaitForIdle(kWaitMs));
  }

  // Starts a run and waits until the script is executing.
  void StartExecuting() {
    QSignalSpy executing(&Runner(), &CRunner::ExecutingChanged);
    Trigger("actionRun");
    QVERIFY(Runner().IsRunning());
    if (!Runner().IsExecuting()) QVERIFY(executing.wait(kWaitMs));
    QVERIFY(Runner().IsExecuting());
  }

  // Runs `script`, answering each debug view with the next of `answers`
  // (then Continue); the states shown.
  std::vector<DebugState> RunAnswering(const QString& script, std::vector<DebugAnswer> answers) {
    m_Frame->Editor()->setPlainText(script);
    size_t next = 0;
    m_Prompter->m_Answer = [&](const DebugState&) {
      return next < answers.size() ? answers[next++] : DebugAnswer::kContinue;
    };
    Trigger("actionRun");
    [&] { QVERIFY(Runner().WaitForIdle(kWaitMs)); }();
    m_Prompter->m_Answer = nullptr;
    return m_Prompter->m_DebugStates;
  }

 private slots:
  void init() {
    QVERIFY(m_Dir.isValid());
    QVERIFY(QDir(m_Dir.path()).mkpath(QStringLiteral("data")));
    QVERIFY(QDir(m_Dir.path()).mkpath(QStringLiteral("out")));
    qputenv("VESK_DATA", QFile::encodeName(m_Dir.filePath(QStringLiteral("data"))));  // holds no data
    m_Prompter = std::make_unique<FakePrompter>();
    m_Frame = std::make_unique<CMainFrame>(m_Prompter.get());
    m_Frame->View()->m_OutDir = QFile::encodeName(m_Dir.filePath(QStringLiteral("out/"))).toStdString();
  }

  void cleanup() {
    m_Frame.reset();
    for (const char* name : {"log.txt", "print.txt"}) QFile::remove(Out(name));
  }

  // The printed lines reach the output dialog and print.txt, in the
  // corpus's encoding as on the command line.
  void RunOverCorpus_data() {
    QTest::addColumn<QString>("corpus");
    QTest::addColumn<QByteArray>("printFile");
    QTest::newRow("utf-8 corpus") << Fixture("corpus-utf8.txt")
                                  << QByteArray("шаг10\r\ntotal=55\r\n");
    QTest::newRow("cp1251 corpus") << Fixture("corpus-cp1251.txt")
                                   << QByteArray("\xf8\xe0\xe3" "10\r\ntotal=55\r\n");
  }
  void RunOverCorpus() {
    QFETCH(QString, corpus);
    QFETCH(QByteArray, printFile);
    Open("count.vsk");
    m_Prompter->m_TextFile = corpus;
    Trigger("actionOpenText");
    QCOMPARE(QString::fromStdString(m_Frame->View()->m_TextPath), corpus);
    RunAndWait();
    QCOMPARE(m_Prompter->m_Messages, QStringList());
    QCOMPARE(m_Prompter->m_Outputs, QList<QStringList>({{"шаг10", "total=55"}}));
    QCOMPARE(ReadAll(Out("print.txt")), printFile);
    QVERIFY(ReadAll(Out("log.txt")).contains("@main"));
    QCOMPARE(ReadAll(Data() + "print.txt"), QByteArray());  // the data directory's, emptied
    QVERIFY(QFile::exists(Data() + "print.txt"));
    QVERIFY(!m_Frame->Editor()->isReadOnly());
  }

  // An error shows the line, then the pass, and marks the line.
  void PassErrors_data() {
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("pass");
    QTest::newRow("pass 1") << QByteArray("main()\nint x=1\nx=y+1\nprint(x)\n") << 2 << 1;
    QTest::newRow("pass 2") << QByteArray("main()\nint x\n\nx=getword()\n") << 3 << 2;
    QTest::newRow("not in code page 1251") << QByteArray("main()\nstring s='\xe4\xb8\xad'\n") << 1 << 1;
    QTest::newRow("a zero character, never cut off") << QByteArray("main()\nprint(1)\n\0print(2)\n", 25) << 2 << 1;
  }
  void PassErrors() {
    QFETCH(QByteArray, script);
    QFETCH(int, line);
    QFETCH(int, pass);
    m_Frame->Editor()->setPlainText(QString::fromUtf8(script));
    RunAndWait();
    // The report's two texts in one box, the cause beneath with the line as the margin counts it.
    QCOMPARE(m_Prompter->m_Messages, QStringList(QStringLiteral("ошибка в строке %1\nпроход №%2").arg(line).arg(pass)));
    const std::vector<ScriptNote>& notes = m_Frame->ErrorList()->Notes();
    QCOMPARE(notes.size(), size_t{1});
    QCOMPARE(notes[0].m_Kind, ScriptNote::Kind::kError);
    QCOMPARE(notes[0].m_Line, line);
    QVERIFY(!notes[0].m_Text.isEmpty());
    QCOMPARE(m_Prompter->m_Causes, QStringList(QStringLiteral("Line %1: %2").arg(line + 1).arg(notes[0].m_Text)));
    QVERIFY(m_Frame->ErrorList()->RowText(0).startsWith(QStringLiteral("error\t%1\t").arg(line + 1)));
    QCOMPARE(m_Frame->Editor()->MarkedLine(), line);
    QCOMPARE(m_Frame->Editor()->textCursor().blockNumber(), line);
    QVERIFY(m_Prompter->m_Outputs.isEmpty());
    QCOMPARE(QFile::exists(Out("log.txt")), pass == 2);
    m_Frame->Editor()->insertPlainText(QStringLiteral(" "));  // an edit clears the mark
    QCOMPARE(m_Frame->Editor()->MarkedLine(), -1);
  }

  // The script limit counts the editor's characters, a line end one: a
  // script of 999,999 of them in ten thousand lines runs, one more is
  // refused at the line where it goes past.
  void ScriptLimitCountsTheEditorsCharacters() {
    QString text = QStringLiteral("main()\nprint(1)\n");
    const QString line = QStringLiteral("//") + QString(98, QLatin1Char('a')) + QLatin1Char('\n');
    while (text.size() + line.size() <= 999999) text += line;
    text += QString(999999 - text.size(), QLatin1Char('/'));
    m_Frame->Editor()->setPlainText(text);
    RunAndWait();
    QCOMPARE(m_Prompter->m_Messages, QStringList());
    QCOMPARE(m_Prompter->m_Outputs, QList<QStringList>({{"1"}}));
    m_Frame->Editor()->setPlainText(text + QLatin1Char('/'));
    RunAndWait();
    QCOMPARE(m_Prompter->m_Messages,
             QStringList(QStringLiteral("ошибка в строке %1\nпроход №1").arg(text.count(QLatin1Char('\n')))));
  }

  // Check script loads without running: the first error or the warnings
  // go to the list (the warnings' lines to the margin), nothing is shown
  // or written; saving checks again.
  void CheckScript() {
    m_Frame->Editor()->setPlainText(QStringLiteral("main()\nint never_named\nprint(1)\n"));
    Trigger("actionCheckScript");
    std::vector<ScriptNote> notes = m_Frame->ErrorList()->Notes();
    QCOMPARE(notes.size(), size_t{1});
    QCOMPARE(notes[0].m_Kind, ScriptNote::Kind::kWarning);
    QCOMPARE(notes[0].m_Line, 1);
    QVERIFY(notes[0].m_Text.contains(QStringLiteral("never_named")));
    QCOMPARE(m_Frame->Editor()->WarningLines(), QList<int>({1}));

    m_Frame->Editor()->setPlainText(QStringLiteral("main()\nint x\nx=y\n"));
    Trigger("actionCheckScript");
    notes = m_Frame->ErrorList()->Notes();
    QCOMPARE(notes.size(), size_t{1});
    QCOMPARE(notes[0].m_Kind, ScriptNote::Kind::kError);
    QCOMPARE(notes[0].m_Line, 2);
    QCOMPARE(m_Frame->Editor()->MarkedLine(), 2);
    QVERIFY(m_Frame->Editor()->WarningLines().isEmpty());

    m_Frame->Editor()->setPlainText(QStringLiteral("main()\nprint(1)\n"));
    QVERIFY(m_Frame->SaveFile(m_Dir.filePath(QStringLiteral("checked.vsk"))));
    QVERIFY(m_Frame->ErrorList()->Notes().empty());
    QVERIFY(m_Prompter->m_Messages.isEmpty());
    QVERIFY(!QFile::exists(Out("log.txt")));
  }

  // A saved script loads the files of shared functions its `#use` lines
  // name from its folder: a warning in one is listed with its file and
  // line (no line of the editor's); an error in one is reported at the
  // `#use` line, its cause naming the file and its line.
  void SharedFiles() {
    const QString shared = m_Dir.filePath(QStringLiteral("shared.vsk"));
    QFile file(shared);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("string w()\nint spare\nstring s\ns=getword()\nend(s)\n");
    file.close();
    m_Frame->Editor()->setPlainText(QStringLiteral("#use 'shared.vsk'\nmain()\nstring t\nt=w()\n"));
    QVERIFY(m_Frame->SaveFile(m_Dir.filePath(QStringLiteral("uses.vsk"))));
    std::vector<ScriptNote> notes = m_Frame->ErrorList()->Notes();
    QCOMPARE(notes.size(), size_t{1});
    QCOMPARE(notes[0].m_Line, -1);
    QVERIFY2(notes[0].m_Text.startsWith(QStringLiteral("shared.vsk:2: ")), qPrintable(notes[0].m_Text));
    RunAndWait();
    QCOMPARE(m_Prompter->m_Messages, QStringList(QStringLiteral("ошибка в строке 0\nпроход №2")));
    notes = m_Frame->ErrorList()->Notes();
    QCOMPARE(notes[0].m_Line, 0);
    QVERIFY2(notes[0].m_Text.startsWith(shared + QStringLiteral(":4: ")), qPrintable(notes[0].m_Text));
  }

  // A run that loads the script lists its warnings too, with an error of
  // pass 2 above them.
  void RunListsTheWarnings() {
    m_Frame->Editor()->setPlainText(QStringLiteral("main()\nint never_named\nstring s\ns=getword()\n"));
    RunAndWait();
    const std::vector<ScriptNote>& notes = m_Frame->ErrorList()->Notes();
    QCOMPARE(notes.size(), size_t{2});
    QCOMPARE(notes[0].m_Kind, ScriptNote::Kind::kError);
    QCOMPARE(notes[0].m_Line, 3);
    QCOMPARE(notes[1].m_Kind, ScriptNote::Kind::kWarning);
    QCOMPARE(notes[1].m_Line, 1);
    QCOMPARE(m_Frame->Editor()->WarningLines(), QList<int>({1}));
  }

  // Activating a row of the list puts the cursor on its line.
  void ErrorListGoesToTheLine() {
    m_Frame->Editor()->setPlainText(QStringLiteral("main()\nint a\nint b\nint c\n"));
    Trigger("actionCheckScript");
    QCOMPARE(m_Frame->ErrorList()->topLevelItemCount(), 3);
    emit m_Frame->ErrorList()->itemActivated(m_Frame->ErrorList()->topLevelItem(2), 0);
    QCOMPARE(m_Frame->Editor()->textCursor().blockNumber(), 3);
  }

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

    QVERIFY(Runner().IsBusy());  // the run went on: the loop never ends by itself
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
    const std::vector<DebugState> states = RunAnswering(
        QStringLiteral("int g\nmain()\nint a=1\nstop()\na=2\na=3\nprint(a)\n"),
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
    const std::vector<DebugState> states = RunAnswering(
        QStringLiteral("main()\nbool3 go=#2\nint i=0\nwhile(go)\ni=i+1\nstop()\nendwhile()\nprint(i)\n"),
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
    m_Frame->Editor()->setPlainText(QStringLiteral(
        "int g\nint f(int p)\nint loc=1\nstop()\nend(p)\nmain()\nint a[2]\nint x\nx=f(3)\nprint(x)\n"));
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

  void OutputDialogKeepsPrintOrder() {
    CResultsPane dialog;
    dialog.SetLines({"b", "a", "\xf8\xe0\xe3"});
    dialog.show();
    dialog.activateWindow();
    QCOMPARE(Items(dialog.List()), QStringList({"b", "a", "шаг"}));
  }

  // Load morf. names the data directory, builds, then says so; a run before
  // it builds the morphology from the same directory.
  void LoadMorfAndRunBeforeIt() {
    m_Frame->Editor()->setPlainText(QStringLiteral("main()\n"));
    RunAndWait();
    QVERIFY(m_Frame->View()->m_Morfology != nullptr);
    QCOMPARE(QString::fromStdString(m_Frame->View()->m_DataDir), Data());
    Trigger("actionLoadMorf");
    QVERIFY(Runner().WaitForIdle(kWaitMs));
    QCOMPARE(m_Prompter->m_Messages, QStringList({Data(), QStringLiteral("Загрузили")}));
    QVERIFY(m_Frame->View()->m_Morfology != nullptr);
  }

  // The morphology takes the user dictionary of the setting
  // Settings/UserDictionary, else user.dic of the data directory.
  void UserDictionaryOfTheSettings() {
    for (const char* name : {"main.dic", "end.mdl", "types.chn"})
      QVERIFY(QFile::copy(QStringLiteral(VESK_SOURCE_DIR "/tests/morphology/fixtures/stol/") + QLatin1String(name),
                          Data() + QLatin1String(name)));
    auto write = [](const QString& path, const char* utf8) {
      QFile file(path);
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write(utf8);
    };
    write(Data() + "user.dic", "слон like стол\n");
    write(m_Dir.filePath(QStringLiteral("mine.dic")), "кит like стол\nкот = кот 0 мс\n");
    QCOMPARE(LoadMorfUserEntries(), 1);
    QSettings().setValue(QStringLiteral("Settings/UserDictionary"), m_Dir.filePath(QStringLiteral("mine.dic")));
    m_Frame = std::make_unique<CMainFrame>(m_Prompter.get());
    const int named = LoadMorfUserEntries();
    QSettings().remove(QStringLiteral("Settings/UserDictionary"));
    QCOMPARE(named, 2);
    for (const char* name : {"main.dic", "end.mdl", "types.chn", "user.dic"}) QFile::remove(Data() + name);
    ProcessTypeTable().UnloadTypes();
  }

  // Run > All words, kept in the settings: every token with letters or
  // digits gets a position (the editor's own analysis object over the
  // small data set of the analysis tests, which lacks окно).
  void AllWordsOfTheSettings() {
    for (const char* name : {"main.dic", "end.mdl", "types.chn", "types.par"})
      QVERIFY(QFile::copy(QStringLiteral(VESK_SOURCE_DIR "/tests/analysis/fixtures/data/") + QLatin1String(name),
                          Data() + QLatin1String(name)));
    QFile corpus(m_Dir.filePath(QStringLiteral("words.txt")));
    QVERIFY(corpus.open(QIODevice::WriteOnly));
    corpus.write("Мама мыла окно 24.\n");
    corpus.close();
    QSettings().remove(QStringLiteral("Settings/AllWords"));
    for (const bool on : {false, true}) {
      m_Frame = std::make_unique<CMainFrame>(m_Prompter.get(), AnalysisHost());
      m_Frame->View()->m_OutDir = QFile::encodeName(m_Dir.filePath(QStringLiteral("out/"))).toStdString();
      QAction* all_words = m_Frame->findChild<QAction*>(QStringLiteral("actionAllWords"));
      QVERIFY(all_words != nullptr && all_words->isCheckable());
      QCOMPARE(all_words->isChecked(), on);  // as the last frame left the setting
      m_Frame->Editor()->setPlainText(QStringLiteral("main()\nloadsent()\nprint(getword(2))\n"));
      m_Prompter->m_TextFile = corpus.fileName();
      Trigger("actionOpenText");
      RunAndWait();
      if (!on) all_words->trigger();
    }
    const bool kept = QSettings().value(QStringLiteral("Settings/AllWords")).toBool();
    QSettings().remove(QStringLiteral("Settings/AllWords"));
    for (const char* name : {"main.dic", "end.mdl", "types.chn", "types.par"}) QFile::remove(Data() + name);
    ProcessTypeTable().UnloadTypes();
    QVERIFY(kept);
    QCOMPARE(m_Prompter->m_Outputs, QList<QStringList>({{"."}, {"окно"}}));
  }

  // The analysis object gets the corpus decoded to code page 1251 and
  // writes the syntax output to OUT/out in the output files' encoding.
  void AnalysisHostAtTheEdges_data() {
    QTest::addColumn<QString>("corpus");
    QTest::addColumn<QByteArray>("outFile");
    QTest::newRow("utf-8 corpus") << Fixture("corpus-utf8.txt") << QByteArray("1 2 слово \r\n");
    QTest::newRow("cp1251 corpus") << Fixture("corpus-cp1251.txt") << QByteArray("1 2 \xf1\xeb\xee\xe2\xee \r\n");
  }
  void AnalysisHostAtTheEdges() {
    QFETCH(QString, corpus);
    QFETCH(QByteArray, outFile);
    m_Frame = std::make_unique<CMainFrame>(m_Prompter.get(), CorpusHostMaker());
    m_Frame->View()->m_OutDir = QFile::encodeName(m_Dir.filePath(QStringLiteral("out/"))).toStdString();
    m_Frame->Editor()->setPlainText(QStringLiteral("main()\nstring s\ns=getsent()\noutveskax()\nprint(s)\n"));
    m_Prompter->m_TextFile = corpus;
    Trigger("actionOpenText");
    RunAndWait();
    QCOMPARE(m_Prompter->m_Messages, QStringList());
    QCOMPARE(m_Prompter->m_Outputs, QList<QStringList>({{"Раз два три"}}));
    QCOMPARE(ReadAll(Out("out")), outFile);
    QFile::remove(Out("out"));
  }

  // A corpus that is one of the run's outputs (the output folder's syntax
  // output file) is refused by the library's rule, as on the command line:
  // one message names both, nothing runs, and the corpus stays.
  void CorpusThatIsAnOutputIsRefused() {
    const QByteArray corpus("\xd0\xa0\xd0\xb0\xd0\xb7. \xd0\x94\xd0\xb2\xd0\xb0.\n");  // Раз. Два.
    QFile file(Out("out"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(corpus);
    file.close();
    Open("count.vsk");
    m_Prompter->m_TextFile = Out("out");
    Trigger("actionOpenText");
    RunAndWait();
    QCOMPARE(m_Prompter->m_Messages.size(), 1);
    QVERIFY2(m_Prompter->m_Messages.front().contains(QStringLiteral("is the same file as the corpus")),
             qPrintable(m_Prompter->m_Messages.front()));
    QVERIFY(m_Prompter->m_Outputs.isEmpty());
    QCOMPARE(ReadAll(Out("out")), corpus);
    QVERIFY(!QFile::exists(Out("log.txt")));
    QFile::remove(Out("out"));
  }

  // The messages pane holds the data warnings `vesk run` writes after
  // "vesk: warning: ", the same texts: the data files missing, a line of
  // the user dictionary skipped. Load morf. tells its morphology's (the
  // command line's first), a run after it every one again.
  void DataWarningsAsTheCommandLine() {
    for (const char* name : {"main.dic", "end.mdl", "types.chn"})
      QVERIFY(QFile::copy(QStringLiteral(VESK_SOURCE_DIR "/tests/morphology/fixtures/stol/") + QLatin1String(name),
                          Data() + QLatin1String(name)));
    QFile user(Data() + "user.dic");
    QVERIFY(user.open(QIODevice::WriteOnly));
    user.write("слон like стол\nзубр like\n");
    user.close();
    const QString script = m_Dir.filePath(QStringLiteral("warns.vsk"));
    QFile file(script);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("main()\nprint(1)\n");
    file.close();
    QProcess vesk;  // the data directory of VESK_DATA, as the editor's
    vesk.start(QStringLiteral(VESK_BIN_DIR "/vesk"),
               {QStringLiteral("run"), script, QStringLiteral("--out"), m_Dir.filePath(QStringLiteral("cli"))});
    QVERIFY(vesk.waitForFinished(kWaitMs));
    QStringList told;
    for (const QString& line : QString::fromUtf8(vesk.readAllStandardError()).split(QLatin1Char('\n')))
      if (line.startsWith(QStringLiteral("vesk: warning: "))) told.append(line.mid(15));

    m_Frame = std::make_unique<CMainFrame>(m_Prompter.get(), AnalysisHost());
    m_Frame->View()->m_OutDir = QFile::encodeName(m_Dir.filePath(QStringLiteral("out/"))).toStdString();
    Trigger("actionLoadMorf");
    QVERIFY(Runner().WaitForIdle(kWaitMs));
    const QStringList loaded = Items(m_Frame->Messages());
    QVERIFY(QFile::exists(m_Dir.filePath(QStringLiteral("cli/log.txt"))));  // the command line ran
    m_Frame->Editor()->setPlainText(QStringLiteral("main()\nprint(1)\n"));
    RunAndWait();
    const QStringList run = Items(m_Frame->Messages());
    for (const char* name : {"main.dic", "end.mdl", "types.chn", "user.dic"}) QFile::remove(Data() + name);
    ProcessTypeTable().UnloadTypes();

    QVERIFY2(told.filter(QStringLiteral("user.dic:2: ")).size() == 1, qPrintable(told.join('\n')));
    QVERIFY2(!told.filter(QStringLiteral("cannot read the data file")).isEmpty(), qPrintable(told.join('\n')));
    QCOMPARE(run, told);
    QVERIFY(!loaded.isEmpty() && loaded.size() < told.size());
    QCOMPARE(loaded, told.mid(0, loaded.size()));
    QCOMPARE(m_Prompter->m_Outputs, QList<QStringList>({{"1"}}));
  }

  // Cancelling Open Text leaves the initial name, which names no file: the
  // corpus is empty and the run still goes.
  void OpenTextCancelled() {
    Open("count.vsk");
    Trigger("actionOpenText");
    QCOMPARE(m_Frame->View()->m_TextPath, std::string("*.txt"));
    RunAndWait();
    QCOMPARE(m_Prompter->m_Outputs.size(), 1);
  }
};

static RegisterTests<RunTest> register_run_tests;

}  // namespace vesk::app

#include "run_test.moc"
