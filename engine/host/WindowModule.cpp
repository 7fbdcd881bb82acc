#include "engine/host/WindowModule.h"

#include <dlfcn.h>

#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "engine/host/WindowEntry.h"

namespace eng {

namespace {
constexpr const char* kModuleFile = "libquorbel_window.so";
}

std::string WindowModule::Path(const std::string& executablePath) {
    // The binary's own file, whatever its name was typed as: a link to it or a bare name on PATH.
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) self = std::filesystem::absolute(executablePath, ec);
    return (self.parent_path() / kModuleFile).string();
}

int WindowModule::Run(const RunOptions& options) {
    const std::string path = Path(options.executablePath);
    // Kept loaded until the process ends: SDL and the GL driver leave threads and exit handlers
    // behind that would run into unmapped code.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        const char* why = dlerror();
        throw std::runtime_error("cannot load the window module " + path + ": " + (why ? why : "unknown reason") +
                                 " (--headless runs without it)");
    }
    auto* run = reinterpret_cast<decltype(&QuorbelRunWindow)>(dlsym(module, kWindowEntryName));
    if (!run) throw std::runtime_error("the window module " + path + " has no entry " + kWindowEntryName);
    return run(&options);
}

}  // namespace eng
