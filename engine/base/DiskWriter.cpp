#include "engine/base/DiskWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "engine/base/FileUtil.h"

namespace eng {

namespace {
DiskWriter gDisk;
// The analytics stand-ins append from the ad thread too.
std::atomic<DiskWriter*> gCurrent{&gDisk};
}  // namespace

void DiskWriter::Replace(const std::string& path, const std::string& bytes) {
    WriteFileOnDisk(path, bytes);
}

void DiskWriter::Append(const std::string& path, const std::string& bytes) {
    // Never through a symbolic link (it may point anywhere outside the data folder) and never
    // waiting on a FIFO: what is under the name must be a plain file, or nothing.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    if (fd < 0 && (errno == ELOOP || errno == ENXIO))
        throw std::runtime_error("cannot append to '" + path + "': not a regular file");
    if (fd < 0) throw std::runtime_error("cannot open '" + path + "' for appending: " + std::strerror(errno));
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        throw std::runtime_error("cannot append to '" + path + "': not a regular file");
    }
    if (!WriteAll(fd, bytes)) {
        const std::string reason = std::strerror(errno);
        ::close(fd);
        throw std::runtime_error("cannot append to '" + path + "': " + reason);
    }
    if (::close(fd) != 0) throw std::runtime_error("cannot append to '" + path + "': " + std::strerror(errno));
}

DiskWriter& DiskWriter::Current() {
    return *gCurrent.load();
}

void DiskWriter::Install(DiskWriter* writer) {
    gCurrent = writer ? writer : &gDisk;
}

}  // namespace eng
