// Pattern names in the editor: where completion applies, what it offers and
// inserts, and the Help pane over the small data set of the analysis tests.
#include <QAbstractItemView>
#include <QAction>
#include <QCompleter>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTest>
#include <QTreeWidget>

#include "app/highlighter.h"
#include "app/name_completion.h"
#include "app/pattern_help.h"
#include "test_main.h"

namespace vesk::app {

namespace {

const std::string kData = VESK_SOURCE_DIR "/tests/analysis/fixtures/data/";

// Types text key by key, Cyrillic included (QTest::keyClicks takes ASCII only).
void Type(QWidget* widget, const QString& text) {
  for (const QChar c : text) QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

}  // namespace

class PatternHelpTest : public QObject {
  Q_OBJECT

 private slots:
  void Spot_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("inside");
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("prefix");
    QTest::newRow("a name begun") << "if2(check(\"морф па" << true << 16 << QString() << "па";
    QTest::newRow("a value begun") << "x=\"морф падеж=ро" << true << 14 << "падеж"
                                   << "ро";
    QTest::newRow("right after =") << "x=\"морф часть_речи=" << true << 19 << "часть_речи"
                                   << "";
    QTest::newRow("the second element") << "x=\"морф падеж=родительный чи" << true << 26 << QString() << "чи";
    QTest::newRow("before морф's blank") << "x=\"морф" << false << 0 << QString() << "";
    QTest::newRow("not a pattern") << "x=\"текст па" << false << 0 << QString() << "";
    QTest::newRow("a closed pattern") << "x=\"морф па\"+y" << false << 0 << QString() << "";
    QTest::newRow("a string, not a pattern") << "x='морф па" << false << 0 << QString() << "";
    QTest::newRow("a comment inside the quotes") << "x=\"морф //па" << false << 0 << QString() << "";
  }
  void Spot() {
    QFETCH(QString, line);
    const PatternSpot spot = PatternSpotAt(line, static_cast<int>(line.size()));
    QTEST(spot.inside, "inside");
    if (!spot.inside) return;
    QTEST(spot.start, "start");
    QTEST(spot.name, "name");
    QTEST(spot.prefix, "prefix");
  }

  // Names come with their "=", values by their prefix; the roles are names too.
  void Candidates() {
    const PatternTable table = LoadPatternTable(kData);
    QVERIFY(!table.characteristics.empty());
    const QStringList names = PatternCandidates(table, PatternSpotAt("\"морф ", 6));
    QVERIFY(names.contains("падеж="));
    QVERIFY(names.contains("роль="));
    QCOMPARE(PatternCandidates(table, PatternSpotAt("\"морф пад", 9)), QStringList{"падеж="});
    const QStringList values = PatternCandidates(table, PatternSpotAt("\"морф падеж=ро", 14));
    QVERIFY(!values.isEmpty());
    for (const QString& v : values) QVERIFY2(v.startsWith("ро"), qPrintable(v));
    QVERIFY(PatternCandidates(table, PatternSpotAt("\"морф неттакого=", 16)).isEmpty());
  }

  // Typing in the editor pops the list up; Enter takes the first entry in
  // place of what was typed (the script gets no line break), and a name
  // taken brings up its values at once.
  void CompletesWhileTyping() {
    QPlainTextEdit editor;
    CPatternCompleter completer(&editor);
    completer.SetTable(LoadPatternTable(kData));
    QAbstractItemView* popup = completer.Completer()->popup();
    editor.show();
    editor.setFocus();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    Type(&editor, "x=\"морф пад");
    QVERIFY(popup->isVisible());
    QTest::keyClick(popup, Qt::Key_Return);
    QCOMPARE(editor.toPlainText(), QString("x=\"морф падеж="));
    QVERIFY(popup->isVisible());
    const QString value = popup->currentIndex().data().toString();
    QVERIFY(!value.isEmpty());
    QTest::keyClick(popup, Qt::Key_Tab);
    QCOMPARE(editor.toPlainText(), "x=\"морф падеж=" + value);
    QVERIFY(!popup->isVisible());
    Type(&editor, " ");
    QVERIFY(!popup->isVisible());  // nothing begun: no list unasked
    QTest::keyClick(&editor, Qt::Key_Space, Qt::ControlModifier);
    QVERIFY(popup->isVisible());
    QTest::keyClick(popup, Qt::Key_Escape);
    QVERIFY(!popup->isVisible());
    QCOMPARE(editor.toPlainText(), "x=\"морф падеж=" + value + " ");
  }

  // Outside texts, patterns and comments the name typed is completed to
  // the builtins, the rule library's too, on Ctrl+Space; the highlighter
  // knows the library's names as builtins.
  void CompletesBuiltinNames() {
    QVERIFY(NameSpotAt("b=rem", 5).inside);
    QCOMPARE(NameSpotAt("b=rem", 5).start, 2);
    QCOMPARE(NameSpotAt("b=rem", 5).prefix, QString("rem"));
    QVERIFY(!NameSpotAt("s='rem", 6).inside);
    QVERIFY(!NameSpotAt("// rem", 6).inside);
    QVERIFY(!NameSpotAt("n=12", 4).inside);
    QCOMPARE(BuiltinNameCandidates("rem"), QStringList{"remove("});
    const QStringList s = BuiltinNameCandidates("s");
    QVERIFY(s.indexOf("sinhro(") >= 0 && s.indexOf("select(") > s.indexOf("sinhro("));
    QVERIFY(s.contains("shape(") && s.contains("sentnum("));
    QVERIFY(!BuiltinNameCandidates("").contains("print("));  // a keyword, not a builtin
    QCOMPARE(ClassifyWord("nearest"), ScriptToken::kBuiltin);
    QCOMPARE(ClassifyWord("find"), ScriptToken::kBuiltin);

    QPlainTextEdit editor;
    CPatternCompleter completer(&editor);
    completer.SetTable(LoadPatternTable(kData));
    QAbstractItemView* popup = completer.Completer()->popup();
    editor.show();
    editor.setFocus();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    Type(&editor, "b=nea");
    QVERIFY(!popup->isVisible());  // names only when asked
    QTest::keyClick(&editor, Qt::Key_Space, Qt::ControlModifier);
    QVERIFY(popup->isVisible());
    QTest::keyClick(popup, Qt::Key_Return);
    QCOMPARE(editor.toPlainText(), QString("b=nearest("));
  }

  // The pane lists the characteristics and roles; a value double-clicked
  // goes in as NAME=VALUE.
  void HelpPaneInserts() {
    QMainWindow window;
    auto* editor = new QPlainTextEdit(&window);
    window.setCentralWidget(editor);
    QMenu* help = window.menuBar()->addMenu("&Help");
    AttachPatternHelp(&window, editor, help, kData);
    auto* pane = window.findChild<CPatternHelp*>();
    QVERIFY(pane != nullptr);
    QVERIFY(window.findChild<QAction*>("actionPatternNames") != nullptr);
    QTreeWidget* tree = pane->Tree();
    QVERIFY(tree->topLevelItemCount() > 1);
    QTreeWidgetItem* top = tree->topLevelItem(0);
    QVERIFY(top->childCount() > 0);
    emit tree->itemActivated(top->child(0), 0);
    QCOMPARE(editor->toPlainText(), top->text(0) + "=" + top->child(0)->text(0));
  }

  // With all words the pane and the completion offer the four values of
  // часть_речи too, and without it no longer.
  void AllWordsRefresh() {
    QMainWindow window;
    auto* editor = new QPlainTextEdit(&window);
    window.setCentralWidget(editor);
    AttachPatternHelp(&window, editor, window.menuBar()->addMenu("&Help"), kData);
    QTreeWidget* tree = window.findChild<CPatternHelp*>()->Tree();
    auto values = [tree] {
      QStringList names;
      for (int i = 0; i < tree->topLevelItemCount(); ++i)
        if (tree->topLevelItem(i)->text(0) == "часть_речи")
          for (int v = 0; v < tree->topLevelItem(i)->childCount(); ++v)
            names << tree->topLevelItem(i)->child(v)->text(0);
      return names;
    };
    const QStringList plain = values();
    QVERIFY(!plain.isEmpty() && !plain.contains("число_цифрами"));
    RefreshPatternHelp(&window, kData, true);
    QCOMPARE(values(),
             plain + QStringList({"неизвестное_слово", "латинское_слово", "число_цифрами", "смешанное_слово"}));
    RefreshPatternHelp(&window, kData, false);
    QCOMPARE(values(), plain);
  }
};

static RegisterTests<PatternHelpTest> registered;

}  // namespace vesk::app

#include "pattern_help_test.moc"
