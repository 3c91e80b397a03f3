// Loops and jumps: while / while3 / endwhile, the skips of if1, if2 and
// while, goto, and the loops that `end` leaves.
//
// A `while (c)` source line is stored as the statements that compute c into
// a temporary, followed by the statement "@while $_k". Its first token is the
// loop's marker: "@while" while the loop is not running, "@while3" while it
// is. At the first entry the loop pushes onto m_WhileStack the position one
// before the first statement of its source line, so that `endwhile` goes
// back there and every statement computing the condition runs again, however
// deeply its calls nest. The entry is popped when the condition is found
// "#0", when `end` leaves the function, or when `goto` leaves the loop.
//
// Blocks are found by the first tokens of the statements. Those change only
// between the two loop markers, which count alike for every block, so the
// end of each block is looked for once and kept; should any other first
// token ever be rewritten (a program not made by loading), every search is
// made afresh.
#include <algorithm>

#include "engine/interpreter.h"

namespace vesk::interp {

namespace {

constexpr int kContinue = CParser::kContinue;
constexpr int kEnded = CParser::kEnded;

}  // namespace

// Rewrites the first token of the statement at pos to a loop marker; the
// marker selects the statement's body.
void Interpreter::SetHead(int pos, Variant marker) {
  CompiledStatement& st = stmts_[pos];
  if (!IsLoopHead(st.head)) {  // a first token that was no marker
    heads_stable_ = false;
    loop_heads_.insert(std::upper_bound(loop_heads_.begin(), loop_heads_.end(), pos), pos);
  }
  p_.m_Statements[pos].m_Tokens[0] = marker == kMarkerWhile ? "@while" : "@while3";
  st.head = marker == kMarkerWhile ? Head::kWhile : Head::kWhile3;
  st.variant = marker;
  if (!st.body[marker]) st.body[marker] = CompileBody(pos, marker);
  st.now = st.body[marker];
  st.hot = st.now->hot;
}

// The position where the skip of the block opened at pos ends: its matching
// endif (if1, if2) or endwhile (while). Without a match, the last statement,
// so that the program runs past its end.
int Interpreter::SkipBlock(int pos, bool loop) {
  CompiledStatement& from = stmts_[pos];
  int& cached = loop ? from.skip_loop : from.skip_if;
  if (heads_stable_ && cached != -2) return cached;
  const int count = static_cast<int>(stmts_.size());
  int depth = 0;
  int q = pos;
  while (true) {
    if (++q >= count) {
      q = count - 1;
      break;
    }
    const Head h = stmts_[q].head;
    const bool opens = loop ? IsLoopHead(h) : (h == Head::kIf1 || h == Head::kIf2);
    const bool closes = loop ? h == Head::kEndwhile : h == Head::kEndif;
    if (opens) {
      ++depth;
    } else if (closes) {
      if (depth == 0) break;
      --depth;
    }
  }
  if (heads_stable_) cached = q;
  return q;
}

// while(c) at its first entry, while3(c) afterwards.
int Interpreter::DoWhile(int& pos, Body& body, bool first_entry) {
  if (first_entry) {
    p_.m_WhileStack.push_back(stmts_[pos].loop_restart);
    p_.m_While3Restart = true;  // the loop is marked as running after the statement
  }
  if (!body.condition_ok || ArgCount(body) == 0)
    return Fault(pos, FaultKind::kNoCondition, p_.m_Functions[body.function].m_Name);
  const std::string& value = ArgValue(body, 0);
  if (!IsBool3(value, '0')) return kContinue;
  p_.m_While3Restart = false;
  SetHead(pos, kMarkerWhile);
  if (!p_.m_WhileStack.empty()) p_.m_WhileStack.pop_back();
  pos = SkipBlock(pos, true);
  return kContinue;
}

// end(x): leaves the function. Running loops of the function being left are
// marked as not running and their loop-stack entries dropped; the value of
// x, when given, becomes the returned value.
int Interpreter::DoEnd(int pos, Body& body) {
  if (scope_ != main_scope_) {
    // Back from pos to the definition statement of the function, inclusive.
    auto reset = [&](int q) {
      if (stmts_[q].head != Head::kWhile3) return;
      if (!p_.m_WhileStack.empty()) p_.m_WhileStack.pop_back();
      SetHead(q, kMarkerWhile);
    };
    if (heads_stable_) {
      const int stop = stmts_[pos].walk_stop;
      auto it = std::upper_bound(loop_heads_.begin(), loop_heads_.end(), pos);
      while (it != loop_heads_.begin() && *(it - 1) >= stop) reset(*--it);
    } else {
      for (int q = pos; q >= 0; --q) {
        reset(q);
        if (stmts_[q].kind == kKindDefinition) break;
      }
    }
  }
  if (ArgCount(body) > 0) p_.m_ReturnValue = ArgValue(body, 0);
  return kEnded;
}

// The running loop whose loop-stack entry is `entry`: its while statement
// when the statements from it to its matching endwhile hold `from` but not
// `to`, else -1.
int Interpreter::LoopLeft(int entry, int from, int to) const {
  const int count = static_cast<int>(stmts_.size());
  int w = std::max(entry + 1, 0);
  while (w < count && !IsLoopHead(stmts_[w].head)) ++w;
  if (w >= count) return -1;
  int e = w + 1, depth = 0;
  for (; e < count; ++e) {
    const Head h = stmts_[e].head;
    if (IsLoopHead(h)) ++depth;
    else if (h == Head::kEndwhile && depth-- == 0) break;
  }
  e = std::min(e, count - 1);
  const bool holds_from = from >= w && from <= e;
  const bool holds_to = to >= w && to <= e;
  return holds_from && !holds_to ? w : -1;
}

// Whether the statements after min(from, to) up to max(from, to) hold a
// function definition or the "main" statement: a jump between them would
// land in another function.
bool Interpreter::CrossesFunction(int from, int to) const {
  const int count = static_cast<int>(stmts_.size());
  const int hi = std::min(std::max(from, to), count - 1);
  const int lo = std::min(from, to);
  if (hi <= lo) return false;
  return boundaries_before_[hi + 1] - boundaries_before_[lo + 1] > 0;
}

// goto(m): goes on at the first statement whose line is the label's line or
// later (with none, the program runs past its end). Running loops that the
// jump leaves are marked as not running and popped, innermost first. A jump
// into another function is a run-time error.
int Interpreter::DoGoto(int& pos, Body& body) {
  if (ArgCount(body) == 0) return Fault(pos, FaultKind::kGotoWithoutLabel);
  const int label = p_.FindLabel(ArgValue(body, 0));
  if (label < 0) return GotoFault(pos, body, label);
  const int target = FirstAtOrAfterLine(p_.m_Labels[label].m_Line);
  if (CrossesFunction(pos, target)) return GotoFault(pos, body, label);
  while (!p_.m_WhileStack.empty()) {
    const int w = LoopLeft(p_.m_WhileStack.back(), pos, target);
    if (w < 0) break;
    SetHead(w, kMarkerWhile);
    p_.m_WhileStack.pop_back();
  }
  pos = target - 1;
  return kContinue;
}

}  // namespace vesk::interp
