/*
 * Gives the process one scratch directory named by its pid, emptied on first use and deleted with
 * the static objects, and writes files into it.
 */
#include "fuzz/entries/FuzzFolder.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace fuzz {

namespace fs = std::filesystem;

namespace {
struct Scratch {
    std::string path;
    Scratch() {
        path = (fs::temp_directory_path() / ("quorbel-fuzz-" + std::to_string(getpid()))).string() + "/";
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~Scratch() {
        // With an error code, a failed removal cannot throw out of the destructor.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};
}  // namespace

const std::string& ScratchFolder() {
    static Scratch scratch;
    return scratch.path;
}

void WriteScratchFile(const std::string& path, std::string_view bytes) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    // Flushing brings out buffered write failures that the stream's destructor would swallow.
    if (!out.flush()) throw std::runtime_error("fuzz: cannot write " + path);
}

}  // namespace fuzz
