// The old interpreter, kept as the oracle of the differential tests (see
// old_interpreter.h). Its code is unchanged but for the class it belongs to.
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

#include "old_interpreter.h"

namespace vesk::oracle {

namespace {

constexpr long long kNoNumber = -777;                      // the accumulator before any number
constexpr long long kNumberLimit = 1000000000000000000LL;  // saturation bound

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsComparison(std::string_view e) {
  return e == "==" || e == "!=" || e == "<" || e == ">" || e == "<=" || e == ">=";
}

long long Saturate(long long n) { return std::clamp(n, -kNumberLimit, kNumberLimit); }

// ---- ling values without an analysis object ----
// Without an analysis object there is no parameter type table, so a ling
// value is read as the table would read it if it knew every name and value
// as written: the "name=value" elements after "морф " up to the first one
// without "=" (or after two blanks in a row). Canonical text and join are
// built from those elements as FormatPattern would build them.
const std::string kMorf = "\xEC\xEE\xF0\xF4";  // "морф" in code page 1251

std::vector<std::string> LingElements(const std::string& text) {
  std::vector<std::string> elements;
  size_t at = text.find(kMorf);
  if (at == std::string::npos) return elements;
  size_t pos = at + kMorf.size();
  if (pos >= text.size() || text[pos] != ' ') return elements;
  ++pos;
  while (true) {
    size_t blank = text.find(' ', pos);
    bool last = blank == std::string::npos;
    size_t end = last ? (text.empty() ? 0 : text.size() - 1) : blank;
    if (end < pos) break;
    std::string element = text.substr(pos, end - pos);
    size_t eq = element.find('=');
    if (eq == std::string::npos || eq == 0 || eq + 1 == element.size()) break;
    elements.push_back(std::move(element));
    if (last) break;
    pos = blank + 1;
  }
  return elements;
}

std::string FormatElements(const std::vector<std::string>& elements) {
  std::string text = "\"" + kMorf;
  for (const auto& e : elements) text += ' ' + e;
  return text + '"';
}

// Where an evaluation stands between two entries of the value list.
enum class EvalState { kStart, kAfterPlus, kAfterMinus, kAfterOperand };

}  // namespace

long long OldInterpreter::NumberOf(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  long long n = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i)
    n = n >= kNumberLimit / 10 ? kNumberLimit : std::min(n * 10 + (text[i] - '0'), kNumberLimit);
  return negative ? -n : n;
}

std::string OldInterpreter::DefaultValue(int type) {
  switch (type) {
    case kTypeInt: return "0";
    case kTypeBool3: return "#0";
    case kTypeString: return "''";
    case kTypeLing: return "\"\"";
    default: return "";
  }
}

std::string OldInterpreter::CanonicalLing(const std::string& ling) {
  if (m_Veskax) return m_Veskax->CanonicalLing(ling);
  return FormatElements(LingElements(ling));
}

// Both texts are complete ling values, double quotes included, so the last
// element of each keeps its last character.
std::string OldInterpreter::JoinLing(const std::string& left, const std::string& right) {
  if (m_Veskax) return m_Veskax->JoinLing(left, right);
  std::vector<std::string> elements = LingElements(left);
  for (auto& e : LingElements(right)) elements.push_back(std::move(e));
  return FormatElements(elements);
}

// 2 true, 0 false, -1 incomparable. Texts are compared with their quote or
// "#" characters, byte by byte as unsigned codes, a proper prefix first.
int OldInterpreter::Compare(const std::string& op, const std::string& left, const std::string& right) {
  const bool equality = op == "==" || op == "!=";
  if (!equality && op != "<" && op != ">" && op != "<=" && op != ">=") return 0;
  if (left.empty() || right.empty()) return -1;
  const char l = left[0], r = right[0];
  int order;  // <0, 0, >0
  if (l == '"' && r == '"') {
    if (!equality) return -1;
    order = CanonicalLing(left) == CanonicalLing(right) ? 0 : 1;
  } else if ((l == '\'' && r == '\'') || (l == '#' && r == '#')) {
    order = left.compare(right);  // char_traits<char> compares as unsigned
  } else if (IsDigit(l) && IsDigit(r)) {
    long long a = NumberOf(left), b = NumberOf(right);
    order = a < b ? -1 : (a > b ? 1 : 0);
  } else {
    return -1;
  }
  bool holds;
  if (op == "==") holds = order == 0;
  else if (op == "!=") holds = order != 0;
  else if (op == "<") holds = order < 0;
  else if (op == ">") holds = order > 0;
  else if (op == "<=") holds = order <= 0;
  else holds = order >= 0;
  return holds ? 2 : 0;
}

namespace {

// The evaluation of one value list (see OldInterpreter::Evaluate).
struct Evaluation {
  Evaluation(OldInterpreter& p, int taken_type, bool bool3, bool comparison)
      : parser(p), type(taken_type), bool3_target(bool3), has_comparison(comparison) {}

  OldInterpreter& parser;
  int type;             // the type whose operands are taken
  bool bool3_target;    // a bool3 target takes only "#" results
  bool has_comparison;  // the list holds a comparison operator
  long long number = kNoNumber;
  std::string operand;
  std::string left;
  std::string op = "no";
  EvalState state = EvalState::kStart;
  bool failed = false;  // leave the target unchanged
  bool label = false;   // a label name ends the evaluation

  bool Takes(char kind) const {
    switch (kind) {
      case '\'': return type == kTypeString || type == kTypeLabel;
      case '"': return type == kTypeLing || type == kTypeLabel;
      case '#': return type == kTypeBool3 || type == kTypeLabel;
      default: return IsDigit(kind) && (type == kTypeInt || type == kTypeLabel);
    }
  }

  void AfterOperand(const std::string& e) {
    if (e == "+") {
      state = EvalState::kAfterPlus;
      return;
    }
    if (e == "-") {
      state = EvalState::kAfterMinus;
      return;
    }
    if (!IsComparison(e)) return;
    if (op != "no") {
      failed = true;
      return;
    }
    if (number != kNoNumber) operand = std::to_string(number);
    left = std::move(operand);
    operand.clear();  // the right side starts empty
    number = kNoNumber;
    state = EvalState::kStart;
    op = e;
  }

  // Takes e's text where it keeps it whole (the value list is used up).
  void Operand(std::string& e) {
    const char kind = e.empty() ? '\0' : e[0];
    if (kind == 'm') {  // a label name ends the evaluation
      // A bool3 target never receives one: it stays unchanged.
      if (bool3_target || state != EvalState::kStart) {
        failed = true;
        return;
      }
      operand = e;
      label = true;
      return;
    }
    if (kind == '\0' || !Takes(kind)) return;  // skipped
    if (IsDigit(kind)) {
      long long n = OldInterpreter::NumberOf(e);
      if (state == EvalState::kStart) number = n;
      else number = Saturate(state == EvalState::kAfterPlus ? number + n : number - n);
    } else if (state == EvalState::kAfterMinus && kind != '#') {
      failed = true;
      return;
    } else if (state == EvalState::kStart) {
      operand = std::move(e);
    } else if (kind == '\'') {  // join inside one pair of quotes
      if (!operand.empty()) operand.pop_back();
      operand.append(e, 1, std::string::npos);
    } else if (kind == '"') {
      operand = parser.JoinLing(operand, e);
    }  // a bool3 after "+" or "-" is dropped
    state = EvalState::kAfterOperand;
  }

  // The text to assign at the end of the list; false when the target stays
  // unchanged.
  bool Result(int target_type, std::string& result) {
    if (op != "no") {
      if (number != kNoNumber) operand = std::to_string(number);
      result = "#" + std::to_string(parser.Compare(op, left, operand));
      return true;
    }
    if (bool3_target) {
      // A comparison that was never reached (its left side was not an
      // operand) assigns nothing, whatever operands followed it.
      if (has_comparison || operand.empty() || operand[0] != '#') return false;
      result = operand;
      return true;
    }
    if (target_type == kTypeString || target_type == kTypeLing) {
      if (operand.empty()) return false;
      result = operand;
      return true;
    }
    if (target_type == kTypeLabel && number == kNoNumber) {
      if (operand.empty()) return false;
      result = operand;
      return true;
    }
    if (target_type != kTypeInt && target_type != kTypeLabel) return false;
    if (number < 0) return false;
    result = std::to_string(number);
    return true;
  }
};

}  // namespace

// Evaluates m_Values into its target: the first entry names the target, the
// second gives the element of an array target, the rest are operands and
// operators. Returns the text assigned, or an empty text when the target
// stays unchanged. Never fails. The operand texts of m_Values are used up
// (moved out): the list is rebuilt for every statement.
std::string OldInterpreter::Evaluate() {
  if (m_Values.empty()) return "";
  int target = LookupVariable(m_Values[0]);
  if (target < 0) return "";
  Variable& var = m_Variables[target];
  std::string* slot = &var.m_Value;
  size_t start = 1;
  if (var.m_Count > 0 && m_Values.size() > 1) {
    long long index = NumberOf(m_Values[1]);
    if (index < 0 || index >= var.m_Count || index >= static_cast<long long>(var.m_Elements.size())) return "";
    slot = &var.m_Elements[static_cast<size_t>(index)];
    start = 2;
  }
  // A bool3 target of a comparison takes its operands as a temporary does.
  bool has_comparison = false;
  for (size_t i = start; i < m_Values.size() && !has_comparison; ++i) has_comparison = IsComparison(m_Values[i]);
  const bool bool3 = var.m_Type == kTypeBool3;
  Evaluation eval(*this, bool3 && has_comparison ? int(kTypeLabel) : var.m_Type, bool3, has_comparison);
  for (size_t i = start; i < m_Values.size(); ++i) {
    if (eval.state == EvalState::kAfterOperand) eval.AfterOperand(m_Values[i]);
    else eval.Operand(m_Values[i]);
    if (eval.failed) return "";
    if (eval.label) {
      *slot = eval.operand;
      return eval.operand;
    }
  }
  std::string result;
  if (!eval.Result(var.m_Type, result)) return "";
  *slot = result;
  return result;
}

}  // namespace vesk::oracle
