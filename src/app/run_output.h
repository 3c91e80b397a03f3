// What a run leaves for the results pane: the printed lines, the syntax
// groups it wrote to the syntax output file (with the sentence each was
// written for), its profile when one was asked for, and a way to look at
// the readings of one of its sentences.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "workbench/compare.h"
#include "workbench/profile.h"
#include "workbench/readings.h"

namespace vesk::app {

// One line of the syntax output: "number type words ".
struct SyntaxGroupRow {
  int m_Sentence = -1;  // from 0: the sentence loaded when it was written
  std::string m_Number;
  std::string m_Type;
  std::string m_Words;  // code page 1251, the blanks between words kept
};

// Appends the group lines of one "outveskax" call (code page 1251, CR LF
// line ends) written while `sentence` was loaded.
void AddSyntaxLines(std::string_view lines, int sentence, std::vector<SyntaxGroupRow>& rows);

struct RunOutput {
  std::vector<std::string> m_Printed;  // code page 1251, in print order
  std::vector<SyntaxGroupRow> m_Groups;
  bool m_GroupsCut = false;  // more groups were written than kept
  std::optional<workbench::Profile> m_Profile;
  // The lines of the script that ran (code page 1251), for the profile's code.
  std::vector<std::string> m_ScriptLines;
  // The readings of a sentence (from 0) as the run left it; empty when the
  // run cannot be repeated.
  std::function<workbench::SentenceReadings(int sentence)> m_Readings;
  // The first sentence from `from` on whose text (code page 1251) matches;
  // -1 when none does. Empty when the run cannot be repeated.
  std::function<int(const std::function<bool(const std::string&)>& matches, int from)> m_Find;
  // Beside m_Printed, line for line: the sentence the script had loaded
  // when it printed the line (from 1; 0: none). Shorter when not known.
  std::vector<int> m_PrintedSentences;
};

// What "Compare with..." shows: the run's results against another file (a
// gold file or earlier results), and a way to look at the readings of one
// of the run's sentences (as RunOutput::m_Readings).
struct CompareOutput {
  workbench::Comparison m_Comparison;
  std::string m_Other;  // the file compared with
  std::function<workbench::SentenceReadings(int sentence)> m_Readings;
};

// The most group rows a run keeps for the results pane (the file has them all).
inline constexpr size_t kMaxGroupRows = 200000;

}  // namespace vesk::app
