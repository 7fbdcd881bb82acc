#pragma once
// A bundle's content: a zip archive read from memory with libzip. Every entry name is checked
// when the archive is opened, so an archive with an absolute path, a ".." part or a name given
// twice is refused as a whole before any entry is read.
#include <memory>
#include <string>
#include <vector>

namespace eng {

class BundleArchive {
public:
    // Entries larger than this are refused when read, so a damaged or hostile size field
    // cannot make the game allocate without bound.
    static constexpr size_t kMaxEntryBytes = size_t(64) << 20;

    // `label` names the archive in messages. Throws BundleError.
    static std::shared_ptr<BundleArchive> Open(std::string bytes, const std::string& label);
    ~BundleArchive();
    BundleArchive(const BundleArchive&) = delete;
    BundleArchive& operator=(const BundleArchive&) = delete;

    // File entries (folders left out), in archive order.
    const std::vector<std::string>& Entries() const { return mEntries; }
    bool Contains(const std::string& entry) const;
    // Throws BundleError naming the archive and entry.
    std::string Read(const std::string& entry) const;

private:
    BundleArchive() = default;
    std::string mLabel;
    std::string mBytes;  // libzip reads from this buffer without copying it
    void* mZip = nullptr;
    std::vector<std::string> mEntries;
};

// Builds a zip archive in memory, entries in the order given, with a fixed time stamp so that
// the same content always gives the same bytes (and the same SHA-256).
std::string WriteBundleArchive(const std::vector<std::pair<std::string, std::string>>& entries);

}  // namespace eng
