/*
 * Builds random test input from a stream of choices: script text, raw statements and run options.
 * A generator writes the script front to back into one string, remembering the variables,
 * functions and labels written so far so that later expressions, calls and gotos can name them.
 * Each random decision goes through the Choices object, so the same seed or bytes, read in the
 * same order, give the same output. Adding, removing or reordering a draw therefore changes
 * everything generated after it. Nesting is held down by a depth passed from call to call.
 */
#include "script_gen.h"

#include <algorithm>

namespace vesk::oracle {

// For n of 1 or less nothing is drawn, so the stream does not move. From data, one draw takes one
// byte, or two, high byte first, when n exceeds 256: bytes 1 and 44 give 300, which Below(500)
// returns as is. Used-up data gives 0, which makes Chance true for any positive percentage.
int Choices::Below(int n) {
  if (n <= 1) return 0;
  if (from_data_) {
    if (at_ >= size_) return 0;
    unsigned v = data_[at_++];
    if (n > 256 && at_ < size_) v = v * 256 + data_[at_++];
    return static_cast<int>(v % static_cast<unsigned>(n));
  }
  // Shifts and xors like these turn only zero into zero, so a nonzero seed_ never gets stuck. The
  // low 11 bits are left out of the result.
  seed_ ^= seed_ << 13;
  seed_ ^= seed_ >> 7;
  seed_ ^= seed_ << 17;
  return static_cast<int>((seed_ >> 11) % static_cast<std::uint64_t>(n));
}

namespace {

// The position in this table is the type number: Declaration draws 0 to 3 eight times in ten, and
// parameters draw 0 to 4, so a parameter is never void.
const char* const kTypes[] = {"int", "bool3", "string", "ling", "label", "void"};
const char* const kNames[] = {"x", "y", "n", "s", "t", "b", "l", "q", "v", "mx"};
const char* const kBuiltins[] = {"getnow",     "getword",     "getsent", "check", "find",      "place", "loadsent",
                                 "findinlist", "creategroup", "del",     "left",  "outveskax", "sinhro"};
const char* const kFailing[] = {"loadlist", "print", "main", "delgroup"};
const char* const kStrings[] = {"'abc'", "''", "'w1'", "'\xF1\xEB\xEE\xE2\xEE'", "'x y'"};
// Texts whose commas and parentheses are their own inside a call argument.
const char* const kProtected[] = {"','", "'a,b'", "'('", "')'", "'f(x,y)'"};
// Some of these differ as text but have the same elements: without an analysis object the old
// interpreter drops the blank before the closing quote, so the first and third compare equal, as
// do the second and fourth, which have none.
const char* const kLings[] = {"\"\xEC\xEE\xF0\xF4 a=b\"", "\"\"", "\"\xEC\xEE\xF0\xF4 a=b \"", "\"ab\"",
                              "\"\xEC\xEE\xF0\xF4 c=d e=f\""};
const char* const kOperators[] = {"+", "-", "==", "!=", "<", "<=", ">", ">="};

struct Var {
  std::string name;
  int type;
  int count;  // elements of an array, 0 for a scalar
};

struct Func {
  std::string name;
  int params;
};

// Holds the state of one script. locals_ and labels_ belong to the function being written and are
// cleared at the start of the next; globals_ and funcs_ only grow.
class Generator {
 public:
  explicit Generator(Choices& c) : c_(c) {}

  std::string Script() {
    plain_ = true;  // no temporaries before the first function: no calls, no elements
    for (int i = c_.Below(3); i > 0; --i) Declaration(globals_);
    plain_ = false;
    // Functions come before the main program because Call picks user functions only from funcs_,
    // those whose header is already written.
    for (int i = c_.Below(4); i > 0; --i) Function();
    if (!c_.Chance(3)) Line("main()");
    scope_ = "main";
    locals_.clear();
    labels_.clear();
    Body(1 + c_.Below(22), 0);
    if (c_.Chance(20)) Function();
    if (c_.Chance(10)) Line("end(" + Arg(0) + ")");
    return out_;
  }

 private:
  void Line(const std::string& text) { out_ += text + "\r\n"; }

  std::string Pick(const char* const* list, size_t n) { return list[c_.Below(static_cast<int>(n))]; }

  // Declares one or more names of a random type in `scope`.
  void Declaration(std::vector<Var>& scope) {
    const int type = c_.Below(10) < 8 ? c_.Below(4) : 4 + c_.Below(2);
    std::string line = std::string(kTypes[type]) + " ";
    const int names = c_.Chance(20) ? 2 : 1;
    for (int k = 0; k < names; ++k) {
      std::string name = Pick(kNames, std::size(kNames));
      if (k > 0) line += ",";
      line += name;
      // The name becomes visible before its initializer is built, so "int x=x+1" can come out.
      // Duplicates are not filtered.
      scope.push_back({name, type, 0});
    }
    const int form = c_.Below(10);
    if (form < 3) {
      // With two names the initializer follows the last one only, as in "int x,y=3".
      line += "=" + Expression(1);
    } else if (form < 5 && names == 1) {
      // The size is 0 to 3. A size of 0 leaves count at 0, so the name is then picked as a scalar
      // would be.
      const int count = c_.Below(4);
      line += "[" + std::to_string(count) + "]";
      scope.back().count = count;
    }
    Line(line);
  }

  void Function() {
    Func f{"f" + std::to_string(funcs_.size()), c_.Below(3)};
    if (c_.Chance(3)) f.name = Pick(kFailing, std::size(kFailing));  // a name already taken
    locals_.clear();
    labels_.clear();
    std::string line = std::string(kTypes[c_.Below(5)]) + " " + f.name + "(";
    for (int k = 0; k < f.params; ++k) {
      const int type = c_.Below(5);
      std::string name = "p" + std::to_string(k);
      if (c_.Chance(10)) name = Pick(kNames, std::size(kNames));
      line += (k ? "," : "") + std::string(kTypes[type]) + " " + name;
      locals_.push_back({name, type, 0});
    }
    Line(line + ")");
    // Added before the body is written, so that the body can call its own function.
    funcs_.push_back(f);
    scope_ = f.name;
    Body(1 + c_.Below(10), 0);
    Line(c_.Chance(80) ? "end(" + Arg(1) + ")" : "end()");
  }

  void Body(int statements, int depth) {
    for (int i = 0; i < statements; ++i) Statement(depth);
  }

  // Pointers into globals_ and locals_ are held while the index is built. That works because
  // Expression never declares a variable; one that did could reallocate the vectors.
  std::string Target() {
    std::vector<const Var*> visible;
    for (const Var& v : globals_) visible.push_back(&v);
    for (const Var& v : locals_) visible.push_back(&v);
    if (visible.empty() || c_.Chance(5)) return "_" + std::to_string(1 + c_.Below(3));
    const Var* v = visible[c_.Below(static_cast<int>(visible.size()))];
    // An array is indexed every time here, a scalar three times in a hundred. Depth 2 keeps calls
    // out of the index.
    if (v->count > 0 || c_.Chance(3)) {
      in_index_ = true;
      std::string element = v->name + "[" + Expression(2) + "]";
      in_index_ = false;
      return element;
    }
    return v->name;
  }

  // One draw of 0 to 99 picks the form by ranges. At depth 3 the ranges for if and loop fall
  // through to print, which then takes 38 to 64, or 27 in 100 instead of 9.
  void Statement(int depth) {
    const int kind = c_.Below(100);
    if (kind < 14) {
      Declaration(locals_);
    } else if (kind < 38) {
      Line(Target() + "=" + Expression(0));
    } else if (kind < 48 && depth < 3) {
      Line(std::string(c_.Chance(50) ? "if1(" : "if2(") + Arg(0) + ")");
      Body(c_.Below(4), depth + 1);
      if (!c_.Chance(3)) Line("endif()");
    } else if (kind < 56 && depth < 3) {
      Loop(depth);
    } else if (kind < 65) {
      std::string line = "print(" + Arg(1);
      for (int k = c_.Below(3); k > 0; --k) line += "," + Arg(1);
      Line(line + ")");
    } else if (kind < 73) {
      Line(Call(1));
    } else if (kind < 79) {
      Label();
    } else if (kind < 84) {
      // labels_ holds the labels already written in this function, so a goto leads back to one of
      // them or names "mnone".
      Line("goto(" +
           (labels_.empty() || c_.Chance(10) ? std::string("mnone")
                                             : labels_[c_.Below(static_cast<int>(labels_.size()))]) +
           ")");
    } else if (kind < 87) {
      Line(c_.Chance(70) ? "stop()" : "stop");
    } else if (kind < 91) {
      Line(c_.Chance(80) ? "end(" + Arg(1) + ")" : "end()");
    } else if (kind < 93) {
      Line(c_.Chance(50) ? "endwhile()" : "endif()");
    } else if (kind < 94 && c_.Chance(30)) {
      const char junk[] = {'x', '=', ' ', '(', ')', ',', '[', ']', '\'', '"', '#', '5', '@', ':', '!', '<'};
      std::string line;
      for (int k = 1 + c_.Below(8); k > 0; --k) line += junk[c_.Below(sizeof junk)];
      Line(line);
    } else {
      Line(Target() + "=" + Expression(0));
    }
  }

  void Loop(int depth) {
    if (c_.Chance(25)) {  // a loop on any condition; Stop ends an endless one
      Line("while(" + Arg(0) + ")");
      Body(c_.Below(4), depth + 1);
      Line("endwhile()");
      return;
    }
    // Names run c0 to c3 and then repeat, so an inner loop can reuse the counter of a loop around
    // it. The counter is also an ordinary visible variable that the body may assign, so the number
    // of passes is not assured.
    const std::string counter = "c" + std::to_string(loops_++ % 4);
    Line("int " + counter);
    locals_.push_back({counter, 0, 0});
    Line(counter + "=0");
    Line("while(" + counter + "<" + std::to_string(c_.Below(4)) + ")");
    Body(c_.Below(4), depth + 1);
    Line(counter + "=" + counter + "+1");
    Line("endwhile()");
  }

  void Label() {
    // labels_total_ is not reset between functions, so each label name, such as "ml0" or "ll1", is
    // used once in a script.
    std::string name = (c_.Chance(85) ? "m" : "l") + std::string("l") + std::to_string(labels_total_++);
    labels_.push_back(name);
    if (c_.Chance(60)) {
      Line("@" + name + ":");
    } else {
      out_ += "@" + name + ":";
      // The label stays on the line of its statement. Depth 3 rules out an if block or a loop
      // there.
      Statement(3);
    }
    // Once listed as a variable, the label name can turn up as an operand or an assignment target.
    if (c_.Chance(40)) locals_.push_back({name, 5, 0});
  }

  // An argument that begins with a quote runs to the next text that ends
  // with one: such an argument is a string literal alone.
  std::string Arg(int depth) {
    if (c_.Below(500) == 0) return "'a,b)'";
    std::string a = Expression(depth);
    // "'abc'+x" begins with a quote but does not end with one, so it is replaced; "'abc'+'w1'" is
    // kept.
    if (a[0] == '\'' && a.back() != '\'') a = "'w1'";
    return a;
  }

  std::string Args(int depth, int count) {
    std::string s;
    for (int k = 0; k < count; ++k) {
      // An argument that begins with a quote runs to the next text that ends
      // with one: such an argument is a string literal alone.
      s += (k ? "," : "") + Arg(depth + 1);
    }
    return s;
  }

  // Arguments are built one level deeper, and Operand makes no calls from depth 2 on, which ends
  // the recursion. A user function gets its own number of arguments in 85 of 100 cases, otherwise
  // 0 to 2.
  std::string Call(int depth) {
    if (!funcs_.empty() && c_.Chance(45)) {
      const Func& f = funcs_[c_.Below(static_cast<int>(funcs_.size()))];
      const int count = c_.Chance(85) ? f.params : c_.Below(3);
      return f.name + "(" + Args(depth, count) + ")";
    }
    const std::string name = c_.Chance(4) ? Pick(kFailing, std::size(kFailing)) : Pick(kBuiltins, std::size(kBuiltins));
    return name + "(" + Args(depth, c_.Below(depth == 0 ? 3 : 2)) + ")";
  }

  std::string Literal() {
    switch (c_.Below(5)) {
      case 0: return std::to_string(c_.Below(13));
      case 1: return c_.Chance(90) ? "#" + std::to_string(c_.Below(3)) : "007";
      case 2: return c_.Chance(15) ? Pick(kProtected, std::size(kProtected)) : Pick(kStrings, std::size(kStrings));
      case 3: return Pick(kLings, std::size(kLings));
      default: return std::to_string(c_.Below(4));
    }
  }

  // An operand; `closed` tells whether it ends with ")" or "]" (after
  // which only "+", "-" and "==" may follow).
  std::string Operand(int depth, bool& closed) {
    closed = false;
    const int kind = c_.Below(100);
    if (kind < 35) {
      std::vector<const Var*> visible;
      for (const Var& v : globals_) visible.push_back(&v);
      for (const Var& v : locals_) visible.push_back(&v);
      if (visible.empty()) return Literal();
      if (c_.Chance(4)) return c_.Chance(90) ? "_" + std::to_string(1 + c_.Below(3)) : "nosuch";
      const Var* v = visible[c_.Below(static_cast<int>(visible.size()))];
      if (v->count > 0 && !plain_ && !in_index_ && depth < 3 && c_.Chance(70)) {
        closed = true;
        // The flag also holds for call arguments inside the index, so no second "]" can appear
        // before the closing one.
        in_index_ = true;  // an index ends at the first "]"
        std::string element = v->name + "[" + Expression(depth + 1) + "]";
        in_index_ = false;
        return element;
      }
      return v->name;
    }
    // Calls take 25 of 100 draws at depth 0 and 35 at depth 1.
    if (kind < 75 - 10 * depth || depth >= 2 || plain_) return Literal();
    closed = true;
    return Call(depth);
  }

  std::string Expression(int depth) {
    bool closed = false;
    std::string e = Operand(depth, closed);
    for (int k = c_.Below(depth == 0 ? 3 : 2); k > 0; --k) {
      std::string op = Pick(kOperators, std::size(kOperators));
      // closed describes the operand just written, so "f0()" followed by a drawn "<" becomes
      // "f0()+". Each further operand updates it.
      if (closed && op != "+" && op != "-" && op != "==") op = "+";
      e += op + Operand(depth, closed);
    }
    return e;
  }

  Choices& c_;
  std::string out_;
  std::string scope_ = "global";
  std::vector<Var> globals_;
  std::vector<Var> locals_;
  std::vector<Func> funcs_;
  std::vector<std::string> labels_;
  int labels_total_ = 0;
  bool plain_ = false;
  bool in_index_ = false;
  int loops_ = 0;
};

}  // namespace

// Each call starts with a fresh Generator but goes on reading the same choices, so a second call
// continues the stream.
std::string GenerateScript(Choices& choices) { return Generator(choices).Script(); }

std::vector<Statement> GenerateStatements(Choices& c, int first_line) {
  static const char* const kTokens[] = {
      "@main",  "@print",  "@end",    "@if1",     "@if2", "@while", "@while3", "@endwhile", "@goto",
      "@endif", "@stop",   "@getnow", "@getsent", "@f0",  "@f1",    "@nosuch", "%x",        "%y",
      "%_1",    "%nosuch", "$_1",     "$_2",      "$x",   "$y",     "$nosuch", "!5",        "!'s'",
      "!#2",    "!\"\"",   "!==",     "!mlab",    "+",    "-",      "==",      "!=",        "<",
      "%",      "$",       "@",       "!",        "",     "mfoo",   "+x"};
  std::vector<Statement> extra;
  int line = first_line;
  for (int s = 1 + c.Below(8); s > 0; --s) {
    Statement st;
    // The step is between -2 and 2, so line numbers can repeat or run backwards. The kind below is
    // 7 or lies between -1 and 3.
    line += c.Below(3) - (c.Chance(10) ? 2 : 0);
    st.m_Line = line;
    st.m_Kind = c.Chance(5) ? 7 : c.Below(5) - 1;
    for (int t = c.Below(6); t > 0; --t) st.m_Tokens.push_back(kTokens[c.Below(std::size(kTokens))]);
    extra.push_back(std::move(st));
  }
  return extra;
}

RunOptions GenerateOptions(Choices& c) {
  RunOptions o;
  o.host = !c.Chance(15);
  o.twice = c.Chance(10);
  o.show_variables = !c.Chance(10);
  // A few statements between hook calls at most: the hook stops texts that
  // grow without bound.
  o.hook_every = 1 + c.Below(3);
  // The limit shrinks as the period grows: 3000, 1500 or 1000 for a hook_every of 1, 2 or 3, a
  // product of 3000 each time.
  o.stop_after = c.Chance(10) ? 1 + c.Below(40) : std::max(1, 3000 / o.hook_every);
  int at = 0;
  for (int k = c.Below(4); k > 0; --k) {
    // Steps of at least 1 keep the break points strictly increasing; three of them reach 360 at
    // most.
    at += 1 + c.Below(120);
    o.breaks.push_back(at);
  }
  return o;
}

}  // namespace vesk::oracle
