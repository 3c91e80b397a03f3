/*
 * Wires the optional trace and profile of one run to the parser and the analysis object, passes
 * the run's end on to them, and unhooks them when destroyed.
 */
#include "workbench/run_observer.h"

namespace vesk::workbench {

RunObserver::RunObserver(CParser& parser, CVeskax* veskax, const std::optional<TraceSettings>& trace, bool profile)
    : parser_(parser), veskax_(veskax) {
  if (trace) {
    trace_ = std::make_unique<TraceWriter>(parser, veskax_, *trace);
    if (veskax_) veskax_->m_Tracer = trace_.get();
  }
  if (profile) profile_ = std::make_unique<ProfileRecorder>(parser);
  parser.m_Observer = this;
}

RunObserver::~RunObserver() {
  if (parser_.m_Observer == this) parser_.m_Observer = nullptr;
  // This body runs before trace_ is destroyed, so m_Tracer is cleared while the writer still
  // exists.
  if (veskax_ && trace_) veskax_->m_Tracer = nullptr;
}

std::optional<Profile> RunObserver::Finish(std::string_view outcome, int line, const std::string& cause) {
  if (trace_) trace_->Finish(outcome, line, cause);
  if (!profile_) return std::nullopt;
  return profile_->Finish();
}

}  // namespace vesk::workbench
