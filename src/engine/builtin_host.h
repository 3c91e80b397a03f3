// What the script engine requires of the analysis object: it carries out
// every builtin call by name. The engine knows builtins only through this
// interface, so it builds and runs without the analysis subsystem (every
// builtin call then fails, as a name the dispatcher does not know does).
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/rule_entries.h"

namespace vesk {

class CMorfology;

// What the interpreter knows of an argument's text without reading it
// (parallel to the argument texts): that it is exactly the decimal digits
// of `number`, or that it equals a compiled literal, whose storage stays in
// place until the program is compiled again (a stable id of the text).
struct ArgFact {
  const std::string* literal = nullptr;
  long long number = 0;
  bool has_number = false;
};

class CBuiltinHost {
 public:
  virtual ~CBuiltinHost() = default;

  // Empties the result text, runs the builtin named `name` on the argument
  // values and returns nonzero for success, 0 for failure (also for a name
  // it does not know).
  virtual int Dispatch(std::string name, std::vector<std::string> args) = 0;

  // A copy of the result text left by the last call.
  virtual std::string GetResult() const = 0;

  // Dispatch of the builtin at position `entry` of the system entries
  // (system_entries.h), or of the library's builtin kFirstRuleEntry + i
  // (rule_entries.h), as the interpreter calls it: the name is already
  // resolved and the arguments are not copied. The same as Dispatch of the
  // entry's name.
  virtual int DispatchEntry(int entry, std::span<const std::string> args) {
    return Dispatch(std::string(EntryName(entry)), std::vector<std::string>(args.begin(), args.end()));
  }
  // A call as DispatchKnown makes it: the arguments with what is known of
  // each (facts.size() == args.size(); the texts stay the arguments, the
  // facts only spare reading them), and where the result goes.
  struct KnownCall {
    std::span<const std::string> args;
    std::span<const ArgFact> facts;
    std::string* result = nullptr;  // null: the result text is not wanted
    // On success with a result: whether the result is a number written as
    // its decimal digits (0 or more), and which.
    bool result_is_number = false;
    long long result_number = 0;
  };
  // DispatchEntry and, on success, ReadResult into *call.result, in one.
  virtual int DispatchKnown(int entry, KnownCall& call) {
    const int ok = DispatchEntry(entry, call.args);
    if (ok && call.result) ReadResult(*call.result);
    return ok;
  }
  // The program was compiled (again): literal ids handed before are void.
  virtual void ProgramCompiled() {}
  // The result text left by the last call, into `out` (whose storage is
  // reused).
  virtual void ReadResult(std::string& out) const { out = GetResult(); }

  // Why the last call failed, as a sentence naming the call and its
  // arguments (code page 1251); empty when the last call succeeded or the
  // host cannot say. Read only after a failure, to tell the user.
  virtual std::string FailureCause() const { return {}; }

  // Ling values (patterns) as the expression evaluator compares and joins
  // them. Both take and give complete ling texts, double quotes included.
  //
  // The canonical text of a ling value: FormatPattern of its ParsePattern.
  // Two ling values are equal ("==") when their canonical texts are.
  virtual std::string CanonicalLing(const std::string& ling) = 0;
  // The join of two ling values ("+"): one pattern holding the left
  // pattern's positions and codes followed by the right one's, formatted.
  virtual std::string JoinLing(const std::string& left, const std::string& right) = 0;
  // Without an analysis object the interpreter reads a ling value as a table
  // that knew every name and value as written would: its "name=value"
  // elements after "морф " up to the first one without "=", formatted back
  // as a double quote, "морф", " element" each, a double quote.
};

// Makes the analysis object of a run: from the corpus path, the borrowed
// morphology and the data directory (ending in '/'). The factory also runs
// the corpus's graphematic analysis, sets the next sentence to 0, attaches
// the morphology and empties its result list. Returns null when there is
// none (the run then has no analysis object).
using HostFactory = std::function<std::unique_ptr<CBuiltinHost>(const std::string& corpus_path, CMorfology* morfology,
                                                                const std::string& data_dir)>;

}  // namespace vesk
