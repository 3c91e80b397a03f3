#include "engine/flow_warnings.h"

#include <algorithm>
#include <unordered_map>

#include "engine/name_causes.h"

namespace vesk {

namespace {

std::string HeadOf(const Statement& s) {
  if (s.m_Kind != kKindCall || s.m_Tokens.empty() || s.m_Tokens[0].size() < 2) return {};
  return s.m_Tokens[0].substr(1);
}

// The open blocks of one kind in the function being read: the statements
// that opened them, innermost last. If-blocks and loops are matched each on
// their own, as the interpreter's skips match them.
struct OpenBlocks {
  const char* closing;  // "endif" or "endwhile"
  std::vector<size_t> open;
};

class BlockChecker {
 public:
  BlockChecker(const FlowContext& c, std::vector<Diagnostic>& out) : c_(c), out_(out) {}

  void Run() {
    const auto& statements = c_.parser.m_Statements;
    for (size_t q = 0; q < statements.size(); ++q) {
      if (q > 0 && c_.scopes[q] != c_.scopes[q - 1]) Unclosed(q - 1);
      const std::string head = HeadOf(statements[q]);
      if (head == "if1" || head == "if2") ifs_.open.push_back(q);
      else if (head == "while" || head == "while3") loops_.open.push_back(q);
      else if (head == "endif") Close(ifs_, q, "`if1` or `if2`");
      else if (head == "endwhile") Close(loops_, q, "`while`");
    }
    if (!statements.empty()) Unclosed(statements.size() - 1);
  }

 private:
  void Close(OpenBlocks& blocks, size_t q, const char* opening) {
    if (!blocks.open.empty()) {
      blocks.open.pop_back();
      return;
    }
    const bool loop = blocks.closing == std::string("endwhile");
    Warn(q, "this `" + std::string(blocks.closing) + "` closes no " + opening + " of " + ScopeName(c_.scopes[q]) +
                (loop ? ": reached without a running loop, it stops the run with an error"
                      : ": it does nothing; remove it, or look for the opening line it was meant to close"));
  }

  // The function that `last` ends: each block still open has no closing line in it.
  void Unclosed(size_t last) {
    const auto& statements = c_.parser.m_Statements;
    for (OpenBlocks* blocks : {&ifs_, &loops_}) {
      for (size_t q : blocks->open) {
        const std::string head = HeadOf(statements[q]);
        const bool loop = blocks == &loops_;
        Warn(q, "this `" + head + "` has no `" + blocks->closing + "` after it in " + ScopeName(c_.scopes[last]) +
                    (loop ? ", so its body never repeats" : ", so a false condition skips past the function's end") +
                    "; close the block with `" + blocks->closing + "()` before the function ends");
      }
      blocks->open.clear();
    }
  }

  void Warn(size_t q, std::string text) { out_.push_back({c_.parser.m_Statements[q].m_Line, std::move(text)}); }

  const FlowContext& c_;
  std::vector<Diagnostic>& out_;
  OpenBlocks ifs_{"endif", {}};
  OpenBlocks loops_{"endwhile", {}};
};

// The names a declaration statement enters on its line in its own function
// (scalars only: arrays keep their elements either way), as variables.
std::vector<int> DeclaredHere(const FlowContext& c, size_t q) {
  const CParser& p = c.parser;
  const Statement& s = p.m_Statements[q];
  std::vector<int> declared;
  for (const std::string& t : s.m_Tokens) {
    if (t.size() < 2 || t[0] != '%' || t[1] == '_') continue;
    const int v = c.resolve(t.substr(1), c.scopes[q]);
    if (v < 0 || static_cast<size_t>(v) >= p.m_VariableLines.size() || p.m_VariableLines[v] != s.m_Line) continue;
    const Variable& var = p.m_Variables[v];
    if (var.m_Scope != c.scopes[q] || var.m_Count > 0 || var.m_Type > kTypeLing) continue;
    if (std::find(declared.begin(), declared.end(), v) == declared.end()) declared.push_back(v);
  }
  return declared;
}

const char* DefaultOf(int type) {
  static const char* const kDefaults[] = {"0", "#0", "''", "\"\""};
  return type >= kTypeInt && type <= kTypeLing ? kDefaults[type] : "";
}

}  // namespace

void BlockWarnings(const FlowContext& context, std::vector<Diagnostic>& out) { BlockChecker(context, out).Run(); }

// One pass in statement order: the names of a declaration of several names
// wait until a statement of their function assigns them (the first token of
// an assignment or declaration) or reads them (any other token), whichever
// comes first; a read is told at the declaration. The functions' own
// statements in the order they stand: a jump back is not followed.
void UnsetWarnings(const FlowContext& c, std::vector<Diagnostic>& out) {
  const CParser& p = c.parser;
  struct Waiting {
    int line;           // of the declaration
    std::string names;  // the names it declares, as written
  };
  std::unordered_map<int, Waiting> waiting;
  for (size_t q = 0; q < p.m_Statements.size(); ++q) {
    if (q > 0 && c.scopes[q] != c.scopes[q - 1]) waiting.clear();
    const Statement& s = p.m_Statements[q];
    const auto& tokens = s.m_Tokens;
    for (size_t i = tokens.size(); i-- > 0;) {  // a read on the right of the target comes first
      if (waiting.empty()) break;
      if (tokens[i].size() < 2 || tokens[i][0] != '%') continue;
      const auto it = waiting.find(c.resolve(tokens[i].substr(1), c.scopes[q]));
      if (it == waiting.end()) continue;
      const bool assigned = i == 0 && (s.m_Kind == kKindAssignment || s.m_Kind == kKindDeclaration);
      if (!assigned) {
        const Variable& v = p.m_Variables[it->first];
        out.push_back({it->second.line,
                       Quote(v.m_Name) + " is read on line " + p.m_Sources.LineName(s.m_Line) +
                           " before anything is assigned to it: a declaration of several names (" +
                           Quote(p.m_TypeNames[v.m_Type] + " " + it->second.names) +
                           ") sets none of them, not even to " + DefaultOf(v.m_Type) + ", so " + Quote(v.m_Name) +
                           " holds what it held before; assign it first, or declare it on a line of its own (" +
                           Quote(p.m_TypeNames[v.m_Type] + " " + v.m_Name) + " sets it to " + DefaultOf(v.m_Type) +
                           ")"});
      }
      waiting.erase(it);
    }
    if (s.m_Kind != kKindDeclaration || c.scopes[q] == "global") continue;
    const std::vector<int> declared = DeclaredHere(c, q);
    if (declared.size() < 2) continue;
    std::string names;
    for (int v : declared) names += (names.empty() ? "" : ",") + p.m_Variables[v].m_Name;
    for (int v : declared) waiting[v] = {s.m_Line, names};
  }
}

}  // namespace vesk
