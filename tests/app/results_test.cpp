// What a run leaves to look at: the output dialog (resizable, its size
// remembered, copying and saving the printed lines), the syntax groups of
// the run as a table with a filter and the readings of a group's sentence,
// the profile with its lines; and the corpus and progress in the status bar
// and the title, the corpus remembered for its script.
#include <QAction>
#include <chrono>
#include <climits>
#include <future>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include "app/code_editor.h"
#include "app/main_frame.h"
#include "app/results_pane.h"
#include "app/run_output.h"
#include "app/trace_pane.h"
#include "app/vesk_view.h"
#include "app_fixtures.h"
#include "fake_prompter.h"
#include "test_main.h"

namespace vesk::app {

class ResultsTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir m_Dir;
  std::unique_ptr<FakePrompter> m_Prompter;
  std::unique_ptr<CMainFrame> m_Frame;

  void Trigger(const char* action) { m_Frame->findChild<QAction*>(QLatin1String(action))->trigger(); }
  void RunAndWait() {
    Trigger("actionRun");
    QVERIFY(m_Frame->View()->Runner().WaitForIdle(kWaitMs));
  }
  QString Label(const char* name) const { return m_Frame->findChild<QLabel*>(QLatin1String(name))->text(); }
  void NewFrame() {
    m_Frame = std::make_unique<CMainFrame>(m_Prompter.get(), CorpusHostMaker());
    m_Frame->View()->m_OutDir = QFile::encodeName(m_Dir.filePath(QStringLiteral("out/"))).toStdString();
  }

 private slots:
  void init() {
    QSettings().clear();
    QVERIFY(QDir(m_Dir.path()).mkpath(QStringLiteral("out")));
    qputenv("VESK_DATA", QFile::encodeName(m_Dir.filePath(QStringLiteral("data"))));  // holds no data
    m_Prompter = std::make_unique<FakePrompter>();
    NewFrame();
  }
  void cleanup() { m_Frame.reset(); }

  // The group lines of one outveskax() call, as the table reads them.
  void SyntaxLines_data() {
    QTest::addColumn<QByteArray>("lines");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("two groups") << QByteArray("0 1 \xcc\xe0\xec\xe0 \r\n1 2 \xec\xfb\xeb\xe0 \xf0\xe0\xec\xf3 \r\n")
                                << QStringList({"4|0|1|Мама", "4|1|2|мыла раму"});
    QTest::newRow("no members") << QByteArray("7 -1 \r\n") << QStringList({"4|7|-1|"});
    QTest::newRow("none") << QByteArray() << QStringList();
  }
  void SyntaxLines() {
    QFETCH(QByteArray, lines);
    QFETCH(QStringList, rows);
    std::vector<SyntaxGroupRow> read;
    AddSyntaxLines(std::string_view(lines.constData(), static_cast<size_t>(lines.size())), 4, read);
    QStringList shown;
    for (const SyntaxGroupRow& row : read)
      shown.append(
          QStringLiteral("%1|%2|%3|%4")
              .arg(row.m_Sentence)
              .arg(QString::fromStdString(row.m_Number), QString::fromStdString(row.m_Type), FromCp1251(row.m_Words)));
    QCOMPARE(shown, rows);
  }

  // A run that wrote groups and printed nothing opens the pane on its
  // groups: sentence (from 1), number, type and words; the filter keeps the
  // rows that hold its text.
  void GroupsTable() {
    m_Frame->Editor()->setPlainText(QStringLiteral(
        "main()\nbool3 more\nmore=loadsent()\noutveskax()\nmore=loadsent()\noutveskax()\noutveskax()\n"));
    RunAndWait();
    QCOMPARE(m_Prompter->m_RunOutputs.size(), size_t{1});
    const RunOutput& output = m_Prompter->m_RunOutputs[0];
    QCOMPARE(output.m_Groups.size(), size_t{3});
    CResultsPane dialog;
    dialog.SetOutput(output);
    QCOMPARE(dialog.Tabs()->count(), 2);
    QCOMPARE(dialog.Tabs()->currentIndex(), 1);
    QAbstractItemModel* table = dialog.Groups()->model();
    QCOMPARE(table->rowCount(), 3);
    const int sentences[] = {1, 2, 2};
    for (int row = 0; row < 3; ++row) {
      QCOMPARE(table->index(row, 0).data().toString(), QString::number(sentences[row]));
      QCOMPARE(table->index(row, 1).data().toString(), QStringLiteral("1"));
      QVERIFY(table->index(row, 2).data().toString().startsWith(QStringLiteral("2")));
      QCOMPARE(table->index(row, 3).data().toString(), QStringLiteral("слово"));
    }
    dialog.Filter()->setText(QStringLiteral("нет такого"));
    QTRY_COMPARE(table->rowCount(), 0);  // after the pause
    dialog.Filter()->setText(QStringLiteral("СЛОВ"));
    QTRY_COMPARE(table->rowCount(), 3);
  }

  // A double click on a group shows its sentence's words with every
  // reading, a withdrawn one marked so.
  void ReadingsOfAGroupsSentence() {
    SentenceView view;
    view.sentence = 1;
    view.text = "\xf1\xeb\xee\xe2\xee";
    WordView word;
    word.text = view.text;
    ReadingView admitted, withdrawn;
    admitted.index = 0;
    admitted.lemma = "\xf1\xeb\xee\xe2\xee";
    admitted.characteristics = {{"p1", "2"}};
    withdrawn.index = 1;
    withdrawn.active = false;
    word.readings = {admitted, withdrawn};
    view.words = {word};
    RunOutput output;
    output.m_Groups = {{1, "1", "2", "\xf1\xeb\xee\xe2\xee"}};
    std::vector<int> asked;
    output.m_Readings = [&](int sentence) {
      asked.push_back(sentence);
      workbench::SentenceReadings readings;
      readings.after = view;
      return readings;
    };
    CResultsPane dialog;
    dialog.SetOutput(output);
    std::unique_ptr<QDialog> shown(dialog.ShowReadings(0));
    QVERIFY(shown);
    QCOMPARE(asked, std::vector<int>{1});
    QCOMPARE(shown->windowTitle(), QStringLiteral("Readings of sentence 2"));
    QTreeWidgetItem* item = static_cast<CReadingsDialog*>(shown.get())->Tree()->topLevelItem(0);
    QCOMPARE(item->text(0), QStringLiteral("0 слово"));
    QCOMPARE(item->childCount(), 2);
    QCOMPARE(item->child(0)->text(1), QStringLiteral("admitted"));
    QCOMPARE(item->child(0)->text(2), QStringLiteral("p1=2"));
    QCOMPARE(item->child(1)->text(1), QStringLiteral("withdrawn"));
    QVERIFY(item->child(1)->font(0).strikeOut());
  }

  // With Profile the run's lines come with their counts; a row goes to
  // its line.
  void Profile() {
    Trigger("actionProfile");
    m_Frame->Editor()->setPlainText(QStringLiteral("main()\nint i=0\nwhile(i<3)\ni=i+1\nendwhile()\nprint(i)\n"));
    RunAndWait();
    QCOMPARE(m_Prompter->m_RunOutputs.size(), size_t{1});
    const RunOutput& output = m_Prompter->m_RunOutputs[0];
    QVERIFY(output.m_Profile.has_value());
    CResultsPane dialog;
    dialog.SetOutput(output);
    QCOMPARE(dialog.Tabs()->count(), 2);
    QTableWidget* table = dialog.ProfileTable();
    QCOMPARE(table->rowCount(), static_cast<int>(output.m_Profile->lines.size()));
    int row_of_line_4 = -1;
    for (int row = 0; row < table->rowCount(); ++row)
      if (table->item(row, 0)->text() == QStringLiteral("4")) row_of_line_4 = row;
    QVERIFY(row_of_line_4 >= 0);
    QCOMPARE(table->item(row_of_line_4, 1)->text(), QStringLiteral("3"));  // i=i+1 ran three times
    QSignalSpy chosen(&dialog, &CResultsPane::LineChosen);
    emit table->cellClicked(row_of_line_4, 0);
    QCOMPARE(chosen.size(), 1);
    QCOMPARE(chosen[0][0].toInt(), 3);
  }

  // The pane copies the selected lines or all, and saves them.
  void PrintedLines() {
    {
      CResultsPane dialog;
      dialog.SetLines({"one", "two", "\xf2\xf0\xe8"});
      QCOMPARE(dialog.SelectedText(), QStringLiteral("one\ntwo\nтри\n"));
      dialog.List()->item(0)->setSelected(true);
      dialog.List()->item(2)->setSelected(true);
      QCOMPARE(dialog.SelectedText(), QStringLiteral("one\nтри\n"));
      QString error;
      const QString path = m_Dir.filePath(QStringLiteral("printed.txt"));
      QVERIFY(dialog.SaveLines(path, error));
      QCOMPARE(ReadAll(path), QByteArray("one\ntwo\nтри\n"));
    }
  }

  void SentenceRanges_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");  // -1: no range
    QTest::newRow("all") << "" << 0 << INT_MAX;
    QTest::newRow("one") << "12" << 12 << 12;
    QTest::newRow("range") << " 3 - 5 " << 3 << 5;
    QTest::newRow("backwards") << "5-3" << 0 << -1;
    QTest::newRow("zero") << "0" << 0 << -1;
    QTest::newRow("words") << "first" << 0 << -1;
  }
  void SentenceRanges() {
    QFETCH(QString, text);
    QFETCH(int, first);
    QFETCH(int, last);
    const std::optional<std::pair<int, int>> range = ParseSentenceRange(text);
    QCOMPARE(range.has_value(), last >= 0);
    if (range) QCOMPARE(*range, std::make_pair(first, last));
  }

  // A traced run shows its events as a tree, the statements as written;
  // choosing one goes to its line.
  void TraceOfARun() {
    m_Frame->TracePane()->SetEnabled(true);
    QVERIFY(m_Frame->findChild<QAction*>(QStringLiteral("actionTrace"))->isChecked());
    m_Frame->Editor()->setPlainText(QStringLiteral("main()\nint i=1\ni=i+1\nprint(i)\n"));
    RunAndWait();
    QTreeWidget* tree = m_Frame->TracePane()->Tree();
    QCOMPARE(tree->topLevelItemCount(), 2);
    QTreeWidgetItem* before = tree->topLevelItem(0);
    QCOMPARE(before->text(0), QStringLiteral("Before the first sentence"));
    // Each statement as written, its internal code in the tooltip.
    QStringList statements, codes;
    for (int i = 0; i < before->childCount(); ++i) {
      statements.append(before->child(i)->text(0));
      codes.append(before->child(i)->toolTip(0));
    }
    const qsizetype at = statements.indexOf(QStringLiteral("3  main  i=i+1  → i=2"));
    QVERIFY2(at >= 0, qPrintable(statements.join(u'|')));
    QCOMPARE(codes[at], QStringLiteral("%i %i + !1"));
    QCOMPARE(tree->topLevelItem(1)->text(0), QStringLiteral("End: finished"));
    tree->setCurrentItem(before->child(before->childCount() - 1));
    QCOMPARE(m_Frame->Editor()->textCursor().blockNumber(), 3);
  }

  // The tree of a trace: statements below the sentence loaded last, calls
  // below their statement, the words and readings below the call.
  void TraceTree() {
    std::vector<std::string> lines;
    for (const QByteArray& line : ReadAll(Fixture("trace.jsonl")).split('\n'))
      if (!line.isEmpty()) lines.push_back(line.toStdString());
    QCOMPARE(lines.size(), size_t{5});
    QTreeWidget tree;
    FillTraceTree(&tree, lines);
    QCOMPARE(tree.topLevelItemCount(), 3);
    QTreeWidgetItem* first = tree.topLevelItem(0)->child(0);
    QVERIFY(first && first->childCount() == 1);
    QCOMPARE(first->child(0)->text(0), QStringLiteral("loadsent() → #2"));
    QTreeWidgetItem* sentence = tree.topLevelItem(1);
    QCOMPARE(sentence->text(0), QStringLiteral("Sentence 1: Мама мыла раму."));
    QVERIFY(sentence->childCount() == 1 && sentence->child(0)->childCount() == 1);
    QTreeWidgetItem* call = sentence->child(0)->child(0);
    QVERIFY(call->childCount() == 1 && call->child(0)->childCount() == 1);
    QCOMPARE(call->text(0), QStringLiteral("check(0, \"1=1\") → #2  [pattern \"1=1\"]"));
    QCOMPARE(call->child(0)->text(0), QStringLiteral("word 0 Мама: #2"));
    QCOMPARE(call->child(0)->child(0)->text(0), QStringLiteral("#0 мама (admitted, fits): род=ж"));
    QCOMPARE(call->child(0)->child(0)->data(0, Qt::UserRole).toInt(), 3);
  }

  // The corpus stays in the status bar and the title, and comes back with
  // its script when the script is opened again.
  void CorpusShownAndRemembered() {
    QCOMPARE(Label("corpusLabel"), QStringLiteral("No corpus"));
    m_Prompter->m_TextFile = Fixture("corpus-utf8.txt");
    Trigger("actionOpenText");
    QVERIFY(Label("corpusLabel").startsWith(QStringLiteral("Corpus corpus-utf8.txt (")));
    QVERIFY(m_Frame->windowTitle().contains(QStringLiteral("[corpus-utf8.txt]")));
    const QString script = m_Dir.filePath(QStringLiteral("remembered.vsk"));
    QVERIFY(m_Frame->SaveFile(script));
    NewFrame();
    QCOMPARE(Label("corpusLabel"), QStringLiteral("No corpus"));
    QVERIFY(m_Frame->LoadFile(script));
    QCOMPARE(QString::fromStdString(m_Frame->View()->m_TextPath), Fixture("corpus-utf8.txt"));
    QVERIFY(Label("corpusLabel").startsWith(QStringLiteral("Corpus corpus-utf8.txt")));
  }

  // A new run's progress never shows the sentences of the run before it.
  void ProgressOfANewRun() {
    std::promise<void> reading, go;
    std::shared_future<void> released = go.get_future().share();
    int runs = 0;
    HostMaker second_waits = [&](const VeskaxSetup& setup) {
      if (++runs == 2) {
        reading.set_value();
        released.wait_for(std::chrono::milliseconds(kWaitMs));
      }
      return CorpusHostMaker()(setup);
    };
    m_Frame = std::make_unique<CMainFrame>(m_Prompter.get(), second_waits);
    m_Frame->View()->m_OutDir = QFile::encodeName(m_Dir.filePath(QStringLiteral("out/"))).toStdString();
    m_Frame->Editor()->setPlainText(QStringLiteral("main()\nbool3 m\nm=loadsent()\nm=loadsent()\n"));
    RunAndWait();
    QCOMPARE(m_Frame->View()->Runner().SentencesLoaded(), 2);
    Trigger("actionRun");
    QCOMPARE(reading.get_future().wait_for(std::chrono::milliseconds(kWaitMs)), std::future_status::ready);
    QVERIFY(Label("progressLabel").startsWith(QStringLiteral("Running 0:0")));
    QVERIFY2(!Label("progressLabel").contains(QStringLiteral("sentence")), qPrintable(Label("progressLabel")));
    go.set_value();
    QVERIFY(m_Frame->View()->Runner().WaitForIdle(kWaitMs));
  }

  // While a run goes the status bar never says "Ready" and the progress
  // shows the time and the sentences done of all, never more; it clears
  // when the run ends. A run without a corpus says so.
  void StatusWhileRunning() {
    m_Frame->Editor()->setPlainText(
        QStringLiteral("main()\nbool3 more=#2\nwhile(more)\nmore=loadsent()\nendwhile()\nstop()\n"));
    QString progress;
    m_Prompter->m_OnDebug = [&](const DebugView&) {
      m_Frame->statusBar()->clearMessage();
      progress = m_Frame->View()->ProgressText();
      QCOMPARE(m_Frame->statusBar()->currentMessage(), QStringLiteral("Running..."));
    };
    RunAndWait();
    QVERIFY2(QRegularExpression(QStringLiteral("^Running 0:0\\d, sentence 2 of 2$")).match(progress).hasMatch(),
             qPrintable(progress));
    QCOMPARE(Label("progressLabel"), QString());
    QVERIFY(m_Frame->statusBar()->currentMessage().startsWith(QStringLiteral("No corpus was chosen")));
  }
};

static RegisterTests<ResultsTest> register_results_tests;

}  // namespace vesk::app

#include "results_test.moc"
