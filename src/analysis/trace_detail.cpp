// The detail of a traced builtin call, found after the call by asking its
// question again over the state it left (check, find and sinhro change no
// reading; the withdrawals of del, remove and select are told by the
// admitted flags before it).
#include "analysis/trace_detail.h"

#include <algorithm>

#include "analysis/builtin_args.h"
#include "analysis/question.h"
#include "analysis/readings_view.h"

namespace vesk {

// The question as the trace names it; a pattern as the script wrote it.
std::string CVeskax::DescribeQuestion(const Question& q, const std::string& first) {
  // An unquoted text or role question is told from the parsed question, but a pattern question
  // from the raw argument: when that argument is not itself pattern text, the trace shows a bare
  // pair of quotes.
  switch (q.kind) {
    case Question::kRole: return "role " + std::to_string(q.role);
    case Question::kPattern: return "pattern " + (args::IsPattern(first) ? first : std::string("\"\""));
    case Question::kText: return std::string(q.lemma ? "lemma '" : "written form '") + std::string(q.text) + "'";
  }
  return {};
}

// Word w with its readings; with a pattern or lemma question, whether each
// admitted reading answers it.
void CVeskax::TraceWord(int w, const Question* q, BuiltinDetail& detail) {
  // A position outside the sentence adds no entry at all, so a caller may use detail.words.back()
  // for this word only when it knows that the position names one.
  if (!NamesWord(w)) return;
  const CVeskaxWord& word = m_SentenceWords[static_cast<size_t>(w)];
  TracedWord traced;
  traced.position = w;
  traced.text = word.Form();
  for (int role = 1; role <= 12; ++role)
    if (word.m_Roles[role]) traced.roles.push_back(role);
  // The readings of a word lie side by side in m_Analyses: with m_Index 5 and three variants they
  // are 5, 6 and 7. The index kept is the one into the whole sentence's list, since m_Pairs and
  // the flags from before the call are numbered that way.
  for (int i = word.m_Index; i < word.m_Index + word.m_VariantCount; ++i) {
    const CMorfologyWord& reading = m_Analyses[static_cast<size_t>(i)];
    TracedReading r;
    r.index = i;
    r.lemma = reading.Lemma();
    r.characteristics = NamedCharacteristics(*this, reading);
    r.active = reading.m_Active;
    static const Pattern kEmptyPattern;  // (an lvalue: a temporary would copy the pattern)
    // A null pattern is matched as the empty one. Withdrawn readings are not tested and keep -1.
    if (q && reading.m_Active && q->kind == Question::kPattern)
      r.fits = Fits(reading, q->pattern ? *q->pattern : kEmptyPattern) ? 1 : 0;
    // A written form or a role belongs to the word, not to a reading, so those questions leave
    // fits at -1 and show only in the word's answer.
    if (q && reading.m_Active && q->kind == Question::kText && q->lemma) r.fits = reading.Lemma() == q->text ? 1 : 0;
    traced.readings.push_back(std::move(r));
  }
  if (q) traced.answer = Ask(*q, w);
  detail.words.push_back(std::move(traced));
}

// The arguments are read again by the same readers the builtin uses, or by index; "sinhro" and
// "del" need at least two here, "remove" and "select" at least one.
BuiltinDetail CVeskax::DescribeCall(const std::string& name, const Args& a, const std::vector<char>& before) {
  BuiltinDetail detail;
  Question q;
  if (name == "check") {
    int w = 0;
    if (!ReadCheck(a, q, w)) return detail;
    detail.question = DescribeQuestion(q, a[0]);
    TraceWord(w, &q, detail);
  } else if (name == "find") {
    FindRequest f;
    if (!ReadFind(a, f)) return detail;
    detail.question = DescribeQuestion(f.question, a[0]);
    // The walk ends at the edge of the sentence or at f.stop, which is itself not visited.
    // Leftward from 3 with no stop in between, it traces 3, 2, 1 and 0, then -1 names no word.
    for (long long p = f.start; NamesWord(p) && p != f.stop; p += f.leftward ? -1 : 1) {
      TraceWord(static_cast<int>(p), &f.question, detail);
      // The word that settles the search is already in the list, so it stands last in the trace.
      if (Found(f, detail.words.back().answer)) break;
    }
  } else if (name == "sinhro") {
    // The order of the two calls matters: below, the front entry is taken as the first word and
    // the back entry as the second.
    const int first = args::ReadNumber(a[0]), second = args::ReadNumber(a[1]);
    TraceWord(first, nullptr, detail);
    TraceWord(second, nullptr, detail);
    detail.pairs = m_Pairs;
    for (const AnalysisPair& pair : m_Pairs)
      for (TracedWord& word : detail.words)
        for (TracedReading& r : word.readings) {
          // Each side of a pair is matched only against its own word. For the pair (4, 9), reading
          // 4 of the first word notes 9, and reading 9 of the second notes 4.
          if (&word == &detail.words.front() && r.index == pair.m_First) r.agrees_with.push_back(pair.m_Second);
          if (&word == &detail.words.back() && r.index == pair.m_Second) r.agrees_with.push_back(pair.m_First);
        }
    if (a.size() == 4) {
      detail.words.front().role_condition = args::ReadNumber(a[2]);
      detail.words.back().role_condition = args::ReadNumber(a[3]);
      for (TracedWord& word : detail.words) word.role_passes = CheckRole(word.position, word.role_condition) > 0;
    }
  } else if (name == "del") {
    // With a pattern, only the word in the second argument is concerned; otherwise both arguments
    // are word positions, and fits stays at -1.
    const bool by_pattern = args::IsPattern(a[0]);
    if (!by_pattern) TraceWord(args::ReadNumber(a[0]), nullptr, detail);
    TraceWord(args::ReadNumber(a[1]), nullptr, detail);
    const Pattern pattern = by_pattern ? ParsePattern(a[0]) : Pattern();
    for (TracedWord& word : detail.words)
      for (TracedReading& r : word.readings) {
        // Only a flag that went from set to clear counts as this call's work; a reading already
        // clear in before was withdrawn earlier.
        r.withdrawn_now = static_cast<size_t>(r.index) < before.size() && before[r.index] && !r.active;
        // Withdrawn readings are tested too, unlike in TraceWord, so that a reading this call took
        // away still shows whether it fitted.
        if (by_pattern) r.fits = Fits(m_Analyses[static_cast<size_t>(r.index)], pattern) ? 1 : 0;
      }
    if (by_pattern) detail.question = "pattern " + a[0];
  } else if (name == "remove" || name == "select") {  // the rule library's withdrawals
    // A missing or empty second argument, or one that begins with "#", such as "#1", is no
    // position, and the current word is traced.
    const bool given = a.size() >= 2 && !a[1].empty() && a[1][0] != '#';
    TraceWord(given ? args::ReadNumber(a[1]) : m_Current, nullptr, detail);
    const Pattern pattern = ParsePattern(a[0]);
    for (TracedWord& word : detail.words)
      for (TracedReading& r : word.readings) {
        r.withdrawn_now = static_cast<size_t>(r.index) < before.size() && before[r.index] && !r.active;
        r.fits = Fits(m_Analyses[static_cast<size_t>(r.index)], pattern) ? 1 : 0;
      }
    detail.question = "pattern " + a[0];
  } else if (name == "loadsent") {
    // Without a loaded sentence or with another result than "#2", the sentence number stays -1 and
    // the text empty.
    if (LoadedSentence() < 0 || m_Result != "#2") return detail;
    detail.sentence = LoadedSentence();
    detail.sentence_text = SentenceText();
  }
  return detail;
}

}  // namespace vesk
