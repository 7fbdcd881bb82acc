#include "engine/services/CurlLibrary.h"

#include <dlfcn.h>

#include <map>
#include <mutex>

namespace eng {

namespace {
// One load at a time; the table is held only to read or add to it, so that a frame asking
// whether libcurl is there never waits for a load under way.
std::mutex gLoading;
std::mutex gTable;
// Loaded libraries stay loaded for the rest of the process: their resolver threads and exit
// handlers may still run.
std::map<std::string, std::shared_ptr<const CurlLibrary>> gLoaded;

template <class Call>
void Find(void* library, const char* name, Call& call, std::string& missing) {
    call = reinterpret_cast<Call>(dlsym(library, name));
    if (!call && missing.empty()) missing = name;
}
}  // namespace

std::shared_ptr<const CurlLibrary> CurlLibrary::IfLoaded(const std::string& file) {
    std::lock_guard lock(gTable);
    const auto it = gLoaded.find(file);
    return it == gLoaded.end() ? nullptr : it->second;
}

std::shared_ptr<const CurlLibrary> CurlLibrary::Load(const std::string& file, std::string& error) {
    std::lock_guard loading(gLoading);
    if (auto loaded = IfLoaded(file)) return loaded;
    const std::string what = "libcurl (" + file + ")";
    void* library = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* why = dlerror();
        error = what + " cannot be loaded: " + (why ? why : "unknown reason");
        return nullptr;
    }
    auto curl = std::make_shared<CurlLibrary>();
    std::string missing;
    decltype(&curl_global_init) global_init = nullptr;
    Find(library, "curl_global_init", global_init, missing);
    Find(library, "curl_easy_init", curl->easy_init, missing);
    Find(library, "curl_easy_setopt", curl->easy_setopt, missing);
    Find(library, "curl_easy_getinfo", curl->easy_getinfo, missing);
    Find(library, "curl_easy_cleanup", curl->easy_cleanup, missing);
    Find(library, "curl_easy_strerror", curl->easy_strerror, missing);
    Find(library, "curl_multi_init", curl->multi_init, missing);
    Find(library, "curl_multi_add_handle", curl->multi_add_handle, missing);
    Find(library, "curl_multi_remove_handle", curl->multi_remove_handle, missing);
    Find(library, "curl_multi_perform", curl->multi_perform, missing);
    Find(library, "curl_multi_info_read", curl->multi_info_read, missing);
    Find(library, "curl_multi_strerror", curl->multi_strerror, missing);
    Find(library, "curl_multi_cleanup", curl->multi_cleanup, missing);
    Find(library, "curl_slist_append", curl->slist_append, missing);
    Find(library, "curl_slist_free_all", curl->slist_free_all, missing);
    if (!missing.empty()) {
        error = what + " has no " + missing;
        return nullptr;
    }
    // Not thread-safe against other libcurl users; there are none before this returns.
    if (const CURLcode init = global_init(CURL_GLOBAL_DEFAULT); init != CURLE_OK) {
        error = what + " cannot start: " + curl->easy_strerror(init);
        return nullptr;
    }
    std::lock_guard table(gTable);
    gLoaded[file] = curl;
    return curl;
}

}  // namespace eng
