#pragma once
// File helpers shared by every reader and writer of persistent data.
#include <cstddef>
#include <string>

namespace eng {

// Larger than anything the game ships or saves; a bound so that a huge file is an error, not
// a stall or an exhausted memory.
constexpr size_t kDefaultReadLimit = size_t(64) << 20;

// Whether `path` names a regular file itself (not a symbolic link to one) or nothing at all:
// what may be opened for writing without following a link or waiting on a FIFO.
bool IsPlainFileOrAbsent(const std::string& path);

// Whole file as bytes. Throws std::runtime_error naming the path when it cannot be read, is
// not a regular file (a FIFO or a device would hang or never end) or is over `maxBytes`.
std::string ReadFile(const std::string& path, size_t maxBytes = kDefaultReadLimit);
// Replaces `path` through the current DiskWriter (DiskWriter.h); throws on failure.
void WriteFileAtomic(const std::string& path, const std::string& bytes);
// Appends through the current DiskWriter; throws on failure.
void AppendFile(const std::string& path, const std::string& bytes);
// What the disk's own writer does: writes to a temporary file in the same folder, flushes it,
// renames it over `path` and syncs the folder, so a crash leaves either the old or the new
// file, never a torn one.
void WriteFileOnDisk(const std::string& path, const std::string& bytes);
// Writes all of `bytes` to the open file `fd`, going on after interruptions; false, with errno
// telling why, when the system refuses.
bool WriteAll(int fd, const std::string& bytes);
// Removes temporary files left behind by an interrupted write in `dir`.
void RemoveStaleTempFiles(const std::string& dir);

}  // namespace eng
