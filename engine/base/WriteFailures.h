#pragma once
// The record of writes that failed (a full disk, an I/O error). A failed write never stops the
// game: its writer keeps what it has in memory and tries again later. The failure is logged once
// per file, and again only after a write of that file has succeeded in between, so a disk that
// stays full does not flood the log.
#include <string>

namespace eng {

class WriteFailures {
public:
    // Logs "cannot write '<path>' (<reason>); <then>" unless this file's failure is logged already.
    static void Failed(const std::string& path, const std::string& reason, const std::string& then);
    // The file is written again: a later failure is news.
    static void Succeeded(const std::string& path);
    // Whether the last write of `path` failed.
    static bool Failing(const std::string& path);
    static void Clear();
};

}  // namespace eng
