#include "engine/base/FileUtil.h"

#include "engine/base/DiskWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>

namespace eng {

namespace fs = std::filesystem;

namespace {
constexpr const char* kTempMarker = ".tmp-";

[[noreturn]] void Fail(const std::string& what, const std::string& path) {
    throw std::runtime_error(what + " '" + path + "': " + std::strerror(errno));
}

// Closes a file or folder opened here on every way out, errors included.
class OpenDescriptor {
public:
    explicit OpenDescriptor(int fd) : mFd(fd) {}
    ~OpenDescriptor() { ::close(mFd); }
    OpenDescriptor(const OpenDescriptor&) = delete;
    OpenDescriptor& operator=(const OpenDescriptor&) = delete;
    int Get() const { return mFd; }

private:
    int mFd;
};

// True when `path` is a plain file holding exactly `bytes`; anything else (absent, a link, a
// FIFO, unreadable, different) is false, and the file is then written as usual.
bool HoldsExactly(const std::string& path, const std::string& bytes) {
    const int opened = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (opened < 0) return false;
    const OpenDescriptor fd(opened);
    struct stat st {};
    if (::fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode) || size_t(st.st_size) != bytes.size()) return false;
    std::string held(bytes.size() + 1, '\0');  // one more, to see a file that grew since fstat
    size_t got = 0;
    while (got < held.size()) {
        const ssize_t n = ::read(fd.Get(), held.data() + got, held.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += size_t(n);
    }
    return got == bytes.size() && held.compare(0, got, bytes) == 0;
}
}  // namespace

bool WriteAll(int fd, const std::string& bytes) {
    size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        // The system may take only part of the data: if 60 of 100 bytes go through, the next round
        // offers the remaining 40.
        written += size_t(n);
    }
    return true;
}

bool IsPlainFileOrAbsent(const std::string& path) {
    std::error_code ec;
    const auto status = fs::symlink_status(path, ec);
    return !fs::exists(status) || fs::is_regular_file(status);
}

std::string ReadFile(const std::string& path, size_t maxBytes) {
    // Without O_NONBLOCK opening a FIFO waits for a writer that may never come.
    const int opened = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (opened < 0) Fail("cannot read", path);
    const OpenDescriptor fd(opened);
    struct stat st {};
    if (::fstat(fd.Get(), &st) != 0) Fail("cannot read", path);
    if (!S_ISREG(st.st_mode)) throw std::runtime_error("cannot read '" + path + "': not a regular file");
    if (size_t(st.st_size) > maxBytes)
        throw std::runtime_error("cannot read '" + path + "': " + std::to_string(st.st_size) +
                                 " bytes, more than the " + std::to_string(maxBytes) + " allowed");
    std::string out;
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd.Get(), buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) Fail("cannot read", path);
        if (n == 0) break;
        // The file may have grown since fstat.
        if (out.size() + size_t(n) > maxBytes)
            throw std::runtime_error("cannot read '" + path + "': more than the " + std::to_string(maxBytes) +
                                     " bytes allowed");
        out.append(buf, size_t(n));
    }
    return out;
}

void WriteFileAtomic(const std::string& path, const std::string& bytes) {
    DiskWriter::Current().Replace(path, bytes);
}

void AppendFile(const std::string& path, const std::string& bytes) {
    DiskWriter::Current().Append(path, bytes);
}

void WriteFileOnDisk(const std::string& path, const std::string& bytes) {
    // The game saves a group whenever it may have changed, often with nothing new in it (a first
    // start stores the same settings three times over), and each replacement waits for two
    // flushes to the disk. A file that already holds exactly these bytes is left as it is.
    if (HoldsExactly(path, bytes)) return;
    const fs::path target(path);
    const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
    fs::create_directories(dir);
    std::string tmpl = (dir / (target.filename().string() + kTempMarker + "XXXXXX")).string();
    int fd = mkstemp(tmpl.data());
    if (fd < 0) Fail("cannot create a temporary file for", path);
    if (!WriteAll(fd, bytes)) {
        ::close(fd);
        ::unlink(tmpl.c_str());
        Fail("cannot write", path);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        ::unlink(tmpl.c_str());
        Fail("cannot flush", path);
    }
    ::chmod(tmpl.c_str(), 0644);
    if (::rename(tmpl.c_str(), path.c_str()) != 0) {
        ::unlink(tmpl.c_str());
        Fail("cannot replace", path);
    }
    // The rename is durable only once the folder itself is flushed: until then a power cut can
    // bring the old file back, so a failure here is a failed write like any other. A file
    // system that cannot flush folders at all (EINVAL) keeps its renames by other means.
    const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd < 0) Fail("cannot flush the folder of", path);
    const OpenDescriptor folder(dfd);
    if (::fsync(folder.Get()) != 0 && errno != EINVAL) Fail("cannot flush the folder of", path);
}

// Must not run while a write to `dir` is under way, as it would delete that write's temporary file
// before the rename. The marker matches anywhere in a name, so lasting files must not contain it.
void RemoveStaleTempFiles(const std::string& dir) {
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return;
    for (auto& entry : fs::directory_iterator(dir, ec))
        if (entry.path().filename().string().find(kTempMarker) != std::string::npos) fs::remove(entry.path(), ec);
}

}  // namespace eng
