/*
 * Maps a regular file read-only and holds the mapping for as long as the object lives. The
 * constructor keeps any failure after opening as text and throws it only once the descriptor is
 * closed; Shared hands out one live mapping per path.
 */
#include "engine/base/MappedFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <stdexcept>

namespace eng {

namespace {
[[noreturn]] void Fail(const std::string& path, const std::string& why) {
    throw std::runtime_error("cannot read '" + path + "': " + why);
}
}  // namespace

MappedFile::MappedFile(const std::string& path, size_t maxBytes) {
    // Without O_NONBLOCK opening a FIFO waits for a writer that may never come.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) Fail(path, std::strerror(errno));
    struct stat st {};
    std::string problem;
    if (::fstat(fd, &st) != 0)
        problem = std::strerror(errno);
    else if (!S_ISREG(st.st_mode))
        problem = "not a regular file";
    else if (static_cast<size_t>(st.st_size) > maxBytes)
        problem = std::to_string(st.st_size) + " bytes, more than the " + std::to_string(maxBytes) + " allowed";
    // mmap refuses a length of zero, so an empty file is left unmapped: Data() is null and Size()
    // is 0.
    if (problem.empty() && st.st_size > 0) {
        mSize = static_cast<size_t>(st.st_size);
        mData = ::mmap(nullptr, mSize, PROT_READ, MAP_PRIVATE, fd, 0);
        if (mData == MAP_FAILED) {
            problem = std::strerror(errno);
            mData = nullptr;
            mSize = 0;
        }
    }
    ::close(fd);  // the mapping stays valid without it
    if (!problem.empty()) Fail(path, problem);
}

MappedFile::~MappedFile() {
    if (mData) ::munmap(mData, mSize);
}

std::shared_ptr<const MappedFile> MappedFile::Shared(const std::string& path) {
    static std::mutex guard;
    static std::map<std::string, std::weak_ptr<const MappedFile>> open;
    const std::lock_guard<std::mutex> lock(guard);
    // The weak pointer keeps nothing mapped: after the last holder goes, the next call maps the
    // file anew. The lock stays held while mapping, so two threads asking for one path cannot both
    // map it.
    std::weak_ptr<const MappedFile>& slot = open[path];
    if (auto held = slot.lock()) return held;
    auto made = std::make_shared<const MappedFile>(path);
    slot = made;
    return made;
}

}  // namespace eng
