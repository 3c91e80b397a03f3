// Files at the edges of a run: reading inputs whole, emptying the data
// directory's print file, and where the data directory and the output folder
// are. The output files themselves: output_file.h.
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

// Creates or truncates a file and leaves it empty; a failure is ignored (a
// FIFO nobody reads is left alone instead of waited for).
void EmptyFile(const std::string& path);

// The data directory: --data when given, else VESK_DATA, else the default
// data directory of the running executable. Always ends with '/'.
std::string ResolveDataDir(const std::optional<std::string>& option);
// Whether the user named the data directory (--data, or VESK_DATA): one
// that is not there is then an error (run_paths.h, CheckDataDir), while a
// missing data/ beside the executable loads as empty tables.
bool DataDirNamed(const std::optional<std::string>& option);

// The default data directory of a program in the folder exe_dir (ending with
// '/'): data/ beside it when that is a folder (the build tree), else
// ../share/vesk/data from it when that is a folder (an installed program,
// PREFIX/bin and PREFIX/share/vesk/data), else data/ beside it (so that what
// is missing is named as before). Always ends with '/'.
std::string DefaultDataDir(const std::string& exe_dir);

// The output folder: --out when given, else the current directory. Ends with
// '/' (or is empty for the current directory).
std::string ResolveOutDir(const std::optional<std::string>& option);

}  // namespace vesk::workbench
