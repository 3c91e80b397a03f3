// The evaluation of a value list: a small state machine over the entries
// (start, after "+", after "-", after an operand) with a number accumulator,
// an operand text and at most one pending comparison.
#include "engine/evaluator.h"

#include <algorithm>
#include <charconv>

#include "engine/parser.h"

namespace vesk::eval {

namespace {

constexpr long long kNumberLimit = 1000000000000000000LL;  // saturation bound

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

const std::string kEmpty;

long long Saturate(long long n) { return std::clamp(n, -kNumberLimit, kNumberLimit); }

long long NumberOfEntry(const Entry& e) {
  return e.has_number ? e.number : CParser::NumberOf(*e.text);
}

// Whether a target whose operands are taken as `type` takes a value of this
// kind.
bool Takes(int type, char kind) {
  switch (kind) {
    case '\'': return type == kTypeString || type == kTypeLabel;
    case '"': return type == kTypeLing || type == kTypeLabel;
    case '#': return type == kTypeBool3 || type == kTypeLabel;
    default: return IsDigit(kind) && (type == kTypeInt || type == kTypeLabel);
  }
}

void AssignNumber(std::string& slot, long long n) {
  char buffer[24];
  auto end = std::to_chars(buffer, buffer + sizeof buffer, n).ptr;
  slot.assign(buffer, static_cast<size_t>(end - buffer));
}

char FirstOf(const Side& s) {
  if (!s.text) return s.number < 0 ? '-' : '0';
  return (*s.text)[0];
}

}  // namespace

Class Classify(const std::string& text) {
  if (text.size() == 1) {
    switch (text[0]) {
      case '+': return kPlus;
      case '-': return kMinus;
      case '<': return kLess;
      case '>': return kGreater;
      default: return kValue;
    }
  }
  if (text.size() == 2 && text[1] == '=') {
    switch (text[0]) {
      case '=': return kEqual;
      case '!': return kNotEqual;
      case '<': return kLessEqual;
      case '>': return kGreaterEqual;
      default: return kValue;
    }
  }
  return kValue;
}

Class ComparisonOf(const std::string& op) {
  const Class c = Classify(op);
  return IsComparison(c) ? c : kValue;
}

// Texts are compared with their quote or "#" characters, byte by byte as
// unsigned codes, a proper prefix first; numbers by value.
int CompareSides(CParser& parser, Class op, Side left, Side right) {
  if ((left.text && left.text->empty()) || (right.text && right.text->empty())) return -1;
  const bool equality = op == kEqual || op == kNotEqual;
  const char l = FirstOf(left), r = FirstOf(right);
  int order;  // <0, 0, >0
  if (l == '"' && r == '"') {
    if (!equality) return -1;
    order = parser.CanonicalLing(*left.text) == parser.CanonicalLing(*right.text) ? 0 : 1;
  } else if ((l == '\'' && r == '\'') || (l == '#' && r == '#')) {
    order = left.text->compare(*right.text);  // char_traits<char> compares as unsigned
  } else if (IsDigit(l) && IsDigit(r)) {
    long long a = left.text ? CParser::NumberOf(*left.text) : left.number;
    long long b = right.text ? CParser::NumberOf(*right.text) : right.number;
    order = a < b ? -1 : (a > b ? 1 : 0);
  } else {
    return -1;
  }
  bool holds;
  switch (op) {
    case kEqual: holds = order == 0; break;
    case kNotEqual: holds = order != 0; break;
    case kLess: holds = order < 0; break;
    case kGreater: holds = order > 0; break;
    case kLessEqual: holds = order <= 0; break;
    case kGreaterEqual: holds = order >= 0; break;
    default: return 0;
  }
  return holds ? 2 : 0;
}

// In the state after an operand: "+" and "-" wait for the next operand, a
// comparison takes what was read as its left side (a second one fails);
// every other entry is skipped.
bool Evaluator::Operator(const Entry& e) {
  if (e.cls == kPlus) {
    state_ = State::kAfterPlus;
  } else if (e.cls == kMinus) {
    state_ = State::kAfterMinus;
  } else if (IsComparison(e.cls)) {
    if (op_ != kValue) return false;
    left_is_number_ = number_ != kNoNumber;
    left_number_ = number_;
    if (operand_ == &own_) {
      left_own_.swap(own_);
      left_ = &left_own_;
    } else {
      left_ = operand_ ? operand_ : &kEmpty;
    }
    operand_ = nullptr;  // the right side starts empty
    number_ = kNoNumber;
    state_ = State::kStart;
    op_ = e.cls;
  }
  return true;
}

// The operand text becomes own_, to be joined to.
void Evaluator::OwnOperand() {
  if (operand_ == &own_) return;
  if (operand_) own_.assign(*operand_);
  else own_.clear();
  operand_ = &own_;
}

// In the other states: an operand of a kind the target takes. A label name
// ends the evaluation (label_), and so does a fault (false).
bool Evaluator::Operand(CParser& parser, const Entry& e) {
  if (e.cls != kValue) return true;  // skipped
  const char kind = e.text->empty() ? '\0' : (*e.text)[0];
  if (kind == 'm') {
    // A bool3 target never receives a label name: it stays unchanged.
    if (bool3_target_ || state_ != State::kStart) return false;
    label_ = true;
    return true;
  }
  if (kind == '\0' || !Takes(type_, kind)) return true;  // skipped
  if (IsDigit(kind)) {
    const long long n = NumberOfEntry(e);
    if (state_ == State::kStart) number_ = n;
    else number_ = Saturate(state_ == State::kAfterPlus ? number_ + n : number_ - n);
  } else if (state_ == State::kAfterMinus && kind != '#') {
    return false;
  } else if (state_ == State::kStart) {
    operand_ = e.text;
  } else if (kind == '\'') {  // join inside one pair of quotes
    OwnOperand();
    if (!own_.empty()) own_.pop_back();
    own_.append(*e.text, 1, std::string::npos);
  } else if (kind == '"') {
    OwnOperand();
    own_ = parser.JoinLing(own_, *e.text);
  }  // a bool3 after "+" or "-" is dropped
  state_ = State::kAfterOperand;
  return true;
}

const std::string* Evaluator::Run(CParser& parser, Variable& target, const Entry* entries,
                                  size_t count) {
  std::string* slot = &target.m_Value;
  size_t start = 1;
  if (target.m_Count > 0 && count > 1) {
    const long long index = NumberOfEntry(entries[1]);
    if (index < 0 || index >= target.m_Count ||
        index >= static_cast<long long>(target.m_Elements.size()))
      return nullptr;
    slot = &target.m_Elements[static_cast<size_t>(index)];
    start = 2;
  }
  // A bool3 target of a comparison takes its operands as a temporary does.
  bool has_comparison = false;
  for (size_t i = start; i < count && !has_comparison; ++i)
    has_comparison = IsComparison(entries[i].cls);
  bool3_target_ = target.m_Type == kTypeBool3;
  type_ = bool3_target_ && has_comparison ? int(kTypeLabel) : target.m_Type;
  number_ = kNoNumber;
  operand_ = nullptr;
  op_ = kValue;
  state_ = State::kStart;
  label_ = false;
  for (size_t i = start; i < count; ++i) {
    const Entry& e = entries[i];
    const bool ok = state_ == State::kAfterOperand ? Operator(e) : Operand(parser, e);
    if (!ok) return nullptr;
    if (label_) {
      *slot = *e.text;
      return slot;
    }
  }
  if (op_ != kValue) {
    const Side left = left_is_number_ ? Side{nullptr, left_number_} : Side{left_, 0};
    const Side right = number_ != kNoNumber ? Side{nullptr, number_}
                                            : Side{operand_ ? operand_ : &kEmpty, 0};
    const int c = CompareSides(parser, op_, left, right);
    slot->assign(c == 2 ? std::string_view("#2") : c == 0 ? std::string_view("#0") : std::string_view("#-1"));
    return slot;
  }
  const int type = target.m_Type;
  if (bool3_target_) {
    // A comparison that was never reached (its left side was not an
    // operand) assigns nothing, whatever operands followed it.
    if (has_comparison || OperandEmpty() || (*operand_)[0] != '#') return nullptr;
  } else if (type == kTypeString || type == kTypeLing ||
             (type == kTypeLabel && number_ == kNoNumber)) {
    if (OperandEmpty()) return nullptr;
  } else {
    if (type != kTypeInt && type != kTypeLabel) return nullptr;
    if (number_ < 0) return nullptr;
    AssignNumber(*slot, number_);
    return slot;
  }
  if (operand_ == &own_) slot->swap(own_);
  else *slot = *operand_;  // (the target's own text, for x=x)
  return slot;
}

}  // namespace vesk::eval
