#pragma once
// File helpers shared by every writer of persistent data.
#include <string>

namespace eng {

// Whole file as bytes; throws std::runtime_error naming the path when it cannot be read.
std::string ReadFile(const std::string& path);
// Writes to a temporary file in the same folder, flushes it, renames it over `path` and syncs
// the folder: a crash leaves either the old or the new file, never a torn one.
void WriteFileAtomic(const std::string& path, const std::string& bytes);
// Removes temporary files left behind by an interrupted WriteFileAtomic in `dir`.
void RemoveStaleTempFiles(const std::string& dir);

}  // namespace eng
