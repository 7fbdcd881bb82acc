#pragma once
// The one way persistent data reaches the disk. Saves, prefs and the analytics file all write
// through the current DiskWriter, so a test can put one in its place that fails chosen writes
// (a full disk, an I/O error) and check that the game plays on.
#include <string>

namespace eng {

class DiskWriter {
public:
    virtual ~DiskWriter() = default;

    // Replaces `path` as a whole, atomically (FileUtil.h WriteFileAtomic); throws on failure.
    virtual void Replace(const std::string& path, const std::string& bytes);
    // Adds `bytes` at the end of `path`, creating it; throws on failure.
    virtual void Append(const std::string& path, const std::string& bytes);

    static DiskWriter& Current();
    // `writer` stays owned by the caller and must outlive its use; nullptr restores the disk.
    static void Install(DiskWriter* writer);
};

}  // namespace eng
