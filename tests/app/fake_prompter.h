// A prompter for tests: records every message, debug view and output view,
// answers questions with preset values, and never blocks.
#pragma once

#include <QStringList>
#include <functional>
#include <string>
#include <vector>

#include "app/prompter.h"

namespace vesk::app {

class FakePrompter : public CPrompter {
 public:
  void Message(const QString& text) override { m_Messages.append(text); }
  void ShowError(const QString& report, const QString& cause) override {
    m_Messages.append(report);
    m_Causes.append(cause);
  }
  // Answers at once with m_Answer's answer (Continue without one), or
  // keeps the dialog open when m_Answer is empty and m_KeepOpen is set.
  void ShowDebugView(const DebugState& state, DebugDone done) override {
    m_DebugViews.push_back(state.m_View);
    m_DebugStates.push_back(state);
    if (m_OnDebug) m_OnDebug(state.m_View);
    if (m_KeepOpen) {
      m_Open = std::move(done);
      return;
    }
    done(m_Answer ? m_Answer(state) : DebugAnswer::kContinue);
  }
  void CloseDebugView() override {
    ++m_Closed;
    m_Open = nullptr;
  }
  void ShowOutput(const RunOutput& output) override {
    QStringList shown;
    for (const std::string& line : output.m_Printed) shown.append(FromCp1251(line));
    m_Outputs.append(shown);
    m_RunOutputs.push_back(output);
  }
  SaveAnswer AskSaveChanges(const QString& name) override {
    m_Questions.append(name);
    return m_SaveAnswer;
  }
  SaveEncoding AskSaveEncoding(const QString& chars) override {
    m_EncodingQuestions.append(chars);
    return m_EncodingAnswer;
  }
  QString ChooseTextFile(const QString& initial) override {
    ++m_TextDialogs;
    return m_TextFile.isEmpty() ? initial : m_TextFile;
  }
  QString ChooseScriptToOpen() override { return m_ScriptFile; }
  QString ChooseScriptToSave(const QString&) override { return m_ScriptFile; }
  int AskLineNumber(int, int) override { return m_LineNumber; }
  QString ChooseCompareFile() override { return m_CompareFile; }
  void ShowComparison(const CompareOutput& output) override { m_Comparisons.push_back(output); }

  QStringList m_Messages;
  QStringList m_Causes;  // of the errors shown (ShowError)
  std::vector<DebugView> m_DebugViews;
  QList<QStringList> m_Outputs;  // the printed lines of each output dialog
  std::vector<RunOutput> m_RunOutputs;
  QStringList m_Questions;
  int m_TextDialogs = 0;
  std::vector<DebugState> m_DebugStates;
  std::function<void(const DebugView&)> m_OnDebug;
  std::function<DebugAnswer(const DebugState&)> m_Answer;
  bool m_KeepOpen = false;
  DebugDone m_Open;  // the open dialog's answer, while it is kept open
  int m_Closed = 0;  // dialogs closed by the window (Stop)
  SaveAnswer m_SaveAnswer = SaveAnswer::kCancel;
  QStringList m_EncodingQuestions;  // the characters each question named
  SaveEncoding m_EncodingAnswer = SaveEncoding::kUtf8;
  QString m_TextFile;     // what "Open Text" chooses (empty: a cancel)
  QString m_ScriptFile;   // what Open and Save As choose
  int m_LineNumber = 0;   // what Go to line answers (0: a cancel)
  QString m_CompareFile;  // what Compare with chooses (empty: a cancel)
  std::vector<CompareOutput> m_Comparisons;
};

}  // namespace vesk::app
