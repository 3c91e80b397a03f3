// Files at the edges of a run: reading inputs whole, appending to the output
// files, and where the data directory and the output folder are.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vesk::workbench {

// Reads a whole file as raw bytes. Returns nullopt when it cannot be opened
// or read (a directory included).
std::optional<std::string> ReadFileBytes(const std::string& path);

// Reads all of standard input as raw bytes.
std::string ReadStdinBytes();

// Appends code page 1251 text to a file, converted for the output files'
// encoding (the listing to log.txt, for instance). The file is created when
// missing. False when it cannot be opened or written.
bool AppendOutputFile(const std::string& path, std::string_view cp1251, bool in_cp1251);

// Creates or truncates a file and leaves it empty; a failure is ignored.
void EmptyFile(const std::string& path);

// The data directory: --data when given, else VESK_DATA, else data/ beside
// the running executable. Always ends with '/'.
std::string ResolveDataDir(const std::optional<std::string>& option);

// The output folder: --out when given, else the current directory. Ends with
// '/' (or is empty for the current directory).
std::string ResolveOutDir(const std::optional<std::string>& option);

}  // namespace vesk::workbench
