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
  void ShowDebugView(const DebugView& view) override {
    m_DebugViews.push_back(view);
    if (m_OnDebug) m_OnDebug(view);
  }
  void ShowOutput(const std::vector<std::string>& lines) override {
    QStringList shown;
    for (const std::string& line : lines) shown.append(FromCp1251(line));
    m_Outputs.append(shown);
  }
  SaveAnswer AskSaveChanges(const QString& name) override {
    m_Questions.append(name);
    return m_SaveAnswer;
  }
  QString ChooseTextFile(const QString& initial) override {
    ++m_TextDialogs;
    return m_TextFile.isEmpty() ? initial : m_TextFile;
  }
  QString ChooseScriptToOpen() override { return m_ScriptFile; }
  QString ChooseScriptToSave(const QString&) override { return m_ScriptFile; }

  QStringList m_Messages;
  std::vector<DebugView> m_DebugViews;
  QList<QStringList> m_Outputs;
  QStringList m_Questions;
  int m_TextDialogs = 0;
  std::function<void(const DebugView&)> m_OnDebug;
  SaveAnswer m_SaveAnswer = SaveAnswer::kCancel;
  QString m_TextFile;    // what "Open Text" chooses (empty: a cancel)
  QString m_ScriptFile;  // what Open and Save As choose
};

}  // namespace vesk::app
