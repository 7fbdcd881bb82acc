#include "engine/base/MappedFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <utility>

namespace eng {

namespace {
[[noreturn]] void Fail(const std::string& path, const std::string& why) {
    throw std::runtime_error("cannot read '" + path + "': " + why);
}
}  // namespace

MappedFile::MappedFile(const std::string& path) {
    // Without O_NONBLOCK opening a FIFO waits for a writer that may never come.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) Fail(path, std::strerror(errno));
    struct stat st {};
    const bool stated = ::fstat(fd, &st) == 0;
    const int statError = errno;
    if (!stated || !S_ISREG(st.st_mode)) {
        ::close(fd);
        Fail(path, stated ? "not a regular file" : std::strerror(statError));
    }
    mSize = static_cast<size_t>(st.st_size);
    if (mSize > 0) {
        void* p = ::mmap(nullptr, mSize, PROT_READ, MAP_PRIVATE, fd, 0);
        const int mapError = errno;
        ::close(fd);
        if (p == MAP_FAILED) {
            mSize = 0;
            Fail(path, std::strerror(mapError));
        }
        mData = p;
    } else {
        ::close(fd);
    }
}

MappedFile::~MappedFile() {
    Release();
}

MappedFile::MappedFile(MappedFile&& other) noexcept
    : mData(std::exchange(other.mData, nullptr)), mSize(std::exchange(other.mSize, 0)) {}

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept {
    if (this != &other) {
        Release();
        mData = std::exchange(other.mData, nullptr);
        mSize = std::exchange(other.mSize, 0);
    }
    return *this;
}

void MappedFile::Release() {
    if (mData) ::munmap(mData, mSize);
    mData = nullptr;
    mSize = 0;
}

}  // namespace eng
