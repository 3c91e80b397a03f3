/*
 * Turns a script file's bytes into editor text and back, keeping its encoding and line ends so
 * that a save can restore them. Decoding records both in the document's format and leaves only
 * '\n' in the text; encoding takes that format again and may change it. Reading and writing files
 * wrap these two steps and report failures through an error string.
 */
#include "app/script_document.h"

#include <QFile>
#include <QSaveFile>

#include "base/code_page.h"
#include "workbench/encoding.h"

namespace vesk::app {

namespace {

// The first line end decides for the whole file: "a\r\nb\n" gives CR LF, so a later save writes
// both lines with it. Bytes without any line end give "\n".
QString FirstLineEnd(const QByteArray& bytes) {
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\n') return QStringLiteral("\n");
    if (bytes[i] == '\r')
      return i + 1 < bytes.size() && bytes[i + 1] == '\n' ? QStringLiteral("\r\n") : QStringLiteral("\r");
  }
  return QStringLiteral("\n");
}

// Every line end (CR LF, lone CR, lone LF) becomes '\n'.
QString WithNewlines(QString text) {
  // Pairs go first; otherwise the CR of a CR LF would become a '\n' of its own and double the
  // line.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(u'\r', u'\n');
  return text;
}

// Whether code page 1251 holds the character: it reads back the same.
bool FitsCp1251(char32_t c) {
  if (c < 0x80 || (c >= 0x410 && c <= 0x44F)) return true;  // the common case at once
  const QByteArray utf8 = QString::fromUcs4(&c, 1).toUtf8();
  const std::string_view text(utf8.constData(), static_cast<size_t>(utf8.size()));
  return workbench::Cp1251ToUtf8(workbench::Utf8ToCp1251(text)) == text;
}

}  // namespace

QString CharsNotInCp1251(const QString& text) {
  QString found;
  // Going by code points keeps a surrogate pair together as one character.
  for (const char32_t c : text.toUcs4())
    if (!FitsCp1251(c)) {
      const QString shown = QString::fromUcs4(&c, 1);
      if (!found.contains(shown)) found += shown;
    }
  return found;
}

QString ReplacedForCp1251(const QString& text, int* replaced) {
  int count = 0;
  QString out;
  out.reserve(text.size());
  for (const char32_t c : text.toUcs4()) {
    if (FitsCp1251(c)) out += QString::fromUcs4(&c, 1);
    else {
      out += u'?';
      ++count;
    }
  }
  if (replaced) *replaced = count;
  return out;
}

ScriptDocument DecodeScriptDocument(const QByteArray& bytes) {
  ScriptDocument document;
  const std::string_view view(bytes.constData(), static_cast<size_t>(bytes.size()));
  // Taken from the raw bytes, because the text loses this once its line ends are unified.
  document.m_Format.m_LineEnd = FirstLineEnd(bytes);
  if (workbench::LooksLikeUtf8(view)) {
    document.m_Format.m_Bom = StartsWithByteOrderMark(view);
    const std::string_view text = WithoutByteOrderMark(view);
    document.m_Text = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  } else {
    document.m_Format.m_Cp1251 = true;
    document.m_Text = QString::fromStdString(workbench::Cp1251ToUtf8(view));
  }
  document.m_Text = WithNewlines(document.m_Text);
  return document;
}

// `format` is also a result: when the text doesn't fit code page 1251 it is switched to UTF-8, and
// later saves with it stay so.
QByteArray EncodeScriptDocument(const QString& text, ScriptFormat& format, bool* switched) {
  if (switched) *switched = false;
  QString with_ends = text;
  // Expects '\n' alone in `text`; a CR LF already there would come out as CR CR LF.
  if (format.m_LineEnd != QStringLiteral("\n")) with_ends.replace(u'\n', format.m_LineEnd);
  const QByteArray utf8 = with_ends.toUtf8();
  if (format.m_Cp1251) {
    // Lossless when the bytes read back as the same text (byte 0x98, which
    // code page 1251 leaves undefined, reads back as U+0098 and is kept).
    const std::string_view text(utf8.constData(), static_cast<size_t>(utf8.size()));
    const std::string bytes = workbench::Utf8ToCp1251(text);
    if (workbench::Cp1251ToUtf8(bytes) == text) return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
    format.m_Cp1251 = false;
    if (switched) *switched = true;
  }
  return format.m_Bom ? QByteArray(kUtf8ByteOrderMark.data(), static_cast<qsizetype>(kUtf8ByteOrderMark.size())) + utf8
                      : utf8;
}

bool ReadScriptDocument(const QString& path, ScriptDocument& document, QString& error) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    error = file.errorString();
    return false;
  }
  document = DecodeScriptDocument(file.readAll());
  return true;
}

bool WriteScriptDocument(const QString& path, const QByteArray& bytes, QString& error) {
  // QSaveFile replaces the target only on commit, so a failed write leaves the earlier file as it
  // was.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
    error = file.errorString();
    return false;
  }
  return true;
}

}  // namespace vesk::app
