// Colours for the script language: type keywords, statement keywords,
// builtins, strings in single quotes, patterns in double quotes, numbers and
// bool3 literals, comments (// to the end of the line, wherever they stand,
// inside quotes too) and label definitions (@name: at the start of a line).
#pragma once

#include <QSyntaxHighlighter>
#include <QTextCharFormat>

namespace vesk::app {

enum class ScriptToken { kPlain, kType, kKeyword, kBuiltin, kString, kPattern, kNumber, kComment, kLabel };

// What `word` is: kType, kKeyword, kBuiltin, or kPlain.
ScriptToken ClassifyWord(const QString& word);

class CScriptHighlighter : public QSyntaxHighlighter {
  Q_OBJECT
 public:
  explicit CScriptHighlighter(QTextDocument* document);

  // The token kind at each character of one line (for tests).
  static std::vector<ScriptToken> Classify(const QString& line);

 protected:
  void highlightBlock(const QString& text) override;

 private:
  QTextCharFormat m_Formats[9];
};

}  // namespace vesk::app
