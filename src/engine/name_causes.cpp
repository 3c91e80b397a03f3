/*
 * Turns a name that cannot be resolved into a sentence saying why, using the tables the parser has
 * filled so far. The causes are tried from the most specific to the plain "unknown name", and the
 * first that fits is returned; only the last one adds a suggestion, found by comparing the name
 * with the visible ones by edit distance. Two further helpers recover positions: one replays the
 * statements to tell which function each belongs to, the other searches the raw script text for a
 * definition. Nothing is kept between calls, so each answer depends on the arguments and the
 * parser's current scope.
 */
#include "engine/name_causes.h"

#include <algorithm>

#include "engine/diagnostics.h"
#include "engine/system_entries.h"

namespace vesk {

// Keeps one row of the distance table: after round i, row[j] is the distance from the first i
// bytes of a to the first j bytes of b. From "cout" to "count" the last cell is 1, the inserted
// "n".
int EditDistance(std::string_view a, std::string_view b, int limit) {
  // The difference in length is the least number of edits possible, so a pair such as "ab" and
  // "abcd" with limit 1 returns 2 without building a row.
  if (static_cast<int>(std::max(a.size(), b.size()) - std::min(a.size(), b.size())) > limit) return limit + 1;
  std::vector<int> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = static_cast<int>(j);
  for (size_t i = 1; i <= a.size(); ++i) {
    int diagonal = row[0];
    row[0] = static_cast<int>(i);
    for (size_t j = 1; j <= b.size(); ++j) {
      // The old row[j] must be saved before it is overwritten: it is the diagonal neighbour of the
      // next column, from which a match costs 0 and a substitution 1.
      const int up = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = up;
    }
  }
  return std::min(row[b.size()], limit + 1);
}

std::string NearestName(const std::string& name, const std::vector<std::string>& candidates) {
  const int allowed = name.size() <= 4 ? 1 : 2;
  std::string best;
  // EditDistance answers allowed + 1 for anything too far, so starting there makes the strict
  // comparison below reject such candidates. On a tie the earlier candidate stays.
  int best_distance = allowed + 1;
  for (const std::string& candidate : candidates) {
    if (candidate == name || candidate.empty() || candidate[0] == '_') continue;
    const int d = EditDistance(name, candidate, allowed);
    if (d < best_distance) {
      best = candidate;
      best_distance = d;
    }
  }
  return best;
}

namespace {

bool IsTypeKeyword(const std::string& name) {
  return std::find(std::begin(kTypeKeywords), std::end(kTypeKeywords), name) != std::end(kTypeKeywords);
}

// Whether `word` stands in `text` as a whole name.
bool HoldsName(const std::string& text, const std::string& word) {
  auto name_char = [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'; };
  // A hit inside a longer name does not end the search: for "b" in "ab1, b" the hit at 1 fails and
  // the one at 5 succeeds.
  for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
    const bool starts = at == 0 || !name_char(text[at - 1]);
    const bool ends = at + word.size() >= text.size() || !name_char(text[at + word.size()]);
    if (starts && ends) return true;
  }
  return false;
}

// The first variable named `name` owned by a function other than the current
// one (and not global), or -1.
int OwnedElsewhere(const CParser& parser, const std::string& name) {
  for (size_t i = 0; i < parser.m_Variables.size(); ++i) {
    const Variable& v = parser.m_Variables[i];
    if (v.m_Name == name && v.m_Scope != parser.Scope() && v.m_Scope != "global") return static_cast<int>(i);
  }
  return -1;
}

// `index` must be a valid position in m_Variables, as OwnedElsewhere returns it. The label case
// comes first because it holds whichever function owns the label.
std::string ElsewhereCause(const CParser& parser, const std::string& name, int index) {
  const Variable& v = parser.m_Variables[static_cast<size_t>(index)];
  // A variable without a recorded line gets -1, and the sentence then leaves the line out.
  const int line = static_cast<size_t>(index) < parser.m_VariableLines.size() ? parser.m_VariableLines[index] : -1;
  const std::string head = Quote(name) + " is not visible in " + ScopeName(parser.Scope()) + ": ";
  const std::string at = line >= 0 ? " on line " + parser.m_Sources.LineName(line) : "";
  if (v.m_Type == kTypeVoid)
    return head + "it is a label of " + ScopeName(v.m_Scope) + at + ", and a label belongs to its function";
  const int f = parser.FindFunction(v.m_Scope);
  // The wordings further down quote the line of the owner's definition, so an owner that is main,
  // is not in the function table or is a builtin is answered here.
  if (v.m_Scope == "main" || f < 0 || parser.m_Functions[f].m_Builtin != 0)
    return head + "it belongs to " + ScopeName(v.m_Scope) + (line >= 0 ? " (declared" + at + ")" : "");
  const int defined = parser.m_Functions[f].m_Line;
  // A variable entered on the very line of its function's definition is taken for a parameter; one
  // from another line is explained as a declaration below that definition.
  if (line == defined) return head + "it is a parameter of " + Quote(v.m_Scope);
  return head + "it is declared" + at + ", below the definition of " + Quote(v.m_Scope) + " (line " +
         parser.m_Sources.LineName(defined) + "), so it belongs to " + Quote(v.m_Scope) +
         "; variables that several functions use must be declared above the first function definition";
}

}  // namespace

std::string UnknownNameCause(const CParser& parser, const std::string& name) {
  if (name.empty()) return "a name is missing";
  // Comes before the lookups, since a name dropped after an array's "]" never reached the tables
  // and would otherwise end as merely unknown, or be blamed on a namesake in another function.
  for (const IgnoredText& ignored : parser.m_IgnoredTexts)
    if (HoldsName(ignored.text, name))
      return Quote(name) + " is not declared: on line " + parser.m_Sources.LineName(ignored.line) + " the text after " +
             Quote(ignored.array + "[...]") + " is ignored (" + Quote(ignored.text) + "), so that line declares only " +
             Quote(ignored.array) + "; declare each array on a line of its own";
  if (name[0] == '_') return Quote(name) + " is not visible: names that begin with `_` are kept for the temporaries";
  const int elsewhere = OwnedElsewhere(parser, name);
  if (elsewhere >= 0) return ElsewhereCause(parser, name, elsewhere);
  if (parser.FindFunction(name) >= 0)
    return Quote(name) + " is a function, not a variable: call it as " + Quote(name + "()");
  if (IsTypeKeyword(name)) return Quote(name) + " is a type keyword: a declaration stands at the start of a line";
  std::string cause = "unknown name " + Quote(name) + ": no variable of that name is declared in " +
                      ScopeName(parser.Scope()) + " above this line, nor before the first function";
  const std::string near = NearestVisibleVariable(parser, name);
  if (!near.empty()) cause += " (did you mean " + Quote(near) + "?)";
  return cause;
}

std::vector<std::string> StatementScopes(const std::vector<Statement>& statements, const SourceMap& sources) {
  std::vector<std::string> scopes;
  scopes.reserve(statements.size());
  std::string scope = "global";
  // Taking the first statement's file as the starting one means that only a real change of file
  // resets the scope.
  const SharedFile* file = statements.empty() ? nullptr : sources.FileOf(statements.front().m_Line);
  for (const Statement& s : statements) {
    // Each file of the loaded text starts in the global scope, as loading does.
    if (const SharedFile* now = sources.FileOf(s.m_Line); now != file) {
      file = now;
      scope = "global";
    }
    // The size test leaves out a bare "@", which would give an empty scope name. The scope changes
    // before it is stored, so a definition "@f" already belongs to "f", and the call of "@main" to
    // "main".
    if (!s.m_Tokens.empty() && s.m_Tokens[0].size() > 1 && s.m_Tokens[0][0] == '@') {
      if (s.m_Kind == kKindDefinition) scope = s.m_Tokens[0].substr(1);
      else if (s.m_Kind == kKindCall && s.m_Tokens[0] == "@main") scope = "main";
    }
    scopes.push_back(scope);
  }
  return scopes;
}

std::string ScopeName(const std::string& scope) {
  if (scope == "main") return "`main`";
  if (scope == "global") return "the declarations before the first function";
  return "function " + Quote(scope);
}

int DefinitionLineBelow(std::string_view text, size_t from, const std::string& name) {
  from = std::min(from, text.size());
  size_t start = from == 0 ? 0 : text.rfind('\n', from - 1);
  start = start == std::string_view::npos ? 0 : start + 1;  // the start of the line holding `from`
  while (start != std::string_view::npos) {
    size_t end = text.find("\r\n", start);
    std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    const size_t first = line.find_first_not_of(" \t");
    if (first != std::string_view::npos) line.remove_prefix(first);
    for (std::string_view keyword : kTypeKeywords) {
      // The blank is part of the match, so a longer word that merely begins with a type keyword is
      // not taken for one.
      const std::string head = std::string(keyword) + " ";
      if (line.substr(0, head.size()) != head) continue;
      std::string_view rest = line.substr(head.size());
      // When only blanks follow the keyword the search gives npos; the minimum turns that into
      // removing the whole rest, as remove_prefix must not exceed the length.
      rest.remove_prefix(std::min(rest.find_first_not_of(" \t"), rest.size()));
      // Including "(" keeps "sum" from matching "summa(", and a variable declaration from passing
      // for a definition.
      if (rest.substr(0, name.size() + 1) == name + "(") {
        int number = 0;
        // Line feeds are counted only once a definition is found; two of them before `start` give
        // 2, the third line counted from 0.
        for (size_t i = 0; i < start; ++i)
          if (text[i] == '\n') ++number;
        return number;
      }
    }
    start = end == std::string_view::npos ? end : end + 2;
  }
  return -1;
}

std::string NearestVisibleVariable(const CParser& parser, const std::string& name) {
  std::vector<std::string> names;
  // The same rule of visibility as in OwnedElsewhere, turned round: what is suggested can be used
  // where the parser stands.
  for (const Variable& v : parser.m_Variables)
    if (v.m_Scope == parser.Scope() || v.m_Scope == "global") names.push_back(v.m_Name);
  return NearestName(name, names);
}

std::string NearestFunction(const CParser& parser, const std::string& name) {
  std::vector<std::string> names;
  for (const Function& f : parser.m_Functions) names.push_back(f.m_Name);
  return NearestName(name, names);
}

std::string Ordinal(int n) {
  const int tens = n % 100, units = n % 10;
  const char* suffix = "th";
  // 11, 12 and 13 keep "th" despite their last digit: 112 has tens 12 and gives "112th", while 22
  // gives "22nd".
  if (tens < 11 || tens > 13) suffix = units == 1 ? "st" : units == 2 ? "nd" : units == 3 ? "rd" : "th";
  return std::to_string(n) + suffix;
}

}  // namespace vesk
