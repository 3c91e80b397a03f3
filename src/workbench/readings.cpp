/*
 * Obtains views of single sentences through runs that write no files. ReadSentence and
 * FindSentence run an empty script and load sentences themselves in the `analysis_built` hook,
 * while RunToSentence runs the request's own script and stops it once the wanted sentence is left.
 * ReadingsWatcher stores the views for the two functions that return readings.
 */
#include "workbench/readings.h"

#include <memory>

#include "morphology/morfology.h"

namespace vesk::workbench {

namespace {

// Keeps the views of one sentence; stops the run once the script is done
// with it.
class ReadingsWatcher : public SentenceWatcher {
 public:
  // A null `control` means the run is watched but not stopped.
  ReadingsWatcher(int sentence, SentenceReadings& out, RunControl* control)
      : sentence_(sentence), out_(out), control_(control) {}

  void SentenceLoaded(const CVeskax& veskax, int sentence) override {
    if (sentence == sentence_) out_.before = ViewSentence(veskax, sentence);
  }
  void SentenceLeft(const CVeskax& veskax, int sentence) override {
    if (sentence != sentence_) return;
    out_.after = ViewSentence(veskax, sentence);
    if (control_) control_->Stop();
  }

 private:
  int sentence_;
  SentenceReadings& out_;
  RunControl* control_;
};

}  // namespace

// Gives nullopt when the parser's analysis object is not a CVeskax or has no sentence loaded.
std::optional<SentenceView> CurrentSentence(const CParser& parser) {
  const auto* veskax = dynamic_cast<const CVeskax*>(parser.m_Veskax.get());
  if (!veskax || veskax->LoadedSentence() < 0) return std::nullopt;
  return ViewSentence(*veskax, veskax->LoadedSentence());
}

SentenceReadings ReadSentence(const RunRequest& corpus, CMorfology* morfology, int sentence, const RunEvents& events) {
  // The run of an empty script: it loads nothing, so the sentence is loaded
  // here through the run's analysis object, as "loadsent" loads it.
  RunRequest request = corpus;
  request.script = ScriptText();
  request.write_files = false;
  SentenceReadings readings;
  ReadingsWatcher watcher(sentence, readings, nullptr);
  RunEvents own = events;
  own.sentence_watcher = &watcher;
  // The caller's own hook is kept and called first, as this assignment replaces it in the copy.
  own.analysis_built = [told = events.analysis_built, sentence](CVeskax& veskax) {
    if (told) told(veskax);
    if (sentence < 0) return;
    veskax.m_NextSentence = sentence;
    veskax.Dispatch("loadsent", {});
    veskax.LeaveSentence();
  };
  RunControl control;
  readings.run = RunScript(request, morfology, control, own);
  readings.after.reset();  // nothing ran on it
  return readings;
}

int FindSentence(const RunRequest& corpus, CMorfology* morfology,
                 const std::function<bool(const std::string&)>& matches, int from, const RunEvents& events) {
  RunRequest request = corpus;
  request.script = ScriptText();
  request.write_files = false;
  int found = -1;
  RunEvents own = events;
  own.analysis_built = [told = events.analysis_built, &matches, &found, from](CVeskax& veskax) {
    if (told) told(veskax);
    if (from < 0) return;
    veskax.m_NextSentence = from;
    // `found` is tested first, so nothing more is loaded after a match. Otherwise the search ends
    // when "loadsent" fails or answers other than "#2", and -1 is returned.
    while (found < 0 && veskax.Dispatch("loadsent", {}) && veskax.GetResult() == "#2") {
      if (matches(veskax.SentenceText())) found = veskax.LoadedSentence();
      veskax.LeaveSentence();
    }
  };
  RunControl control;
  RunScript(request, morfology, control, own);
  return found;
}

// `request` and `events` are taken by value, so the changes here do not reach the caller. If the
// script never loads the sentence, the watcher fills in neither view and does not stop the run.
SentenceReadings RunToSentence(RunRequest request, CMorfology* morfology, int sentence, RunEvents events) {
  request.write_files = false;
  SentenceReadings readings;
  RunControl control;
  ReadingsWatcher watcher(sentence, readings, &control);
  events.sentence_watcher = &watcher;
  readings.run = RunScript(request, morfology, control, events);
  return readings;
}

}  // namespace vesk::workbench
