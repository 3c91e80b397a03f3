// CVeskView: the analysis commands of the editor window and their state.
// "Open Text" chooses the corpus, "Load morf." builds the morphology from the
// data directory, "Run" runs the editor's text over the corpus (building the
// morphology first when "Load morf." has not run), "Check vesk." runs the
// graphematic analysis over the editor's own text, "Check script" loads the
// script without running it (its error or warnings to the error list),
// "Break" shows the running script's variables and "Stop" ends the run.
//
// While a run is in progress, Run, Load morf., Open Text and edits of the
// script are refused; Break and Stop act.
#pragma once

#include <QElapsedTimer>
#include <QStringList>
#include <QObject>
#include <QTemporaryDir>
#include <memory>
#include <string>

#include "app/error_list.h"
#include "app/runner.h"

class QTimer;

namespace vesk {
class CMorfology;
}

namespace vesk::app {

class CCodeEditor;
class CPrompter;

class CVeskView : public QObject {
  Q_OBJECT
 public:
  CVeskView(CCodeEditor* editor, CPrompter* prompter, HostMaker maker = {}, QObject* parent = nullptr);
  ~CVeskView() override;

  std::string m_DataDir;                    // ends in '/'; empty until the morphology is built
  std::unique_ptr<CMorfology> m_Morfology;  // null until built
  std::string m_TextPath;                   // the corpus; empty until "Open Text"
  // The script's file, whose folder holds the files of shared functions its
  // `#use` lines name; empty while the script is not saved.
  std::string m_ScriptPath;
  std::string m_OutDir;                        // log.txt, print.txt, out: "" is the current directory
  std::string m_UserDic;                       // the user dictionary; "" is user.dic of the data directory
  bool m_Profile = false;                      // keep the profile of each run
  bool m_AllWords = false;                     // every token with letters or digits gets a position
  bool m_KeepResults = false;                  // each run writes its results for "Compare with..."
  std::optional<std::pair<int, int>> m_Trace;  // trace these sentences (from 1) of each run

  CRunner& Runner() { return *m_Runner; }
  bool IsRunning() const { return m_Runner->IsRunning(); }
  bool IsBusy() const { return m_Runner->IsBusy(); }

  void OnOpenText();
  void OnLoadMorf();
  void OnRun();
  void OnCheckVesk();
  // Loads the editor's text without running it: its first error or its
  // warnings go to the error list. Quietly (after a save) it only refreshes
  // the list; otherwise the status bar says what was found.
  void OnCheckScript(bool quiet = false);
  void OnBreak();
  void OnStop();
  // "Compare with...": the results of the last run that finished (a run
  // writes them in CoNLL-U to a folder of its own when m_KeepResults)
  // against a file chosen, a gold file or the results of an earlier run.
  void OnCompare();
  // The results of the last run that finished, or empty.
  const std::string& LastResults() const { return m_LastResults; }
  // The corpus, as the status bar and the title show it: its file name and
  // size, or that there is none.
  QString CorpusText() const;
  void SetTextPath(const std::string& path);
  // The progress as the status bar shows it.
  QString ProgressText() const;
  // The lines of the script the last run ran, as written.
  QStringList LastScriptLines() const;

 signals:
  void StatusMessage(const QString& text);
  // The progress of a run: the time it has taken and the sentences done of
  // all; empty when no run goes.
  void Progress(const QString& text);
  // The corpus changed ("Open Text", or a script's remembered corpus).
  void CorpusChanged();
  // The trace of a run that kept one (JSON Lines, UTF-8).
  void TraceReady(const std::vector<std::string>& lines, bool cut);
  // What a finished run left: the results pane shows it.
  void OutputReady(const vesk::app::RunOutput& output);
  // What the last run or check found wrong with the script.
  void NotesChanged(const std::vector<vesk::app::ScriptNote>& notes);
  // Every warning of the last run or Load morf. (the data files missing or
  // damaged, the corpus), the texts the command line writes after
  // "vesk: warning: ".
  void MessagesChanged(const QStringList& warnings);

 private:
  bool Refused(const char* command);
  std::optional<std::string> UserDic() const;  // the user dictionary named, if any
  void ShowMessages(const RunResult& result);
  void OnMorfologyReady(const RunResult& result);
  void OnRunFinished(const RunResult& result);
  void ReportPassError(int line, int pass, const QString& text, const std::vector<Diagnostic>& warnings = {});
  void ShowNotes(std::vector<ScriptNote> notes, const std::vector<Diagnostic>& warnings);
  void ShowProgress();
  RunOutput OutputOf(const RunResult& result) const;
  std::function<workbench::SentenceReadings(int sentence)> ReadingsOfLastRun() const;

  CCodeEditor* m_Editor;
  CPrompter* m_Prompter;
  std::unique_ptr<CRunner> m_Runner;
  QTimer* m_Progress;  // shows the sentences loaded while a run goes
  QElapsedTimer m_Elapsed;
  RunRequest m_LastRequest;    // of the last run, to look into its sentences
  QTemporaryDir m_ResultsDir;  // the results of each run, for "Compare with..."
  std::string m_LastResults;
};

}  // namespace vesk::app
