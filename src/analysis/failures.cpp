// Why a builtin failed, in words: every builtin that rejects a call says so
// through these helpers, and Dispatch keeps the sentence (with the call and
// its arguments) for the interpreter to show as the cause of the run-time
// error. Nothing here runs unless a call fails.
#include "analysis/builtin_args.h"
#include "analysis/veskax.h"

namespace vesk {

int CVeskax::Fail(std::string why) {
  m_Failure = std::move(why);
  return 0;
}

int CVeskax::FailCount(std::string_view builtin, size_t got, std::string_view takes) {
  return Fail(std::string(builtin) + " takes " + std::string(takes) + "; it got " + std::to_string(got) +
              (got == 1 ? " argument" : " arguments"));
}

int CVeskax::FailNumber(std::string_view argument, std::string_view what) {
  std::string why = std::string(what) + " " + std::string(argument) + " is not a number";
  if (args::ReadNumber(argument) == 0 && argument.find('0') != std::string_view::npos)
    why += " (a zero is written exactly `0`)";
  return Fail(why);
}

int CVeskax::FailWord(long long position, bool given) {
  const int count = WordCount();
  std::string why = given ? "the word position " + std::to_string(position)
                          : "the current word position " + std::to_string(position);
  if (count == 0) {
    why += m_NextSentence == 0 ? " names no word: no sentence is loaded yet (call loadsent() first)"
                               : " names no word: the current sentence has no words";
    return Fail(why);
  }
  return Fail(why + " names no word: the sentence has " + std::to_string(count) + " words (positions 0 to " +
              std::to_string(count - 1) + ")");
}

int CVeskax::FailGroup(long long g) {
  std::string why = "no group of the sentence has the number " + std::to_string(g);
  if (m_Groups.empty()) return Fail(why + " (the sentence has no groups)");
  why += " (its groups:";
  for (const Group& group : m_Groups) why += " " + std::to_string(group.m_Id);
  return Fail(why + ")");
}

}  // namespace vesk
