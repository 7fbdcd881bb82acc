#pragma once
// libcurl, loaded when the first request can go somewhere rather than with the program. Linked
// in, it brought some twenty libraries with it (TLS, Kerberos, LDAP, SSH...) and set them up
// before the first frame, in every run; most runs send nothing anywhere but to a play-log host
// whose name does not resolve, and those never load it at all.
#include <curl/curl.h>

#include <memory>
#include <string>

namespace eng {

// The calls HttpPoster makes, found in the loaded library; named as libcurl names them.
struct CurlLibrary {
    static constexpr const char* kFile = "libcurl.so.4";

    // Loads `file` and initialises it, once per file for the process (later calls return the
    // same); safe from any thread. nullptr when it cannot be loaded or lacks a call, with the
    // reason in `error` ("libcurl (libcurl.so.4) cannot be loaded: ...").
    static std::shared_ptr<const CurlLibrary> Load(const std::string& file, std::string& error);
    // The library `file` if it is already loaded and initialised, else nullptr: no waiting.
    static std::shared_ptr<const CurlLibrary> IfLoaded(const std::string& file);

    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&curl_easy_strerror) easy_strerror = nullptr;
    decltype(&curl_multi_init) multi_init = nullptr;
    decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&curl_multi_perform) multi_perform = nullptr;
    decltype(&curl_multi_info_read) multi_info_read = nullptr;
    decltype(&curl_multi_strerror) multi_strerror = nullptr;
    decltype(&curl_multi_cleanup) multi_cleanup = nullptr;
    decltype(&curl_slist_append) slist_append = nullptr;
    decltype(&curl_slist_free_all) slist_free_all = nullptr;
};

}  // namespace eng
