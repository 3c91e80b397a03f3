// The interface language: View › Language saves the choice, a window built
// after it shows the other language's menus and status bar, and the
// system's own texts (the pass error, "Загрузили") stay as they are. Load
// morf. also says in the status bar what it loaded. The dialogs, table
// headers and the trace's own wording follow the language too; what the
// script and the system say inside them (name=value, stop(), an event's
// names and values) does not.
#include <QAction>
#include <QAbstractItemModel>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTreeWidget>
#include <QMenuBar>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

#include "app/code_editor.h"
#include "app/dialogs.h"
#include "app/find_dialog.h"
#include "app/language.h"
#include "app/results_pane.h"
#include "app/sentence_inspector.h"
#include "app/trace_pane.h"
#include "app/main_frame.h"
#include "app/runner.h"
#include "app/vesk_view.h"
#include "fake_prompter.h"
#include "test_main.h"
#include "app_fixtures.h"

namespace vesk::app {

class LanguageTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir m_Dir;
  std::unique_ptr<FakePrompter> m_Prompter;
  std::unique_ptr<CMainFrame> m_Frame;

  QString Data() const { return m_Dir.filePath(QStringLiteral("data/")); }
  void Trigger(const char* action) { m_Frame->findChild<QAction*>(QLatin1String(action))->trigger(); }
  void Rebuild() {
    m_Frame.reset();
    QVERIFY(InstallLanguage(SavedLanguage()));
    m_Frame = std::make_unique<CMainFrame>(m_Prompter.get());
  }
  QStringList MenuTitles() const {
    QStringList titles;
    for (const QAction* menu : m_Frame->menuBar()->actions()) titles.append(menu->text());
    return titles;
  }
  // A pass error's message box, then Load morf.'s boxes; the status bar after it.
  QString RunErrorAndLoad() {
    m_Prompter->m_Messages.clear();
    m_Frame->Editor()->setPlainText(QStringLiteral("main()\nint x=1\nx=y+1\n"));
    Trigger("actionRun");
    if (!m_Frame->View()->Runner().WaitForIdle(kWaitMs)) return QStringLiteral("run timed out");
    Trigger("actionLoadMorf");
    if (!m_Frame->View()->Runner().WaitForIdle(kWaitMs)) return QStringLiteral("load timed out");
    return m_Frame->statusBar()->currentMessage();
  }
  QStringList SystemTexts() const {
    return {QStringLiteral("ошибка в строке 2\nпроход №1"), Data(), QStringLiteral("Загрузили")};
  }

 private slots:
  void init() {
    QVERIFY(m_Dir.isValid());
    QVERIFY(QDir(m_Dir.path()).mkpath(QStringLiteral("data")));
    qputenv("VESK_DATA", QFile::encodeName(Data()));
    QSettings().remove(QString::fromLatin1(kLanguageKey));
    m_Prompter = std::make_unique<FakePrompter>();
    Rebuild();
  }

  void cleanup() {
    m_Frame.reset();
    InstallLanguage(QStringLiteral("en"));
    QSettings().remove(QString::fromLatin1(kLanguageKey));
  }

  // English by default; the load's status names the data directory.
  void EnglishAndTheLoadInTheStatusBar() {
    QCOMPARE(SavedLanguage(), QStringLiteral("en"));
    QCOMPARE(MenuTitles(), QStringList({"&File", "&Edit", "&Run", "&View", "&Help"}));
    QCOMPARE(RunErrorAndLoad(), QStringLiteral("Morphology loaded from %1").arg(Data()));
    QCOMPARE(m_Prompter->m_Messages, SystemTexts());
  }

  // Switching to Russian and back: the menus, docks and status bar change,
  // the system's message boxes do not.
  void SwitchingChangesTheMenusNotTheSystemTexts() {
#ifndef VESK_HAVE_TRANSLATIONS
    QSKIP("built without the Qt translation tools: English only");
#endif
    QAction* russian = m_Frame->findChild<QAction*>(QStringLiteral("actionLanguageRu"));
    QVERIFY(russian && !russian->isChecked());
    russian->trigger();
    QCOMPARE(SavedLanguage(), QStringLiteral("ru"));
    QCOMPARE(m_Frame->statusBar()->currentMessage(), QStringLiteral("The language applies at the next start"));
    QCOMPARE(MenuTitles().first(), QStringLiteral("&File"));  // until the next start
    Rebuild();
    QCOMPARE(MenuTitles(), QStringList({"&Файл", "&Правка", "&Запуск", "&Вид", "&Справка"}));
    QCOMPARE(m_Frame->findChild<QAction*>(QStringLiteral("actionRun"))->text(), QStringLiteral("Запуск"));
    QCOMPARE(m_Frame->findChild<QDockWidget*>(QStringLiteral("errorDock"))->windowTitle(), QStringLiteral("Ошибки"));
    QVERIFY(m_Frame->findChild<QAction*>(QStringLiteral("actionLanguageRu"))->isChecked());
    QCOMPARE(m_Frame->Results()->Tabs()->tabText(0), QStringLiteral("&Напечатанные строки"));
    QVERIFY(m_Frame->Inspector()->Said()->text().startsWith(QStringLiteral("Сначала запустите скрипт")));
    QCOMPARE(RunErrorAndLoad(), QStringLiteral("Морфология загружена из %1").arg(Data()));
    QCOMPARE(m_Prompter->m_Messages, SystemTexts());
    m_Frame->findChild<QAction*>(QStringLiteral("actionLanguageEn"))->trigger();
    Rebuild();
    QCOMPARE(MenuTitles().first(), QStringLiteral("&File"));
  }

  // In Russian: the dialogs' titles, the tables' headers and the trace's
  // wording; the debug lists, stop(), "#2" and the event's values as they are.
  void DialogsAndTablesInRussian() {
#ifndef VESK_HAVE_TRANSLATIONS
    QSKIP("built without the Qt translation tools: English only");
#endif
    m_Frame->findChild<QAction*>(QStringLiteral("actionLanguageRu"))->trigger();
    Rebuild();
    Trigger("actionReplace");
    QCOMPARE(m_Frame->findChild<CFindDialog*>(QStringLiteral("findDialog"))->windowTitle(), QStringLiteral("Замена"));
    QCOMPARE(CAboutDlg(m_Frame.get()).windowTitle(), QStringLiteral("О программе Vesk"));
    CDbgDialog debug(m_Frame.get());
    DebugState state;
    state.m_Globals = {"x=1"};
    state.m_Function = "main";
    state.m_Line = 2;
    debug.SetState(state);
    QCOMPARE(debug.windowTitle(), QStringLiteral("Отладка: main, строка 3"));
    QCOMPARE(debug.Place(), QStringLiteral("stop() в функции main на строке 3"));
    QCOMPARE(debug.List(1009)->item(0)->text(), QStringLiteral("x=1"));
    const QAbstractItemModel* groups = m_Frame->Results()->Groups()->model();
    QCOMPARE(groups->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Предложение"));
    QCOMPARE(groups->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Слова"));
    const QTableWidget* profile = m_Frame->Results()->ProfileTable();
    QCOMPARE(profile->horizontalHeaderItem(1)->text(), QStringLiteral("Выполнений"));
    QCOMPARE(profile->horizontalHeaderItem(4)->text(), QStringLiteral("#2"));
    QTreeWidget trace;
    FillTraceTree(
        &trace,
        {R"({"event":"statement","line":2,"function":"main","code":"x=y+1","assigned":{"name":"x","value":"2"}})",
         R"({"event":"end","outcome":"error","line":3,"cause":"ошибка в строке 3"})"});
    QCOMPARE(trace.topLevelItem(0)->text(0), QStringLiteral("До первого предложения"));
    QCOMPARE(trace.topLevelItem(0)->child(0)->text(0), QStringLiteral("2  main  x=y+1  → x=2"));
    QCOMPARE(trace.topLevelItem(1)->text(0), QStringLiteral("Конец: error на строке 3: ошибка в строке 3"));
    QCOMPARE(RunErrorAndLoad(), QStringLiteral("Морфология загружена из %1").arg(Data()));
    QCOMPARE(m_Prompter->m_Messages, SystemTexts());
  }
};

static RegisterTests<LanguageTest> register_language_tests;

}  // namespace vesk::app

#include "language_test.moc"
