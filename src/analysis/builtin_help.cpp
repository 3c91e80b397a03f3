/*
 * Holds the reference table of the script language's builtins and renders it as plain text.
 * BuiltinCalls hands out the table itself, while BuiltinReference walks it in order, printing a
 * heading where the section changes and passing the answers and effects through Wrapped. A
 * compile-time check ties the table to the system entry numbers, so a builtin without a row stops
 * the build. The table is constant and the functions keep no state between calls.
 */
#include "analysis/builtin_help.h"

#include <string_view>

namespace vesk {

namespace {

// The section names are shared constants because BuiltinReference tells sections apart by pointer,
// not by text. A row that spelled its heading out as a literal could get a different address and
// print the heading again.
constexpr const char* kWords = "Sentences and words";
constexpr const char* kQuestions = "Questions";
constexpr const char* kAgreement = "Agreement and withdrawal";
constexpr const char* kGroups = "Groups";

// Row order is print order. Rows of one section must stay together, since a section that is
// resumed later gets a second heading. A builtin with several forms has one row per form under the
// same entry, as getword does. An empty answers or does text drops that line from the output; it
// must be "" and not null, because the first character is read without a null test.
constexpr BuiltinCall kCalls[] = {
    {kWords, kEntryLoadsent, "loadsent()", "#2 when a sentence was loaded, #0 after the last",
     "loads the next sentence: its words, all their readings, their roles; removes the groups; the current "
     "word becomes 0"},
    {kWords, kEntryGetsent, "getsent()", "the sentence's text, '' before the first", ""},
    {kWords, kEntryGetword, "getword()", "the current word's text as the corpus writes it (ё reads as е)",
     "fails when no word is there"},
    {kWords, kEntryGetword, "getword(w)", "the text of word w", "fails when no word is there"},
    {kWords, kEntryGetnow, "getnow()", "the current position", ""},
    {kWords, kEntryPlace, "place(w)", "#2 when w names a word, else #0", "makes w the current word (on #2)"},
    {kWords, kEntryRight, "right()", "#2 or #0, as place", "moves the current word 1 to the right"},
    {kWords, kEntryRight, "right(n)", "#2 or #0, as place", "moves the current word n to the right"},
    {kWords, kEntryLeft, "left()", "#2 or #0, as place", "moves the current word 1 to the left"},
    {kWords, kEntryLeft, "left(n)", "#2 or #0, as place", "moves the current word n to the left"},
    {kQuestions, kEntryCheck, "check(PATTERN)",
     "#2 every admitted reading of the current word fits the pattern, #1 some do, #0 none does (or none is "
     "left)",
     ""},
    {kQuestions, kEntryCheck, "check(PATTERN,w)", "the same for word w", ""},
    {kQuestions, kEntryCheck, "check(ROLE)", "whether the current word can play role number ROLE", ""},
    {kQuestions, kEntryCheck, "check(ROLE,w)", "whether word w can play role number ROLE", ""},
    {kQuestions, kEntryCheck, "check('text','нормализованное',w)",
     "whether the readings' lemma is text (#2 all, #1 some, #0 none)", ""},
    {kQuestions, kEntryCheck, "check('Text','исходное',w)",
     "#2 when the word is written exactly Text (case counts), else #0", ""},
    {kQuestions, kEntryFind, "find(Q,start,direction,exactness,stop)",
     "the position of the first word from start that answers the question Q (a pattern, a role number, or a "
     "text and its mode as in check), or 9999",
     "settings optional, each only with the ones before it: start (0), 'право' (the default) or 'лево', "
     "'точно' (#2, the default) or 'неточно' (#1 is enough), stop (the end); does not move the current word"},
    {kQuestions, kEntryFindinlist, "findinlist(n)",
     "#2 when the current word (lower-cased) or one of its admitted lemmas is an entry of list n, else #0",
     "lists 0, 1, 2: prepositions, introductory words, conjunctions of the data set"},
    {kQuestions, kEntryFindinlist, "findinlist(n,w)", "the same for word w", ""},
    {kQuestions, kEntryLoadlist, "loadlist('name.ves')",
     "the number of the list it loaded (from 3 on), from the data directory's lists folder or your own "
     "(--lists DIR)",
     "fails when there is no such file"},
    {kAgreement, kEntrySinhro, "sinhro(a,b)",
     "#2 every reading of word a agrees with a reading of word b, #1 some do, #0 none",
     "records the agreeing pairs of readings (withdrawn readings count too)"},
    {kAgreement, kEntrySinhro, "sinhro(a,b,ra,rb)",
     "#0 when word a cannot play role ra or word b role rb (check(ra,a) or check(rb,b) answers #0); else "
     "the same as sinhro(a,b), over all the readings of both words (the roles pick no readings)",
     "records the pairs as sinhro(a,b) does (none on #0)"},
    {kAgreement, kEntryDel, "del(a,b)", "#2",
     "withdraws the readings of words a and b that are in no pair of the last sinhro"},
    {kAgreement, kEntryDel, "del(PATTERN,w)", "", "withdraws the readings of word w that fit the pattern"},
    {kGroups, kEntryCreategroup, "creategroup('TYPE')", "the new group's number",
     "a group of that type; fails for another name"},
    {kGroups, kEntryAddtogroup, "addtogroup(g,w)", "#2, or #0 when there is no group g", "adds word w to group g"},
    {kGroups, kEntrySetmaingroup, "setmaingroup(g,w)", "", "word w is the main word of group g"},
    {kGroups, kEntrySetpargroup, "setpargroup(g,p)", "", "group p is the parent of group g"},
    {kGroups, kEntrySettypegroup, "settypegroup(g,'TYPE')", "", "changes the type (another name makes it -1)"},
    {kGroups, kEntryUnitedgroup, "unitedgroup(g1,g2)", "", "moves the words of g2 to the end of g1 and removes g2"},
    {kGroups, kEntryDelgroup, "delgroup(g)", "", "removes group g"},
    {kGroups, kEntryOutveskax, "outveskax()", "", "appends the groups of the sentence to out"},
};

// Every builtin of the system entries has a call in the table.
constexpr bool EveryBuiltinHasACall() {
  // The range runs from kFirstBuiltin up to, but not including, kSystemEntryCount. The check goes
  // one way: it finds entries without a row, but neither a missing second form nor a row whose
  // entry lies outside the range.
  for (int entry = kFirstBuiltin; entry < kSystemEntryCount; ++entry) {
    bool found = false;
    for (const BuiltinCall& call : kCalls) found = found || call.entry == entry;
    if (!found) return false;
  }
  return true;
}
// Adding a builtin entry inside the range therefore means adding its row to kCalls in the same
// change.
static_assert(EveryBuiltinHasACall(), "every builtin has a call in the reference");

// "label: text" wrapped to lines of at most 78 characters, each after an
// indent of 6 blanks, the lines after the first 8 more.
std::string Wrapped(const char* label, std::string_view text) {
  // A continuation line starts at column 6 + 8 = 14, which leaves 64 characters for its text.
  constexpr size_t kWidth = 78, kIndent = 6, kHanging = 8;
  auto width = [](std::string_view s) {
    size_t n = 0;
    // Counts characters, not bytes: UTF-8 continuation bytes have the form 10xxxxxx and are
    // skipped, so "ё", two bytes long, has width 1. With byte counts, lines holding Cyrillic would
    // wrap too early.
    for (char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
  };
  std::string out(kIndent, ' ');
  out += label;
  // The column is the width already written on the current line: 6 + 8 = 14 after "answers:", 6 +
  // 5 = 11 after "does:".
  size_t column = kIndent + width(label);
  while (!text.empty()) {
    const size_t end = text.find(' ');
    const std::string_view word = text.substr(0, end);
    // The last word has no blank after it, so end is npos; emptying text there ends the loop, and
    // end + 1 would wrap round to 0.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    // The 1 is the blank before the word. At column 70 a word of 7 characters ends at 78 and
    // stays, while one of 8 would reach 79 and moves down. A word wider than 64 is not split; it
    // gets a continuation line to itself and overruns the limit.
    if (column + 1 + width(word) > kWidth) {
      out += "\n" + std::string(kIndent + kHanging, ' ');
      column = kIndent + kHanging;
    } else {
      out += ' ';
      ++column;
    }
    out += word;
    column += width(word);
  }
  return out + "\n";
}

}  // namespace

// The span views the static table, so it stays valid for the whole run and callers need not copy
// it.
std::span<const BuiltinCall> BuiltinCalls() { return kCalls; }

std::string BuiltinReference() {
  std::string text =
      "The builtins of the script language (docs/guide.md, \"Builtins\", says more).\n"
      "Word positions (w, a, b) count from 0 in the loaded sentence; a call without\n"
      "one means the current word. Three-valued answers: #2 yes, #1 partly, #0 no.\n";
  // Null matches no section name, so the first row always prints its heading.
  const char* section = nullptr;
  for (const BuiltinCall& call : kCalls) {
    if (section != call.section) {
      section = call.section;
      text += std::string("\n") + section + "\n";
    }
    text += std::string("  ") + call.form + "\n";
    // Tests the first character, so an empty text prints no label at all; Wrapped would otherwise
    // leave a bare "answers:" line.
    if (*call.answers) text += Wrapped("answers:", call.answers);
    if (*call.does) text += Wrapped("does:", call.does);
  }
  return text +
         "\nThe rule library (remove, select, at, nearest, ...), found after these where\n"
         "the script defines no function of that name: vesk rules lists it.\n";
}

}  // namespace vesk
