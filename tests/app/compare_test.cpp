// "Compare with..." after a run: the run's results scored against the gold
// sample (the sentences with errors listed, each with what is wrong in it),
// or compared with earlier results (the sentences that changed); before a
// run, and with a file that is not CoNLL-U, a message instead. Over the
// sample and the real data set.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include "app/analysis_host.h"
#include "app/code_editor.h"
#include "app/compare_dialog.h"
#include "app/main_frame.h"
#include "app/vesk_view.h"
#include "app_fixtures.h"
#include "fake_prompter.h"
#include "test_main.h"

namespace vesk::app {

class CompareTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir m_Dir;
  std::unique_ptr<FakePrompter> m_Prompter;
  std::unique_ptr<CMainFrame> m_Frame;

  void Trigger(const char* action) { m_Frame->findChild<QAction*>(QLatin1String(action))->trigger(); }
  QAction* Keep() { return m_Frame->findChild<QAction*>(QStringLiteral("actionKeepResults")); }
  // The subject rule of the guide's Step 8 over the sample.
  void RunSubjects() {
    m_Frame->Editor()->setPlainText(
        QString::fromUtf8("main()\nint w,g\nwhile(loadsent())\nw=0\nwhile(place(w+1))\n"
                          "if2(check(\"морф часть_речи=существительное падеж=именительный\",w))\n"
                          "if2(check(\"морф часть_речи=глагол\",w+1))\ng=creategroup('подлежащее')\naddtogroup(g,w)\n"
                          "addtogroup(g,w+1)\nsetmaingroup(g,w+1)\nendif()\nendif()\nw=w+1\nendwhile()\nendwhile()\n"));
    m_Frame->View()->SetTextPath(VESK_SOURCE_DIR "/examples/sample.txt");
    Trigger("actionRun");
    QVERIFY(m_Frame->View()->Runner().WaitForIdle(kWaitMs));
  }

 private slots:
  void init() {
    if (!QFile::exists(QStringLiteral(VESK_REAL_DATA "/main.dic"))) QSKIP("no real data set");
    QSettings().clear();
    qputenv("VESK_DATA", VESK_REAL_DATA);
    m_Prompter = std::make_unique<FakePrompter>();
    m_Frame = std::make_unique<CMainFrame>(m_Prompter.get(), AnalysisHost());
    m_Frame->View()->m_OutDir = QFile::encodeName(m_Dir.path() + QLatin1Char('/')).toStdString();
  }
  void cleanup() { m_Frame.reset(); }

  void AgainstTheGoldSample() {
    Keep()->setChecked(true);
    m_Prompter->m_CompareFile = QStringLiteral(VESK_SOURCE_DIR "/examples/gold/sample.conllu");
    Trigger("actionCompare");  // before a run: nothing to compare
    QCOMPARE(m_Prompter->m_Comparisons.size(), size_t{0});
    QVERIFY(m_Prompter->m_Messages.last().startsWith(QStringLiteral("Run the script first")));
    RunSubjects();
    QVERIFY(!m_Frame->View()->LastResults().empty());
    Trigger("actionCompare");
    QCOMPARE(m_Prompter->m_Comparisons.size(), size_t{1});
    const CompareOutput& output = m_Prompter->m_Comparisons[0];
    const workbench::Comparison& c = output.m_Comparison;
    QVERIFY(!c.failure);
    QVERIFY(c.against_gold);
    QCOMPARE(c.scores.sentences, 50LL);
    QCOMPARE(c.scores.by_relation.at("подлежащее").correct, 30LL);  // as the guide shows
    QVERIFY(c.table.find("28 only in the run") != std::string::npos);
    QVERIFY(!c.sentences.empty());
    QCOMPARE(c.sentences[0].sentence, 0);
    CCompareDialog dialog(output);
    QCOMPARE(dialog.Sentences()->count(), static_cast<int>(c.sentences.size()));
    QVERIFY(dialog.Sentences()->item(0)->text().startsWith(QString::fromUtf8("1: В Лондоне")));
    QVERIFY(dialog.Scores()->toPlainText().contains(QString::fromUtf8("подлежащее")));
    QVERIFY(dialog.Differences()->toPlainText().contains(QString::fromUtf8("15 на: UPOS: gold ADP, found INTJ")));
    // A double click's readings: the run again up to that sentence.
    QDialog* readings = dialog.ShowReadings(0);
    QVERIFY(readings != nullptr);
    delete readings;
  }

  // Runs without Keep the results (the default: writing them takes as long
  // as the run) write none, and there is nothing to compare.
  void NotKeptNothingToCompare() {
    QVERIFY(!Keep()->isChecked());
    Keep()->setChecked(true);
    Keep()->setChecked(false);
    RunSubjects();
    QVERIFY(m_Frame->View()->LastResults().empty());
    m_Prompter->m_CompareFile = QStringLiteral(VESK_SOURCE_DIR "/examples/gold/sample.conllu");
    Trigger("actionCompare");
    QCOMPARE(m_Prompter->m_Comparisons.size(), size_t{0});
    QVERIFY(m_Prompter->m_Messages.last().startsWith(QStringLiteral("Run the script first")));
    QCOMPARE(QSettings().value(QStringLiteral("Settings/KeepResults")).toBool(), false);
  }

  void WithEarlierResultsAndWithWhatIsNoCoNLLU() {
    Keep()->setChecked(true);
    RunSubjects();
    const QString earlier = m_Dir.filePath(QStringLiteral("earlier.conllu"));
    QVERIFY(QFile::copy(QString::fromStdString(m_Frame->View()->LastResults()), earlier));
    m_Prompter->m_CompareFile = earlier;
    Trigger("actionCompare");
    QCOMPARE(m_Prompter->m_Comparisons.size(), size_t{1});
    QVERIFY(!m_Prompter->m_Comparisons[0].m_Comparison.against_gold);
    QCOMPARE(m_Prompter->m_Comparisons[0].m_Comparison.sentences.size(), size_t{0});
    QCOMPARE(m_Prompter->m_Comparisons[0].m_Comparison.totals.compared, 78LL);
    m_Prompter->m_CompareFile = QStringLiteral(VESK_SOURCE_DIR "/examples/sample.txt");
    Trigger("actionCompare");
    QCOMPARE(m_Prompter->m_Comparisons.size(), size_t{1});
    QVERIFY(m_Prompter->m_Messages.last().contains(QStringLiteral("sample.txt:1: not CoNLL-U")));
  }
};

static RegisterTests<CompareTest> register_compare_tests;

}  // namespace vesk::app

#include "compare_test.moc"
