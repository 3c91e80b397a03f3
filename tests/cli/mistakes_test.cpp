// The mistakes a new user makes, as vesk check and vesk run tell them: for
// each, the commentary line names the real problem at the line the editor
// shows (counted from 1). Pattern values are read with the real data set's
// types.par (VESK_DATA).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/process.h"

namespace vesk::testing {
namespace {

// Runs short scripts through the program and compares the commentary lines about each script, word
// for word, with the expected ones. The first test walks a table of Mistake entries: it writes the
// script to a temporary folder, runs `check` and then `run` on it, and passes both results through
// Commentary, which keeps the lines that concern that script. The second test runs one failing
// script with different numbers of jobs and expects the same message. Both tests need the real
// data set and are skipped without it. Exit statuses are not compared here.
struct Mistake {
  const char* what;
  const char* script;
  std::vector<std::string> check;  // the commentary of vesk check, after "vesk: SCRIPT:"
  std::vector<std::string> run;    // the same of vesk run, when it differs
};

// Keeps the lines that begin with `vesk: PATH:` and cuts that prefix off, so a result starts with
// the script's line number, as in "3: error: ...". Lines about anything else, such as the corpus,
// are dropped. Order and repeats are kept, so a message given twice fails the comparison.
std::vector<std::string> Commentary(const ProcessResult& r, const std::string& path) {
  std::vector<std::string> lines;
  size_t pos = 0;
  const std::string prefix = "vesk: " + path + ":";
  while (pos < r.commentary.size()) {
    const size_t end = r.commentary.find('\n', pos);
    // On a last line without a newline `end` is npos; the length is then far too large and substr
    // cuts it to what is left.
    const std::string line = r.commentary.substr(pos, end - pos);
    if (line.rfind(prefix, 0) == 0) lines.push_back(line.substr(prefix.size()));
    // Moving to the full size after such a last line ends the loop; npos + 1 would wrap to 0 and
    // start again from the top.
    pos = end == std::string::npos ? r.commentary.size() : end + 1;
  }
  return lines;
}

TEST(Mistakes, EachIsNamedAtItsLine) {
  if (!std::filesystem::exists(VESK_REAL_DATA "/types.par")) GTEST_SKIP() << "no real data set";
  const std::string array_cause =
      "3: error: `b` is not declared: on line 2 the text after `a[...]` is ignored (`,b[2]`), so that line "
      "declares only `a`; declare each array on a line of its own";
  const std::string global_cause =
      "5: error: `total` is not visible in `main`: it is declared on line 3, below the definition of `f` "
      "(line 1), so it belongs to `f`; variables that several functions use must be declared above the first "
      "function definition";
  const std::string label_warning =
      "4: warning: the label `again` does not start with `m`, so no `goto` can reach it (a label's name is a "
      "value only when it starts with `m`); rename it, for instance `magain`";
  // Quotes the pattern whole, then just the pair that was not recognised, and names both the value
  // used instead and the likely intended one. It is a warning: the script still runs.
  const std::string pattern_warning =
      "4: warning: in the pattern \"морф падеж=винитльный\": `падеж=винитльный` is not in types.par as "
      "written; it is read as `падеж=звательный` (did you mean `падеж=винительный`?)";
  const std::string minus_cause =
      "5: error: in the argument `-1`: `-` cannot start an operand: there is no unary minus, and no value is "
      "negative";
  // The script passes `a` eleven times, one more than a line can hold.
  const std::string eleventh_cause =
      "4: error: `print` gets the 11th argument of this line: one line holds at most 10 arguments and indexes "
      "in all, nested calls included; split the line";
  const std::string unset_warning =
      "2: warning: `j` is read on line 3 before anything is assigned to it: a declaration of several names "
      "(`int j,k`) sets none of them, not even to 0, so `j` holds what it held before; assign it first, or "
      "declare it on a line of its own (`int j` sets it to 0)";
  const Mistake mistakes[] = {
      {"a comma in quotes in a condition", "main()\nstring s\ns=','\nif1(s==',')\nprint('comma')\nendif()\n", {}, {}},
      {"a missing endif",
       "main()\nint i\ni=1\nif1(i==1)\nprint(i)\n",
       {"4: warning: this `if1` has no `endif` after it in `main`, so a false condition skips past the "
        "function's end; close the block with `endif()` before the function ends"},
       {}},
      {"a missing endwhile",
       "main()\nwhile(loadsent())\nprint(getsent())\n",
       {"2: warning: this `while` has no `endwhile` after it in `main`, so its body never repeats; close the "
        "block with `endwhile()` before the function ends"},
       {}},
      {"a stray endif",
       "main()\nprint(1)\nendif()\n",
       {"3: warning: this `endif` closes no `if1` or `if2` of `main`: it does nothing; remove it, or look for "
        "the opening line it was meant to close"},
       {}},
      {"a declaration of several names read first", "main()\nint j,k\nprint(j)\nk=1\nprint(k)\n", {unset_warning}, {}},
      {"a user function called with too few arguments",
       "int f(int a,int b)\nend(a+b)\nmain()\nloadsent()\nprint(f(1))\n",
       {},
       {"5: error: `f` takes 2 parameters and was called with 1 on line 5 (the report lines name its "
        "definition, the statement that failed), while sentence 1 of the corpus was loaded"}},
      {"a run-time error names its sentence",
       "main()\nloadsent()\nloadsent()\nprint(getword(9))\n",
       {},
       {"4: error: getword(9) failed: the word position 9 names no word: the sentence has 3 words (positions 0 "
        "to 2), while sentence 2 of the corpus was loaded"}},
      {"an undeclared name after an array in a declaration",
       "main()\nling a[2],b[2]\nb[0]=\"\"\nprint(a[0])\n",
       {array_cause},
       {}},
      {"a global declared after a function",
       "int f()\nend(1)\nint total\nmain()\ntotal=f()\nprint(total)\n",
       {global_cause},
       {}},
      {"a label without m",
       "main()\nint i\ni=0\n@again:\ni=i+1\nif1(i<3)\ngoto(again)\nendif()\nprint(i)\n",
       {label_warning},
       {label_warning,
        "7: error: the label `again` does not start with `m`, so `goto` never receives its name (a label's "
        "name is a value only when it starts with `m`); rename it, for instance `magain`"}},
      {"a misspelt pattern value",
       "main()\nbool3 b\nloadsent()\nb=check(\"морф падеж=винитльный\",0)\nprint(b)\n",
       {pattern_warning},
       {}},
      {"check(-1,w)", "main()\nint w\nbool3 b\nloadsent()\nb=check(-1,w)\nprint(b)\n", {minus_cause}, {}},
      {"an 11th argument", "main()\nint a\na=1\nprint(a,a,a,a,a,a,a,a,a,a,a)\n", {eleventh_cause}, {}},
  };
  const TempFolder dir;
  // The full stop counts as a word: "Папа спит." has 3, at positions 0 to 2, which is what the
  // getword(9) message says of sentence 2.
  const std::string corpus = dir.Write("corpus.txt", "Мама мыла раму.\nПапа спит.\n");
  for (const Mistake& m : mistakes) {
    // Each case reuses one file name, so both commands must be done with it before the next round.
    const std::string path = dir.Write("mistake.vsk", m.script);
    EXPECT_EQ(Commentary(RunVesk({"check", path}), path), m.check) << m.what;
    const ProcessResult run = RunVesk({"run", path, "--text", corpus, "--out", dir.path().string()});
    // An empty `run` list stands for "the same as `check`", not for silence. The call of `f` with
    // one argument has an empty `check` and a filled `run`: `check` must say nothing and `run`
    // must give the error.
    EXPECT_EQ(Commentary(run, path), m.run.empty() ? m.check : m.run) << m.what;
  }
}

// The sentence a run-time error names is counted in the whole corpus, also
// when the corpus is cut into shards whose scripts count afresh.
TEST(Mistakes, TheFailingSentenceIsCountedInTheWholeCorpus) {
  if (!std::filesystem::exists(VESK_REAL_DATA "/types.par")) GTEST_SKIP() << "no real data set";
  const TempFolder dir;
  const std::string corpus = dir.Write("corpus.txt", "Мама мыла раму.\nПапа спит.\nКот спит.\nМама спит.\n");
  const std::string path = dir.Write("sentence.vsk",
                                     "main()\nwhile(loadsent())\nif1(getword(0)=='Кот')\nprint(getword(9))\nendif()\n"
                                     "endwhile()\n");
  // With two jobs a shard that does not begin at the corpus start would count "Кот спит." lower
  // than 3; the expected text is the same for both values.
  for (const char* jobs : {"1", "2"}) {
    const ProcessResult run = RunVesk({"run", path, "--text", corpus, "--out", dir.path().string(), "--jobs", jobs});
    EXPECT_EQ(Commentary(run, path),
              std::vector<std::string>{"4: error: getword(9) failed: the word position 9 names no word: the "
                                       "sentence has 3 words (positions 0 to 2), while sentence 3 of the corpus "
                                       "was loaded"})
        << "--jobs " << jobs;
  }
}

}  // namespace
}  // namespace vesk::testing
