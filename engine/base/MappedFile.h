#pragma once
// A file's bytes mapped read-only into memory rather than copied: only the pages that are read
// take up memory, and the system may drop them again and read them back from the file. For
// large files read here and there, such as the UI's fonts (a Chinese fallback face is 4 MB, of
// which a few tables and the glyphs drawn are ever touched). The file must not be cut short
// while mapped; that holds for the read-only system and asset files this serves.
#include <cstddef>
#include <memory>
#include <string>

#include "engine/base/FileUtil.h"

namespace eng {

class MappedFile {
public:
    // Throws std::runtime_error naming the path, as ReadFile does, when it cannot be read, is
    // not a regular file or is over `maxBytes`.
    explicit MappedFile(const std::string& path, size_t maxBytes = kDefaultReadLimit);
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    const unsigned char* Data() const { return static_cast<const unsigned char*>(mData); }
    size_t Size() const { return mSize; }

    // One mapping per path for as long as someone holds it: two readers of the same font share
    // its pages.
    static std::shared_ptr<const MappedFile> Shared(const std::string& path);

private:
    void* mData = nullptr;
    size_t mSize = 0;
};

}  // namespace eng
