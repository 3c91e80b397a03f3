/*
 * Splits a line of script into coloured stretches. Classify gives each character a ScriptToken:
 * all start plain, the comment's start is fixed first, a label is taken off the front, and Quoted
 * and Word then consume the rest from left to right. highlightBlock joins equal neighbours into
 * runs and applies the format the constructor stored for that kind. Nothing is carried from one
 * line to the next, so a quoted text ends with its line at the latest.
 */
#include "app/highlighter.h"

#include <QSet>
#include <string>
#include <string_view>

#include "engine/rule_entries.h"
#include "engine/system_entries.h"

namespace vesk::app {

namespace {

QString Latin1(std::string_view name) { return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())); }

// The words of each kind, from the engine's own tables: the type keywords,
// the statement keywords and the builtins from the one table of system
// entries, and the rule library's builtins.
struct WordSets {
  // `none` stays empty: it gives Words something to return by reference for the kinds that have no
  // word list.
  QSet<QString> types, keywords, builtins, none;
  WordSets() {
    for (std::string_view type : kTypeKeywords) types.insert(Latin1(type));
    // Entries that are not kKeyword all count as builtins, so a new EntryKind would be coloured as
    // a builtin too.
    for (const SystemEntry& entry : kSystemEntries)
      (entry.kind == EntryKind::kKeyword ? keywords : builtins).insert(Latin1(entry.name));
    for (const RuleEntry& entry : kRuleEntries) builtins.insert(Latin1(entry.name));
  }
};

const QSet<QString>& Words(ScriptToken kind) {
  // Built once, at the first call, and kept until the program ends, so the references handed out
  // stay valid.
  static const WordSets words;
  switch (kind) {
    case ScriptToken::kType: return words.types;
    case ScriptToken::kKeyword: return words.keywords;
    case ScriptToken::kBuiltin: return words.builtins;
    default: return words.none;
  }
}

// Only ASCII letters count, while isDigit also takes the decimal digits of other scripts. A
// Cyrillic word outside quotes is therefore stepped over and stays plain.
bool IsNameChar(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c.isDigit() || c == u'_'; }

// Marks [from, to) of `kinds` as `kind`.
void Mark(std::vector<ScriptToken>& kinds, qsizetype from, qsizetype to, ScriptToken kind) {
  for (qsizetype i = from; i < to; ++i) kinds[static_cast<size_t>(i)] = kind;
}

// A quoted text from `at` to its closing quote (or the end); returns the
// position after it.
qsizetype Quoted(const QString& line, qsizetype at, qsizetype end, std::vector<ScriptToken>& kinds) {
  const QChar quote = line[at];
  qsizetype close = line.indexOf(quote, at + 1);
  // The search covers the whole line, so it may find a quote inside the comment; `end` caps it. In
  // 'a // b' the comment starts at 3 and the closing quote is at 7, so the string stops at 3.
  qsizetype after = close < 0 || close >= end ? end : close + 1;
  Mark(kinds, at, after, quote == u'\'' ? ScriptToken::kString : ScriptToken::kPattern);
  return after;
}

// A word, a number or a bool3 literal at `at`; returns the position after it.
qsizetype Word(const QString& line, qsizetype at, qsizetype end, std::vector<ScriptToken>& kinds) {
  // The first character is taken without a test, because it may be the # that IsNameChar refuses.
  // The word is thus never empty.
  qsizetype after = at + 1;
  while (after < end && IsNameChar(line[after])) ++after;
  const QString word = line.mid(at, after - at);
  ScriptToken kind = ClassifyWord(word);
  bool digits = true;
  for (QChar c : word) digits = digits && c.isDigit();
  // Digits alone override the word lists: 12 is a number, while 1a keeps what ClassifyWord said.
  if (digits) kind = ScriptToken::kNumber;
  // Exactly one digit after the #: #1 is a number, #12 is not.
  if (word.startsWith(u'#') && word.size() == 2 && word[1].isDigit()) kind = ScriptToken::kNumber;
  Mark(kinds, at, after, kind);
  return after;
}

}  // namespace

ScriptToken ClassifyWord(const QString& word) {
  // The order decides for a word found in several sets: type, then keyword, then builtin. The
  // comparison is case-sensitive.
  for (ScriptToken kind : {ScriptToken::kType, ScriptToken::kKeyword, ScriptToken::kBuiltin})
    if (Words(kind).contains(word)) return kind;
  return ScriptToken::kPlain;
}

std::vector<ScriptToken> CScriptHighlighter::Classify(const QString& line) {
  std::vector<ScriptToken> kinds(static_cast<size_t>(line.size()), ScriptToken::kPlain);
  // Found before anything else, since the label test and the loop below both stop at `end`.
  qsizetype end = line.indexOf(QStringLiteral("//"));
  if (end < 0) end = line.size();
  Mark(kinds, end, line.size(), ScriptToken::kComment);
  qsizetype i = 0;
  if (line.startsWith(u'@')) {
    const qsizetype colon = line.indexOf(u':');
    // A colon inside the comment makes no label: in "@a // b:" the @ stays plain and the name is
    // classified as a word.
    if (colon > 0 && colon < end) {
      Mark(kinds, 0, colon + 1, ScriptToken::kLabel);
      i = colon + 1;
    }
  }
  // Each branch moves i on by at least one, so the loop ends.
  while (i < end) {
    const QChar c = line[i];
    if (c == u'\'' || c == u'"') i = Quoted(line, i, end, kinds);
    else if (IsNameChar(c) || c == u'#') i = Word(line, i, end, kinds);
    else ++i;
  }
  return kinds;
}

CScriptHighlighter::CScriptHighlighter(QTextDocument* document) : QSyntaxHighlighter(document) {
  auto set = [this](ScriptToken kind, QColor colour, bool bold = false, bool italic = false) {
    // The enum value is the index, so a new ScriptToken needs a larger m_Formats as well. The
    // entry of kPlain stays unset.
    QTextCharFormat& format = m_Formats[static_cast<int>(kind)];
    format.setForeground(colour);
    if (bold) format.setFontWeight(QFont::Bold);
    format.setFontItalic(italic);
  };
  set(ScriptToken::kType, QColor(0x1f, 0x4e, 0xb4), true);
  set(ScriptToken::kKeyword, QColor(0x8e, 0x24, 0xaa), true);
  set(ScriptToken::kBuiltin, QColor(0x00, 0x79, 0x7a));
  set(ScriptToken::kString, QColor(0x2e, 0x7d, 0x32));
  set(ScriptToken::kPattern, QColor(0xa8, 0x4b, 0x00));
  set(ScriptToken::kNumber, QColor(0xc6, 0x28, 0x28));
  set(ScriptToken::kComment, QColor(0x80, 0x80, 0x80), false, true);
  set(ScriptToken::kLabel, QColor(0xb2, 0x6a, 0x00), true);
}

void CScriptHighlighter::highlightBlock(const QString& text) {
  const std::vector<ScriptToken> kinds = Classify(text);
  qsizetype start = 0;
  // Runs one past the last character to close the final run. With kinds K K P, i = 2 formats two
  // characters from 0, and i = 3 ends the plain run. An empty line never enters the loop.
  for (qsizetype i = 1; i <= text.size(); ++i) {
    if (i < text.size() && kinds[static_cast<size_t>(i)] == kinds[static_cast<size_t>(start)]) continue;
    const ScriptToken kind = kinds[static_cast<size_t>(start)];
    if (kind != ScriptToken::kPlain)
      setFormat(static_cast<int>(start), static_cast<int>(i - start), m_Formats[static_cast<int>(kind)]);
    start = i;
  }
}

}  // namespace vesk::app
