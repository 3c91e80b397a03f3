/*
 * Turns what the interpreter reports into JSON trace events. BeforeStatement first completes the
 * previous statement, whose effects are known only once the next is about to run, and then Start
 * records the state the new one begins with. BuiltinCalled queues its events in calls_ so that
 * Complete can write them after their statement's event. A Detail must arrive before the
 * BuiltinCalled of the same call, which uses it up. Write enforces the event limit, and Finish
 * completes the last statement and adds the closing event.
 */
#include "workbench/trace.h"

#include "workbench/json_line.h"

namespace vesk::workbench {

namespace {

const char* KindName(int kind) {
  switch (kind) {
    case kKindDeclaration: return "declaration";
    case kKindAssignment: return "assignment";
    case kKindCall: return "call";
    case kKindDefinition: return "definition";
    default: return "empty";
  }
}

bool IsCondition(const std::string& head) {
  return head == "@if1" || head == "@if2" || head == "@while" || head == "@while3";
}

std::string Code(const Statement& statement) {
  std::string code;
  for (const std::string& token : statement.m_Tokens) {
    if (!code.empty()) code += ' ';
    code += token;
  }
  return code;
}

std::string NameValue(const std::string& name, const std::string& value) {
  return JsonLine().Text("name", name).Text("value", value).Object();
}

std::string Reading(const TracedReading& r) {
  JsonLine reading;
  reading.Number("index", r.index).Text("lemma", r.lemma);
  JsonLine characteristics;
  for (const auto& [name, value] : r.characteristics) characteristics.Text(name, value);
  reading.Raw("characteristics", characteristics.Object()).Flag("active", r.active);
  // A negative `fits` leaves the field out; 0 is written as false and 1 as true.
  if (r.fits >= 0) reading.Flag("fits", r.fits == 1);
  if (r.withdrawn_now) reading.Flag("withdrawn_now", true);
  if (!r.agrees_with.empty())
    reading.Raw("agrees_with", JsonArray(r.agrees_with, [](int i) { return std::to_string(i); }));
  return reading.Object();
}

std::string Word(const TracedWord& w) {
  JsonLine word;
  word.Number("position", w.position).Text("text", w.text);
  word.Raw("roles", JsonArray(w.roles, [](int role) { return std::to_string(role); }));
  if (w.answer >= 0) word.Text("answer", "#" + std::to_string(w.answer));
  // Left out only when there is no condition and the role passes; a role that fails is written
  // even if its condition number is negative.
  if (w.role_condition >= 0 || !w.role_passes)
    word.Number("role_condition", w.role_condition).Flag("role_passes", w.role_passes);
  return word.Raw("readings", JsonArray(w.readings, Reading)).Object();
}

}  // namespace

TraceWriter::TraceWriter(const CParser& parser, const CVeskax* veskax, TraceSettings settings)
    : p_(parser), veskax_(veskax), s_(std::move(settings)) {}

void TraceWriter::Write(const std::string& line) const {
  // Tested before counting: with max_events 3 the third event is still written, and the fourth
  // sets cut_ and calls limit_reached, once.
  if (Full()) {
    if (!cut_ && s_.limit_reached) s_.limit_reached();
    cut_ = true;
    return;
  }
  ++written_;
  if (s_.sink) s_.sink(line);
}

// Without an analysis object this is 0, so a range that starts at sentence 1 or later traces no
// statement.
int TraceWriter::Sentence() const { return veskax_ ? veskax_->LoadedSentence() + 1 : 0; }

void TraceWriter::BeforeStatement(int position, const Statement& statement) {
  if (current_.traced) Complete(position);
  Start(position, statement);
}

void TraceWriter::Start(int position, const Statement& statement) {
  // Decided once, at the start: a sentence loaded while the statement runs does not change whether
  // that statement is traced.
  current_.traced = !cut_ && InRange(statement.m_Line) && SentenceInRange(Sentence());
  current_.position = position;  // also untraced: its loadsent may start the range
  if (!current_.traced) return;
  current_.scope = p_.Scope();
  // Reset before the early return below, so that a statement without tokens shows nothing of the
  // one before it.
  current_.target = -1;
  current_.element = -1;
  current_.condition.clear();
  current_.printed = p_.m_PrintLines.size();
  const auto& tokens = statement.m_Tokens;
  if (tokens.empty()) return;
  // Looks up the variable named after the token's first character, null when there is none. The
  // pointer leads into the parser's variables, so its value is copied at once and the pointer is
  // not kept.
  auto value_of = [this](const std::string& token) -> const std::string* {
    const int v = token.size() > 1 ? p_.FindVariable(token.substr(1)) : -1;
    return v < 0 ? nullptr : &p_.m_Variables[static_cast<size_t>(v)].m_Value;
  };
  // The index of an array element is read before the statement runs, so the event names the
  // element the index pointed to at that time. Without an index, element stays -1.
  if ((statement.m_Kind == kKindDeclaration || statement.m_Kind == kKindAssignment) && tokens[0][0] == '%') {
    current_.target = p_.FindVariable(tokens[0].substr(1));
    if (current_.target >= 0 && p_.m_Variables[current_.target].m_Count > 0 && tokens.size() > 1 && tokens[1][0] == '$')
      if (const std::string* index = value_of(tokens[1])) current_.element = CParser::NumberOf(*index);
  }
  // Kept from before the run, so the event shows the value the condition started with.
  if (statement.m_Kind == kKindCall && IsCondition(tokens[0]) && tokens.size() > 1)
    if (const std::string* value = value_of(tokens[1])) current_.condition = *value;
}

// What the statement did, as fields: the value it assigned, the condition
// and whether its block runs, the function it entered, the line printed,
// the jump it took.
void TraceWriter::Effects(const Statement& statement, int next, std::string& fields) const {
  JsonLine effects;
  const int count = static_cast<int>(p_.m_Statements.size());
  // Going to a definition anywhere but at the next position counts as entering the function;
  // reaching one by falling through does not. A `next` of -1, the end of the run, never enters.
  const bool enters = next >= 0 && next < count && next != current_.position + 1 &&
                      p_.m_Statements[next].m_Kind == kKindDefinition && !p_.m_Statements[next].m_Tokens.empty();
  const std::string head = statement.m_Tokens.empty() ? std::string() : statement.m_Tokens[0];
  // When a function is entered the event carries no `assigned` field, even if the statement has a
  // target.
  if (enters) {
    effects.Text("enters", p_.m_Statements[next].m_Tokens[0].substr(1));
  } else if (current_.target >= 0) {
    const Variable& v = p_.m_Variables[static_cast<size_t>(current_.target)];
    // An element outside the array is not read: the event then gives the variable's own value, as
    // for a target without an index.
    if (current_.element >= 0 && current_.element < static_cast<long long>(v.m_Elements.size()))
      effects.Raw("assigned", JsonLine()
                                  .Text("name", v.m_Name)
                                  .Number("element", current_.element)
                                  .Text("value", v.m_Elements[static_cast<size_t>(current_.element)])
                                  .Object());
    else effects.Raw("assigned", NameValue(v.m_Name, v.m_Value));
  }
  if (statement.m_Kind == kKindCall && head.size() > 1) effects.Text("callee", head.substr(1));
  // The block follows its condition directly, so at position 10 a `next` of 11 means taken and 15
  // means skipped.
  if (IsCondition(head)) effects.Text("condition", current_.condition).Flag("taken", next == current_.position + 1);
  // The count from before the statement tells whether it added a line; only the last one added is
  // shown.
  if (head == "@print" && p_.m_PrintLines.size() > current_.printed) effects.Text("printed", p_.m_PrintLines.back());
  // With `next` at -1 the run ended here rather than returned to a caller, so no value is given.
  if (head == "@end" && next >= 0) effects.Text("returns", p_.m_ReturnValue);
  // A definition's event is completed after it has run, so these are the parameters' values at
  // that point. An unknown function gives an empty object.
  if (statement.m_Kind == kKindDefinition && !statement.m_Tokens.empty()) {
    const int f = p_.FindFunction(statement.m_Tokens[0].substr(1));
    JsonLine parameters;
    for (const std::string& name : f >= 0 ? p_.m_Functions[f].m_ParamNames : std::vector<std::string>()) {
      const int v = name.size() > 1 ? p_.FindVariable(name.substr(1)) : -1;
      if (v >= 0) parameters.Text(name.substr(1), p_.m_Variables[static_cast<size_t>(v)].m_Value);
    }
    effects.Raw("parameters", parameters.Object());
  }
  // A target past the last statement has no source line and is written as 0.
  if (!enters && next >= 0 && next != current_.position + 1)
    effects.Number("jump", next < count ? p_.m_Statements[next].m_Line + 1 : 0);
  std::string object = effects.Object();
  // Only the members are spliced in, without their braces. An object of two characters is `{}` and
  // adds nothing, not even the comma.
  if (object.size() > 2) fields += "," + object.substr(1, object.size() - 2);
}

// Both callers test current_.traced first; Start sets it along with the position, so the position
// used here is that of a statement already told.
void TraceWriter::Complete(int next) {
  current_.traced = false;
  const Statement& statement = p_.m_Statements[static_cast<size_t>(current_.position)];
  JsonLine event;
  event.Text("event", "statement")
      .Number("line", statement.m_Line + 1)
      .Text("function", current_.scope)
      .Text("kind", KindName(statement.m_Kind))
      .Text("code", Code(statement));
  std::string line = event.Object();
  line.pop_back();  // the closing brace: the effects follow
  Effects(statement, next, line);
  Write(line + "}\n");
  // Each queued call counts toward the limit as an event of its own, so the trace may stop between
  // a statement and its calls.
  for (const std::string& call : calls_) Write(call);
  calls_.clear();
}

void TraceWriter::BuiltinCalled(std::string_view name, std::span<const std::string> args, int ok,
                                const std::string& result) {
  if (cut_) {  // the trace has stopped: nothing is composed
    // A detail left here would be attached to a later call.
    has_detail_ = false;
    return;
  }
  const bool loads = name == "loadsent" && ok && result == "#2" && veskax_;
  // The loadsent that loads the first sentence traced runs while the one
  // before it is loaded: it is traced too.
  const bool starts_range = loads && !current_.traced && current_.position >= 0 &&
                            InRange(p_.m_Statements[static_cast<size_t>(current_.position)].m_Line) &&
                            SentenceInRange(Sentence());
  if (!current_.traced && !starts_range) {
    has_detail_ = false;
    return;
  }
  const Statement* statement = current_.position >= 0 ? &p_.m_Statements[static_cast<size_t>(current_.position)]
                                                      : nullptr;
  // Start records no scope for an untraced statement, so a loadsent that starts the range takes it
  // from the parser.
  JsonLine event;
  event.Text("event", "builtin")
      .Number("line", statement ? statement->m_Line + 1 : 0)
      .Text("function", starts_range ? p_.Scope() : current_.scope)
      .Text("name", std::string(name))
      .Raw("args", JsonArray(args, [](const std::string& a) { return JsonText(a); }))
      .Flag("ok", ok != 0)
      .Text("result", result);
  if (!ok && p_.m_Veskax) event.Text("cause", p_.m_Veskax->FailureCause());
  // The detail of a failed call is dropped without being written.
  if (has_detail_ && ok) {
    if (!detail_.question.empty()) event.Text("question", detail_.question);
    if (!detail_.words.empty()) event.Raw("words", Words(detail_));
    if (name == "sinhro")
      event.Raw("pairs", JsonArray(detail_.pairs, [](const AnalysisPair& pair) {
                  return "[" + std::to_string(pair.m_First) + "," + std::to_string(pair.m_Second) + "]";
                }));
  }
  has_detail_ = false;
  if (loads) event.Number("sentence", veskax_->LoadedSentence() + 1).Text("text", veskax_->SentenceText());
  // The statement around this call is untraced, so Complete will not run for it; a queued event
  // would end up behind a later statement.
  if (starts_range) Write(event.Line());
  else calls_.push_back(event.Line());
}

std::string TraceWriter::Words(const BuiltinDetail& detail) const { return JsonArray(detail.words, Word); }

void TraceWriter::Finish(std::string_view outcome, int line, const std::string& cause) {
  // -1 makes Effects report no jump, no entered function and no returned value.
  if (current_.traced) Complete(-1);
  JsonLine event;
  event.Text("event", "end").Text("outcome", std::string(outcome));
  if (line >= 0) event.Number("line", line + 1);
  if (!cause.empty()) event.Text("cause", cause);
  if (s_.sink) s_.sink(event.Line());  // past any limit
}

}  // namespace vesk::workbench
