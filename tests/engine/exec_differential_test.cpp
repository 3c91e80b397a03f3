// The compiled interpreter against the old one (tests/engine/oracle): both
// run the same scripts and must leave the same results, printed lines,
// debug views, variables, loop markers, stacks and builtin calls. The long
// run over a million generated scripts is engine_differential, outside the
// suite; the fuzz target fuzz_interpreter steers the same generator.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "differential.h"
#include "exec_util.h"
#include "script_gen.h"
#include "workbench/files.h"
#include "workbench/script_input.h"

namespace vesk::exec_test {
namespace {

using oracle::CheckScript;
using oracle::RunOptions;

// Generated scripts per run of the suite; fewer under the sanitizers, which
// run the suite ten times slower (the fuzz target explores further).
#if defined(__SANITIZE_ADDRESS__)
constexpr std::uint64_t kGenerated = 300;
constexpr std::uint64_t kDamaged = 100;
#else
constexpr std::uint64_t kGenerated = 1500;
constexpr std::uint64_t kDamaged = 400;
#endif

// The ways a script is run: with and without the analysis object, Break at
// a few statements, the hook now and then, no debug view.
std::vector<RunOptions> Drives() {
  RunOptions breaks;
  breaks.breaks = {1, 5, 17, 60};
  RunOptions bare;
  bare.host = false;
  RunOptions sparse;
  sparse.hook_every = 64;
  sparse.show_variables = false;
  RunOptions short_run;
  short_run.stop_after = 25;
  return {breaks, bare, sparse, short_run};
}

TEST(ExecDifferential, EveryScriptOfTheTestsRunsAlike) {
  const std::filesystem::path dir = std::filesystem::path(VESK_SOURCE_DIR) / "tests/engine/scripts";
  int scripts = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (entry.path().extension() != ".vsk") continue;
    auto bytes = workbench::ReadFileBytes(entry.path().string());
    ASSERT_TRUE(bytes) << entry.path();
    const std::string script = workbench::PrepareScript(*bytes, workbench::Encoding::kAuto).cp1251;
    for (const RunOptions& options : Drives()) EXPECT_EQ(CheckScript(script, options), "") << entry.path().filename();
    ++scripts;
  }
  EXPECT_GT(scripts, 10);
}

TEST(ExecDifferential, GeneratedScriptsRunAlike) {
  int loaded = 0;
  for (std::uint64_t seed = 1; seed <= kGenerated; ++seed) {
    oracle::Choices choices(seed);
    const std::string script = oracle::GenerateScript(choices);
    const RunOptions options = oracle::GenerateOptions(choices);
    const auto compiled = oracle::RunOnce(script, oracle::Engine::kCompiled, options);
    const auto old = oracle::RunOnce(script, oracle::Engine::kOld, options);
    loaded += compiled.loaded;
    ASSERT_EQ(oracle::Difference(compiled, old), "") << "seed " << seed << ":\n" << script;
  }
  EXPECT_GT(loaded, static_cast<int>(kGenerated * 2 / 3));  // the generator makes scripts that load
}

// Programs that loading never makes: tokens of every form in statements of
// every kind, lines out of order, appended to a loaded program.
TEST(ExecDifferential, DamagedProgramsRunAlike) {
  for (std::uint64_t seed = 1; seed <= kDamaged; ++seed) {
    oracle::Choices choices(seed * 7919);
    const std::string script = oracle::GenerateScript(choices);
    RunOptions options = oracle::GenerateOptions(choices);
    options.extra = oracle::GenerateStatements(choices, choices.Below(30));
    ASSERT_EQ(CheckScript(script, options), "") << "seed " << seed << ":\n" << script;
  }
}

// A damaged program whose lines are negative: the line of a failing
// statement can read as a control code (-2 as "a user function was
// entered"), and the statement then runs again until Stop.
TEST(ExecDifferential, NegativeLinesRunAlike) {
  const std::string script = Script({"main()", "int x", "x=getnow()"});
  for (int line : {-1, -2, -3, -4, -5}) {
    for (const char* builtin : {"@loadlist", "@getsent", "@getnow"}) {
      RunOptions options;
      options.stop_after = 40;
      options.extra = {Statement{line, {"%x", builtin}, kKindAssignment}, Statement{line, {builtin, "$_1"}, kKindCall},
                       Statement{line, {builtin, "$nosuch"}, kKindCall}};
      EXPECT_EQ(CheckScript(script, options), "") << "line " << line << " " << builtin;
    }
  }
}

// Corners of the evaluator and of control flow, each in a few lines.
TEST(ExecDifferential, CornersRunAlike) {
  const std::vector<std::vector<std::string>> cases = {
      // a function named like a keyword: `end` inside its loop walks back
      // over its definition statement, whose first token is a marker
      {"int while3(int n)", "int i", "i=0", "while(i<3)", "i=i+1", "if1(i==2)", "end(i)", "endif()", "endwhile()",
       "end(0)", "main()", "int r", "r=while3(1)+while3(2)", "print(r)"},
      // falling into a function's statements from the main program
      {"int a", "main()", "a=getnow()", "int f(int p)", "print(p,a)", "end(p)"},
      {"int a", "main()", "a=getnow()", "int f()", "print(a)", "end(a)"},
      // a global declared before a local of the same name hides it
      {"int x", "int f(int p)", "int x", "x=p+1", "end(x)", "main()", "int y", "y=f(4)", "print(x,' ',y)"},
      // recursion through an expression, values saved across the calls
      {"int g", "int f(int n)", "int r", "r=0", "if1(n>0)", "g=g+n", "r=n+f(n-1)", "endif()", "end(r)", "main()", "g=0",
       "int t", "t=g+f(5)+g", "print(t,' ',g)"},
      // comparisons of every kind into every type, label names, strings
      {"main()", "bool3 b", "string s", "ling l", "int i", "label t", "@mx:", "b=5<'a'", "s='a'+'b'-'c'", "t=mx",
       "i=2-5", "t=#1==#1", "l=\"\xEC\xEE\xF0\xF4 a=b\"+\"c\"", "b=mx+#2", "print(b,s,t,i,l)"},
      // arrays: element targets, comparisons into elements, bad indexes
      {"main()", "int a[3]", "int i", "i=1", "a[i]=i<2", "a[i+1]=7", "a[3]=1", "i=a[1]+a[2]", "print(i)", "i=a[5]"},
      // goto out of nested loops and back into a loop's line
      {"main()", "int i,k", "k=0", "@mtop:", "i=0", "while(i<4)", "while(#2==#2)", "i=i+1", "goto(mout)", "endwhile()",
       "endwhile()", "@mout:", "k=k+1", "if1(k<3)", "goto(mtop)", "endif()", "print(i,k)"},
      // a builtin whose answer is an operator or a label name
      {"main()", "label a", "a=findinlist()", "a=findinlist()+findinlist()", "a=1+findinlist()", "int n",
       "n=findinlist()+5", "print(a,n)"},
  };
  for (const auto& lines : cases) {
    const std::string script = Script(lines);
    EXPECT_TRUE(oracle::RunOnce(script, oracle::Engine::kCompiled, {}).loaded) << script;
    for (const RunOptions& options : Drives()) EXPECT_EQ(CheckScript(script, options), "") << script;
  }
}

// Inputs of the fuzz target fuzz_interpreter that once made the two
// differ, replayed as the target decodes them.
TEST(ExecDifferential, FuzzArtifactsRunAlike) {
  const std::vector<std::string> artifacts = {
      // A generated `main() stop()` run twice, the first run stopped at the
      // hook call that also asks for Break: the Break was left pending, and
      // the second run showed a debug view nobody asked for.
      std::string("\x6B\x84\xB4\x32\x16\xBA\x02\xA0\xB4\x32\x05\x32\x00\x05\x00\x01\x01", 17),
  };
  for (const std::string& bytes : artifacts) {
    std::string script;
    EXPECT_EQ(oracle::CheckFuzzInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), &script), "")
        << script;
  }
}

}  // namespace
}  // namespace vesk::exec_test
