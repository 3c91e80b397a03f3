/*
 * Finds the name being typed at the cursor and lists the builtins that begin with it. NameSpotAt
 * scans the line from its start for quotes and comments, then walks back over name characters; its
 * prefix is what BuiltinNameCandidates takes. Both are plain functions that keep no state.
 */
#include "app/name_completion.h"

#include "engine/rule_entries.h"
#include "engine/system_entries.h"

namespace vesk::app {

namespace {

bool IsNameChar(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_'; }

QString NameOf(std::string_view name) { return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())); }

}  // namespace

NameSpot NameSpotAt(const QString& line, int column) {
  NameSpot spot;
  column = std::clamp(column, 0, static_cast<int>(line.size()));
  QChar quote;
  for (int i = 0; i < column; ++i) {
    const QChar c = line[i];
    if (quote.isNull() && c == u'/' && i + 1 < line.size() && line[i + 1] == u'/') return spot;
    if (quote.isNull() && (c == u'"' || c == u'\'')) quote = c;
    else if (!quote.isNull() && c == quote) quote = QChar();
  }
  if (!quote.isNull()) return spot;
  int start = column;
  while (start > 0 && IsNameChar(line[start - 1])) --start;
  // A name may hold digits but not begin with one: "a12" is completed, "12a" is not.
  if (start < column && line[start].isDigit()) return spot;  // a number
  // With nothing typed, start is the column itself and the prefix is empty, which every builtin
  // name matches.
  spot.inside = true;
  spot.start = start;
  spot.prefix = line.mid(start, column - start);
  return spot;
}

QStringList BuiltinNameCandidates(const QString& prefix) {
  QStringList out;
  for (const SystemEntry& entry : kSystemEntries)
    if (entry.kind == EntryKind::kBuiltin && NameOf(entry.name).startsWith(prefix)) out << NameOf(entry.name) + u'(';
  for (const RuleEntry& entry : kRuleEntries)
    if (NameOf(entry.name).startsWith(prefix)) out << NameOf(entry.name) + u'(';
  return out;
}

}  // namespace vesk::app
