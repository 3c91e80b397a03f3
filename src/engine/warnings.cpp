#include "engine/warnings.h"

#include <algorithm>
#include <set>
#include <unordered_map>

#include "engine/flow_warnings.h"
#include "engine/name_causes.h"

namespace vesk {

namespace {

bool Head(const Statement& s, const char* head) { return !s.m_Tokens.empty() && s.m_Tokens[0] == head; }

class Warner {
 public:
  // Everything below is found in passes over the program and the tables,
  // so that the warnings take time in proportion to the script's size.
  explicit Warner(const CParser& p) : p_(p), scopes_(StatementScopes(p.m_Statements, p.m_Sources)) {
    for (size_t i = 0; i < p.m_Variables.size(); ++i)
      by_key_[Key(p.m_Variables[i].m_Name, p.m_Variables[i].m_Scope)].push_back(static_cast<int>(i));
    for (const Label& label : p.m_Labels) targets_.insert(FirstAtOrAfter(label.m_Line));
    boundaries_.assign(p.m_Statements.size() + 1, 0);
    for (size_t q = 0; q < p.m_Statements.size(); ++q) {
      const Statement& s = p.m_Statements[q];
      const bool boundary = s.m_Kind == kKindDefinition || (s.m_Kind == kKindCall && Head(s, "@main"));
      boundaries_[q + 1] = boundaries_[q] + (boundary ? 1 : 0);
      if (Head(s, "@end")) last_end_[scopes_[q]] = s.m_Line;
    }
    FindDeclarations();
  }

  void Labels();
  void Ignored();
  void Belongs();
  void Unused();
  void Uncalled();
  void Unreached();
  void NoLabel();
  void Patterns(const PatternProblems& problems);
  void Flow() {
    const FlowContext context{
        p_, scopes_, [this](const std::string& name, const std::string& scope) { return Resolve(name, scope); }};
    BlockWarnings(context, out);
    UnsetWarnings(context, out);
  }

  std::vector<Diagnostic> out;

 private:
  void Warn(int line, std::string text) { out.push_back({line, std::move(text)}); }
  static std::string Key(const std::string& name, const std::string& scope) { return name + '\0' + scope; }
  // The entries of `name` owned by `scope`, in table order.
  const std::vector<int>* Owned(const std::string& name, const std::string& scope) const {
    const auto it = by_key_.find(Key(name, scope));
    return it == by_key_.end() ? nullptr : &it->second;
  }
  // The variable `name` names in function `scope`, by the table rule: the
  // first entry owned by the function or "global".
  int Resolve(const std::string& name, const std::string& scope) const {
    const std::vector<int>* own = Owned(name, scope);
    const std::vector<int>* global = Owned(name, "global");
    const int a = own ? own->front() : -1, b = global ? global->front() : -1;
    return a < 0 ? b : (b < 0 ? a : std::min(a, b));
  }
  int LineOf(int variable) const {
    return static_cast<size_t>(variable) < p_.m_VariableLines.size() ? p_.m_VariableLines[variable] : -1;
  }
  bool IsParameter(int variable) const;
  bool Declared(int variable) const;
  // Statements are stored in line order.
  int FirstAtOrAfter(int line) const {
    const auto& statements = p_.m_Statements;
    return static_cast<int>(std::lower_bound(statements.begin(), statements.end(), line,
                                             [](const Statement& s, int l) { return s.m_Line < l; }) -
                            statements.begin());
  }
  int LastEndLine(const std::string& scope) const {
    const auto it = last_end_.find(scope);
    return it == last_end_.end() ? -1 : it->second;
  }
  void FindDeclarations();
  bool UserFunction(const std::string& scope) const {
    const int f = p_.FindFunction(scope);
    return f >= 0 && p_.m_Functions[f].m_Builtin == 0;
  }
  std::pair<size_t, size_t> UnreachedAfter(size_t end) const;
  // Whether a function definition or the "main" statement stands after
  // min(from, to) up to max(from, to), as a jump from one to the other sees it.
  bool Crosses(int from, int to) const {
    const int hi = std::min(std::max(from, to), static_cast<int>(p_.m_Statements.size()) - 1);
    const int lo = std::min(from, to);
    return hi > lo && boundaries_[static_cast<size_t>(hi) + 1] > boundaries_[static_cast<size_t>(lo) + 1];
  }

  const CParser& p_;
  std::vector<std::string> scopes_;
  std::unordered_map<std::string, std::vector<int>> by_key_;  // name and scope -> entries
  std::set<int> targets_;                                     // statements a goto can land on
  std::set<int> belongs_lines_;                               // lines that got the "belongs" warning
  std::vector<int> boundaries_;                               // definitions and "main" statements up to each statement
  std::unordered_map<std::string, int> last_end_;             // per function: the line of its last `end`
  std::vector<char> declared_;  // per variable: a declaration statement of its function names it
};

bool Warner::IsParameter(int variable) const {
  const Variable& v = p_.m_Variables[variable];
  const int f = p_.FindFunction(v.m_Scope);
  if (f < 0) return false;
  const auto& names = p_.m_Functions[f].m_ParamNames;
  return std::find(names.begin(), names.end(), "%" + v.m_Name) != names.end();
}

// Which variables a declaration statement of their own function names, on
// the line that entered them.
void Warner::FindDeclarations() {
  declared_.assign(p_.m_Variables.size(), 0);
  for (size_t q = 0; q < p_.m_Statements.size(); ++q) {
    const Statement& s = p_.m_Statements[q];
    if (s.m_Kind != kKindDeclaration) continue;
    for (const std::string& t : s.m_Tokens) {
      if (t.size() < 2 || t[0] != '%') continue;
      if (const std::vector<int>* owned = Owned(t.substr(1), scopes_[q]))
        for (int v : *owned)
          if (LineOf(v) == s.m_Line) declared_[v] = 1;
    }
  }
}

// Entered by a declaration statement of the script, and seen by its name
// (a variable an earlier entry of the same name hides is never seen).
bool Warner::Declared(int variable) const {
  const Variable& v = p_.m_Variables[variable];
  if (!declared_[variable] || v.m_Name.empty() || v.m_Name[0] == '_' || v.m_Type == kTypeVoid) return false;
  return Resolve(v.m_Name, v.m_Scope) == variable && !IsParameter(variable);
}

void Warner::Labels() {
  for (const Label& label : p_.m_Labels)
    if (label.m_Name.empty() || label.m_Name[0] != 'm')
      Warn(label.m_Line, "the label " + Quote(label.m_Name) +
                             " does not start with `m`, so no `goto` can reach "
                             "it (a label's name is a value only when it starts with `m`); rename it, for instance " +
                             Quote("m" + label.m_Name));
}

void Warner::Ignored() {
  for (const IgnoredText& ignored : p_.m_IgnoredTexts)
    Warn(ignored.line, "this line declares only the array " + Quote(ignored.array) + ": the text after its `]`, " +
                           Quote(ignored.text) + ", is ignored; declare each array on a line of its own");
}

void Warner::Belongs() {
  for (size_t i = 0; i < p_.m_Variables.size(); ++i) {
    const Variable& v = p_.m_Variables[i];
    if (!UserFunction(v.m_Scope) || !Declared(static_cast<int>(i))) continue;
    const int last_end = LastEndLine(v.m_Scope);
    const int line = LineOf(static_cast<int>(i));
    if (last_end < 0 || line <= last_end) continue;
    belongs_lines_.insert(line);
    Warn(line, Quote(v.m_Name) + " is declared after the last `end` of " + Quote(v.m_Scope) + " (line " +
                   p_.m_Sources.LineName(last_end) + "), so it belongs to " + Quote(v.m_Scope) +
                   " and no other function sees it; declare variables that several functions use above the "
                   "first function definition");
  }
}

void Warner::Unused() {
  std::vector<bool> used(p_.m_Variables.size(), false);
  for (size_t q = 0; q < p_.m_Statements.size(); ++q) {
    const Statement& s = p_.m_Statements[q];
    std::set<int> declared_here;  // the first mention on its declaration line declares it
    for (const std::string& t : s.m_Tokens) {
      if (t.size() < 2 || t[0] != '%') continue;
      const int v = Resolve(t.substr(1), scopes_[q]);
      if (v < 0) continue;
      const bool declaration = s.m_Kind == kKindDeclaration && LineOf(v) == s.m_Line &&
                               p_.m_Variables[v].m_Scope == scopes_[q] && declared_here.insert(v).second;
      if (!declaration) used[v] = true;
    }
  }
  for (size_t i = 0; i < used.size(); ++i)
    if (!used[i] && Declared(static_cast<int>(i)) && !belongs_lines_.count(LineOf(static_cast<int>(i))))
      Warn(LineOf(static_cast<int>(i)), Quote(p_.m_Variables[i].m_Name) + " is declared but never used");
}

void Warner::Uncalled() {
  std::set<std::string> called;
  for (const Statement& s : p_.m_Statements)
    if (s.m_Kind != kKindDefinition)
      for (const std::string& t : s.m_Tokens)
        if (t.size() > 1 && t[0] == '@') called.insert(t.substr(1));
  // A file of shared functions offers more than one script calls.
  for (const Function& f : p_.m_Functions)
    if (f.m_Builtin == 0 && !called.count(f.m_Name) && !p_.m_Sources.FileOf(f.m_Line))
      Warn(f.m_Line, "the function " + Quote(f.m_Name) + " is never called");
}

// The statements after the `end` at `end` that never run, up to where the
// code is reached again (a block closes, a label stands, another function
// starts): the first one to warn about (lines that got the "belongs"
// warning aside) and the end of the stretch.
std::pair<size_t, size_t> Warner::UnreachedAfter(size_t end) const {
  int depth = 0;
  size_t first = std::string::npos, r = end + 1;
  for (; r < p_.m_Statements.size(); ++r) {
    const Statement& s = p_.m_Statements[r];
    if (scopes_[r] != scopes_[end] || s.m_Kind == kKindDefinition || targets_.count(static_cast<int>(r))) break;
    if (Head(s, "@if1") || Head(s, "@if2") || Head(s, "@while") || Head(s, "@while3")) {
      ++depth;
    } else if (Head(s, "@endif") || Head(s, "@endwhile")) {
      if (depth == 0) break;
      --depth;
    }
    if (first == std::string::npos && !belongs_lines_.count(s.m_Line)) first = r;
  }
  return {first == std::string::npos ? r : first, r};
}

void Warner::Unreached() {
  size_t covered = 0;  // statements up to here lie in a stretch already told
  for (size_t q = 0; q < p_.m_Statements.size(); ++q) {
    if (q < covered || !Head(p_.m_Statements[q], "@end")) continue;
    const auto [first, last] = UnreachedAfter(q);
    covered = last;
    if (first < last)
      Warn(p_.m_Statements[first].m_Line, "this line follows the `end` on line " +
                                              p_.m_Sources.LineName(p_.m_Statements[q].m_Line) +
                                              " and nothing jumps to it: it never runs");
  }
}

// A goto's label: the operand "%name" the statement before it on its line
// assigns to the goto's temporary.
void Warner::NoLabel() {
  for (size_t q = 1; q < p_.m_Statements.size(); ++q) {
    const Statement& s = p_.m_Statements[q];
    if (!Head(s, "@goto") || s.m_Tokens.size() < 2) continue;
    const Statement& fed = p_.m_Statements[q - 1];
    if (fed.m_Line != s.m_Line || fed.m_Tokens.size() != 2 || fed.m_Tokens[0] != "%" + s.m_Tokens[1].substr(1) ||
        fed.m_Tokens[1].size() < 2 || fed.m_Tokens[1][0] != '%')
      continue;
    const std::string name = fed.m_Tokens[1].substr(1);
    if (name[0] != 'm') continue;  // the label's own warning says it all
    const int v = Resolve(name, scopes_[q]);
    const int label = p_.FindLabel(name);
    if (v >= 0 && p_.m_Variables[v].m_Type != kTypeVoid) continue;  // a variable holding a label name
    if (label < 0) {
      Warn(s.m_Line, "`goto` to " + Quote(name) + ": no line defines that label (a label is written `@" + name + ":`)");
    } else if (v < 0 || Crosses(static_cast<int>(q), FirstAtOrAfter(p_.m_Labels[label].m_Line))) {
      Warn(s.m_Line, "`goto` to " + Quote(name) + ": the label stands on line " +
                         p_.m_Sources.LineName(p_.m_Labels[label].m_Line) + ", outside " + ScopeName(scopes_[q]) +
                         ", and a jump stays inside its function");
    }
  }
}

void Warner::Patterns(const PatternProblems& problems) {
  std::set<std::pair<int, std::string>> seen;
  for (const Statement& s : p_.m_Statements)
    for (const std::string& t : s.m_Tokens) {
      if (t.size() < 2 || t[0] != '!' || t[1] != '"' || t == "!\"\"") continue;
      const std::string text = t.substr(1);
      if (!seen.insert({s.m_Line, text}).second) continue;
      for (const std::string& problem : problems(text)) Warn(s.m_Line, "in the pattern " + text + ": " + problem);
    }
}

}  // namespace

std::vector<Diagnostic> ScriptWarnings(const CParser& loaded, const PatternProblems& patterns) {
  Warner warner(loaded);
  warner.Labels();
  warner.Ignored();
  warner.Belongs();
  warner.Unused();
  warner.Uncalled();
  warner.Unreached();
  warner.NoLabel();
  warner.Flow();
  if (patterns) warner.Patterns(patterns);
  std::stable_sort(warner.out.begin(), warner.out.end(),
                   [](const Diagnostic& a, const Diagnostic& b) { return a.line < b.line; });
  return std::move(warner.out);
}

}  // namespace vesk
