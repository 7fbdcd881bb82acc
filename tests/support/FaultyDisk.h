#pragma once
// A disk that fails chosen writes, put in the engine's place for the disk (DiskWriter): one
// write that fails (an I/O error), or a disk that is full from some write on.
#include <cerrno>
#include <functional>
#include <stdexcept>
#include <string>

#include "engine/base/DiskWriter.h"

namespace test {

class FaultyDisk : public eng::DiskWriter {
public:
    FaultyDisk() { eng::DiskWriter::Install(this); }
    ~FaultyDisk() override { eng::DiskWriter::Install(nullptr); }

    // Writes are counted from 1 over replacements and appends alike.
    long failAt = 0;       // only this write fails; 0: none
    long fullFrom = 0;     // this write and every later one fail; 0: never
    std::string failFile;  // every write of a file of this name fails; empty: none
    long writes = 0;
    long failures = 0;
    // Called after every write that reached the disk.
    std::function<void(const std::string& path)> written;

    void Replace(const std::string& path, const std::string& bytes) override {
        Check(path);
        eng::DiskWriter::Replace(path, bytes);
        if (written) written(path);
    }
    void Append(const std::string& path, const std::string& bytes) override {
        Check(path);
        eng::DiskWriter::Append(path, bytes);
        if (written) written(path);
    }

private:
    void Check(const std::string& path) {
        ++writes;
        if (writes == failAt) Fail(path, "Input/output error");
        if (fullFrom > 0 && writes >= fullFrom) Fail(path, "No space left on device");
        if (!failFile.empty() && path.ends_with("/" + failFile)) Fail(path, "Input/output error");
    }
    void Fail(const std::string& path, const char* reason) {
        ++failures;
        throw std::runtime_error("cannot write '" + path + "': " + reason);
    }
};

}  // namespace test
