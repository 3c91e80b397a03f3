// The window of the editor over a temporary folder (data/ without data, out/
// for the run's files) and a prompter that answers its dialogs, shared by
// the tests of runs from the window.
#pragma once

#include <QAction>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <vector>

#include "app/main_frame.h"
#include "app/runner.h"
#include "app/vesk_view.h"
#include "app_fixtures.h"
#include "fake_prompter.h"
#include "test_main.h"

namespace vesk::app {

class RunFixture : public QObject {
 protected:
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

  void Setup() {
    QVERIFY(m_Dir.isValid());
    QVERIFY(QDir(m_Dir.path()).mkpath(QStringLiteral("data")));
    QVERIFY(QDir(m_Dir.path()).mkpath(QStringLiteral("out")));
    qputenv("VESK_DATA", QFile::encodeName(m_Dir.filePath(QStringLiteral("data"))));  // holds no data
    m_Prompter = std::make_unique<FakePrompter>();
    m_Frame = std::make_unique<CMainFrame>(m_Prompter.get());
    m_Frame->View()->m_OutDir = QFile::encodeName(m_Dir.filePath(QStringLiteral("out/"))).toStdString();
  }

  void Teardown() {
    m_Frame.reset();
    for (const char* name : {"log.txt", "print.txt"}) QFile::remove(Out(name));
  }
};

}  // namespace vesk::app
