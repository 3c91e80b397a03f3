// The results pane: docked and kept after the run (the window stays
// editable, Break and Stop greyed), reopened from the View menu; its groups
// table filtered per column after a pause in one pass over the rows,
// sorted by every column, counted and exported; the profile sortable with
// each line's code; and what the window forgets when another script is
// opened, the encoding it keeps, the feedback of Check vesk.
#include <QAction>
#include <QDockWidget>
#include <QHeaderView>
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
#include "app/error_list.h"
#include "app/group_table.h"
#include "app/main_frame.h"
#include "app/recent_corpora.h"
#include "app/results_pane.h"
#include "app/trace_pane.h"
#include "app/vesk_view.h"
#include "app_fixtures.h"
#include "fake_prompter.h"
#include "test_main.h"

namespace vesk::app {

namespace {

// `count` groups: sentence i/3, number i, type 1 + i % 3 (its name holds no
// "qq"), words "w<i>" with "qq" in every tenth.
std::vector<SyntaxGroupRow> ManyGroups(int count) {
  std::vector<SyntaxGroupRow> rows;
  rows.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i)
    rows.push_back(
        {i / 3, std::to_string(i), std::to_string(1 + i % 3), "w" + std::to_string(i) + (i % 10 == 0 ? " qq" : "")});
  return rows;
}

QStringList Column(const QAbstractItemModel* model, int column) {
  QStringList texts;
  for (int row = 0; row < model->rowCount(); ++row) texts.append(model->index(row, column).data().toString());
  return texts;
}

}  // namespace

class ResultsPaneTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir m_Dir;
  std::unique_ptr<FakePrompter> m_Prompter;
  std::unique_ptr<CMainFrame> m_Frame;

  QAction* Action(const char* name) const { return m_Frame->findChild<QAction*>(QLatin1String(name)); }
  void RunAndWait() {
    Action("actionRun")->trigger();
    QVERIFY(m_Frame->View()->Runner().WaitForIdle(kWaitMs));
  }
  QDockWidget* ResultsDock() const { return m_Frame->findChild<QDockWidget*>(QStringLiteral("resultsDock")); }

 private slots:
  void init() {
    QSettings().clear();
    QVERIFY(QDir(m_Dir.path()).mkpath(QStringLiteral("out")));
    qputenv("VESK_DATA", QFile::encodeName(m_Dir.filePath(QStringLiteral("data"))));  // holds no data
    m_Prompter = std::make_unique<FakePrompter>();
    m_Frame = std::make_unique<CMainFrame>(m_Prompter.get(), CorpusHostMaker());
    m_Frame->View()->m_OutDir = QFile::encodeName(m_Dir.filePath(QStringLiteral("out/"))).toStdString();
    m_Frame->show();
  }
  void cleanup() { m_Frame.reset(); }

  // Typing into the filter does no work per row per key: the rows are
  // tested once, after the pause (or at once on Enter), and the words
  // filter matches the words only.
  void FilterOnceAfterThePause() {
    CResultsPane pane;
    RunOutput output;
    output.m_Groups = ManyGroups(200000);
    pane.SetOutput(output);
    QAbstractItemModel* table = pane.Groups()->model();
    QCOMPARE(table->rowCount(), 200000);
    QCOMPARE(pane.GroupCount()->text(), QStringLiteral("200000 of 200000 groups"));
    const long long before = pane.GroupFilter()->RowsTested();
    QTest::keyClicks(pane.Filter(), QStringLiteral("qq"));
    QCOMPARE(pane.GroupFilter()->RowsTested(), before);  // nothing yet
    QCOMPARE(table->rowCount(), 200000);
    QTRY_COMPARE(table->rowCount(), 20000);
    QCOMPARE(pane.GroupFilter()->RowsTested(), before + 200000);  // one pass
    QCOMPARE(pane.GroupCount()->text(), QStringLiteral("20000 of 200000 groups"));
    QTest::keyClick(pane.Filter(), Qt::Key_Backspace);
    QTest::keyClick(pane.Filter(), Qt::Key_Return);  // at once
    QCOMPARE(pane.GroupFilter()->RowsTested(), before + 400000);
    QCOMPARE(table->rowCount(), 20000);
    pane.Filter()->clear();
    pane.ColumnFilter(CGroupModel::kSentence)->setText(QStringLiteral("2-3"));
    pane.ColumnFilter(CGroupModel::kNumber)->setText(QStringLiteral("0-7"));
    pane.ApplyFilters();
    QCOMPARE(Column(table, CGroupModel::kNumber), QStringList({"3", "4", "5", "6", "7"}));
    pane.ColumnFilter(CGroupModel::kNumber)->setText(QStringLiteral("no number"));
    pane.ApplyFilters();
    QCOMPARE(table->rowCount(), 0);
  }

  // Every column sorts, numbers as numbers; a row keeps its sentence.
  void SortByEveryColumn_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<QStringList>("numbers");  // the groups' numbers, sorted ascending
    QTest::newRow("sentence") << 0 << QStringList({"2", "10", "1"});
    QTest::newRow("group") << 1 << QStringList({"1", "2", "10"});
    QTest::newRow("type") << 2 << QStringList({"10", "1", "2"});
    QTest::newRow("words") << 3 << QStringList({"1", "10", "2"});
  }
  void SortByEveryColumn() {
    QFETCH(int, column);
    QFETCH(QStringList, numbers);
    RunOutput output;
    output.m_Groups = {{9, "10", "2", "\xe1"}, {10, "1", "3", "\xe0"}, {0, "2", "10", "\xe2"}};
    CResultsPane pane;
    pane.SetOutput(output);
    pane.Groups()->sortByColumn(column, Qt::AscendingOrder);
    QCOMPARE(Column(pane.Groups()->model(), CGroupModel::kNumber), numbers);
    pane.Groups()->sortByColumn(column, Qt::DescendingOrder);
    QStringList reversed(numbers.rbegin(), numbers.rend());
    QCOMPARE(Column(pane.Groups()->model(), CGroupModel::kNumber), reversed);
  }

  // The groups shown, in their order, as CSV; a field with a comma or a
  // quote is quoted.
  void ExportCsv() {
    RunOutput output;
    output.m_Groups = {{0, "1", "2", "a, b"}, {1, "2", "2", "say \"x\""}, {2, "3", "2", "c"}};
    CResultsPane pane;
    pane.SetOutput(output);
    pane.ColumnFilter(CGroupModel::kNumber)->setText(QStringLiteral("1-2"));
    pane.ApplyFilters();
    pane.Groups()->sortByColumn(CGroupModel::kNumber, Qt::DescendingOrder);
    const QString type = pane.Groups()->model()->index(0, CGroupModel::kType).data().toString();
    QString error;
    const QString path = m_Dir.filePath(QStringLiteral("groups.csv"));
    QVERIFY(pane.SaveGroups(path, error));
    QCOMPARE(QString::fromUtf8(ReadAll(path)),
             QStringLiteral("sentence,group,type,words\n2,2,%1,\"say \"\"x\"\"\"\n1,1,%1,\"a, b\"\n").arg(type));
  }

  // The printed lines are numbered (their text stays as printed) and found.
  void SearchPrintedLines() {
    CResultsPane pane;
    pane.SetLines({"alpha", "beta", "alphabet"});
    pane.Search()->setText(QStringLiteral("ALPHA"));
    QVERIFY(pane.FindNextLine());
    QCOMPARE(pane.List()->currentRow(), 0);
    QTest::keyClick(pane.Search(), Qt::Key_Return);
    QCOMPARE(pane.List()->currentRow(), 2);
    QVERIFY(pane.FindNextLine());
    QCOMPARE(pane.List()->currentRow(), 0);  // around the end
    QCOMPARE(Items(pane.List()), QStringList({"alpha", "beta", "alphabet"}));
    pane.Search()->setText(QStringLiteral("gamma"));
    QVERIFY(!pane.FindNextLine());
  }

  // The results stay docked after the run: Enter in the filter closes
  // nothing, the script can be edited, Break and Stop are greyed; hidden,
  // they come back (F8) as they were.
  void ResultsStayAndComeBack() {
    m_Frame->Editor()->setPlainText(
        QStringLiteral("main()\nbool3 more\nmore=loadsent()\noutveskax()\nprint('done')\n"));
    RunAndWait();
    QVERIFY(ResultsDock()->isVisible());
    CResultsPane* pane = m_Frame->Results();
    QCOMPARE(Items(pane->List()), QStringList({"done"}));
    QCOMPARE(pane->Tabs()->count(), 2);
    pane->Tabs()->setCurrentIndex(1);
    QTest::keyClick(pane->Filter(), Qt::Key_Return);
    QVERIFY(ResultsDock()->isVisible());
    QVERIFY(!Action("actionBreak")->isEnabled());
    QVERIFY(!Action("actionStop")->isEnabled());
    QVERIFY(!m_Frame->Editor()->isReadOnly());
    m_Frame->Editor()->moveCursor(QTextCursor::End);
    QTest::keyClicks(m_Frame->Editor(), QStringLiteral("x"));
    QVERIFY(m_Frame->Editor()->toPlainText().endsWith(u'x'));
    ResultsDock()->close();
    QVERIFY(!ResultsDock()->isVisible());
    Action("actionResults")->trigger();
    QVERIFY(ResultsDock()->isVisible());
    QCOMPARE(Items(pane->List()), QStringList({"done"}));
  }

  // The profile sorts by any column, numbers as numbers; each line shows
  // its code, and a row goes to its line however sorted.
  void ProfileSortedWithCode() {
    Action("actionProfile")->trigger();
    m_Frame->Editor()->setPlainText(QStringLiteral("main()\nint i=0\nwhile(i<12)\ni=i+1\nendwhile()\nprint(i)\n"));
    RunAndWait();
    QTableWidget* table = m_Frame->Results()->ProfileTable();
    QVERIFY(table->rowCount() >= 4);
    table->sortItems(1, Qt::DescendingOrder);  // runs
    QCOMPARE(table->horizontalHeaderItem(9)->text(), QStringLiteral("Code"));
    QCOMPARE(table->item(0, 1)->text(), QStringLiteral("13"));  // while(i<12): 13 times
    QCOMPARE(table->item(0, 9)->text(), QStringLiteral("while(i<12)"));
    QSignalSpy chosen(m_Frame->Results(), &CResultsPane::LineChosen);
    emit table->cellClicked(0, 0);
    QCOMPARE(chosen.size(), 1);
    QCOMPARE(chosen[0][0].toInt(), 2);
    table->sortItems(9, Qt::AscendingOrder);  // by code
    QCOMPARE(table->item(table->rowCount() - 1, 9)->text(), QStringLiteral("while(i<12)"));
    table->sortItems(0, Qt::AscendingOrder);  // by line, 10 after 9
    QCOMPARE(table->item(0, 0)->text(), QStringLiteral("1"));
  }

  // New and Open forget the errors, marks, trace and results of the script
  // before: nothing left to click points into the new one.
  void OpenAndNewForgetTheScriptBefore() {
    const QString script = m_Dir.filePath(QStringLiteral("other.vsk"));
    QFile file(script);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("main()\nprint(1)\n");
    file.close();
    for (const char* how : {"new", "open"}) {
      m_Frame->Editor()->setPlainText(QStringLiteral("main()\nprint(1)\n"));
      RunAndWait();
      QVERIFY(!m_Frame->Results()->IsEmpty());
      m_Frame->TracePane()->SetEnabled(true);
      m_Frame->Editor()->setPlainText(QStringLiteral("main()\nint t[2]\nint i\ni=2\nprint(t[i])\n"));
      m_Frame->Editor()->SetWarningLines({1});
      RunAndWait();
      QVERIFY(m_Frame->TracePane()->Tree()->topLevelItemCount() > 0);
      QVERIFY(!m_Frame->ErrorList()->Notes().empty());
      QVERIFY(m_Frame->Editor()->MarkedLine() >= 0);
      m_Frame->Editor()->document()->setModified(false);
      if (QByteArray(how) == "new") Action("actionNew")->trigger();
      else QVERIFY(m_Frame->LoadFile(script));
      QCOMPARE(m_Frame->TracePane()->Tree()->topLevelItemCount(), 0);
      QVERIFY(m_Frame->ErrorList()->Notes().empty());
      QCOMPARE(m_Frame->Editor()->MarkedLine(), -1);
      QVERIFY(m_Frame->Editor()->WarningLines().isEmpty());
      QVERIFY(m_Frame->Results()->IsEmpty());
    }
  }

  // A character code page 1251 cannot hold, typed into a code page 1251
  // script, is said at once; Save asks for the encoding: UTF-8 keeps it,
  // code page 1251 writes '?', Cancel writes nothing.
  void EncodingChoiceOnSave_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<QByteArray>("saved");
    QTest::addColumn<bool>("cp1251");  // the format after
    QTest::newRow("utf-8") << int(SaveEncoding::kUtf8) << QByteArray("ж中\r\n") << false;
    QTest::newRow("cp1251") << int(SaveEncoding::kCp1251) << QByteArray("\xe6?\r\n") << true;
    QTest::newRow("cancel") << int(SaveEncoding::kCancel) << QByteArray("\xe6\r\n") << true;
  }
  void EncodingChoiceOnSave() {
    QFETCH(int, answer);
    QFETCH(QByteArray, saved);
    QFETCH(bool, cp1251);
    const QString path = m_Dir.filePath(QStringLiteral("cp1251.vsk"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("\xe6\r\n");
    file.close();
    QVERIFY(m_Frame->LoadFile(path));
    QVERIFY(m_Frame->Format().m_Cp1251);
    QCOMPARE(m_Frame->findChild<QLabel*>(QStringLiteral("encodingLabel"))->text(), QStringLiteral("CP1251 CRLF"));
    m_Frame->Editor()->moveCursor(QTextCursor::EndOfLine);
    QTest::sendKeyEvent(QTest::Click, m_Frame->Editor(), Qt::Key_unknown, QStringLiteral("中"), Qt::NoModifier);
    QCOMPARE(m_Frame->Editor()->toPlainText(), QStringLiteral("ж中\n"));
    QVERIFY2(m_Frame->statusBar()->currentMessage().startsWith(QStringLiteral("Code page 1251 cannot hold 中")),
             qPrintable(m_Frame->statusBar()->currentMessage()));
    m_Prompter->m_EncodingAnswer = static_cast<SaveEncoding>(answer);
    QCOMPARE(m_Frame->SaveFile(path), answer != int(SaveEncoding::kCancel));
    QCOMPARE(m_Prompter->m_EncodingQuestions, QStringList({"中"}));
    QCOMPARE(ReadAll(path), saved);
    QCOMPARE(m_Frame->Format().m_Cp1251, cp1251);
  }

  // The corpora chosen last come back from File › Recent Texts, the newest
  // first; a path that names no file is not kept.
  void RecentCorpora() {
    const QString first = Fixture("corpus-utf8.txt"), second = Fixture("corpus-cp1251.txt");
    for (const QString& path : {first, second, m_Dir.filePath(QStringLiteral("none.txt"))}) {
      m_Prompter->m_TextFile = path;
      Action("actionOpenText")->trigger();
    }
    QCOMPARE(CRecentCorpora::Read(), QStringList({second, first}));
    Action("actionRecentText2")->trigger();
    QCOMPARE(QString::fromStdString(m_Frame->View()->m_TextPath), first);
    QCOMPARE(CRecentCorpora::Read(), QStringList({first, second}));
  }

  // The file dialogs start in the script's folder, a corpus's in its own.
  void FoldersOfTheDialogs_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("corpus");
    QTest::addColumn<QString>("scripts");
    QTest::addColumn<QString>("texts");
    QTest::newRow("both") << "/a/s.vsk"
                          << "/b/c.txt"
                          << "/a"
                          << "/b";
    QTest::newRow("no corpus") << "/a/s.vsk"
                               << "*.txt"
                               << "/a"
                               << "/a";
    QTest::newRow("no script") << ""
                               << "/b/c.txt"
                               << "/b"
                               << "/b";
    QTest::newRow("neither") << ""
                             << ""
                             << ""
                             << "";
  }
  void FoldersOfTheDialogs() {
    QFETCH(QString, script);
    QFETCH(QString, corpus);
    QFETCH(QString, scripts);
    QFETCH(QString, texts);
    const DialogFolders folders = FoldersFor(script, corpus);
    QCOMPARE(folders.m_Script, scripts);
    QCOMPARE(folders.m_Text, texts);
  }

  // Check vesk. says what it found; the status bar shows the cursor's place.
  void CheckVeskAndCursorPlace() {
    m_Frame->Editor()->setPlainText(QStringLiteral("main()\nprint('Мама мыла раму.')\n"));
    Action("actionCheckVesk")->trigger();
    const QString said = m_Frame->statusBar()->currentMessage();
    QVERIFY2(said.startsWith(QStringLiteral("Check vesk.: ")), qPrintable(said));
    QVERIFY2(said.contains(QStringLiteral("sentence(s)")), qPrintable(said));
    QVERIFY(said.contains(QStringLiteral("no errors")) || !m_Frame->ErrorList()->Notes().empty());
    QTextCursor cursor = m_Frame->Editor()->textCursor();
    cursor.setPosition(9);
    m_Frame->Editor()->setTextCursor(cursor);
    QCOMPARE(m_Frame->findChild<QLabel*>(QStringLiteral("cursorLabel"))->text(), QStringLiteral("Ln 2, Col 3"));
  }
};

static RegisterTests<ResultsPaneTest> register_results_pane_tests;

}  // namespace vesk::app

#include "results_pane_test.moc"
