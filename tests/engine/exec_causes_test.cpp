// The cause of each run-time error: the fault the interpreter recorded where
// it found the error, worded at the line Execute reported (from 0) as a
// sentence naming what went wrong there.
#include <gtest/gtest.h>

#include "engine/run_causes.h"
#include "exec_util.h"

namespace vesk::exec_test {
namespace {

// An analysis object that cannot say why its calls fail: "getnow" answers
// 0, every other builtin fails.
class SilentHost : public CBuiltinHost {
 public:
  // 1 reports success and 0 failure. `getnow` has to succeed so that a script can obtain a number
  // from a builtin before another builtin fails.
  int Dispatch(std::string name, std::vector<std::string>) override { return name == "getnow" ? 1 : 0; }
  std::string GetResult() const override { return "0"; }
  std::string CanonicalLing(const std::string& ling) override { return ling; }
  std::string JoinLing(const std::string& left, const std::string&) override { return left; }
};

// One that says why.
class ExplainingHost : public SilentHost {
 public:
  // Only the reason is added; Dispatch is inherited, so `getword` still fails and the text of the
  // cause is the one thing that differs.
  std::string FailureCause() const override { return "getword() failed: there is no word"; }
};

// The factory ignores its three arguments and makes a new host on each call, handing ownership to
// the caller.
template <typename Host>
HostFactory Factory() {
  return [](const std::string&, CMorfology*, const std::string&) { return std::unique_ptr<CBuiltinHost>(new Host); };
}

// One script and its expected failure. `line` counts from 0 as an index into `lines`, while line
// numbers inside `cause` count from 1. An empty `host` leaves the run without an analysis object.
struct RunCause {
  const char* what;
  std::vector<std::string> lines;
  int line;
  const char* cause;
  HostFactory host;
};

TEST(ExecCauses, EveryRunTimeErrorNamesItsCause) {
  const RunCause cases[] = {
      {"an index outside the array",
       {"main()", "int t[3]", "int i", "i=5", "print(t[i])"},
       4,
       "the index 5 is outside the array `t`, which has 3 elements (0 to 2)",
       {}},
      {"a label that does not start with m",
       {"main()", "goto(again)", "@again:"},
       1,
       "the label `again` does not start with `m`, so `goto` never receives its name (a label's name is a "
       "value only when it starts with `m`); rename it, for instance `magain`",
       {}},
      {"a goto to a label no line defines",
       {"main()", "goto(mnone)"},
       1,
       "`goto` to `mnone`: no line defines that label (a label is written `@mnone:`)",
       {}},
      {"a goto to a label of another function",
       {"int f()", "@mx:", "end(0)", "main()", "goto(mx)"},
       4,
       "`mx` is not visible in `main`: it is a label of function `f` on line 2, and a label belongs to its "
       "function",
       {}},
      {"a goto that would leave the function",
       {"@mtop:", "int f()", "end(0)", "main()", "goto(mtop)"},
       4,
       "`goto` to `mtop` (line 1) would leave `main`: a jump stays inside its function",
       {}},
      {"endwhile without a loop",
       {"main()", "endwhile()"},
       1,
       "`endwhile` with no running loop: no `while` of this function is running here",
       {}},
      {"a condition missing",
       {"main()", "if1()", "endif()"},
       1,
       "`if1` needs its condition as an argument, as in `if1(x>0)`",
       {}},
      {"runaway recursion",
       {"int f(int a)", "end(f(a))", "main()", "print(f(1))"},
       1,
       "the call of `f` would make more than 100000 calls of user functions active at once: a recursion "
       "that never ends?",
       {}},
      {"a statement keyword inside an expression",
       {"main()", "int x", "x=print(1)"},
       2,
       "`print` is a statement keyword, not a builtin: it cannot be called inside an expression",
       {}},
      {"a builtin without the analysis object",
       {"main()", "string s", "s=getword()"},
       2,
       "the builtin `getword` needs the analysis object, and this run has none",
       {}},
      {"the main program runs into a function",
       {"main()", "print(1)", "int f(int a)", "end(a)"},
       2,
       "the program runs into the definition of `f` without calling it: the main program `main()` comes "
       "after every function definition",
       {}},
      {"a builtin that fails without a reason, in a statement",
       {"main()", "int n", "n=getnow()", "getsent(n, 'x')"},
       3,
       "getsent(0, 'x') failed",
       Factory<SilentHost>()},
      {"a builtin that fails without a reason, in an expression",
       {"main()", "string s", "s=getword(getnow())"},
       2,
       "getword(0) failed",
       Factory<SilentHost>()},
      {"a builtin that fails with its reason",
       {"main()", "string s", "s=getword()"},
       2,
       "getword() failed: there is no word",
       Factory<ExplainingHost>()},
      // the loop's marker is rewritten after the statement failed; the
      // cause names the keyword as written
      {"a while without its condition",
       {"main()", "while()", "endwhile()"},
       1,
       "`while` needs its condition as an argument, as in `while(x>0)`",
       {}},
      // the statement stopped at the call: what follows it never ran
      {"a builtin that fails before an index outside its array",
       {"main()", "int t[2]", "int i", "i=5", "int x", "x=getsent()+t[i]"},
       5,
       "getsent() failed",
       Factory<SilentHost>()},
  };
  // Each script gets its own parser, so no fault passes from one row to the next. The cause is
  // asked for after Execute, which records the fault it is worded from.
  for (const RunCause& c : cases) {
    auto parser = Loaded(c.lines, c.host);
    const int rc = parser->Execute();
    EXPECT_EQ(rc, c.line) << c.what;
    const Diagnostic cause = RunErrorCause(*parser);
    EXPECT_EQ(cause.line, c.line) << c.what;
    EXPECT_EQ(cause.text, c.cause) << c.what;
  }
}

// A user function called with too few arguments fails at its definition
// (the line Execute reports); the cause points at the call, however it is
// made.
TEST(ExecCauses, TooFewArgumentsPointAtTheCall) {
  // Both numbers count from 0. `definition` is what Execute returns and `call` is the line that
  // the cause must carry instead.
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    int definition, call;
  };
  const Case cases[] = {
      {"a call statement", {"int f(int a,int b)", "end(a)", "main()", "print(1)", "f(1)"}, 0, 4},
      {"a call inside an expression", {"int f(int a,int b)", "end(a)", "main()", "int x", "x=f(1)+1"}, 0, 4},
      {"a call from another function",
       {"int f(int a,int b)", "end(a)", "int g()", "end(f(2))", "main()", "print(g())"},
       0,
       3},
  };
  for (const Case& c : cases) {
    auto parser = Loaded(c.lines);
    EXPECT_EQ(parser->Execute(), c.definition) << c.what;
    const Diagnostic cause = RunErrorCause(*parser);
    EXPECT_EQ(cause.line, c.call) << c.what;
    EXPECT_EQ(cause.text, "`f` takes 2 parameters and was called with 1 on line " + std::to_string(c.call + 1) +
                              " (the report lines name its definition, the statement that failed)")
        << c.what;
  }
}

// The fault is recorded where the error is found, with what its words need.
TEST(ExecCauses, TheFaultHoldsItsDetails) {
  auto index = Loaded({"main()", "int t[3]", "int i", "i=5", "print(t[i])"});
  ASSERT_EQ(index->Execute(), 4);
  // The index is kept as text and the array's size as a number in `count`, which is set separately
  // here. The comparison below covers the whole fault, so a stray value in another field would
  // fail it too.
  RunFault expected = MakeFault(FaultKind::kIndexOutside, "t", "5");
  expected.count = 3;
  EXPECT_EQ(index->m_RunFault, expected);

  auto call = Loaded({"main()", "int n", "n=getnow()", "getsent(n, 'x')"}, Factory<SilentHost>());
  ASSERT_EQ(call->Execute(), 3);
  EXPECT_EQ(call->m_RunFault.kind, FaultKind::kBuiltinFailed);
  EXPECT_EQ(call->m_RunFault.name, "getsent");
  // Arguments are kept as evaluated text, a string with its quotes, which is how the cause prints
  // them.
  EXPECT_EQ(call->m_RunFault.args, (std::vector<std::string>{"0", "'x'"}));
  // The silent host offers no explanation, so the reason stays empty and the cause falls back to
  // the plain words `failed`.
  EXPECT_EQ(call->m_RunFault.reason, "");

  auto few = Loaded({"int f(int a,int b)", "end(a)", "main()", "print(1)", "f(1)"});
  ASSERT_EQ(few->Execute(), 0);
  EXPECT_EQ(few->m_RunFault.kind, FaultKind::kTooFewArguments);
  // `count` is the number of parameters in the definition, `given` the number of arguments passed.
  EXPECT_EQ(few->m_RunFault.count, 2);
  EXPECT_EQ(few->m_RunFault.given, 1);
  // `call` is an index into m_Statements, not a line number. The check stops the test before a
  // negative value is cast to size_t and used as a huge index.
  ASSERT_GE(few->m_RunFault.call, 0);
  EXPECT_EQ(few->m_Statements[static_cast<size_t>(few->m_RunFault.call)].m_Line, 4);

  // A run that ends normally leaves no fault, whatever an earlier one left.
  auto again = Loaded({"main()", "print(1)"});
  // A fault is planted by hand to stand for one left by an earlier run; Execute has to clear it
  // even though this script meets no error.
  again->m_RunFault = expected;
  ASSERT_EQ(again->Execute(), -1);
  EXPECT_TRUE(again->m_RunFault.Empty());
}

TEST(ExecCauses, NoCauseAfterANormalEnd) {
  auto parser = Loaded({"main()", "print(1)"});
  // -1 is the normal end, which no line number can equal as lines count from 0. With no fault
  // recorded, the cause must come back empty.
  ASSERT_EQ(parser->Execute(), -1);
  EXPECT_TRUE(RunErrorCause(*parser).Empty());
}

}  // namespace
}  // namespace vesk::exec_test
