// The sentence inspector: a sentence before and after the script side by
// side, the characteristics as columns, withdrawn readings struck through
// and hidden on demand, the words of groups marked; opened from a group of
// the results or a printed line.
#include <QAction>
#include <QCheckBox>
#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include "app/code_editor.h"
#include "app/main_frame.h"
#include "app/results_pane.h"
#include "app/sentence_inspector.h"
#include "app/vesk_view.h"
#include "app_fixtures.h"
#include "fake_prompter.h"
#include "test_main.h"

namespace vesk::app {

namespace {

ReadingView Reading(int index, const char* lemma, std::vector<std::pair<std::string, std::string>> values,
                    bool active = true) {
  ReadingView reading;
  reading.index = index;
  reading.lemma = lemma;
  reading.characteristics = std::move(values);
  reading.active = active;
  return reading;
}

// "мама мыла": two words, the second with a reading withdrawn after the
// script and a group over both.
workbench::SentenceReadings TwoWords(int sentence) {
  SentenceView view;
  view.sentence = sentence;
  view.text = "\xec\xe0\xec\xe0 \xec\xfb\xeb\xe0";
  WordView first, second;
  first.position = 0;
  first.text = "\xec\xe0\xec\xe0";
  first.readings = {Reading(0, "\xec\xe0\xec\xe0", {{"p1", "1"}, {"p3", "2"}})};
  second.position = 1;
  second.text = "\xec\xfb\xeb\xe0";
  second.readings = {Reading(1, "\xec\xfb\xf2\xfc", {{"p1", "5"}, {"p2", "7"}}),
                     Reading(2, "\xec\xfb\xeb\xee", {{"p1", "1"}})};
  view.words = {first, second};
  workbench::SentenceReadings readings;
  readings.before = view;
  view.words[1].readings[1].active = false;
  Group group;
  group.m_Id = 4;
  group.m_Type = 8;
  group.m_Members = {0, 1};
  view.groups = {group};
  readings.after = view;
  return readings;
}

QStringList Texts(const QTreeWidgetItem* item, int columns) {
  QStringList texts;
  for (int column = 0; column < columns; ++column) texts.append(item->text(column));
  return texts;
}

}  // namespace

class InspectorTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { QSettings().clear(); }

  void BeforeAndAfter() {
    CSentenceInspector inspector;
    QVERIFY(!inspector.ShowSentence(0));  // no run yet
    QVERIFY(inspector.Said()->text().startsWith(QStringLiteral("Run the script first")));
    std::vector<int> asked;
    inspector.SetReader([&](int sentence) {
      asked.push_back(sentence);
      return sentence < 5 ? TwoWords(sentence) : workbench::SentenceReadings();
    });
    QVERIFY(inspector.ShowSentence(2));
    QCOMPARE(asked, std::vector<int>{2});
    QTreeWidget* after = inspector.After();
    QCOMPARE(after->headerItem()->text(2), QStringLiteral("p1"));
    QCOMPARE(after->columnCount(), 5);  // word, state, p1, p3, p2
    QTreeWidgetItem* word = after->topLevelItem(1);
    QCOMPARE(word->text(0), QStringLiteral("1 мыла"));
    QCOMPARE(word->text(1), QStringLiteral("groups 4 (type 8)"));
    QCOMPARE(Texts(word->child(0), 5), QStringList({"#1 мыть", "admitted", "5", "", "7"}));
    QCOMPARE(word->child(1)->text(1), QStringLiteral("withdrawn"));
    QVERIFY(word->child(1)->font(0).strikeOut());
    QCOMPARE(inspector.Before()->topLevelItem(1)->child(1)->text(1), QStringLiteral("admitted"));
    QCOMPARE(inspector.Before()->topLevelItem(1)->text(1), QString());  // no group before the script
    inspector.Withdrawn()->setChecked(false);
    QCOMPARE(inspector.After()->topLevelItem(1)->childCount(), 1);
    QCOMPARE(inspector.Before()->topLevelItem(1)->childCount(), 2);
    QVERIFY(!inspector.ShowSentence(7));
    QCOMPARE(inspector.Said()->text(), QStringLiteral("The corpus has no sentence 8"));
    QCOMPARE(inspector.After()->topLevelItemCount(), 0);
  }

  // With the names of types.par every characteristic is a column, in the
  // order of their positions, a reading's values under their names.
  void EveryCharacteristicAColumn() {
    CSentenceInspector inspector;
    inspector.SetReader([](int sentence) {
      workbench::SentenceReadings readings = TwoWords(sentence);
      for (std::optional<SentenceView>* view : {&readings.before, &readings.after})
        for (int p = 1; p <= 14; ++p) (*view)->characteristic_names.push_back("p" + std::to_string(p));
      return readings;
    });
    QVERIFY(inspector.ShowSentence(0));
    QTreeWidget* after = inspector.After();
    QCOMPARE(after->columnCount(), 16);
    QStringList headers;
    for (int column = 2; column < 16; ++column) headers.append(after->headerItem()->text(column));
    QCOMPARE(headers.first(), QStringLiteral("p1"));
    QCOMPARE(headers.last(), QStringLiteral("p14"));
    QCOMPARE(headers.size(), 14);
    QCOMPARE(Texts(after->topLevelItem(1)->child(0), 5), QStringList({"#1 мыть", "admitted", "5", "7", ""}));
    QCOMPARE(inspector.Before()->columnCount(), 16);
  }

  // Enter in the corpus search shows the next sentence holding the text, in
  // any case, from the one shown on.
  void FindInTheCorpus() {
    CSentenceInspector inspector;
    const std::vector<std::string> corpus = {"\xc0 \xe1", "\xe2", "\xe0 \xe2"};  // "А б", "в", "а в"
    std::vector<int> froms;
    inspector.SetReader(TwoWords, [&](const std::function<bool(const std::string&)>& matches, int from) {
      froms.push_back(from);
      for (int i = from; i < static_cast<int>(corpus.size()); ++i)
        if (matches(corpus[static_cast<size_t>(i)])) return i;
      return -1;
    });
    inspector.Search()->setText(QStringLiteral("а"));
    QTest::keyClick(inspector.Search(), Qt::Key_Return);
    QCOMPARE(inspector.After()->topLevelItemCount(), 2);
    QVERIFY(inspector.Said()->text().startsWith(QStringLiteral("Sentence 1:")));
    QVERIFY(inspector.FindNext(QStringLiteral("а")));
    QVERIFY(inspector.Said()->text().startsWith(QStringLiteral("Sentence 3:")));
    QVERIFY(!inspector.FindNext(QStringLiteral("а")));
    QCOMPARE(froms, std::vector<int>({0, 1, 3}));
    QCOMPARE(inspector.Said()->text(), QStringLiteral("No sentence from 4 on holds \"а\""));
  }

  // A double click on a group opens its sentence in the inspector.
  void FromAGroup() {
    QTemporaryDir dir;
    qputenv("VESK_DATA", QFile::encodeName(dir.filePath(QStringLiteral("data"))));  // holds no data
    FakePrompter prompter;
    CMainFrame frame(&prompter, CorpusHostMaker());
    frame.View()->m_OutDir = QFile::encodeName(dir.filePath(QStringLiteral("out/"))).toStdString();
    frame.show();
    frame.Editor()->setPlainText(QStringLiteral("main()\nbool3 more\nmore=loadsent()\nmore=loadsent()\noutveskax()\n"));
    frame.findChild<QAction*>(QStringLiteral("actionRun"))->trigger();
    QVERIFY(frame.View()->Runner().WaitForIdle(kWaitMs));
    std::vector<int> asked;
    frame.Inspector()->SetReader([&](int sentence) {
      asked.push_back(sentence);
      return TwoWords(sentence);
    });
    QTableView* groups = frame.Results()->Groups();
    QCOMPARE(groups->model()->rowCount(), 1);
    emit groups->doubleClicked(groups->model()->index(0, 3));
    QCOMPARE(asked, std::vector<int>{1});
    QVERIFY(frame.findChild<QDockWidget*>(QStringLiteral("sentenceDock"))->isVisible());
    QCOMPARE(frame.Inspector()->After()->topLevelItemCount(), 2);
    // Load morf. replaces the morphology the sentences were read with: they
    // are no longer read.
    frame.findChild<QAction*>(QStringLiteral("actionLoadMorf"))->trigger();
    QVERIFY(frame.View()->Runner().WaitForIdle(kWaitMs));
    QVERIFY(!frame.Inspector()->ShowSentence(0));
    QCOMPARE(asked.size(), size_t{1});
    QCOMPARE(frame.Results()->ShowReadings(0), nullptr);
  }

  // A double click on a printed line opens the sentence it was printed in;
  // a line printed outside any sentence opens nothing.
  void FromAPrintedLine() {
    FakePrompter prompter;
    CMainFrame frame(&prompter, CorpusHostMaker());
    frame.show();
    std::vector<int> asked;
    frame.Inspector()->SetReader([&](int sentence) {
      asked.push_back(sentence);
      return TwoWords(sentence);
    });
    frame.Results()->SetLines({"before", "in 3", "after"}, {0, 3});
    QListWidget* list = frame.Results()->List();
    for (int row : {0, 2, 1}) emit list->itemDoubleClicked(list->item(row));
    QCOMPARE(asked, std::vector<int>{2});
    QVERIFY(frame.findChild<QDockWidget*>(QStringLiteral("sentenceDock"))->isVisible());
    QCOMPARE(frame.Inspector()->After()->topLevelItemCount(), 2);
  }
};

static RegisterTests<InspectorTest> register_inspector_tests;

}  // namespace vesk::app

#include "inspector_test.moc"
