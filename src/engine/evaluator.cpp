// The evaluation of a value list: a small state machine over the entries
// (start, after "+", after "-", after an operand) with a number accumulator,
// an operand text and at most one pending comparison.
#include "engine/evaluator.h"

#include <algorithm>

#include "base/memory_budget.h"
#include "engine/parser.h"

namespace vesk::eval {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

const std::string kEmpty;
const std::string kTrueText = "#2";
const std::string kFalseText = "#0";

long long Saturate(long long n) { return std::clamp(n, -kNumberLimit, kNumberLimit); }

long long NumberOfEntry(const Entry& e) { return e.has_number ? e.number : CParser::NumberOf(*e.text); }

// Whether a target whose operands are taken as `type` takes a value of this
// kind.
inline bool Takes(int type, char kind) {
  switch (kind) {
    case '\'': return type == kTypeString || type == kTypeLabel;
    case '"': return type == kTypeLing || type == kTypeLabel;
    case '#': return type == kTypeBool3 || type == kTypeLabel;
    default: return IsDigit(kind) && (type == kTypeInt || type == kTypeLabel);
  }
}

// Most assignments replace a text by one of the same length.
void AssignText(std::string& slot, const char* text, size_t size) {
  if (slot.size() == size) std::char_traits<char>::copy(slot.data(), text, size);
  else slot.assign(text, size);
}

// A number of 0 or more in decimal digits, written over the text when it
// has as many.
void AssignNumber(std::string& slot, long long n) {
  char buffer[20];
  char* const end = buffer + sizeof buffer;
  char* p = end;
  do {
    *--p = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n > 0);
  const size_t size = static_cast<size_t>(end - p);
  if (slot.size() != size) {
    slot.assign(p, size);
    return;
  }
  char* out = slot.data();
  for (size_t i = 0; i < size; ++i) out[i] = p[i];
}

char FirstOf(const Side& s) {
  if (!s.text) return s.number < 0 ? '-' : '0';
  return (*s.text)[0];
}

}  // namespace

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
  const Class cls = ClassOf(e);
  if (cls == kPlus) {
    state_ = State::kAfterPlus;
  } else if (cls == kMinus) {
    state_ = State::kAfterMinus;
  } else if (IsComparison(cls)) {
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
    op_ = cls;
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
  if (ClassOf(e) != kValue) return true;  // skipped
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
    memory_budget::Grow(own_.size() + e.text->size());
    if (!own_.empty()) own_.pop_back();
    own_.append(*e.text, 1, std::string::npos);
  } else if (kind == '"') {
    OwnOperand();
    memory_budget::Grow(own_.size() + e.text->size());
    own_ = parser.JoinLing(own_, *e.text);
  }  // a bool3 after "+" or "-" is dropped
  state_ = State::kAfterOperand;
  return true;
}

// "target=x": the number of a digit text, any other text a target of its
// kind takes as it is.
Evaluator::Quick Evaluator::QuickCopy(Variable& target, const Entry& x, Known* known) {
  // Operands are taken by their first characters, which no operator has.
  if (x.text->empty()) return Quick::kNotQuick;
  const int type = target.m_Type;
  std::string& slot = target.m_Value;
  const char k = (*x.text)[0];
  if (IsDigit(k)) {
    if (type != kTypeInt && type != kTypeLabel) return Quick::kNotQuick;
    const long long n = NumberOfEntry(x);
    if (known && known->number && known->value == n) return Quick::kAssigned;
    if (x.text == &slot) {
      if (!x.canonical) AssignNumber(slot, n);
    } else if (x.canonical) {
      AssignText(slot, x.text->data(), x.text->size());
    } else {
      AssignNumber(slot, n);
    }
    if (known) *known = {true, n, nullptr};
    return Quick::kAssigned;
  }
  // A label name goes to every target but a bool3 one.
  const bool takes = k == 'm' ? type != kTypeBool3 : k != '\0' && Takes(type, k);
  if (!takes) return Quick::kNotQuick;
  if (known && x.literal && known->literal == x.literal) return Quick::kAssigned;
  if (x.text != &slot) AssignText(slot, x.text->data(), x.text->size());  // (not for x=x)
  if (known) *known = {false, 0, x.literal};
  return Quick::kAssigned;
}

Evaluator::Quick Evaluator::TryQuick(Variable& target, const Entry* entries, size_t count, Known* known) {
  if (target.m_Count != 0) return Quick::kNotQuick;
  if (count == 2) return QuickCopy(target, entries[1], known);
  const int type = target.m_Type;
  std::string& slot = target.m_Value;
  if (count != 4) return Quick::kNotQuick;
  const Entry& x = entries[1];
  const Entry& op = entries[2];
  const Entry& y = entries[3];
  if (x.text->empty() || y.text->empty()) return Quick::kNotQuick;
  const char a = (*x.text)[0], b = (*y.text)[0];
  const Class cls = ClassOf(op);
  if (cls == kPlus || cls == kMinus) {
    if (!IsDigit(a) || !IsDigit(b) || (type != kTypeInt && type != kTypeLabel)) return Quick::kNotQuick;
    const long long l = NumberOfEntry(x), r = NumberOfEntry(y);
    const long long n = Saturate(cls == kPlus ? l + r : l - r);
    if (n < 0) return Quick::kUnchanged;
    if (known && known->number && known->value == n) return Quick::kAssigned;
    AssignNumber(slot, n);
    if (known) *known = {true, n, nullptr};
    return Quick::kAssigned;
  }
  if (!IsComparison(cls)) return Quick::kNotQuick;
  const int taken = type == kTypeBool3 ? int(kTypeLabel) : type;  // a bool3 target takes all
  int order;
  if (IsDigit(a) && IsDigit(b) && (taken == kTypeInt || taken == kTypeLabel)) {
    const long long l = NumberOfEntry(x), r = NumberOfEntry(y);
    order = l < r ? -1 : (l > r ? 1 : 0);
  } else if (a == b && (a == '#' || a == '\'') && Takes(taken, a)) {
    order = x.text->compare(*y.text);
  } else {
    return Quick::kNotQuick;
  }
  bool holds;
  switch (cls) {
    case kEqual: holds = order == 0; break;
    case kNotEqual: holds = order != 0; break;
    case kLess: holds = order < 0; break;
    case kGreater: holds = order > 0; break;
    case kLessEqual: holds = order <= 0; break;
    default: holds = order >= 0; break;
  }
  const std::string& answer = holds ? kTrueText : kFalseText;
  if (known && known->literal == &answer) return Quick::kAssigned;
  AssignText(slot, answer.data(), 2);
  if (known) *known = {false, 0, &answer};
  return Quick::kAssigned;
}

const std::string* Evaluator::Run(CParser& parser, Variable& target, const Entry* entries, size_t count) {
  switch (TryQuick(target, entries, count)) {
    case Quick::kAssigned: return &target.m_Value;
    case Quick::kUnchanged: return nullptr;
    case Quick::kNotQuick: break;
  }
  return Machine(parser, target, entries, count);
}

const std::string* Evaluator::Machine(CParser& parser, Variable& target, const Entry* entries, size_t count) {
  std::string* slot = &target.m_Value;
  size_t start = 1;
  if (target.m_Count > 0 && count > 1) {
    const long long index = NumberOfEntry(entries[1]);
    if (index < 0 || index >= target.m_Count || index >= static_cast<long long>(target.m_Elements.size()))
      return nullptr;
    slot = &target.m_Elements[static_cast<size_t>(index)];
    start = 2;
  }
  // A bool3 target of a comparison takes its operands as a temporary does.
  bool has_comparison = false;
  for (size_t i = start; i < count && !has_comparison; ++i) has_comparison = IsComparison(ClassOf(entries[i]));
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
      memory_budget::Grow(e.text->size());
      *slot = *e.text;
      return slot;
    }
  }
  if (op_ != kValue) {
    const Side left = left_is_number_ ? Side{nullptr, left_number_} : Side{left_, 0};
    const Side right = number_ != kNoNumber ? Side{nullptr, number_} : Side{operand_ ? operand_ : &kEmpty, 0};
    const int c = CompareSides(parser, op_, left, right);
    if (c == -1) slot->assign("#-1", 3);
    else AssignText(*slot, c == 2 ? "#2" : "#0", 2);
    return slot;
  }
  const int type = target.m_Type;
  if (bool3_target_) {
    // A comparison that was never reached (its left side was not an
    // operand) assigns nothing, whatever operands followed it.
    if (has_comparison || OperandEmpty() || (*operand_)[0] != '#') return nullptr;
  } else if (type == kTypeString || type == kTypeLing || (type == kTypeLabel && number_ == kNoNumber)) {
    if (OperandEmpty()) return nullptr;
  } else {
    if (type != kTypeInt && type != kTypeLabel) return nullptr;
    if (number_ < 0) return nullptr;
    AssignNumber(*slot, number_);
    return slot;
  }
  if (operand_ == &own_) {
    slot->swap(own_);
  } else {
    memory_budget::Grow(operand_->size());  // the value stored
    *slot = *operand_;                      // (the target's own text, for x=x)
  }
  return slot;
}

}  // namespace vesk::eval
