// What a run watches besides its output: the trace and the profile, told of
// each statement and builtin call by the interpreter (as the parser's
// observer while it lives), and the trace told by the analysis object what
// a traced call looked at.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/observer.h"
#include "workbench/profile.h"
#include "workbench/trace.h"

namespace vesk::workbench {

class RunObserver final : public ExecutionObserver {
 public:
  // Either may be off (no settings, no profile). `veskax` is the run's
  // analysis object (the trace shows its sentences), null for none.
  RunObserver(CParser& parser, CVeskax* veskax, const std::optional<TraceSettings>& trace, bool profile);
  ~RunObserver() override;
  RunObserver(const RunObserver&) = delete;
  RunObserver& operator=(const RunObserver&) = delete;

  void BeforeStatement(int position, const Statement& statement) override {
    if (profile_) profile_->BeforeStatement(position, statement);
    if (trace_) trace_->BeforeStatement(position, statement);
  }
  void BuiltinCalled(std::string_view name, std::span<const std::string> args, int ok,
                     const std::string& result) override {
    if (profile_) profile_->BuiltinCalled(name, args, ok, result);
    if (trace_) trace_->BuiltinCalled(name, args, ok, result);
  }

  // The run has ended ("finished", "error" with its line and cause,
  // "stopped"); the profile, when one was kept.
  std::optional<Profile> Finish(std::string_view outcome, int line, const std::string& cause);

 private:
  CParser& parser_;
  CVeskax* veskax_ = nullptr;
  std::unique_ptr<TraceWriter> trace_;
  std::unique_ptr<ProfileRecorder> profile_;
};

}  // namespace vesk::workbench
