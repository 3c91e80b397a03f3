// "outveskax": the groups of the current sentence as lines of the syntax
// output file, handed to the front end's sink (which appends them).
//
// One line per group: its number, a blank, its type, a blank, then the text
// of each member word followed by a blank; CR LF. A member position that
// names no word shows only its blank.
#include "analysis/veskax.h"

namespace vesk {

void CVeskax::WriteSyntax() {
  std::string lines;
  for (const Group& group : m_Groups) {
    lines += std::to_string(group.m_Id);
    lines += ' ';
    lines += std::to_string(group.m_Type);
    lines += ' ';
    for (int w : group.m_Members) {
      if (NamesWord(w)) lines += m_SentenceWords[w].Form();
      lines += ' ';
    }
    lines += "\r\n";
  }
  if (m_SyntaxSink) m_SyntaxSink(lines);
}

// outveskax(): appends the groups; no arguments; always succeeds.
int CVeskax::BuiltinOutveskax(const Args& a) {
  if (!a.empty()) return FailCount("outveskax", a.size(), "no arguments");
  WriteSyntax();
  return 1;
}

}  // namespace vesk
