/*
 * Maps lines of the loaded text back to their own files; apart from StartsFile, the lookups rest
 * on FileOf, where null leads to the script's own numbering.
 */
#include "engine/sources.h"

namespace vesk {

const SharedFile* SourceMap::FileOf(int line) const {
  if (line < 0 || line >= script_first_line) return nullptr;
  for (const SharedFile& file : shared)
    if (line >= file.first_line && line < file.first_line + file.lines) return &file;
  return nullptr;
}

int SourceMap::LineInFile(int line) const {
  if (line < 0) return line;
  const SharedFile* file = FileOf(line);
  return file ? line - file->first_line : line - script_first_line;
}

int SourceMap::ReportLine(int line) const {
  if (line < 0) return line;
  const SharedFile* file = FileOf(line);
  return file ? file->use_line : line - script_first_line;
}

bool SourceMap::StartsFile(int line) const {
  if (shared.empty() || line <= 0) return false;
  // The script has no entry in `shared`, so its start is tested separately.
  if (line == script_first_line) return true;
  for (const SharedFile& file : shared)
    if (file.first_line == line) return true;
  return false;
}

std::string SourceMap::LineName(int line) const {
  const SharedFile* file = FileOf(line);
  const std::string number = LineNumber(LineInFile(line));
  return file ? number + " of " + file->name : number;
}

Diagnostic SourceMap::Locate(Diagnostic diagnostic) const {
  if (diagnostic.line < 0 || shared.empty() || !diagnostic.file.empty()) return diagnostic;
  if (const SharedFile* file = FileOf(diagnostic.line)) diagnostic.file = file->name;
  // The line is replaced last because FileOf needs the loaded-text number.
  diagnostic.line = LineInFile(diagnostic.line);
  return diagnostic;
}

}  // namespace vesk
