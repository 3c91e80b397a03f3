// The trace of a run: one JSON object per line (JSON Lines, UTF-8) for every
// statement executed, every builtin call, and the end of the run; limited to
// a range of source lines and a range of sentences, so that a trace of one
// sentence of a large corpus is cheap. The format is documented in
// docs/guide.md ("Trace and profile") and kept stable:
//
//   {"event":"statement","line":12,"function":"main","kind":"assignment",
//    "code":"%x %y + !1","assigned":{"name":"x","value":"6"}}
//   {"event":"builtin","line":7,"function":"agrees","name":"sinhro",
//    "args":["3","5","1","3"],"ok":true,"result":"#2","words":[...],"pairs":[[12,20]]}
//   {"event":"end","outcome":"finished"}
//
// The writer is told of each statement before it runs (BeforeStatement) and
// of each builtin call after it (BuiltinCalled); a statement's event is
// written when the next statement starts (or the run ends), so that it can
// say what the statement did: the value it assigned, the jump it took. The
// calls made by a statement follow its event. The analysis object tells the
// writer, as its BuiltinTracer, which readings a traced call looked at.
#pragma once

#include <climits>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/trace_detail.h"
#include "engine/parser.h"

namespace vesk::workbench {

struct TraceSettings {
  // Receives each event: one JSON object and its line feed, UTF-8.
  std::function<void(std::string_view line)> sink;
  // The source lines traced, counted from 1.
  int first_line = 1;
  int last_line = INT_MAX;
  // The sentences traced, counted from 1: a statement is traced while the
  // sentence loadsent loaded last is in the range (0 before the first
  // loadsent), and so is the loadsent call that loads the first of them.
  int first_sentence = 0;
  int last_sentence = INT_MAX;
  // At most this many events before the end of the run (0: no limit). Past
  // it the trace stops: nothing more is composed or written but the end's
  // event, and `limit_reached` is told once.
  size_t max_events = 0;
  std::function<void()> limit_reached;
};

class TraceWriter : public BuiltinTracer {
 public:
  // `veskax` is the run's analysis object (null: none; every statement
  // counts as before the first sentence).
  TraceWriter(const CParser& parser, const CVeskax* veskax, TraceSettings settings);

  // ---- what the interpreter tells ----
  void BeforeStatement(int position, const Statement& statement);
  void BuiltinCalled(std::string_view name, std::span<const std::string> args, int ok, const std::string& result);
  // The run has ended: "finished", "error" (with the failing line, from 0,
  // and its cause) or "stopped".
  void Finish(std::string_view outcome, int line = -1, const std::string& cause = {});

  // ---- BuiltinTracer ----
  bool Traced() const override { return current_.traced; }
  void Detail(BuiltinDetail detail) override {
    detail_ = std::move(detail);
    has_detail_ = true;
  }

 private:
  // The statement running now, as it stood when it started.
  struct Current {
    bool traced = false;
    int position = -1;
    std::string scope;
    int target = -1;         // the variable it assigns (kinds 0 and 1) or -1
    long long element = -1;  // the element of an array target, or -1
    std::string condition;   // if1, if2, while, while3: the condition's value
    size_t printed = 0;      // print lines before it
  };

  bool InRange(int line) const { return line + 1 >= s_.first_line && line + 1 <= s_.last_line; }
  int Sentence() const;
  bool SentenceInRange(int sentence) const { return sentence >= s_.first_sentence && sentence <= s_.last_sentence; }
  void Start(int position, const Statement& statement);
  // Writes the current statement's event, now that `next` runs (-1: the run ended).
  void Complete(int next);
  void Effects(const Statement& statement, int next, std::string& fields) const;
  std::string Words(const BuiltinDetail& detail) const;
  void Write(const std::string& line) const;
  bool Full() const { return s_.max_events > 0 && written_ >= s_.max_events; }

  const CParser& p_;
  const CVeskax* veskax_;
  TraceSettings s_;
  Current current_;
  std::vector<std::string> calls_;  // the events of the current statement's calls
  BuiltinDetail detail_;
  bool has_detail_ = false;
  mutable size_t written_ = 0;  // events written before the end's
  mutable bool cut_ = false;    // an event was left out for the limit
};

}  // namespace vesk::workbench
