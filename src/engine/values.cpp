// Values at run time: the number of a text, default values, the evaluation of
// a value list into its target, the three-valued comparison and the joining
// of ling values.
//
// Every value is a text whose first character gives its kind: a digit int,
// "#" bool3 ("#0" false, "#1" undetermined, "#2" true, "#-1" incomparable),
// a single quote string, a double quote ling (a pattern), "m" a label name.
#include <algorithm>
#include <climits>
#include <string>
#include <string_view>
#include <vector>

#include "base/numbers.h"
#include "engine/evaluator.h"
#include "engine/parser.h"
#include "engine/pattern_walk.h"

namespace vesk {

namespace {

// ---- ling values without an analysis object ----
// Without an analysis object there is no parameter type table, so a ling
// value is read as the table would read it if it knew every name and value
// as written: the "name=value" elements after "морф " up to the first one
// without "=" or with an empty name or value (or after two blanks in a
// row). Canonical text and join are built from those elements as
// FormatPattern would build them.
void AddLingElements(std::string_view text, std::vector<std::string>& elements) {
  WalkPattern(text, [&](const PatternElement& element) {
    if (!element.HasEquals() || element.Name().empty() || element.Value().empty()) return false;
    elements.emplace_back(element.text);
    return true;
  });
}

std::string FormatElements(const std::vector<std::string>& elements) {
  std::string text = "\"" + std::string(kPatternWord);
  for (const auto& e : elements) text += ' ' + e;
  return text + '"';
}

}  // namespace

long long CParser::NumberOfText(std::string_view text) { return ReadLeadingNumber(text, eval::kNumberLimit); }

std::string CParser::DefaultValue(int type) {
  switch (type) {
    case kTypeInt: return "0";
    case kTypeBool3: return "#0";
    case kTypeString: return "''";
    case kTypeLing: return "\"\"";
    default: return "";
  }
}

std::string CParser::CanonicalLing(const std::string& ling) {
  if (m_Veskax) return m_Veskax->CanonicalLing(ling);
  std::vector<std::string> elements;
  AddLingElements(ling, elements);
  return FormatElements(elements);
}

// Both texts are complete ling values, double quotes included, so the last
// element of each keeps its last character.
std::string CParser::JoinLing(const std::string& left, const std::string& right) {
  if (m_Veskax) return m_Veskax->JoinLing(left, right);
  std::vector<std::string> elements;
  AddLingElements(left, elements);
  AddLingElements(right, elements);
  return FormatElements(elements);
}

int CParser::Compare(const std::string& op, const std::string& left, const std::string& right) {
  const eval::Class c = eval::ComparisonOf(op);
  if (c == eval::kValue) return 0;
  return eval::CompareSides(*this, c, {&left, 0}, {&right, 0});
}

// The first statement whose line is `line` or later decides (statements are
// stored in line order).
int CParser::FindStatementAtLine(int line) const {
  if (m_Statements.empty() || line > m_Statements.back().m_Line) return -1;
  const int from = line < 0 ? 0 : line;
  for (size_t p = 0; p < m_Statements.size(); ++p)
    if (m_Statements[p].m_Line >= from) return m_Statements[p].m_Line == line ? static_cast<int>(p) : -1;
  return -1;
}

// Evaluates m_Values into its target: the first entry names the target, the
// second gives the element of an array target, the rest are operands and
// operators. Returns the text assigned, or an empty text when the target
// stays unchanged. Never fails.
std::string CParser::Evaluate() {
  if (m_Values.empty()) return "";
  const int target = FindVariable(m_Values[0]);
  if (target < 0) return "";
  std::vector<eval::Entry> entries;
  entries.reserve(m_Values.size());
  for (const std::string& v : m_Values) entries.push_back(eval::EntryOf(v));
  eval::Evaluator evaluator;
  const std::string* assigned = evaluator.Run(*this, m_Variables[target], entries.data(), entries.size());
  return assigned ? *assigned : "";
}

}  // namespace vesk
