// Script documents (.vsk) on disk. A file is read as UTF-8 when it is valid
// UTF-8 holding a byte above 0x7F, otherwise as code page 1251, and saved
// back the way it was read: a code page 1251 file byte for byte, a UTF-8
// file as UTF-8 (with its byte-order mark, if it had one), with the line
// ends it had. A new document is saved as UTF-8.
#pragma once

#include <QByteArray>
#include <QString>

namespace vesk::app {

struct ScriptFormat {
  bool m_Cp1251 = false;                     // read as code page 1251
  bool m_Bom = false;                        // a UTF-8 byte-order mark led the file
  QString m_LineEnd = QStringLiteral("\n");  // the file's first line end
};

struct ScriptDocument {
  QString m_Text;  // lines separated by '\n'
  ScriptFormat m_Format;
};

// The editor's text and format of a file's bytes.
ScriptDocument DecodeScriptDocument(const QByteArray& bytes);

// The bytes of the editor's text in a format. A code page 1251 document
// holding a character that code page 1251 cannot hold is written as UTF-8
// instead (so that nothing is lost) and `format` is switched to it;
// `switched` then becomes true.
QByteArray EncodeScriptDocument(const QString& text, ScriptFormat& format, bool* switched = nullptr);

// The characters of `text` that code page 1251 cannot hold, each once, in
// the order met (empty when it holds them all).
QString CharsNotInCp1251(const QString& text);
// `text` with each character code page 1251 cannot hold replaced by '?';
// `replaced` counts them.
QString ReplacedForCp1251(const QString& text, int* replaced = nullptr);

// Reads a document; false with a reason in `error` when it cannot be read.
bool ReadScriptDocument(const QString& path, ScriptDocument& document, QString& error);

// Writes the text atomically (the old file stays whole when writing fails).
bool WriteScriptDocument(const QString& path, const QByteArray& bytes, QString& error);

}  // namespace vesk::app
