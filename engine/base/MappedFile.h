#pragma once
// A file's bytes mapped read-only into memory rather than copied onto the heap. For big files
// read in scattered places (a font of every Chinese character, of which a run draws a few
// dozen): only the pages read take memory, and the system may drop them again.
#include <cstddef>
#include <string>

namespace eng {

class MappedFile {
public:
    MappedFile() = default;
    // Throws std::runtime_error saying what and where for a missing, unreadable or irregular file.
    explicit MappedFile(const std::string& path);
    ~MappedFile();
    MappedFile(MappedFile&& other) noexcept;
    MappedFile& operator=(MappedFile&& other) noexcept;
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    const unsigned char* Data() const { return static_cast<const unsigned char*>(mData); }
    size_t Size() const { return mSize; }

private:
    void Release();
    void* mData = nullptr;
    size_t mSize = 0;
};

}  // namespace eng
