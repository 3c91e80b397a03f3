// The analysis commands from the window: a run over a corpus and its output
// dialog, pass errors with their messages and marked line, the morphology
// built before a run, the settings a run takes, the data warnings and the
// output dialog's list (debugging from the window: run_debug_test.cpp).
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
#include "morphology/type_table.h"
#include "test_main.h"
#include "app_fixtures.h"
#include "run_fixture.h"

namespace vesk::app {

class RunTest : public RunFixture {
  Q_OBJECT

 private slots:
  void init() { Setup(); }
  void cleanup() { Teardown(); }

  // The printed lines reach the output dialog and print.txt, in the
  // corpus's encoding as on the command line.
  void RunOverCorpus_data() {
    QTest::addColumn<QString>("corpus");
    QTest::addColumn<QByteArray>("printFile");
    QTest::newRow("utf-8 corpus") << Fixture("corpus-utf8.txt") << QByteArray("шаг10\r\ntotal=55\r\n");
    QTest::newRow("cp1251 corpus") << Fixture("corpus-cp1251.txt")
                                   << QByteArray(
                                          "\xf8\xe0\xe3"
                                          "10\r\ntotal=55\r\n");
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
  // "vesk: warning: ", the same texts in the same order: the data files
  // missing, a line of the user dictionary skipped, and those of the corpus
  // (a stray byte), which come before the morphology's. Load morf. tells
  // its morphology's, a run after it every one again; so does a run that
  // builds the morphology itself.
  void DataWarningsAsTheCommandLine_data() {
    QTest::addColumn<QByteArray>("corpus");  // empty: no corpus
    QTest::newRow("no corpus") << QByteArray();
    QTest::newRow("a corpus with a stray byte") << QByteArray("Мама мыла раму. Папа спит.\xFF\n");
  }
  void DataWarningsAsTheCommandLine() {
    QFETCH(QByteArray, corpus);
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
    QStringList args{QStringLiteral("run"), script, QStringLiteral("--out"), m_Dir.filePath(QStringLiteral("cli"))};
    const QString text = m_Dir.filePath(QStringLiteral("stray.txt"));
    if (!corpus.isEmpty()) {
      QFile corpusFile(text);
      QVERIFY(corpusFile.open(QIODevice::WriteOnly));
      corpusFile.write(corpus);
      corpusFile.close();
      args << QStringLiteral("--text") << text;
    }
    QProcess vesk;  // the data directory of VESK_DATA, as the editor's
    vesk.start(QStringLiteral(VESK_BIN_DIR "/vesk"), args);
    QVERIFY(vesk.waitForFinished(kWaitMs));
    QStringList told;
    for (const QString& line : QString::fromUtf8(vesk.readAllStandardError()).split(QLatin1Char('\n')))
      if (line.startsWith(QStringLiteral("vesk: warning: "))) told.append(line.mid(15));
    const qsizetype corpusWarnings = told.filter(QStringLiteral("the corpus '")).size();

    m_Frame = std::make_unique<CMainFrame>(m_Prompter.get(), AnalysisHost());
    m_Frame->View()->m_OutDir = QFile::encodeName(m_Dir.filePath(QStringLiteral("out/"))).toStdString();
    QStringList built;  // a run that builds the morphology, before Load morf.
    if (!corpus.isEmpty()) {
      m_Prompter->m_TextFile = text;
      Trigger("actionOpenText");
      m_Frame->Editor()->setPlainText(QStringLiteral("main()\nprint(1)\n"));
      RunAndWait();
      built = Items(m_Frame->Messages());
    }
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
    QCOMPARE(corpusWarnings, corpus.isEmpty() ? 0 : 1);
    if (!corpus.isEmpty()) {
      QVERIFY2(told.front().contains(QStringLiteral("is not UTF-8")), qPrintable(told.join('\n')));
      QCOMPARE(built, told);
    }
    QCOMPARE(run, told);
    QVERIFY(!loaded.isEmpty() && loaded.size() < told.size());
    QCOMPARE(loaded, told.mid(corpusWarnings, loaded.size()));
    QCOMPARE(m_Prompter->m_Outputs,
             corpus.isEmpty() ? QList<QStringList>({{"1"}}) : QList<QStringList>({{"1"}, {"1"}}));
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
