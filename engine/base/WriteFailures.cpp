/*
 * Holds one set of paths behind one mutex: the first failed write of a path adds it and logs,
 * repeats find it there and stay silent, and a success takes it out.
 */
#include "engine/base/WriteFailures.h"

#include <mutex>
#include <set>

#include "engine/base/Log.h"

namespace eng {

namespace {
// The analytics stand-ins write from the ad thread as well as the main one.
std::mutex gMutex;
std::set<std::string>& FailingFiles() {
    static std::set<std::string> files;
    return files;
}
}  // namespace

void WriteFailures::Failed(const std::string& path, const std::string& reason, const std::string& then) {
    {
        std::lock_guard lock(gMutex);
        if (!FailingFiles().insert(path).second) return;
    }
    // Logged after the mutex is released, so no other writer waits for the log.
    Log::Error("cannot write '" + path + "' (" + reason + "); " + then);
}

void WriteFailures::Succeeded(const std::string& path) {
    std::lock_guard lock(gMutex);
    FailingFiles().erase(path);
}

bool WriteFailures::Failing(const std::string& path) {
    std::lock_guard lock(gMutex);
    return FailingFiles().count(path) != 0;
}

void WriteFailures::Clear() {
    std::lock_guard lock(gMutex);
    FailingFiles().clear();
}

}  // namespace eng
