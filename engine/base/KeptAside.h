#pragma once
// Damaged files are never deleted: they are renamed out of the way, "<file>.corrupt-<yyyyMMdd
// HHmmss>" (with "-2", "-3", ... when that name is taken), so a player or a maintainer can
// still look at them. Only the newest few per file are kept, so a file that keeps breaking
// cannot fill the disk.
#include <string>

namespace eng {

class KeptAside {
public:
    static constexpr int kKeptPerFile = 5;

    // Renames `path` to a free kept-aside name, prunes the older ones and returns the new name.
    // Throws std::runtime_error when the file cannot be renamed.
    static std::string Keep(const std::string& path);
    // Removes all but the kKeptPerFile newest kept-aside copies of `path`.
    static void Prune(const std::string& path);
};

}  // namespace eng
