// The evaluation of a value list into its target, shared by the interpreter
// (which hands over the texts where they lie: variables, literals, builtin
// results) and CParser::Evaluate (which hands over m_Values).
//
// A value list is a target designator, for an array target the element
// index, then operand values and operators. An entry is classified when the
// evaluation needs it: an operator ("+", "-", a comparison) or a value whose
// kind is its first character. The rules of the evaluation are
// CParser::Evaluate's.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/program.h"

namespace vesk {

class CParser;

namespace eval {

constexpr long long kNoNumber = -777;                      // the accumulator before any number
constexpr long long kNumberLimit = 1000000000000000000LL;  // numbers saturate at +-this

// What an entry of the value list is.
enum Class : std::int8_t {
  kUnknown = -1,  // not classified yet
  kValue,         // an operand; its kind is its first character
  kPlus,
  kMinus,
  kEqual,  // the comparisons, in this order
  kNotEqual,
  kLess,
  kGreater,
  kLessEqual,
  kGreaterEqual,
};

inline bool IsComparison(Class c) { return c >= kEqual; }

// The class of a text: an operator when it is exactly one.
inline Class Classify(const std::string& text) {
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

// The comparison named by an operator text, or kValue for any other text.
Class ComparisonOf(const std::string& op);

struct Entry {
  const std::string* text;
  Class cls;        // kUnknown until needed
  bool has_number;  // `number` holds the number of the text
  bool canonical;   // the text is exactly the decimal digits of `number`
  long long number;
  const std::string* literal;  // a compiled literal the text equals, or null
};

inline Entry EntryOf(const std::string& text) { return {&text, kUnknown, false, false, 0, nullptr}; }

// What the interpreter knows of a variable's text without reading it: that
// it is exactly the decimal digits of `number`, or that it equals a compiled
// literal (whose storage lives as long as the compiled program).
struct Known {
  bool number = false;
  long long value = 0;
  const std::string* literal = nullptr;
};
inline Class ClassOf(const Entry& e) { return e.cls != kUnknown ? e.cls : Classify(*e.text); }

// One side of a comparison: a number not yet written out, or a text.
struct Side {
  const std::string* text;  // null for a number
  long long number;
};

// The three-valued comparison: 2 true, 0 false, -1 incomparable.
int CompareSides(CParser& parser, Class op, Side left, Side right);

class Evaluator {
 public:
  // Evaluates entries[1..] (entries[0] designates `target`) and assigns the
  // result. Returns the text assigned, or null when the target stays
  // unchanged.
  const std::string* Run(CParser& parser, Variable& target, const Entry* entries, size_t count);

  enum class Quick { kAssigned, kUnchanged, kNotQuick };

  // The value lists most statements make, evaluated directly: one operand,
  // or two around an operator, of kinds the target takes; kNotQuick for
  // every other list, which Machine evaluates. `known`, when given, is what
  // is known of the target's text; an assignment that would write the text
  // it already has writes nothing, and after kAssigned it tells what the
  // new text is.
  Quick TryQuick(Variable& target, const Entry* entries, size_t count, Known* known = nullptr);
  // TryQuick of the list "target=x".
  Quick TryCopy(Variable& target, const Entry& x, Known* known) {
    return target.m_Count != 0 ? Quick::kNotQuick : QuickCopy(target, x, known);
  }
  // The state machine of the evaluation, for every value list.
  const std::string* Machine(CParser& parser, Variable& target, const Entry* entries, size_t count);

 private:
  enum class State { kStart, kAfterPlus, kAfterMinus, kAfterOperand };

  Quick QuickCopy(Variable& target, const Entry& x, Known* known);
  bool Operand(CParser& parser, const Entry& e);  // false: leave the target unchanged
  bool Operator(const Entry& e);

  bool OperandEmpty() const { return !operand_ || operand_->empty(); }
  void OwnOperand();

  int type_ = 0;
  bool bool3_target_ = false;
  long long number_ = kNoNumber;
  // The operand text: an entry's text where it lies until a join makes it
  // own_; null for an empty one.
  const std::string* operand_ = nullptr;
  std::string own_;
  bool left_is_number_ = false;
  long long left_number_ = 0;
  const std::string* left_ = nullptr;  // the left side's text (never null once taken)
  std::string left_own_;
  Class op_ = kValue;  // kValue: no comparison pending
  State state_ = State::kStart;
  bool label_ = false;
};

}  // namespace eval
}  // namespace vesk
