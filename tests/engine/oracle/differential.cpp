/*
 * Feeds one script through two engines under an identical drive and reduces each run to a plain
 * record, so that any divergence shows up as text. Fuzz bytes become a script and its options,
 * each engine gets a freshly loaded parser, and the two records are then compared field by field.
 * The runs share no mutable state: each parser has its own analysis object, whose answers depend
 * on nothing but the calls it has received. A missing, extra or reordered builtin call therefore
 * shows in the log and can also change later answers.
 */
#include "differential.h"

#include <memory>
#include <span>
#include <sstream>

#include "engine/debug_view.h"
#include "engine/run_causes.h"
#include "old_interpreter.h"
#include "script_gen.h"

namespace vesk::oracle {

namespace {

// A deterministic analysis object: every builtin answers from its arguments
// and a call counter, some fail, one answers with texts a real one never
// gives (operators, label names, empty texts), and every call is logged.
class LoggingHost : public CBuiltinHost {
 public:
  // Clearing first means that a builtin which succeeds without an answer, such as del, leaves an
  // empty result and not the one of the call before. A find with arguments 0 and 5 that answers 3
  // is logged as "find(0|5|)=1:3".
  int Dispatch(std::string name, std::vector<std::string> args) override {
    result_.clear();
    const int ok = Run(name, args);
    if (!ok) result_.clear();
    std::string entry = name + "(";
    for (const auto& a : args) entry += a + "|";
    entry += ")=" + std::to_string(ok) + ":" + result_;
    log_.push_back(std::move(entry));
    return ok;
  }
  // The facts must tell what the texts are; one that does not is logged,
  // so that the run differs from the old interpreter's.
  int DispatchKnown(int entry, KnownCall& call) override {
    const std::span<const std::string> args = call.args;
    const std::span<const ArgFact> facts = call.facts;
    // Stops at the shorter of the two lists; a difference in length is logged separately below.
    for (size_t i = 0; i < args.size() && i < facts.size(); ++i) {
      const bool literal_wrong = facts[i].literal && *facts[i].literal != args[i];
      // The number must print back as exactly the argument's text, so a fact of 7 for the text
      // "07" counts as wrong.
      const bool number_wrong = facts[i].has_number && std::to_string(facts[i].number) != args[i];
      if (literal_wrong || number_wrong) log_.push_back("wrong fact of argument " + std::to_string(i) + ": " + args[i]);
    }
    if (facts.size() != args.size()) log_.push_back("facts and arguments differ in number");
    const int ok = DispatchEntry(entry, args);
    // The caller may pass no place for the result, and after a failure the result and its number
    // flag are left untouched.
    if (ok && call.result) {
      *call.result = result_;
      // Numbers written as their digits are told as numbers (as the
      // analysis object tells them).
      call.result_is_number = !result_.empty() && result_.size() <= 9 &&
                              result_.find_first_not_of("0123456789") == std::string::npos &&
                              (result_.size() == 1 || result_[0] != '0');
      // At most nine digits get here, so the conversion cannot overflow. "0" and "12" are told as
      // numbers; "007", "-3" and "#1" stay texts.
      if (call.result_is_number) call.result_number = std::stoll(result_);
    }
    return ok;
  }
  std::string GetResult() const override { return result_; }
  std::string CanonicalLing(const std::string& ling) override {
    // Drops the spaces just before the last character, so "ab  " in its quotes becomes "ab" in its
    // quotes. Texts of two characters or fewer are left as they are.
    std::string c = ling;
    while (c.size() > 2 && c[c.size() - 2] == ' ') c.erase(c.size() - 2, 1);
    return c;
  }
  std::string JoinLing(const std::string& left, const std::string& right) override {
    // Only the first character of the left text is dropped. The test for an empty left text is
    // needed because substr(1) would throw on it.
    return "\"" + left.substr(left.empty() ? 0 : 1) + "+" + right + "\"";
  }
  const std::vector<std::string>& Log() const { return log_; }

 private:
  // The order of the characters matters but the borders between arguments do not: "ab","c" and
  // "a","bc" hash alike. Overflow wraps, as unsigned arithmetic defines.
  static unsigned Hash(const std::vector<std::string>& args) {
    unsigned h = 2166136261u;
    for (const auto& a : args)
      for (unsigned char c : a) h = (h ^ c) * 16777619u;
    return h;
  }

  // Returns 1 for success and 0 for failure. The counter advances on failing calls too, so both
  // engines must make the same failing calls to get the same answers afterwards.
  int Run(const std::string& name, const std::vector<std::string>& args) {
    ++calls_;
    // Adding the counter makes repeated calls with equal arguments answer differently: consecutive
    // check calls step through the remainders 0, 1 and 2.
    const unsigned h = Hash(args) + calls_;
    if (name == "getnow") result_ = std::to_string(now_++);
    else if (name == "getword") result_ = "'w" + std::to_string(calls_ % 7) + "'";
    else if (name == "getsent") {
      if (args.empty()) return 0;
      result_ = args[0];
    } else if (name == "check" || name == "sinhro" || name == "addtogroup") {
      if (args.size() > 3) return 0;
      result_ = "#" + std::to_string(h % 3);
    } else if (name == "find") {
      if (args.size() > 4) return 0;
      result_ = (h % 4 == 0) ? "9999" : std::to_string(h % 6);
    } else if (name == "place") {
      // The test for an empty list comes first, since there is no args[0] to read without
      // arguments.
      result_ = !args.empty() && CParser::NumberOf(args[0]) < 4 ? "#2" : "#0";
    } else if (name == "loadsent") {
      // The first three calls answer "#2" and later ones "#0", so a script loop that waits for
      // "#0" comes to an end.
      result_ = sentences_++ < 3 ? "#2" : "#0";
    } else if (name == "findinlist") {
      static const char* const kOdd[] = {"+",  "==", "mlab", "",  "'x'", "\"\xEC\xEE\xF0\xF4 a=b\"",
                                         "#1", "12", "-3",   "<", "m",   "#"};
      // The counter covers calls of every builtin, so the text depends on the position in the
      // whole run: as the very first call this picks "==", index 1 of 12.
      result_ = kOdd[calls_ % std::size(kOdd)];
    } else if (name == "creategroup" || name == "settypegroup") {
      result_ = std::to_string(groups_++);
    } else if (name == "del" || name == "left" || name == "right" || name == "outveskax") {
      if (!args.empty() && args[0] == "13") return 0;
    } else {
      return 0;  // loadlist, delgroup, ... fail
    }
    return 1;
  }

  std::string result_;
  std::vector<std::string> log_;
  unsigned calls_ = 0;
  int now_ = 0;
  int sentences_ = 0;
  int groups_ = 0;
};

// Without a host the factory is an empty function. Otherwise each use makes a new object with its
// counters at zero, which keeps the two engines' answers in step.
HostFactory Factory(bool host) {
  if (!host) return {};
  return [](const std::string&, CMorfology*, const std::string&) {
    return std::unique_ptr<CBuiltinHost>(new LoggingHost);
  };
}

// Quotes every element so that empty texts and spaces stay visible in a report.
std::string Show(const std::vector<std::string>& v) {
  std::string s = "[";
  for (const auto& e : v) s += "\"" + e + "\" ";
  return s + "]";
}

}  // namespace

RunRecord RunOnce(const std::string& script, Engine engine, const RunOptions& options) {
  RunRecord r;
  CParser parser(script, static_cast<int>(script.size()), "", nullptr, "", Factory(options.host));
  parser.InitTables();
  r.load_result = parser.CheckPass();
  // A nonnegative result is the line of a load error; the record then holds nothing but that line,
  // and loaded stays false.
  if (r.load_result >= 0) return r;
  r.loaded = true;
  // Appended after CheckPass, so these statements reach the engines without having gone through
  // the load checks.
  for (const Statement& s : options.extra) parser.m_Statements.push_back(s);
  parser.m_HookEvery = options.hook_every;
  size_t next_break = 0;
  parser.m_Hook = [&] {
    ++r.hook_calls;
    // The comparison is strict: with stop_after at 4000, the stop is requested at call 4001.
    if (r.hook_calls > options.stop_after) parser.m_Stop = true;
    for (const Variable& v : parser.m_Variables) {
      bool large = v.m_Value.size() > kTextLimit;
      for (const std::string& e : v.m_Elements) large = large || e.size() > kTextLimit;
      if (large) parser.m_Stop = true;
    }
    // Only the next entry is looked at, so breaks must be strictly ascending: with 5, 3 the break
    // at 5 is raised and the 3 is never matched.
    if (next_break < options.breaks.size() && options.breaks[next_break] == r.hook_calls) {
      parser.m_Break = true;
      ++next_break;
    }
  };
  if (options.show_variables) {
    parser.m_ShowVariables = [&](CParser::DebugReason why) {
      r.views.push_back(why == CParser::DebugReason::kStop ? "-- stop" : "-- break");
      for (auto& line : DebugViewLines(BuildDebugView(parser.m_Variables, parser.Scope())))
        r.views.push_back(std::move(line));
    };
  }
  for (int run = 0; run < (options.twice ? 2 : 1); ++run) {
    if (run == 1) {
      r.first_printed = parser.m_PrintLines;
      r.first_result = r.result;
      // The stop request of the first run would otherwise still be set for the second. The hook
      // counters restart with it, so stop_after and breaks apply to each run afresh, while the
      // recorded views accumulate over both.
      parser.m_Stop = false;
      r.hook_calls = 0;
      next_break = 0;
    }
    if (engine == Engine::kCompiled) {
      r.result = parser.Execute();
    } else {
      OldInterpreter old(parser);
      r.result = old.Execute();
    }
  }
  r.printed = parser.m_PrintLines;
  r.variables = parser.m_Variables;
  r.statements = parser.m_Statements;
  r.scope = parser.m_Scope;
  r.return_value = parser.m_ReturnValue;
  r.args = parser.m_Args;
  r.while_stack = parser.m_WhileStack;
  r.call_stack = parser.m_CallStack;
  r.saved_values = parser.m_SavedValues;
  r.saved_args = parser.m_SavedArgs;
  r.while3_restart = parser.m_While3Restart;
  r.break_flag = parser.m_Break;
  r.failed_statement = parser.m_FailedStatement;
  r.fault = parser.m_RunFault;
  r.cause = RunErrorCause(parser);
  // Without a host the cast gives null and the log stays empty.
  if (auto* host = dynamic_cast<LoggingHost*>(parser.m_Veskax.get())) r.host_log = host->Log();
  return r;
}

// Goes on after a difference, so the text may hold several lines. If either script failed to load,
// only the load results are compared, because the other fields were never filled for it.
std::string Difference(const RunRecord& a, const RunRecord& b) {
  std::ostringstream out;
  if (a.load_result != b.load_result) out << "load " << a.load_result << " vs " << b.load_result << "\n";
  if (!a.loaded || !b.loaded) return out.str();
  if (a.result != b.result) out << "result " << a.result << " vs " << b.result << "\n";
  if (a.first_result != b.first_result || a.first_printed != b.first_printed) out << "first run\n";
  if (a.hook_calls != b.hook_calls) out << "hook calls " << a.hook_calls << " vs " << b.hook_calls << "\n";
  if (a.printed != b.printed) out << "printed " << Show(a.printed) << " vs " << Show(b.printed) << "\n";
  if (a.views != b.views) out << "views " << Show(a.views) << " vs " << Show(b.views) << "\n";
  if (a.host_log != b.host_log) out << "builtins " << Show(a.host_log) << " vs " << Show(b.host_log) << "\n";
  if (a.variables.size() != b.variables.size()) out << "variable count\n";
  for (size_t i = 0; i < a.variables.size() && i < b.variables.size(); ++i) {
    const Variable& x = a.variables[i];
    const Variable& y = b.variables[i];
    if (x.m_Name != y.m_Name || x.m_Type != y.m_Type || x.m_Value != y.m_Value || x.m_Scope != y.m_Scope ||
        x.m_Count != y.m_Count || x.m_Elements != y.m_Elements)
      out << "variable " << i << " " << x.m_Name << "=" << x.m_Value << " " << Show(x.m_Elements) << " vs " << y.m_Name
          << "=" << y.m_Value << " " << Show(y.m_Elements) << "\n";
  }
  for (size_t i = 0; i < a.statements.size() && i < b.statements.size(); ++i)
    if (a.statements[i].m_Tokens != b.statements[i].m_Tokens)
      out << "statement " << i << " " << Show(a.statements[i].m_Tokens) << " vs " << Show(b.statements[i].m_Tokens)
          << "\n";
  if (a.scope != b.scope) out << "scope " << a.scope << " vs " << b.scope << "\n";
  if (a.return_value != b.return_value) out << "return value\n";
  if (a.args != b.args) out << "args " << Show(a.args) << " vs " << Show(b.args) << "\n";
  if (a.while_stack != b.while_stack) out << "while stack\n";
  if (a.call_stack.size() != b.call_stack.size()) out << "call stack\n";
  for (size_t i = 0; i < a.call_stack.size() && i < b.call_stack.size(); ++i) {
    const CallFrame& x = a.call_stack[i];
    const CallFrame& y = b.call_stack[i];
    if (x.m_ReturnIndex != y.m_ReturnIndex || x.m_ResumeToken != y.m_ResumeToken || x.m_CallMode != y.m_CallMode ||
        x.m_CallerScope != y.m_CallerScope)
      out << "call frame " << i << "\n";
  }
  if (a.saved_values != b.saved_values) out << "saved values\n";
  if (a.saved_args != b.saved_args) out << "saved args\n";
  if (a.while3_restart != b.while3_restart) out << "while3 restart\n";
  if (a.break_flag != b.break_flag) out << "break flag\n";
  // A run-time error has its fault, recorded where it was found.
  if (a.result >= 0 && a.fault.Empty()) out << "no fault recorded for the error at " << a.result << "\n";
  // Each side is tested on its own because two missing faults would pass the equality test below.
  if (b.result >= 0 && b.fault.Empty()) out << "the old one recorded no fault for the error at " << b.result << "\n";
  if (a.failed_statement != b.failed_statement)
    out << "failed statement " << a.failed_statement << " vs " << b.failed_statement << "\n";
  if (a.fault != b.fault)
    out << "fault " << static_cast<int>(a.fault.kind) << " " << a.fault.name << " vs " << static_cast<int>(b.fault.kind)
        << " " << b.fault.name << "\n";
  if (a.cause.line != b.cause.line || a.cause.text != b.cause.text)
    out << "cause " << a.cause.line << " " << a.cause.text << " vs " << b.cause.line << " " << b.cause.text << "\n";
  return out.str();
}

// The compiled record goes first, so every "x vs y" in the text reads compiled against old.
std::string CheckScript(const std::string& script, const RunOptions& options) {
  return Difference(RunOnce(script, Engine::kCompiled, options), RunOnce(script, Engine::kOld, options));
}

// The first byte chooses the mode: 0, the other bytes are the script,
// run plainly; 1, a generated script with raw statements appended; any
// other, a generated script. The rest steer the generator and the drive.
std::string CheckFuzzInput(const std::uint8_t* data, std::size_t size, std::string* script_out) {
  if (size < 2) return {};
  // The remainder groups the byte values: 0, 8, 16 and so on all select mode 0, and 1, 9, 17
  // select mode 1.
  const int mode = data[0] % 8;
  std::string script;
  Choices choices(data + 1, size - 1);
  if (mode == 0) {
    script.assign(reinterpret_cast<const char*>(data + 1), size - 1);
    // The script has used up the bytes, so the options are drawn from a seed made of the input's
    // size; the same input is still always run the same way.
    choices = Choices(static_cast<std::uint64_t>(size));
  } else {
    script = GenerateScript(choices);
  }
  // Script, options and raw statements draw from one stream in this order; changing the order
  // would give stored inputs another meaning.
  RunOptions options = GenerateOptions(choices);
  if (mode == 1) options.extra = GenerateStatements(choices, choices.Below(40));
  // Handed over before the check, so the caller has the script even if a run throws.
  if (script_out) *script_out = script;
  return CheckScript(script, options);
}

}  // namespace vesk::oracle
