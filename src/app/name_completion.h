// Completion of builtin names in the editor: the core builtins and those of
// the rule library, from the engine's own tables, offered where a name is
// being typed outside texts, patterns and comments (Ctrl+Space).
#pragma once

#include <QString>
#include <QStringList>

namespace vesk::app {

struct NameSpot {
  bool inside = false;  // a name (lower-case Latin letters, digits, `_`) is being typed
  int start = 0;        // the column where it starts
  QString prefix;       // what is typed of it so far
};

// Where `column` stands in `line`: after the letters of a name, outside
// quotes and comments.
NameSpot NameSpotAt(const QString& line, int column);

// The builtin names that start with `prefix`, each followed by "(": the
// core builtins in the order of the system entries, then the library's.
QStringList BuiltinNameCandidates(const QString& prefix);

}  // namespace vesk::app
